/*
 * Shows a frameless splash window, either a still picture drawn in paintEvent or a movie played by
 * a child label, and closes it with a single-shot timer. The constructor chooses the variant,
 * fixes the size, centres the window and starts the timer; the static functions then show it.
 * ShowAtStartUp hands ownership to its caller, while ShowOnRequest makes a window that deletes
 * itself when it closes.
 */
#include "app/CStartUpDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/settings/ValueRanges.h"
#include "platform/core/Registry.h"
#include "platform/ui/ResourcePicture.h"
#include "platform/ui/WidgetIds.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScreen>

namespace {

constexpr auto kAnimationResource = ":/pictures/Zup500X375";
constexpr int kFirstAnimationSeconds = 10;
constexpr int kSecondsAfterAnimation = 3;

// On a 1920 x 1080 screen at the origin, a 500 x 375 window goes to 960 - 250 = 710 and 540 - 187
// = 353. Without a screen the window stays where it is.
void CentreOnScreen(QWidget &window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->geometry();
    window.move(desktop.x() + desktop.width() / 2 - window.width() / 2,
                desktop.y() + desktop.height() / 2 - window.height() / 2);
}

} // namespace

CStartUpDialog::CStartUpDialog(int displayTime, bool animation, QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_displayTime(displayTime), m_animation(animation)
{
    SetDialogId(this, kDialogId);
    // A splash never takes the focus from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (m_animation) {
        setFixedSize(kAnimationWidth, kAnimationHeight);
        m_video = new QLabel(this);
        m_video->setGeometry(0, 0, kAnimationWidth, kAnimationHeight);
        m_movie = std::make_unique<QMovie>(QString::fromLatin1(kAnimationResource));
        m_movie->setScaledSize(QSize(kAnimationWidth, kAnimationHeight));
        m_video->setMovie(m_movie.get());
        m_movie->start();
    } else {
        m_picture = LoadResourcePicture(kPictureId);
        if (!m_picture.isNull())
            setFixedSize(m_picture.size());
    }
    // The position is worked out from the window's size, so this has to follow the setFixedSize
    // calls above.
    CentreOnScreen(*this);
    if (m_displayTime != 0) {
        m_timer.setSingleShot(true);
        m_timer.setInterval(m_displayTime);
        connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
        m_timer.start();
    }
    GetMessageCatalog().TranslateDialogCaptions(this);
}

CStartUpDialog::~CStartUpDialog()
{
    // The label must not paint a movie that is already gone.
    if (m_video)
        m_video->setMovie(nullptr);
}

std::unique_ptr<CStartUpDialog> CStartUpDialog::ShowAtStartUp(int seconds)
{
    if (seconds <= 0)
        return nullptr;
    // 9 seconds give the picture for 9000 ms. 10 give the animation for 10000 ms and store 3, so
    // the next start that reads the stored value shows the picture.
    const bool animation = seconds >= kFirstAnimationSeconds;
    auto splash = std::make_unique<CStartUpDialog>(seconds * 1000, animation);
    splash->ShowTopmost();
    if (animation)
        SetRegistryDword(QString::fromLatin1(kStartUpWaitValue), kSecondsAfterAnimation);
    return splash;
}

int CStartUpDialog::StoredWaitSeconds()
{
    return int(GetRangedSetting(kStartUpWaitValue));
}

CStartUpDialog *CStartUpDialog::ShowOnRequest()
{
    auto *splash = new CStartUpDialog(kRequestedDisplayTime, true);
    // The timer closes the window and the close deletes it, so the returned pointer is good only
    // until then.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->ShowTopmost();
    return splash;
}

void CStartUpDialog::ShowTopmost()
{
    show();
    raise();
    // Paints at once instead of waiting for the event loop to deliver a paint event.
    repaint();
}

void CStartUpDialog::paintEvent(QPaintEvent *event)
{
    // The picture is null for the animation, and also when the resource gave no picture.
    if (m_picture.isNull()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
