#include "platform/ui/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>

#include <algorithm>

namespace {

// Room left for the window manager's frame, which is not known before the first show:
// its title bar and, at either side, its border.
constexpr int kTitleAllowance = 40;
constexpr int kBorderAllowance = 8;
// The window manager's buttons and margins beside a title.
constexpr int kTitleBarButtonsRoom = 160;

class CDialogFitFilter : public QObject
{
  public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow())
                FitDialogToLayout(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FitDialogToLayout(QWidget &dialog)
{
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame(2 * kBorderAllowance, kTitleAllowance + kBorderAllowance);
    const QSize room = (available.size() - frame).expandedTo(QSize(1, 1));
    const QSize wanted =
        dialog.sizeHint().expandedTo(dialog.minimumSizeHint()).expandedTo(QSize(TitleBarWidth(dialog), 0));
    const QSize size = dialog.size().expandedTo(wanted).boundedTo(room).expandedTo(dialog.minimumSize());
    if (size != dialog.size())
        dialog.resize(size);
    // The frame's top left goes where the whole frame is on the screen.
    const QPoint last = available.topLeft() + QPoint(available.width(), available.height()) -
                        QPoint(size.width() + frame.width(), size.height() + frame.height());
    const QPoint at(std::clamp(dialog.x(), available.left(), std::max(available.left(), last.x())),
                    std::clamp(dialog.y(), available.top(), std::max(available.top(), last.y())));
    if (at != dialog.pos())
        dialog.move(at);
}

int TitleBarWidth(const QWidget &window)
{
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarButtonsRoom;
}

void KeepDialogsAtTheirLayoutSize(QObject &owner)
{
    qApp->installEventFilter(new CDialogFitFilter(&owner));
}
