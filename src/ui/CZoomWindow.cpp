/*
 * Keeps a slider, a percent field and the zoom factor in step and announces each change to the
 * views. Slider moves take the factor from the slider's position; presets and typed numbers set
 * the factor and move the slider to match. m_nTyped records which of the two counts, and
 * UpdateZoomFromSlider reads it, so it must be set before that call. The last slider position
 * outlives the window.
 */
#include "ui/CZoomWindow.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "platform/ui/CInnerTickSlider.h"
#include "platform/ui/DialogControls.h"
#include "ui/DialogTexts.h"
#include "ui/ZoomScale.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Shared by all zoom windows of the process; each one sets it back to the unit position when it
// opens.
int g_lastSliderPosition = ZoomScale::kUnitPosition;

// Wide enough for any number the field can be given; the value is clamped on Enter.
constexpr int kPercentDigits = 9;

} // namespace

CZoomNotifier &CZoomNotifier::Instance()
{
    static CZoomNotifier notifier;
    return notifier;
}

// The listeners get the factor before the panes are updated; without a services instance only the
// signal goes out.
void ApplyZoomToAllViews(double factor)
{
    Q_EMIT CZoomNotifier::Instance().ZoomApplied(factor);
    if (CCoreServices *services = CCoreServices::Instance())
        services->UpdateAllPanes();
}

int LastZoomSliderPosition()
{
    return g_lastSliderPosition;
}

CZoomWindow::CZoomWindow(double &zoomFactor, QWidget *parent) : QDialog(parent), m_dZoomFactor(zoomFactor)
{
    SetDialogId(this, ZoomDlg::Dialog);
    setWindowTitle(QStringLiteral("ズーム"));
    // The controls and their connections must exist before OnInitDialog fills them.
    BuildControls();
    OnInitDialog();
}

void CZoomWindow::BuildControls()
{
    auto *layout = new QGridLayout(this);
    m_slider = WithControlId(new CInnerTickSlider(Qt::Vertical, this), ZoomDlg::Slider);
    // The largest zoom is at the top, as the slider's position 0.
    m_slider->setInvertedAppearance(true);
    m_slider->setInvertedControls(true);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    // Spans rows 0 to 6. The buttons and the field take rows 1 to 5, and the stretch of rows 0 and
    // 6 centres them beside the slider.
    layout->addWidget(m_slider, 0, 0, 7, 1);

    const std::pair<int, int> presets[] = {
        {ZoomDlg::Zoom200, 200}, {ZoomDlg::Zoom150, 150}, {ZoomDlg::Zoom125, 125}};
    int row = 1;
    for (const auto &[id, percent] : presets) {
        QPushButton *button = MakeButton(this, id, QString::number(percent) + u'%');
        // An auto-default button could be pressed by Enter, which here belongs to the percent
        // field.
        button->setAutoDefault(false);
        layout->addWidget(button, row++, 1, 1, 2);
        connect(button, &QPushButton::clicked, this, [this, percent] { SetZoomPercent(percent); });
    }
    m_reset = MakeButton(this, ZoomDlg::Reset, QStringLiteral("等倍"));
    m_reset->setAutoDefault(false);
    layout->addWidget(m_reset, row++, 1, 1, 2);
    m_edit = MakeDigitsEdit(this, ZoomDlg::Percent, kPercentDigits);
    // The filter sees Enter before the field and the dialog do.
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit, row, 1);
    layout->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(6, 1);

    connect(m_slider, &QSlider::valueChanged, this, &CZoomWindow::OnSliderMoved);
    connect(m_reset, &QPushButton::clicked, this, &CZoomWindow::OnReset);
}

void CZoomWindow::OnInitDialog()
{
    {
        // valueChanged is already connected, so setting the range or value unblocked could apply a
        // zoom to all views just by opening the window.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(ZoomScale::kFirstPosition, ZoomScale::kLastPosition);
        m_slider->setPageStep(ZoomScale::kPage);
        // The one mark, at 100 %: the slider leaves out the one at its minimum.
        m_slider->setTickInterval(ZoomScale::kUnitPosition);
        m_slider->setValue(ZoomScale::kUnitPosition);
    }
    m_nTyped = 0;
    UpdateZoomFromSlider();
    m_reset->setFocus();
    GetMessageCatalog().TranslateDialogCaptions(this);
    // The title and the reset caption are set after the general translation, so these texts are
    // the ones that stay.
    setWindowTitle(LanguageText(u"ズーム", u"zoom"));
    m_reset->setText(LanguageText(u"等倍", u"actual size"));
}

void CZoomWindow::UpdateZoomFromSlider()
{
    const int position = m_slider->value();
    // A typed factor is kept as it is, since the slider has only whole positions and need not have
    // one for that percentage.
    const double factor = m_nTyped ? m_dZoomFactor : ZoomScale::FactorAtPosition(position);
    m_edit->setText(ZoomScale::PercentText(factor));
    m_dZoomFactor = factor;
    g_lastSliderPosition = position;
}

void CZoomWindow::SetZoomPercent(double percent)
{
    // The slider moves silently first; then the factor and m_nTyped are set, or the update would
    // replace the factor with the slider's. 125 gives 1.25.
    SetSliderPosition(ZoomScale::PositionForPercent(percent));
    m_dZoomFactor = percent / 100.0;
    m_nTyped = 1;
    UpdateZoomFromSlider();
    ApplyZoomToAllViews(m_dZoomFactor);
    Q_EMIT CZoomNotifier::Instance().ActiveLogicRenderRequested();
}

void CZoomWindow::SetSliderPosition(int position)
{
    // Unblocked, the move would run OnSliderMoved, which clears m_nTyped and applies a zoom of its
    // own.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
}

int CZoomWindow::SliderPosition() const
{
    return m_slider->value();
}

void CZoomWindow::OnSliderMoved()
{
    // From here the slider's position decides again. Unlike the presets and the reset, a move does
    // not request the active logic render.
    m_nTyped = 0;
    UpdateZoomFromSlider();
    ApplyZoomToAllViews(m_dZoomFactor);
}

void CZoomWindow::OnReset()
{
    m_nTyped = 0;
    // Moved with signals blocked, so the views get the zoom once, from the call below.
    SetSliderPosition(ZoomScale::kUnitPosition);
    UpdateZoomFromSlider();
    ApplyZoomToAllViews(m_dZoomFactor);
    Q_EMIT CZoomNotifier::Instance().ActiveLogicRenderRequested();
}

bool CZoomWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Key_Return is the main key and Key_Enter the keypad's; other keys go on to the field.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    SetZoomPercent(ZoomScale::TypedPercent(m_edit->text()));
    // Consumes the key, so that Enter applies the percentage without also reaching the dialog's
    // default button.
    return true;
}
