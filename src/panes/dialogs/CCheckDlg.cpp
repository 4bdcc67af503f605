/*
 * Lists how conditions and conclusions correspond, for the whole document or for the current
 * function, and puts the list in the results pane with a jump target for each line. A run checks
 * for a loop of Fn statements, gathers the lines, parses them and builds the list on a worker
 * thread, while the interface thread shows progress and passes on a cancel. The worker leaves its
 * outcome in local variables, which the interface thread reads only after the worker has ended.
 * Messages and writing to the pane therefore happen afterwards, on the interface thread.
 */
#include "panes/dialogs/CCheckDlg.h"

#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/ConstructTexts.h"
#include "analysis/CorrespondenceList.h"
#include "analysis/ExpansionLimit.h"
#include "analysis/InspectionLines.h"
#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/CJumperToAnywhere.h"
#include "panes/CJumperToLineInLogic.h"
#include "panes/CPacedRunProgress.h"
#include "panes/WorkAwayUnderProgress.h"
#include "panes/dialogs/InspectionDialogHelpers.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <atomic>
#include <functional>

using namespace InspectionDialogs;

namespace {

// The choices of the last run, each 0 or 1, kept outside the dialog so that the next one opens
// with them. They use the same numbers as Range and Syntax.
int g_currentOnly = 0;
int g_fnStatements = 0;

// Falls back to the root function when there are no services, no active function window, or a
// window without a function. The result can still be null when there is no root, so callers check
// it.
const CZupFunction *CurrentFunction()
{
    CCoreServices *services = CCoreServices::Instance();
    if (services) {
        if (const std::optional<CCoreServices::ActiveWindow> window = services->ActiveFunctionWindow();
            window && window->function)
            return window->function;
    }
    return GetDocumentData().functionHolder.GetRoot();
}

QString Japanese(const CMessageCatalog &catalog, const QString &japanese, const QString &english)
{
    return Capitalize(catalog.IsJapanese(catalog.GetLanguage()) ? japanese : english);
}

// The target is stored as the function's id and the line's index rather than as a pointer to the
// function. A line that belongs to no function gets a jumper without a target.
std::unique_ptr<CJumper> JumperOf(const stCorrespondenceLine &line)
{
    if (!line.function)
        return std::make_unique<CJumperToAnywhere>();
    return std::make_unique<CJumperToLineInLogic>(int64_t(line.function->InternalID), line.index);
}

// The pane's lines of a list, made on the worker: the interface only takes them over.
CInspectionView::JumpLines JumpLinesOf(std::vector<stCorrespondenceLine> lines)
{
    CInspectionView::JumpLines jumpLines;
    jumpLines.reserve(lines.size());
    // JumperOf reads only the function and the index, so it does not matter that the same call
    // moves the text out of the line.
    for (stCorrespondenceLine &line : lines)
        jumpLines.emplace_back(std::move(line.text), JumperOf(line));
    return jumpLines;
}

// Logic nested deeper than the parser goes has no list to give: the user is told why.
void WarnCorrespondenceNestingTooDeep()
{
    Ask(GetMessageCatalog().LogicNestedTooDeepToInspect(MaxLogicNesting), CCoreServices::Icon::Warning);
}

void WarnFnLoop()
{
    Ask(GetMessageCatalog().FnStatementsFormLoop(), CCoreServices::Icon::Error);
}

// Runs the work on the worker with the inspections' cancellation armed: a stop asked through
// it ends the expansion, the parse and the collection of the list at their next poll.
void StoppableAtEveryPoll(const std::function<void()> &work)
{
    CInspectionProgress &progress = GetInspectionProgress();
    progress.Arm();
    // The abort must be caught here, since an exception that left the thread's function would end
    // the program. The caller learns of the stop from the result of WorkAwayUnderProgress instead.
    try {
        work();
    } catch (const CInspectionProgressExceptionAbort &) {
    }
    // Reached after a normal end and after an abort alike, so the armed state does not outlast the
    // work.
    progress.Reset();
}

// What stopped a list before it was built, told once the progress window is gone.
enum class Refusal { None, FnLoop, ExpansionLimit, NestedTooDeep };

// Tells a refusal; true when there was one.
bool Refuse(Refusal refusal, const CZupFunction &start)
{
    switch (refusal) {
    case Refusal::None:
        return false;
    case Refusal::FnLoop:
        WarnFnLoop();
        break;
    case Refusal::ExpansionLimit:
        Ask(ExpansionLimitMessage(start), CCoreServices::Icon::Warning);
        break;
    case Refusal::NestedTooDeep:
        WarnCorrespondenceNestingTooDeep();
        break;
    }
    return true;
}

// The parse of the lines; null when they nest deeper than the parser goes, which sets
// `refusal`, or when the user stopped.
SequencePointer ParseForList(ExpandedLines lines, Refusal &refusal, const std::atomic<bool> &stopAsked)
{
    CInspectionLineParser parser(std::move(lines), false);
    // Asked before ParseAll, so lines nested too deeply are never parsed.
    if (parser.NestedTooDeep()) {
        refusal = Refusal::NestedTooDeep;
        return nullptr;
    }
    // A stop returns null with `refusal` unchanged, so null alone does not mean that there is
    // something to warn about.
    if (stopAsked)
        return nullptr;
    return parser.ParseAll();
}

// Runs `build` on a worker under the list's progress window while the events pass; the
// progress holds the document, and its Cancel sets `stopAsked` and stops the expansion, the
// parse and the collection of entries at their next poll. False when the user cancelled.
bool BuildUnderProgress(const std::function<void(const std::atomic<bool> &stopAsked)> &build)
{
    // Written on the interface thread and read on the worker, hence atomic. The lambdas may hold
    // references to it because WorkAwayUnderProgress waits for the worker before it returns.
    std::atomic<bool> stopAsked{false};
    CPacedRunProgress progress(GetMessageCatalog().ListOfAssumptionsAndConclusions());
    return WorkAwayUnderProgress(
        progress, [&] { StoppableAtEveryPoll([&] { build(stopAsked); }); },
        [&stopAsked] {
            // Two signals are needed: the flag serves the checks between steps and the list
            // builder's hook, while the request reaches the polls inside the steps.
            stopAsked = true;
            GetInspectionProgress().RequestCancel();
        });
}

} // namespace

