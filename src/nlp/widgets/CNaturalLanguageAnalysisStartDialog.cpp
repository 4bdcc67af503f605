/*
 * Takes the options for a natural-language analysis, runs it over the chosen unit functions and
 * closes. The constructor builds the controls and fills them from the document's settings, with
 * the registry and a default name as fallbacks. accept() stores the template path, gathers the
 * functions and runs the analysis inside one undoable import. During the run a host object answers
 * the analysis: it shows questions and warnings, keeps the progress window and remembers a
 * cancellation from whichever side it came.
 */
#include "nlp/widgets/CNaturalLanguageAnalysisStartDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "model/CoreServiceCalls.h"
#include "nlp/analysis/CNaturalLanguageAnalysisRun.h"
#include "nlp/widgets/CDialogStepHost.h"
#include "nlp/widgets/CNaturalLanguageAnalysisSelectDlg.h"
#include "nlp/widgets/NaturalLanguageAnalysisIds.h"
#include "panes/CRunProgress.h"
#include "platform/core/Registry.h"
#include "platform/ui/DialogControls.h"
#include "ui/FileDialogFilter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {

using namespace NlaStartDlgIds;

constexpr int kJapanese = 1;

// The analysis' questions and messages as dialogs over the start dialog, and one progress
// window for the whole run: it counts the unit functions done, stays up while each one's
// parse runs off the interface thread, and its Cancel, between unit functions or during a
// parse, ends the run. A question or a message needs the windows the progress window
// disables: the window steps aside while it is asked and comes back for the next parse.
class CDialogAnalysisHost : public CNaturalLanguageAnalysisHost
{
  public:
    // The count sets the length of the progress bar, so the functions must be collected before the
    // host is made.
    CDialogAnalysisHost(QWidget *parent, int functionCount) : m_parent(parent), m_count(functionCount) {}

    // Without a services object the text is dropped, but the progress window has still stepped
    // aside; the next Window() call brings it back.
    void ShowWarning(const QString &text) override
    {
        StepAside();
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
    }
    // Const in the interface, yet it has to close the progress window: that is why the window and
    // the cancel flag are mutable.
    int ChooseAnalysisCase(const QString &heading, const QStringList &naturalTexts,
                           const QStringList &logicTexts) const override
    {
        StepAside();
        // The leading :: reaches the free function, which the member of the same name hides.
        return ::ChooseAnalysisCase(m_parent, heading, naturalTexts, logicTexts);
    }
    // Passes the work a function to poll for a stop request. The lambdas hold steps and work by
    // reference, so they are good only for the length of this call. Evaluating Window() opens the
    // progress window again if a question had closed it.
    bool RunAway(const std::function<void(const std::function<bool()> &)> &work) override
    {
        CDialogStepHost steps(m_parent, nullptr, nullptr);
        const bool stopped =
            steps.RunOffInterfaceThread(Window(), [&] { work([&steps] { return steps.TakeStopRequest(); }); });
        // Once set, the flag stays set, so a stop during one parse also ends the run at the next
        // CancelRequested().
        m_cancelled = m_cancelled || stopped;
        return stopped;
    }
    // Asks the analysis to end at the next unit function; every logic stays as it was.
    void Stop() { m_cancelled = true; }
    // More than a query: each call counts one more unit function as begun. The first call leaves 0
    // done, the third 2 done. It must be called once per function, or the bar runs ahead; use
    // Cancelled() to ask without counting.
    bool CancelRequested() override
    {
        // Asked as each unit function begins: those before it are done.
        m_done = m_begun++;
        // Called for its effect: it moves the bar, and reopens the window if a question closed it.
        Window();
        return Cancelled();
    }

  private:
    // Joins the remembered flag with the live window's Cancel, which can be asked only while the
    // window exists.
    bool Cancelled() const { return m_cancelled || (m_progress && m_progress->CancelRequested()); }
    // Creates the window on first use and after each StepAside(); setting the position on every
    // call lets a new window resume at the count reached.
    CRunProgress &Window()
    {
        if (!m_progress) {
            m_progress.emplace(GetMessageCatalog().Formalize());
            // A single unit function has no count to show: the window shows that it is busy.
            m_progress->SetRange(0, m_count > 1 ? m_count : 0);
        }
        m_progress->SetPos(m_done);
        return *m_progress;
    }
    void StepAside() const
    {
        // The order matters: a Cancel pressed in the window is known only to the window, and must
        // be saved before reset() destroys it.
        m_cancelled = Cancelled();
        m_progress.reset();
    }

