/*
 * Shows the progress of an inspection running on a worker thread. The worker's reports arrive
 * through the display interface and merely emit signals; queued connections carry them to the
 * dialog's own thread, the one that may touch the widgets. The constructor registers the dialog
 * with the shared inspection progress and the destructor withdraws it. The shown flag is atomic
 * because the worker polls it while the show event sets it.
 */
#include "app/CCheckThreadDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kShownPollMs = 100;
constexpr int kMinimumWidth = 480;

QProgressBar *MakeBar(QWidget *parent, int id)
{
    auto *bar = new QProgressBar(parent);
    SetControlId(bar, id);
    // Reported positions use this same scale, from 0 to kBarRange, on both bars.
    bar->setRange(0, CInspectionProgress::kBarRange);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

} // namespace

CCheckThreadDialog::CCheckThreadDialog(QWidget *parent) : CWorkerProgressDialog(parent)
{
    SetDialogId(this, CheckThreadDlg::Dialog);
    setMinimumWidth(kMinimumWidth);
    auto *layout = new QVBoxLayout(this);
    m_majorText = MakeLabel(this, CheckThreadDlg::MajorText, QString());
    m_majorText->setAlignment(Qt::AlignCenter);
    m_majorBar = MakeBar(this, CheckThreadDlg::MajorBar);
    m_minorText = MakeLabel(this, CheckThreadDlg::MinorText, QString());
    m_minorText->setAlignment(Qt::AlignCenter);
    m_minorBar = MakeBar(this, CheckThreadDlg::MinorBar);
    m_cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    connect(m_cancel, &QPushButton::clicked, this, &CCheckThreadDialog::reject);
    for (QWidget *widget : {static_cast<QWidget *>(m_majorText), static_cast<QWidget *>(m_majorBar),
                            static_cast<QWidget *>(m_minorText), static_cast<QWidget *>(m_minorBar)})
        layout->addWidget(widget);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);

    // The connection is queued explicitly, so the emitting thread never runs this code and does
    // not wait for the bars. With the dialog as context, calls still pending when it is destroyed
    // are dropped.
    connect(
        this, &CCheckThreadDialog::MajorProgressChanged, this,
        [this](int position, const QString &text) {
            m_majorBar->setValue(position);
            m_majorText->setText(text);
        },
        Qt::QueuedConnection);
    connect(
        this, &CCheckThreadDialog::MinorProgressChanged, this,
        [this](int position, const QString &text) {
            m_minorBar->setValue(position);
            m_minorText->setText(text);
        },
        Qt::QueuedConnection);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.Inspecting());
    // Registering comes last: from here on reports can arrive, and they need the bars and
    // connections made above.
    GetInspectionProgress().SetDisplay(this);
}

CCheckThreadDialog::~CCheckThreadDialog()
{
    // Another display may have been registered since; it must not be removed along with this
    // dialog.
    if (GetInspectionProgress().Display() == this)
        GetInspectionProgress().SetDisplay(nullptr);
}

void CCheckThreadDialog::WaitUntilShown() const
{
    // Never call this on the dialog's own thread: sleeping there would block the event loop that
    // has to show it, and the loop would not end. The worker may go on up to about 100 ms after
    // the dialog appears. The flag is not reset, so later calls return at once.
    while (!m_shown.load())
        QThread::msleep(kShownPollMs);
}

void CCheckThreadDialog::ShowMajorProgress(int position, const QString &text)
{
    Q_EMIT MajorProgressChanged(position, text);
}

void CCheckThreadDialog::ShowMinorProgress(int position, const QString &text)
{
    Q_EMIT MinorProgressChanged(position, text);
}

void CCheckThreadDialog::showEvent(QShowEvent *event)
{
    CWorkerProgressDialog::showEvent(event);
    m_shown.store(true);
}

void CCheckThreadDialog::OnStopRequested()
{
    // This only asks for the stop and does not close the dialog. The button is disabled so that it
    // cannot send the request twice.
    GetInspectionProgress().RequestCancel();
    m_majorText->setText(Capitalize(GetMessageCatalog().Interrupting()));
    m_cancel->setEnabled(false);
}
