/*
 * Converts a specification file into the document's functions on a worker thread. OnRun() copies
 * what the conversion needs into a request, has it validated and starts the thread;
 * OnWorkerFinished() then applies the result on the interface thread and emits RunFinished. The
 * worker touches the run state and the step host but not the document. A non-null m_worker means
 * that a run is under way, and starting, accepting and rejecting are refused until it is null
 * again.
 */
#include "nlp/widgets/CSpecMainDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/AnalyserProgram.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "nlp/specconv/CSpecConversion.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "nlp/widgets/CDialogStepHost.h"
#include "nlp/widgets/CSpecFileDlg.h"
#include "nlp/widgets/CSpecSettingDlg.h"
#include "nlp/widgets/SpecDlgCaptions.h"
#include "nlp/widgets/SpecDlgIds.h"
#include "platform/ui/DialogControls.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

using namespace SpecWorkFiles;

// Shared by the two threads in turn: the interface thread fills the request before the start and
// reads the rest after the end. It lives on the heap so that its address holds for the whole run.
struct CSpecMainDlg::stRunState
{
    stSpecRequest request;
    stSpecResult result;
    bool converted = false;
};

namespace {
void ShowSpecMessage(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}
} // namespace

CSpecMainDlg::CSpecMainDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, SpecMainDlgIds::Dialog);
    setWindowTitle(QStringLiteral("仕様書変換"));
    BuildControls();
    // Needs the progress bar and the status label, so it follows BuildControls().
    m_host = new CDialogStepHost(this, m_progress, m_status);
    // As a child the host is deleted after the destructor's body has run, which still uses it to
    // stop the worker.
    m_host->setParent(this);
    m_workFolder = SpecWorkFiles::WorkFolder();
    // The dialog opens all the same, so that the settings can be reached, but Run stays off.
    if (m_workFolder.isEmpty())
        ShowSpecMessage(QStringLiteral("Zupアプリケーションフォルダがありません。"));
    m_input->setText(m_data.specSettings.strFileInput);
    SetStepFlags(m_data.specSettings.nCbFunction);
    // Enables the Run button along with the others, so the work folder check has to come after it.
    SetRunning(false);
    // Without a work folder there is nowhere to convert in.
    m_runButton->setEnabled(!m_workFolder.isEmpty());
    m_fileTools->hide();
    // Hidden but still in use: a stored TextToLogic bit keeps the box checked, and GetStepFlags()
    // includes it in the run.
    m_textToLogic->hide();
    GetMessageCatalog().TranslateDialogCaptions(this);
    SpecDlgCaptions().Translate(this);
}

// A running thread still uses the host and m_run, so it is asked to stop and waited for before
// either goes. Its finished signal is queued to this dialog and is dropped with it:
// OnWorkerFinished() does not run and the result is not applied.
CSpecMainDlg::~CSpecMainDlg()
{
    if (m_worker) {
        m_host->RequestStop();
        m_worker->wait();
        delete m_worker;
    }
    delete m_run;
}

void CSpecMainDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *inputRow = new QHBoxLayout;
    inputRow->addWidget(MakeLabel(this, SpecMainDlgIds::InputLabel, QStringLiteral("入力ファイル")));
    m_input = WithControlId(new QLineEdit(this), SpecMainDlgIds::Input);
    m_input->setMinimumWidth(360);
    inputRow->addWidget(m_input, 1);
    m_browse = MakeButton(this, SpecMainDlgIds::Browse, QStringLiteral("参照"));
    inputRow->addWidget(m_browse);
    layout->addLayout(inputRow);

    auto *steps = WithControlId(new QGroupBox(QStringLiteral("処理内容"), this), SpecMainDlgIds::StepsGroup);
    auto *stepsLayout = new QVBoxLayout(steps);
    // Makes the box a child of the steps group and appends it there, so the order of the calls is
    // the order shown.
    auto makeCheck = [&](int id, const QString &text) {
        auto *check = WithControlId(new QCheckBox(text, steps), id);
        stepsLayout->addWidget(check);
        return check;
    };
    m_inputAsText =
        makeCheck(SpecMainDlgIds::InputAsText, QStringLiteral("入力ファイルをテキストファイルとする"));
    m_readIntoContent = makeCheck(SpecMainDlgIds::ReadIntoContent,
                                  QStringLiteral("入力ファイルを項番0の機能内容欄に読み込む"));
    m_textToContent =
        makeCheck(SpecMainDlgIds::TextToContent, QStringLiteral("テキストファイルを機能内容へ変換する"));
    m_textToLogic =
        makeCheck(SpecMainDlgIds::TextToLogic, QStringLiteral("テキストファイルを論理記述へ変換する"));
    layout->addWidget(steps);

    auto *progressGroup =
        WithControlId(new QGroupBox(QStringLiteral("進捗"), this), SpecMainDlgIds::ProgressGroup);
    auto *progressLayout = new QVBoxLayout(progressGroup);
    m_status = MakeLabel(progressGroup, SpecMainDlgIds::Status, QString());
    progressLayout->addWidget(m_status);
    m_progress = WithControlId(new QProgressBar(progressGroup), SpecMainDlgIds::Progress);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    progressLayout->addWidget(m_progress);
    layout->addWidget(progressGroup);

    auto *buttons = new QHBoxLayout;
    m_fileTools = MakeButton(this, SpecMainDlgIds::FileTools, QStringLiteral("ファイル"));
    m_settings = MakeButton(this, SpecMainDlgIds::Settings, QStringLiteral("設定"));
    m_stop = MakeButton(this, SpecMainDlgIds::Stop, QStringLiteral("中止"));
    m_runButton = MakeButton(this, SpecMainDlgIds::Run, QStringLiteral("実行"));
    m_ok = MakeButton(this, SpecMainDlgIds::Ok, QStringLiteral("OK"));
    m_cancel = MakeButton(this, SpecMainDlgIds::Cancel, QStringLiteral("キャンセル"));
    for (QPushButton *button : {m_fileTools, m_settings, m_stop, m_runButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);
    layout->addLayout(buttons);

    connect(m_browse, &QPushButton::clicked, this, &CSpecMainDlg::OnBrowseInput);
    connect(m_settings, &QPushButton::clicked, this, &CSpecMainDlg::OnSettings);
    connect(m_fileTools, &QPushButton::clicked, this, &CSpecMainDlg::OnFileTools);
    connect(m_stop, &QPushButton::clicked, this, &CSpecMainDlg::OnStop);
    connect(m_runButton, &QPushButton::clicked, this, [this] { OnRun(); });
    connect(m_ok, &QPushButton::clicked, this, &CSpecMainDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CSpecMainDlg::reject);
}

// Packs the four boxes into the value that the request carries and that accept() stores;
// SetStepFlags() is the reverse. With the first and third boxes checked the result is InputAsText
// | TextToContent.
int CSpecMainDlg::GetStepFlags() const
{
    return (m_inputAsText->isChecked() ? InputAsText : 0) |
           (m_readIntoContent->isChecked() ? ReadIntoContent : 0) |
           (m_textToContent->isChecked() ? TextToContent : 0) |
           (m_textToLogic->isChecked() ? TextToLogic : 0);
}

// A bit without a box of its own is lost: the next accept() stores the four known ones.
void CSpecMainDlg::SetStepFlags(int flags)
{
    m_inputAsText->setChecked(flags & InputAsText);
    m_readIntoContent->setChecked(flags & ReadIntoContent);
    m_textToContent->setChecked(flags & TextToContent);
    m_textToLogic->setChecked(flags & TextToLogic);
}

void CSpecMainDlg::SetInputPath(const QString &path)
{
    m_input->setText(path);
}

// Stop is the opposite of the rest. Run can be enabled again here without looking at the work
// folder, because no run starts without one.
void CSpecMainDlg::SetRunning(bool running)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_runButton, m_ok, m_cancel, m_input, m_browse, m_settings, m_fileTools, m_inputAsText,
             m_readIntoContent, m_textToContent, m_textToLogic})
        control->setEnabled(!running);
    m_stop->setEnabled(running);
}

