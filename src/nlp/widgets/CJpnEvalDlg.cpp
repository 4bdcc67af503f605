/*
 * Runs the text in the upper control through the evaluation on a worker thread and shows the HTML
 * it produces below. The evaluation file supplies only the starting text, and the template's
 * settings are read once, when the dialog opens. The step host shows the messages for opening,
 * running and saving alike, so it is created before the evaluation that holds on to it.
 */
#include "nlp/widgets/CJpnEvalDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/OutsidePictures.h"
#include "nlp/jproc/CJpnEvaluation.h"
#include "nlp/specconv/SpecTextFile.h"
#include "nlp/widgets/CDialogStepHost.h"
#include "nlp/widgets/CJpnEditCtrl.h"
#include "nlp/widgets/JpnDlgCaptions.h"
#include "nlp/widgets/JpnDlgIds.h"
#include "platform/ui/DialogControls.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The report comes from an outside program: it is shown as it stands and nothing
// it names is fetched, followed or run. A null answer would let the text control open
// a path the report names itself (a FIFO would hang it): the answer is never null.
class CReportBrowser : public QTextBrowser
{
  public:
    using QTextBrowser::QTextBrowser;

    // The address is left unnamed and unused: the answer depends on the resource type alone.
    QVariant loadResource(int type, const QUrl &) override { return OutsidePictures::UnreadResource(type); }
};

} // namespace

CJpnEvalDlg::CJpnEvalDlg(const stJpnRouteContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    SetDialogId(this, JpnEvalDlgIds::Dialog);
    setWindowTitle(QStringLiteral("評価"));
    BuildControls();
    // There is no bar or label here, so SetProgress and SetStatus have no effect and the progress
    // window only shows that it is busy.
    m_host = new CDialogStepHost(this, nullptr, nullptr);
    // As a child the host is deleted by the QObject base destructor, after the members. The
    // evaluation, which was given a reference to it, therefore goes first.
    m_host->setParent(this);
    m_evaluation = std::make_unique<CJpnEvaluation>(*m_host);
    m_evaluation->ReadEvaluationSettings(m_context.TemplateFilePath);
    m_text->Initialize(false);
    QString text, error;
    if (SpecTextFile::ReadText(m_context.EvaluationFilePath, text, error))
        m_text->setPlainText(text.remove(u'\r'));
    else
        m_host->ShowMessage(CJpnEvaluation::kEvaluationOpenMessage + u'\n' + error);
    GetMessageCatalog().TranslateDialogCaptions(this);
    JpnDlgCaptions().Translate(this);
}

// Defined here because unique_ptr needs the complete CJpnEvaluation to delete it, and the header
// only declares that class.
CJpnEvalDlg::~CJpnEvalDlg() = default;

void CJpnEvalDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, JpnEvalDlgIds::TextLabel, QStringLiteral("評価文書")));
    m_text = WithControlId(new CJpnEditCtrl(this), JpnEvalDlgIds::Text);
    layout->addWidget(m_text, 1);
    layout->addWidget(MakeLabel(this, JpnEvalDlgIds::ResultLabel, QStringLiteral("評価結果")));
    m_report = WithControlId(new CReportBrowser(this), JpnEvalDlgIds::Report);
    m_report->setOpenLinks(false);
    m_report->setOpenExternalLinks(false);
    layout->addWidget(m_report, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *run = MakeButton(this, JpnEvalDlgIds::Run, QStringLiteral("評価"));
    QPushButton *save = MakeButton(this, JpnEvalDlgIds::Save, QStringLiteral("保存"));
    QPushButton *cancel = MakeButton(this, JpnEvalDlgIds::Cancel, QStringLiteral("キャンセル"));
    run->setDefault(true);
    for (QPushButton *button : {run, save, cancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, [this] { OnRunEvaluation(); });
    connect(save, &QPushButton::clicked, this, &CJpnEvalDlg::OnSave);
    connect(cancel, &QPushButton::clicked, this, &CJpnEvalDlg::reject);
    resize(760, 680);
}

bool CJpnEvalDlg::OnRunEvaluation()
{
    // Taken before the worker starts, because widgets may be read only on the interface thread.
    const QString text = m_text->toPlainText();
    bool ran = false;
    // Capturing locals by reference works because the call returns only after the worker has
    // ended.
    const bool stopped = m_host->RunOffInterfaceThread(GetMessageCatalog().JapaneseProcessingRunTitle(),
                                                       [&] { ran = m_evaluation->Run(text); });
    // A Cancel counts even if the run still completed: ran true and stopped true give false and an
    // empty report.
    ran = ran && !stopped;
    // A failed run shows no report rather than the one of an earlier run.
    m_report->setHtml(ran ? m_evaluation->ReportHtml : QString());
    return ran;
}

void CJpnEvalDlg::OnSave()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), m_savePath,
        JpnDlgCaptions().Caption(QStringLiteral("テキストファイル (*.txt);;全てのファイル (*)")));
    if (path.isEmpty())
        return;
    // Kept before the write, so the next file dialog starts from this path even if saving fails.
    m_savePath = path;
    SaveTo(path);
}

bool CJpnEvalDlg::SaveTo(const QString &path)
{
    QString failure;
    if (SpecTextFile::WriteLines(path, SpecTextFile::SplitLines(m_text->toPlainText()), &failure))
        return true;
    m_host->ShowMessage(failure);
    return false;
}

void CJpnEvalDlg::closeEvent(QCloseEvent *event)
{
    // Reached when the window itself is closed. The Cancel button calls reject(), which hides the
    // dialog without a close event.
    m_evaluation->DeleteWorkFiles();
    QDialog::closeEvent(event);
}