CCheckDlg::CCheckDlg(CInspectionView &view, QWidget *parent) : QDialog(parent), m_view(view)
{
    SetDialogId(this, CheckDlg::Dialog);
    setWindowTitle(QStringLiteral("条件と結論の対応一覧"));
    auto *layout = new QVBoxLayout(this);
    QLabel *explanation =
        MakeLabel(this, CheckDlg::Explanation,
                  QStringLiteral("条件と結論の対応関係を「検査・検索等結果」ウィンドウに表示します。"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    QGroupBox *range = MakeGroup(this, CheckDlg::RangeGroup, QStringLiteral("範囲"));
    auto *rangeLayout = new QVBoxLayout(range);
    m_all = MakeRadio(range, CheckDlg::AllFunctions, QStringLiteral("すべての単位機能"));
    m_current = MakeRadio(range, CheckDlg::CurrentFunction, QStringLiteral("現在の単位機能"));
    rangeLayout->addWidget(m_all);
    rangeLayout->addWidget(m_current);
    m_syntaxGroup = MakeGroup(this, CheckDlg::SyntaxGroup, QStringLiteral("構文"));
    auto *syntaxLayout = new QVBoxLayout(m_syntaxGroup);
    m_do = MakeRadio(m_syntaxGroup, CheckDlg::DoStatements, QStringLiteral("&Do"));
    m_fn = MakeRadio(m_syntaxGroup, CheckDlg::FnStatements, QStringLiteral("&Fn"));
    syntaxLayout->addWidget(m_do);
    syntaxLayout->addWidget(m_fn);
    layout->addWidget(range);
    layout->addWidget(m_syntaxGroup);
    AddOkCancelRow(this, layout);

    (g_currentOnly == 1 ? m_current : m_all)->setChecked(true);
    (g_fnStatements == 1 ? m_fn : m_do)->setChecked(true);
    // setChecked emits no `clicked`, so the group's state for the remembered range has to be set
    // once by hand.
    UpdateSyntaxGroup();
    connect(m_all, &QRadioButton::clicked, this, &CCheckDlg::UpdateSyntaxGroup);
    connect(m_current, &QRadioButton::clicked, this, &CCheckDlg::UpdateSyntaxGroup);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // From here the catalogue's texts replace the Japanese ones; those set one by one come after
    // the general translation and so win over it.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.ListOfAssumptionsAndConclusions());
    explanation->setText(catalog.AntecedentOrderShownHelp());
    range->setTitle(Japanese(catalog, QStringLiteral("範囲"), QStringLiteral("range")));
    m_all->setText(Capitalize(catalog.AllFunctions()));
    m_current->setText(Capitalize(catalog.CurrentFunction()));
    m_syntaxGroup->setTitle(catalog.StatementPlural());
}

int CCheckDlg::Range() const
{
    return m_current->isChecked() ? 1 : 0;
}

int CCheckDlg::Syntax() const
{
    return m_fn->isChecked() ? 1 : 0;
}

// Affects the next dialog that is constructed; the radio buttons of one already open stay as they
// are.
void CCheckDlg::ResetRememberedChoices()
{
    g_currentOnly = 0;
    g_fnStatements = 0;
}

// The syntax choice counts only for the whole document: RunCurrentFunction never reads it, and its
// heading names both the Do and the Fn keyword.
void CCheckDlg::UpdateSyntaxGroup()
{
    const bool all = Range() == 0;
    m_syntaxGroup->setEnabled(all);
    m_do->setEnabled(all);
    m_fn->setEnabled(all);
}

// The choices are stored before the run, so they are remembered even when it is refused or
// cancelled. Either run returns false to keep the dialog open for another try and true to close
// it.
void CCheckDlg::RunCorrespondenceList()
{
    g_currentOnly = Range() == 1 ? 1 : 0;
    g_fnStatements = Syntax() == 1 ? 1 : 0;
    if (Range() == 1 ? !RunCurrentFunction() : !RunAllFunctions())
        return;
    QDialog::accept();
}

// Returns false when there is no function, after any refusal and when the list exceeds its limit.
// A cancel returns true, as WriteList has already told the user.
bool CCheckDlg::RunCurrentFunction()
{
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    const CZupFunction *function = CurrentFunction();
    if (!function)
        return false;
    Refusal refusal = Refusal::None;
    stCorrespondenceListResult result;
    CInspectionView::JumpLines listed;
    const bool finished = BuildUnderProgress([&](const std::atomic<bool> &stopAsked) {
        // The search for a loop starts at the root and not at the chosen function, so a loop
        // elsewhere in the tree also refuses this list.
        if (holder.DetectFnCycle(holder.GetRoot(), {})) {
            refusal = Refusal::FnLoop;
            return;
        }
        ExpandedLines lines;
        CollectOwnLines(lines, *function);
        GetInspectionProgress().StepProgress();
        const SequencePointer root = ParseForList(std::move(lines), refusal, stopAsked);
        // Either a refusal or a stop; which one is sorted out after the worker has ended, since no
        // message may be shown from here.
        if (!root)
            return;
        result = BuildCorrespondenceListOfFunction(*root);
        listed = JumpLinesOf(std::move(result.lines));
    });
    // `finished` comes first so that a user who cancelled is not also shown a refusal the worker
    // met before it ended.
    if (finished && Refuse(refusal, *function))
        return false;
    // Only the lines were moved out of `result`; its outcome is still valid here.
    if (finished && result.outcome == CorrespondenceOutcome::LimitExceeded) {
        Ask(GetMessageCatalog().CorrespondenceLimitReached(qsizetype(MaxExpandedLines)),
            CCoreServices::Icon::Warning);
        return false;
    }
    const QString keywords =
        ConstructTexts::Keyword(LineKind::Do) + QStringLiteral(", ") + ConstructTexts::Keyword(LineKind::Fn);
    WriteList(finished, std::move(listed), GetMessageCatalog().SentenceOrderStartCurrent(keywords));
    return true;
}

// Unlike the run for one function, this one returns true in every case but a loop, so the dialog
// also closes after an exceeded limit or too deep nesting.
bool CCheckDlg::RunAllFunctions()
{
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    const CZupFunction *start = holder.GetRoot();
    // Without a root there is nothing to list: the dialog closes and the pane keeps its lines.
    if (!start)
        return true;
    // What the expansion and the parse leave behind but the list is freed on the worker.
    Refusal refusal = Refusal::None;
    // Read before the worker starts, because widgets may be used only on the interface thread.
    const int syntax = Syntax();
    stCorrespondenceListResult result;
    CInspectionView::JumpLines listed;
    const bool finished = BuildUnderProgress([&](const std::atomic<bool> &stopAsked) {
        if (holder.DetectFnCycle(start, {})) {
            refusal = Refusal::FnLoop;
            return;
        }
        if (stopAsked)
            return;
        ExpandedLines lines;
        // False means that the expansion went over its limit; the partly filled lines are then
        // dropped without being parsed.
        if (!CollectInspectionLines(lines, *start, holder)) {
            refusal = Refusal::ExpansionLimit;
            return;
        }
        const SequencePointer root = ParseForList(std::move(lines), refusal, stopAsked);
        if (!root)
            return;
        stCorrespondenceListHooks hooks;
        // The builder's count is ignored: only the user's stop ends the list early. The builder
        // can then return with the outcome Cancelled, which is checked below.
        hooks.cancelledAfter = [&stopAsked](std::size_t) { return stopAsked.load(); };
        // After a stop that came during the parse, `result` keeps its initial state and an empty
        // list is handed on.
        if (!stopAsked)
            result = BuildCorrespondenceListOfDocument(*root, syntax, hooks);
        listed = JumpLinesOf(std::move(result.lines));
    });
    // The list stays offered after a loop; every other refusal ends the dialog.
    if (finished && Refuse(refusal, *start))
        return refusal != Refusal::FnLoop;
    if (finished && result.outcome == CorrespondenceOutcome::LimitExceeded) {
        Ask(ExpansionLimitMessage(*start), CCoreServices::Icon::Warning);
        return true;
    }
    const QString keyword =
        GetDocumentData().constructionTable.GetKeyword(syntax == 1 ? LineKind::Fn : LineKind::Do);
    // A cancel can show in two ways, as a false `finished` or as the builder's own outcome, and
    // either one leads to the cancelled form of the output.
    WriteList(finished && result.outcome != CorrespondenceOutcome::Cancelled, std::move(listed),
              GetMessageCatalog().SentenceOrderStartAllFunctions(keyword));
    return true;
}

// The list in place of the pane's lines; after a cancel, its first line and the word that it
// stopped.
void CCheckDlg::WriteList(bool listed, CInspectionView::JumpLines lines, const QString &firstLine)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowResults();
    // The earlier list is removed after a cancel too. A refusal returns before this method is
    // called and so leaves the pane untouched.
    m_view.Clear();
    // `firstLine` is used only in this branch, and any lines handed over are dropped. A complete
    // list is written just as it was built.
    if (!listed) {
        const QString done = GetMessageCatalog().CancelDone();
        Ask(done, CCoreServices::Icon::Information);
        m_view.AddTextLine(firstLine);
        m_view.AddTextLine(done);
        return;
    }
    m_view.BufferLines(std::move(lines));
    m_view.FlushBuffer();
}