    QWidget *m_parent;
    int m_count;
    // Functions begun, the current one included; m_done leaves the current one out. During the
    // last of five these are 5 and 4.
    int m_begun = 0;
    int m_done = 0;
    mutable bool m_cancelled = false;
    mutable std::optional<CRunProgress> m_progress;
};

// Uses one id both for finding the control and within the group.
QRadioButton *AddRadio(QWidget *parent, QLayout *layout, QButtonGroup *group, const QString &text, int id)
{
    auto *radio = WithControlId(new QRadioButton(text, parent), id);
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

} // namespace

// Keeps a reference to the document, which must outlive the dialog. The controls have to be built
// before OnInitDialog() looks them up.
CNaturalLanguageAnalysisStartDialog::CNaturalLanguageAnalysisStartDialog(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    SetDialogId(this, NlaStartDlgIds::Dialog);
    setWindowTitle(QStringLiteral("自然言語処理"));
    BuildControls();
    OnInitDialog();
}

// The captions set here are provisional: TranslateTexts() replaces most of them by control id.
// Check boxes and radio buttons have no member and are reached by id as well, so an id must stay
// unique within the dialog.
void CNaturalLanguageAnalysisStartDialog::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *templateGroup =
        WithControlId(new QGroupBox(QStringLiteral("前処理テンプレート"), this), TemplateGroup);
    auto *templateLayout = new QVBoxLayout(templateGroup);
    auto *pathRow = new QHBoxLayout;
    m_templatePath = WithControlId(new QLineEdit(templateGroup), TemplatePath);
    m_templatePath->setMinimumWidth(360);
    pathRow->addWidget(m_templatePath, 1);
    auto *open = MakeButton(templateGroup, OpenTemplate, QStringLiteral("開く"));
    pathRow->addWidget(open);
    templateLayout->addLayout(pathRow);
    templateLayout->addWidget(WithControlId(
        new QCheckBox(QStringLiteral("マッチしたパターンのリストをコメントとして出力する"), templateGroup),
        ReportPatterns));
    layout->addWidget(templateGroup);

    auto *rangeGroup = WithControlId(new QGroupBox(QStringLiteral("範囲"), this), RangeGroup);
    auto *rangeLayout = new QVBoxLayout(rangeGroup);
    auto *range = new QButtonGroup(this);
    AddRadio(rangeGroup, rangeLayout, range, QStringLiteral("現在の単位機能"), RangeCurrent);
    AddRadio(rangeGroup, rangeLayout, range, QStringLiteral("現在の単位機能とその子孫"),
             RangeCurrentAndDescendants);
    AddRadio(rangeGroup, rangeLayout, range, QStringLiteral("すべての単位機能"), RangeAll);
    layout->addWidget(rangeGroup);

    layout->addWidget(WithControlId(
        new QCheckBox(QStringLiteral("機能内容欄が空でなければスキップする"), this), Overwrite));
    auto *stateRow = new QHBoxLayout;
    stateRow->addWidget(MakeLabel(this, StateNameLabel, QStringLiteral("仮の状態名")));
    m_stateName = WithControlId(new QLineEdit(this), StateName);
    stateRow->addWidget(m_stateName, 1);
    layout->addLayout(stateRow);
    AddOkCancelRow(this, layout);

    connect(open, &QPushButton::clicked, this, &CNaturalLanguageAnalysisStartDialog::OnBnClickedOpenTemplate);
}

void CNaturalLanguageAnalysisStartDialog::OnInitDialog()
{
    const stEnvironmentSettings &environment = m_data.environment;
    // The document's own template comes first; the registry holds the path last used with OK and
    // serves documents that name none.
    QString path = environment.NaturalLanguageAnalysisPreprocessTemplate;
    if (path.isEmpty())
        path = GetRegistryString(QString::fromUtf16(kTemplateSetting), QString());
    m_templatePath->setText(path);
    // The controls found here are used without a null check, so BuildControls() must have created
    // each of these ids.
    FindControl<QCheckBox>(this, ReportPatterns)
        ->setChecked(environment.NaturalLanguageAnalysisReportPatterns != 0);
    // The range and the overwrite box start from fixed values each time, not from stored ones.
    FindControl<QRadioButton>(this, RangeCurrent)->setChecked(true);
    FindControl<QCheckBox>(this, Overwrite)->setChecked(false);
    const QString stateName = environment.NaturalLanguageAnalysisStateNameFiller;
    // The default is put into the field, not applied later: a name the user clears reaches the
    // analysis empty.
    m_stateName->setText(stateName.isEmpty() ? QString::fromUtf16(kDefaultStateName) : stateName);
    TranslateTexts();
}