// True means that the run has started, not that it succeeded: the outcome comes with RunFinished.
// It returns false if a run is under way, there is no work folder, the request is refused or the
// user answers no.
bool CSpecMainDlg::OnRun()
{
    if (m_worker || m_workFolder.isEmpty())
        return false;
    // Holds copies of the document's values, so the worker need not read the document while it
    // runs.
    stSpecRequest request;
    request.InputPath = m_input->text().trimmed();
    request.Flags = GetStepFlags();
    request.DeleteTitleBlanks = m_data.specSettings.nCbOption == 1;
    request.WorkFolder = m_workFolder;
    request.AnalyserCodePage = UserAnalyserCodePage();
    // The analyser is chosen only when a step that converts text is selected.
    if (request.Flags & (TextToContent | TextToLogic))
        request.AnalyserProgram = ChooseAnalyserProgram(m_data.specSettings.strFileExe);
    if (const CZupFunction *root = m_data.functionHolder.GetRoot()) {
        request.RootContent = root->Contents;
        request.RootName = root->Name;
    }
    // An empty text means that the request is accepted; otherwise it is the message to show.
    if (const QString refused = CSpecConversion::Validate(request); !refused.isEmpty()) {
        ShowSpecMessage(refused);
        return false;
    }
    CCoreServices *services = CCoreServices::Instance();
    // More than one function means there is content besides the root that could be replaced, so
    // the user is asked. Without services there is no one to ask and the run goes on.
    if (m_data.functionHolder.Functions().size() > 1 && services &&
        services->MessageBox(CSpecConversion::kReplaceQuestion, CCoreServices::Icon::Question,
                             CCoreServices::Buttons::YesNo) != CCoreServices::Answer::Yes)
        return false;

    m_run = new stRunState{request, {}, false};
    // A stop left over from the last run would end this one at once. It is cleared before the
    // document run is registered, so a stop arriving through that is kept.
    m_host->ClearStop();
    m_progress->setValue(0);
    SetRunning(true);
    // The result goes into the document when the worker ends: a close waits for that.
    m_documentRun = std::make_unique<CDocumentRun>([this] { OnStop(); });
    m_worker = QThread::create(
        [this] { m_run->converted = CSpecConversion::Run(*m_host, m_run->request, m_run->result); });
    // Connected before the start, so even a very short run cannot end unnoticed. With the dialog
    // as context the handler runs on the interface thread, where the document may be changed.
    connect(m_worker, &QThread::finished, this, [this] { OnWorkerFinished(m_run->converted); });
    m_worker->start();
    return true;
}

void CSpecMainDlg::OnWorkerFinished(bool converted)
{
    // The signal is sent from the thread while it is still ending; deleting a QThread that has not
    // ended aborts the program.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    // The document is left alone when the conversion returned false. Apply() needs the result, so
    // m_run is deleted after it.
    const bool applied = converted && CSpecConversion::Apply(m_data, m_run->result);
    delete m_run;
    m_run = nullptr;
    // Reports are shown for a failed run as well; without services they are taken and dropped.
    if (const QStringList reports = m_host->TakeReports(); !reports.isEmpty()) {
        if (CCoreServices *services = CCoreServices::Instance()) {
            services->ShowResults();
            for (const QString &line : reports)
                services->AddResultLine(line, 0, 0);
        }
    }
    // The run guard is released only after Apply(), so a close that waits for it finds the result
    // in the document. The signal comes last: a listener that starts the next run finds the dialog
    // idle.
    SetRunning(false);
    m_documentRun.reset();
    Q_EMIT RunFinished(applied);
}

// Reached from the Stop button and from the document run's callback. It only asks;
// OnWorkerFinished() does the clearing up.
void CSpecMainDlg::OnStop()
{
    // The controls come back only when the step has noticed the request and returned.
    m_host->RequestStop();
    m_stop->setEnabled(false);
}

void CSpecMainDlg::OnBrowseInput()
{
    const QString path = QFileDialog::getOpenFileName(
        this, SpecDlgCaptions().Caption(QStringLiteral("入力ファイルの選択")), m_input->text(),
        SpecDlgCaptions().Caption(
            QStringLiteral("テキストファイル (*.txt);;リッチ テキストファイル (*.rtf);;全てのファイル (*)")));
    if (!path.isEmpty())
        m_input->setText(path);
}

void CSpecMainDlg::OnSettings()
{
    CSpecSettingDlg(m_data, this).exec();
}

// An analyser stored by that dialog's OK is the one OnRun() passes on, since the settings are read
// afresh for each run.
void CSpecMainDlg::OnFileTools()
{
    CSpecFileDlg(m_data, m_workFolder, this).exec();
}

void CSpecMainDlg::accept()
{
    // Leaving now would delete the work files under the running conversion.
    if (m_worker)
        return;
    m_data.specSettings.strFileInput = m_input->text();
    m_data.specSettings.nCbFunction = GetStepFlags();
    // The work files go only on OK; an empty folder name must not reach DeleteAll().
    if (!m_workFolder.isEmpty())
        DeleteAll(m_workFolder);
    QDialog::accept();
}

void CSpecMainDlg::reject()
{
    // Escape and the window's close button arrive here too, so the dialog stays open until the run
    // has ended. Cancel stores no settings and leaves the work files in place.
    if (m_worker)
        return;
    QDialog::reject();
}
