#include "panes/dialogs/CCheckDlg.h"

#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/CorrespondenceList.h"
#include "analysis/ExpansionLimit.h"
#include "analysis/InspectionLines.h"
#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/CInspectionViewOutput.h"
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

int g_currentOnly = 0;
int g_fnStatements = 0;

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

std::unique_ptr<CJumper> JumperOf(const stCorrespondenceLine &line)
{
    if (!line.function)
        return std::make_unique<CJumperToAnywhere>();
    return std::make_unique<CJumperToLineInLogic>(int64_t(line.function->InternalID), line.index);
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
    try {
        work();
    } catch (const CInspectionProgressExceptionAbort &) {
    }
    progress.Reset();
}

bool RefusesDeepNesting(const CInspectionLineParser &parser)
{
    if (!parser.NestedTooDeep())
        return false;
    WarnCorrespondenceNestingTooDeep();
    return true;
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
    UpdateSyntaxGroup();
    connect(m_all, &QRadioButton::clicked, this, &CCheckDlg::UpdateSyntaxGroup);
    connect(m_current, &QRadioButton::clicked, this, &CCheckDlg::UpdateSyntaxGroup);

    const CMessageCatalog &catalog = GetMessageCatalog();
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

void CCheckDlg::ResetRememberedChoices()
{
    g_currentOnly = 0;
    g_fnStatements = 0;
}

void CCheckDlg::UpdateSyntaxGroup()
{
    const bool all = Range() == 0;
    m_syntaxGroup->setEnabled(all);
    m_do->setEnabled(all);
    m_fn->setEnabled(all);
}

void CCheckDlg::RunCorrespondenceList()
{
    g_currentOnly = Range() == 1 ? 1 : 0;
    g_fnStatements = Syntax() == 1 ? 1 : 0;
    if (Range() == 1 ? !RunCurrentFunction() : !RunAllFunctions())
        return;
    QDialog::accept();
}

bool CCheckDlg::FormsFnLoop()
{
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    bool loop = false;
    CPacedRunProgress progress(GetMessageCatalog().ListOfAssumptionsAndConclusions());
    if (!WorkAwayUnderProgress(progress, [&] { loop = holder.DetectFnCycle(holder.GetRoot(), {}); }))
        return true;
    if (loop)
        WarnFnLoop();
    return loop;
}

bool CCheckDlg::RunCurrentFunction()
{
    if (FormsFnLoop())
        return false;
    const CZupFunction *function = CurrentFunction();
    if (!function)
        return false;
    ExpandedLines lines;
    CollectOwnLines(lines, *function);
    CInspectionLineParser parser(std::move(lines), false);
    if (RefusesDeepNesting(parser))
        return false;
    const SequencePointer root = parser.ParseAll();
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowResults();
    m_view.Clear();
    CInspectionViewOutput output(m_view);
    if (WriteCorrespondenceListOfFunction(output, *root) == CorrespondenceOutcome::LimitExceeded) {
        Ask(GetMessageCatalog().CorrespondenceLimitReached(qsizetype(MaxExpandedLines)),
            CCoreServices::Icon::Warning);
        return false;
    }
    return true;
}

bool CCheckDlg::RunAllFunctions()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    const CZupFunction *start = holder.GetRoot();
    if (!start)
        return true;
    // The check for Fn loops, the expansion, the parse and the list are made on a worker while
    // the events pass, and all they leave behind but the list is freed there; the progress
    // holds the document, and its Cancel stops the making at the next poll of a stage.
    enum class Stage { Listed, FnLoop, ExpansionLimit, NestedTooDeep };
    Stage stage = Stage::Listed;
    const int syntax = Syntax();
    std::atomic<bool> stopAsked{false};
    stCorrespondenceListResult result;
    bool finished = false;
    {
        CPacedRunProgress progress(catalog.ListOfAssumptionsAndConclusions());
        finished = WorkAwayUnderProgress(
            progress,
            [&] {
                StoppableAtEveryPoll([&] {
                    if (holder.DetectFnCycle(start, {})) {
                        stage = Stage::FnLoop;
                        return;
                    }
                    if (stopAsked)
                        return;
                    ExpandedLines lines;
                    if (!CollectInspectionLines(lines, *start, holder)) {
                        stage = Stage::ExpansionLimit;
                        return;
                    }
                    CInspectionLineParser parser(std::move(lines), false);
                    if (parser.NestedTooDeep()) {
                        stage = Stage::NestedTooDeep;
                        return;
                    }
                    if (stopAsked)
                        return;
                    const SequencePointer root = parser.ParseAll();
                    stCorrespondenceListHooks hooks;
                    hooks.cancelledAfter = [&stopAsked](std::size_t) { return stopAsked.load(); };
                    if (!stopAsked)
                        result = BuildCorrespondenceListOfDocument(*root, syntax, hooks);
                });
            },
            [&stopAsked] {
                stopAsked = true;
                GetInspectionProgress().RequestCancel();
            });
    }
    if (finished && stage == Stage::FnLoop) {
        WarnFnLoop();
        return false;
    }
    if (finished && stage == Stage::ExpansionLimit) {
        Ask(ExpansionLimitMessage(*start), CCoreServices::Icon::Warning);
        return true;
    }
    if (finished && stage == Stage::NestedTooDeep) {
        WarnCorrespondenceNestingTooDeep();
        return true;
    }
    if (!finished)
        result.outcome = CorrespondenceOutcome::Cancelled;
    if (result.outcome != CorrespondenceOutcome::LimitExceeded) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->ShowResults();
        m_view.Clear();
        m_view.ClearBuffer();
    }
    const QString keyword =
        GetDocumentData().constructionTable.GetKeyword(Syntax() == 1 ? LineKind::Fn : LineKind::Do);
    switch (result.outcome) {
    case CorrespondenceOutcome::LimitExceeded:
        Ask(ExpansionLimitMessage(*start), CCoreServices::Icon::Warning);
        return true;
    case CorrespondenceOutcome::Cancelled:
        Ask(catalog.CancelDone(), CCoreServices::Icon::Information);
        m_view.AddTextLine(catalog.SentenceOrderStartAllFunctions(keyword));
        m_view.AddTextLine(catalog.CancelDone());
        return true;
    case CorrespondenceOutcome::Written:
        break;
    }
    for (const stCorrespondenceLine &line : result.lines)
        m_view.BufferLine(line.text, JumperOf(line));
    m_view.FlushBuffer();
    return true;
}