void CNaturalLanguageAnalysisStartDialog::TranslateTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Runs before the table below, so that the table's texts win for the controls both of them
    // cover.
    catalog.TranslateDialogCaptions(this);
    const bool japanese = catalog.GetLanguage() == kJapanese;
    setWindowTitle(Capitalize(catalog.Formalize()));
    const std::pair<int, QString> texts[] = {
        {TemplateGroup,
         japanese ? QStringLiteral("前処理テンプレート") : QStringLiteral("preprocess template")},
        {ReportPatterns, catalog.ReportMatchedPatterns()},
        {RangeGroup, japanese ? QStringLiteral("範囲") : QStringLiteral("range")},
        {RangeCurrent, catalog.CurrentFunction()},
        {RangeCurrentAndDescendants, catalog.CurrentFunctionAndDescendants()},
        {RangeAll, catalog.AllFunctions()},
        {Overwrite, catalog.OverwriteLogic()},
        {StateNameLabel, japanese ? QStringLiteral("仮の状態名") : QStringLiteral("provisional state name")},
    };
    for (const auto &[id, text] : texts)
        SetControlText(this, id, Capitalize(text));
}

void CNaturalLanguageAnalysisStartDialog::OnBnClickedOpenTemplate()
{
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setNameFilters(NameFiltersFromFilter(GetMessageCatalog().CsvFileFilter()));
    const QString current = m_templatePath->text();
    // An existing path opens its own folder with the file selected: "/work/rules.csv" opens /work
    // on rules.csv. An empty one starts in the documents folder.
    if (current.isEmpty()) {
        dialog.setDirectory(GetDocumentsFolder());
    } else {
        const QFileInfo info(current);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    // Cancel leaves the field as it was; a chosen path reaches the settings only through accept().
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_templatePath->setText(dialog.selectedFiles().first());
}

// Looks for the common button base class, so it serves check boxes and radio buttons; a missing
// control counts as unchecked.
bool CNaturalLanguageAnalysisStartDialog::IsChecked(int controlId) const
{
    const auto *button = FindControl<QAbstractButton>(this, controlId);
    return button && button->isChecked();
}

// The set holds each function once, ordered by address and not by place in the document, so
// nothing may rely on its order for numbering or display.
std::set<CZupFunction *> CNaturalLanguageAnalysisStartDialog::CollectRange() const
{
    std::set<CZupFunction *> functions;
    CFunctionHolder &holder = m_data.functionHolder;
    if (IsChecked(RangeAll)) {
        holder.CollectAllFunctions(functions);
        return functions;
    }
    // Without an active function window the root stands for the current unit function.
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    // The root also steps in when there is an active window but it carries no function.
    CZupFunction *current = window && window->function ? window->function : holder.GetRoot();
    // With no root either, the set is empty; accept() still calls the analysis, with nothing to
    // work on.
    if (!current)
        return functions;
    if (IsChecked(RangeCurrentAndDescendants))
        CollectReachableFunctions(current, functions, &holder);
    else
        functions.insert(current);
    return functions;
}

void CNaturalLanguageAnalysisStartDialog::accept()
{
    const QString path = m_templatePath->text();
    // Stored before the run, so the path is kept even if the run is cancelled.
    m_data.environment.NaturalLanguageAnalysisPreprocessTemplate = path;
    SetRegistryString(QString::fromUtf16(kTemplateSetting), path);
    stNaturalLanguageAnalysisOptions options;
    options.TemplatePath = path;
    options.Overwrite = IsChecked(Overwrite);
    options.ReportPatterns = IsChecked(ReportPatterns);
    options.StateNameFiller = m_stateName->text();
    // Taken before the host is created, as the active function window is asked for the current
    // function and the host needs the count.
    const std::set<CZupFunction *> functions = CollectRange();
    CCoreServices *services = CCoreServices::Instance();
    // Begin and end bracket the whole run and must stay paired. Without services the analysis
    // still runs, only without the bracket.
    if (services)
        services->BeginUndoableImport();
    {
        // The inner block ends the run guard first and the host after it, so the guard's callback
        // cannot outlive the host it refers to. The progress window is gone too before the import
        // is closed.
        CDialogAnalysisHost host(this, int(functions.size()));
        const CDocumentRun run([&host] { host.Stop(); });
        CNaturalLanguageAnalysisRun(m_data, host).Run(functions, options);
    }
    if (services)
        services->EndUndoableImport();
    // Closes with the Rejected result whether the analysis finished or was cancelled, so a caller
    // cannot tell from exec() that it ran.
    reject();
}
