// The logic column on random logic, in the running program. The first test
// runs random sequences of the commands its context menu enables, and after
// every one checks the notation's rules, the indents a render gives, the text,
// one side-column row per line and exact undo and redo; a failing seed is
// replayed with fewer commands until none can go, and printed so. The second
// does what a user does, by real events: clicks, typing, input-method
// compositions, keys, the focus going elsewhere, the context menu, the Edit
// menu, its shortcuts and the tool bar, and saves, in two windows of unit
// functions that call each other; after every step the side columns restate
// the records, every unit function's children are the callees of its Fn lines,
// undo and redo give back the lines and the text exactly, and a save reads back
// as the lines stand; each seed ends with the program started again on its file.

#include "app/CChildFrame.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/COutputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "editor/LogicRules.h"
#include "editor/SideColumnRows.h"
#include "model/CDocumentData.h"
#include "model/DerivedLineState.h"
#include "platform/ui/WidgetIds.h"
#include "support/EditMenuChoice.h"
#include "support/PropertyRun.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <random>

namespace {

namespace Ed = EditorCommand;

// The commands a step may choose, as the menus enable them.
const QList<int> kStepCommands{
    Ed::InsertFnBelow,      Ed::InsertIfBelow,        Ed::InsertDoBelow,       Ed::InsertSwitchBelow,
    Ed::InsertCaseBelow,    Ed::InsertLoopBelow,      Ed::InsertExitlpBelow,   Ed::InsertDoNothingBelow,
    Ed::InsertCommentBelow, Ed::InsertBlankLineBelow, Ed::InsertWhileBelow,    Ed::InsertForBelow,
    Ed::InsertIfHere,       Ed::InsertDoHere,         Ed::InsertLoopHere,      Ed::InsertBlankLineHere,
    Ed::InsertIfFirst,      Ed::InsertDoFirst,        Ed::InsertWhileFirst,    Ed::InsertBlankLineFirst,
    Ed::ReplaceWithFn,      Ed::ReplaceWithDo,        Ed::WrapInIfElse,        Ed::WrapInElseEndif,
    Ed::WrapInLoop,         Ed::WrapInWhile,          Ed::WrapInFor,           Ed::DeleteLine,
    Ed::DeleteBlock,        Ed::DeleteFrame,          Ed::DeleteSelectedLines, Ed::CutLines,
    Ed::CopyLines,          Ed::PasteLines,           MainCommand::EditUndo,   MainCommand::EditRedo};
// A step that names the pending Fn line and leaves it, as typing and moving on do.
constexpr int kFnCommit = -1;

struct stStep
{
    qsizetype first = 0;
    qsizetype last = 0;
    int command = 0;
};

QString DescribeStep(const stStep &step)
{
    const QString where = step.first == step.last
                              ? QStringLiteral("line %1").arg(step.first)
                              : QStringLiteral("lines %1-%2").arg(step.first).arg(step.last);
    return step.command == kFnCommit ? where + QStringLiteral(": Fn commit")
                                     : where + QStringLiteral(": command %1").arg(step.command);
}

// A line's kind, indent, callee and parts, for a message.
QString DescribeLine(const stLogicLine &line)
{
    QStringList parts;
    for (const stLinePart &part : line.Parts)
        parts.append(part.Text);
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return QStringLiteral("[kind %1, indent %2, callee %3: \"%4\"]")
        .arg(line.ConstNo)
        .arg(line.Top)
        .arg(line.FunctionDescriptor)
        .arg(parts.join(u'|'));
}

// What a user sees of a line: its kind, indent, parts, callee and marks; not
// the bookkeeping a read-back updates while the caret only moves.
bool ShowsSame(const stLogicLine &a, const stLogicLine &b)
{
    return a.ConstNo == b.ConstNo && a.Top == b.Top && a.Parts == b.Parts &&
           a.FunctionDescriptor == b.FunctionDescriptor && a.Mark == b.Mark &&
           a.SttAttribute == b.SttAttribute;
}

bool ShowSame(const QList<stLogicLine> &a, const QList<stLogicLine> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), ShowsSame);
}

QString DescribeLines(const QList<stLogicLine> &lines)
{
    QStringList kinds;
    for (const stLogicLine &line : lines)
        kinds.append(QString::number(line.ConstNo));
    return kinds.join(u' ');
}

// Random logic that keeps the notation's rules, a few levels deep.
class CLogicGenerator
{
  public:
    explicit CLogicGenerator(unsigned seed) : m_random(seed) {}

    QList<stLogicLine> Make()
    {
        m_lines.clear();
        Branch(0, false, false);
        return m_lines;
    }

  private:
    int Roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(m_random); }

    void Add(int kind, QStringList parts = {})
    {
        stLogicLine line;
        line.ConstNo = uint8_t(kind);
        if (parts.isEmpty() && LineKind::IsOneOf(kind, {LineKind::Do, LineKind::If, LineKind::While}))
            parts = {QStringLiteral("m%1").arg(Roll(3)), QStringLiteral("が"),
                     QStringLiteral("s%1").arg(Roll(3)), QString()};
        line.DataNum = uint8_t(parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            line.Parts[i].Text = parts[i];
        m_lines.append(line);
    }

    void Branch(int depth, bool inLoop, bool mayHoldPlaceholder)
    {
        if (mayHoldPlaceholder && Roll(5) == 0) {
            Add(LineKind::DoNothing);
            return;
        }
        const int items = Roll(depth == 0 ? 5 : 3) + (depth == 0 ? 1 : 0);
        for (int i = 0; i < items && m_lines.size() < 24; ++i)
            Item(depth, inLoop);
        if (inLoop && Roll(6) == 0)
            Add(LineKind::ExitLp);
    }

    void Item(int depth, bool inLoop)
    {
        const int roll = Roll(depth < 3 ? 12 : 6);
        if (roll < 3)
            return Add(LineKind::Do);
        if (roll == 3)
            return Add(LineKind::Comment, {QStringLiteral("c")});
        if (roll == 4)
            return Add(LineKind::Blank);
        if (roll == 5)
            return Add(LineKind::Attribute,
                       {QStringLiteral("a"), QStringLiteral("が"), QStringLiteral("b"), QString()});
        if (roll <= 7) {
            Add(LineKind::If);
            Branch(depth + 1, inLoop, true);
            Add(LineKind::Else);
            Branch(depth + 1, inLoop, true);
            return Add(LineKind::EndIf);
        }
        if (roll == 8) {
            Add(LineKind::Switch, {QStringLiteral("m0"), QString()});
            if (Roll(4) == 0)
                Add(LineKind::Comment, {QStringLiteral("c")});
            for (int c = 0, cases = 2 + Roll(2); c < cases; ++c) {
                Add(LineKind::Case, {QStringLiteral("s%1").arg(c), QString()});
                Branch(depth + 1, inLoop, true);
            }
            Add(LineKind::Elsw);
            Branch(depth + 1, inLoop, true);
            return Add(LineKind::EndSw);
        }
        static const std::pair<int, int> loops[] = {{LineKind::Loop, LineKind::EndLp},
                                                    {LineKind::While, LineKind::EndWhile},
                                                    {LineKind::Loop, LineKind::EndLp}};
        const auto [opener, closer] = loops[roll - 9];
        Add(opener);
        Branch(depth + 1, true, false);
        Add(closer);
    }

    std::mt19937 m_random;
    QList<stLogicLine> m_lines;
};

// Ends every message box or dialog that a command opens and keeps its text:
// an enabled command has nothing to refuse.
class CModalCatcher
{
  public:
    CModalCatcher()
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            const auto *box = qobject_cast<QMessageBox *>(modal);
            texts.append(box ? box->text() : modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QMetaObject::invokeMethod(
                    dialog, [dialog] { dialog->done(QDialog::Rejected); }, Qt::QueuedConnection);
        });
        m_timer.start();
    }

    QStringList texts;

  private:
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

class LogicStructurePropertyEndToEndTest : public PropertySessionTest
{
  protected:
    void Open() override
    {
        GetDocumentData().headerIO.Input = 1;
        GetDocumentData().headerIO.Output = 1;
        // A pasted Fn line whose callee went with its cut binds to the same name without asking.
        GetDocumentData().environment.EnableSamenameCommonAuto = 1;
        m_function = GetDocumentData().functionHolder.FindById(kSampleDispenseId);
        ASSERT_NE(m_function, nullptr);
        m_window = OpenFunctionWindow(*m_function);
        ASSERT_NE(m_window, nullptr);
        m_edit = LogicOf(m_window);
        ASSERT_NE(m_edit, nullptr);
        m_input = qobject_cast<CInputView *>(m_window->RowView(CChildFrame::ViewKind::Input));
        m_output = qobject_cast<COutputView *>(m_window->RowView(CChildFrame::ViewKind::Output));
        ASSERT_NE(m_input, nullptr);
        ASSERT_NE(m_output, nullptr);
        m_edit->setFocus();
    }

    // The logic as a seed begins it, with nothing to undo and nothing on the clipboard.
    void Begin(const QList<stLogicLine> &lines)
    {
        QGuiApplication::clipboard()->clear();
        m_edit->ReplaceWholeLogic(lines);
        m_edit->ClearUndoHistory();
        m_edit->setFocus();
    }

    void Target(const stStep &step)
    {
        const qsizetype count = m_function->Lines.size();
        if (step.first == step.last || count == 0) {
            m_edit->SetCaretAt(std::min(step.first, std::max<qsizetype>(count - 1, 0)), 0);
            return;
        }
        QTextDocument *document = m_edit->document();
        const QTextBlock after = document->findBlockByNumber(int(step.last + 1));
        QTextCursor cursor(document);
        cursor.setPosition(document->findBlockByNumber(int(step.first)).position());
        cursor.setPosition(after.isValid() ? after.position() : document->characterCount() - 1,
                           QTextCursor::KeepAnchor);
        m_edit->setTextCursor(cursor);
    }

    // The commands of the step list the menu at the step's place enables.
    QList<int> EnabledCommands(const stStep &step)
    {
        if (m_edit->FnLinesChanged)
            return {kFnCommit};
        Target(step);
        std::unique_ptr<QMenu> menu(m_edit->CreateContextMenu());
        QList<int> enabled;
        AddEnabled(*menu, enabled);
        return enabled;
    }

    // The step commands a user can reach in the menu: enabled, in enabled submenus.
    static void AddEnabled(const QMenu &menu, QList<int> &enabled)
    {
        for (const QAction *action : menu.actions()) {
            if (!action->isEnabled() || !action->isVisible())
                continue;
            if (action->menu())
                AddEnabled(*action->menu(), enabled);
            else if (kStepCommands.contains(CommandId(action)))
                enabled.append(CommandId(action));
        }
    }

    void Run(const stStep &step, int seed, int index)
    {
        if (step.command == kFnCommit) {
            QTest::keyClicks(m_edit, QStringLiteral("P%1x%2").arg(seed).arg(index));
            m_edit->CommitLine(true);
            return;
        }
        m_edit->RunCommand(step.command);
    }

    // A structure command is one undo step of its own; undo, redo and the commit
    // of a typed line are not.
    static bool IsUndoable(int command)
    {
        return command != MainCommand::EditUndo && command != MainCommand::EditRedo && command != kFnCommit;
    }

    // What breaks after a command; empty when nothing does.
    QString Check(const QList<stLogicLine> &before, bool undoable)
    {
        const QList<stLogicLine> &lines = m_function->Lines;
        if (const qsizetype broken = FirstRuleBreak(lines); broken >= 0)
            return QStringLiteral("rules broken at line %1: %2").arg(broken).arg(DescribeLines(lines));
        CZupFunction indented;
        indented.Lines = lines;
        IndentLines(indented, GetDocumentData().constructionTable);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (indented.Lines[i].Top != lines[i].Top)
                return QStringLiteral("line %1 at indent %2, a render gives %3")
                    .arg(i)
                    .arg(lines[i].Top)
                    .arg(indented.Lines[i].Top);
        }
        if (QString text = CheckText(); !text.isEmpty())
            return text;
        if (QString rows = CheckRows(); !rows.isEmpty())
            return rows;
        if (!undoable || lines == before || !m_edit->UndoHistory().CanUndo())
            return QString();
        const QList<stLogicLine> after = lines;
        m_edit->OnEditUndo();
        if (m_function->Lines != before)
            return QStringLiteral("undo gives %1, not %2")
                .arg(DescribeLines(m_function->Lines), DescribeLines(before));
        if (QString rows = CheckRows(); !rows.isEmpty())
            return QStringLiteral("after undo: ") + rows;
        m_edit->OnEditRedo();
        if (m_function->Lines != after)
            return QStringLiteral("redo gives %1, not %2")
                .arg(DescribeLines(m_function->Lines), DescribeLines(after));
        return CheckRows();
    }

    QString CheckText()
    {
        const QList<stLogicLine> &lines = m_function->Lines;
        const QTextDocument *document = m_edit->document();
        const int blocks = document->blockCount();
        if (blocks != std::max<qsizetype>(lines.size(), 1))
            return QStringLiteral("%1 text lines for %2 lines").arg(blocks).arg(lines.size());
        const CLineWriter writer = CZupREdit::MakeWriter();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString shown = document->findBlockByNumber(int(i)).text();
            if (shown != writer.WriteText(*m_function, i))
                return QStringLiteral("line %1 shows \"%2\"").arg(i).arg(shown);
        }
        return QString();
    }

    // exempt: a line whose rows may still show it as it was before typing began.
    QString CheckRows(qsizetype exempt = -1)
    {
        const QList<stLogicLine> &lines = m_function->Lines;
        const QList<stColumnRow> antecedents = AntecedentRows(GetDocumentData(), lines, 0, lines.size());
        const QList<stColumnRow> consequents = ConsequentRows(GetDocumentData(), lines);
        const struct
        {
            const char *name;
            const CSideColumnView *view;
            const QList<stColumnRow> &rows;
        } columns[] = {{"antecedent", m_input, antecedents}, {"consequent", m_output, consequents}};
        for (const auto &column : columns) {
            const qsizetype expected = std::max<qsizetype>(column.rows.size(), 1);
            for (const CRichEditCtrlEx *edit : {column.view->MemberEdit(), column.view->StateEdit()}) {
                const QTextDocument *document = edit->document();
                if (document->blockCount() != expected)
                    return QStringLiteral("%1 column holds %2 rows for %3 lines")
                        .arg(QLatin1String(column.name))
                        .arg(document->blockCount())
                        .arg(lines.size());
            }
            for (qsizetype i = 0; i < column.rows.size(); ++i) {
                if (exempt >= 0 && (i == exempt || i == MatchingElse(lines, exempt)))
                    continue;
                if (column.view->MemberEdit()->document()->findBlockByNumber(int(i)).text() !=
                        column.rows[i].member ||
                    column.view->StateEdit()->document()->findBlockByNumber(int(i)).text() !=
                        column.rows[i].state)
                    return QStringLiteral("%1 row %2 shows \"%3|%4\" beside \"%5|%6\"")
                        .arg(QLatin1String(column.name))
                        .arg(i)
                        .arg(column.view->MemberEdit()->document()->findBlockByNumber(int(i)).text(),
                             column.view->StateEdit()->document()->findBlockByNumber(int(i)).text(),
                             column.rows[i].member, column.rows[i].state);
            }
        }
        return QString();
    }

    // Runs the steps from the logic; the first fault, or empty. Steps that the
    // menu no longer enables (in a shortened list) are passed over.
    QString Replay(const QList<stLogicLine> &initial, const QList<stStep> &steps, int seed)
    {
        Begin(initial);
        CModalCatcher modals;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (!EnabledCommands(steps[i]).contains(steps[i].command))
                continue;
            if (steps[i].command != kFnCommit)
                Target(steps[i]);
            const QList<stLogicLine> before = m_function->Lines;
            Run(steps[i], seed, int(i));
            if (!modals.texts.isEmpty())
                return QStringLiteral("step %1 told: %2").arg(i).arg(modals.texts.join(u' '));
            const bool undoable = IsUndoable(steps[i].command);
            if (QString fault = Check(before, undoable); !fault.isEmpty())
                return QStringLiteral("step %1: %2").arg(i).arg(fault);
        }
        return QString();
    }

    // A random run of the seed: the steps taken, and the first fault.
    QString RunSeed(unsigned seed, int length, const QList<stLogicLine> &initial, QList<stStep> &steps)
    {
        std::mt19937 random(seed * 7919u + 1);
        const auto roll = [&random](qsizetype sides) {
            return sides <= 0 ? 0 : std::uniform_int_distribution<qsizetype>(0, sides - 1)(random);
        };
        Begin(initial);
        CModalCatcher modals;
        for (int i = 0; i < length; ++i) {
            const qsizetype count = m_function->Lines.size();
            stStep step;
            step.first = step.last = roll(count);
            if (count > 1 && roll(3) == 0) {
                step.first = roll(count - 1);
                step.last = step.first + 1 + roll(std::min<qsizetype>(count - step.first - 1, 4));
            }
            const QList<int> enabled = EnabledCommands(step);
            if (enabled.isEmpty())
                continue;
            step.command = enabled[roll(enabled.size())];
            steps.append(step);
            if (step.command != kFnCommit)
                Target(step);
            const QList<stLogicLine> before = m_function->Lines;
            Run(step, int(seed), int(steps.size() - 1));
            if (!modals.texts.isEmpty())
                return QStringLiteral("told: ") + modals.texts.join(u' ');
            const bool undoable = IsUndoable(step.command);
            if (QString fault = Check(before, undoable); !fault.isEmpty())
                return fault;
        }
        return QString();
    }

    // Drops steps one at a time while the run still fails.
    QList<stStep> Shrink(const QList<stLogicLine> &initial, QList<stStep> steps, int seed, QString &fault)
    {
        for (bool dropped = true; dropped;) {
            dropped = false;
            for (qsizetype i = steps.size() - 1; i >= 0; --i) {
                QList<stStep> fewer = steps;
                fewer.removeAt(i);
                const QString shorter = Replay(initial, fewer, seed);
                if (shorter.isEmpty())
                    continue;
                steps = fewer;
                fault = shorter;
                dropped = true;
            }
        }
        return steps;
    }

    CZupFunction *m_function = nullptr;
    CChildFrame *m_window = nullptr;
    CZupREdit *m_edit = nullptr;
    CSideColumnView *m_input = nullptr;
    CSideColumnView *m_output = nullptr;
};

// The seeds go to three tests that run side by side.
class LogicStructurePropertySeeds : public LogicStructurePropertyEndToEndTest,
                                    public ::testing::WithParamInterface<int>
{
  protected:
    // The fault of the seed's random run, with the logic it began on and the fewest of its steps
    // that still give the fault; empty when the run kept every rule.
    QString FaultOfSeed(unsigned seed, int length)
    {
        const QList<stLogicLine> initial = CLogicGenerator(seed).Make();
        if (FirstRuleBreak(initial) >= 0)
            return QStringLiteral("generated logic breaks a rule: ") + DescribeLines(initial);
        QList<stStep> steps;
        QString fault = RunSeed(seed, length, initial, steps);
        if (fault.isEmpty())
            return fault;
        QStringList listed;
        for (const stStep &step : Shrink(initial, steps, int(seed), fault))
            listed.append(DescribeStep(step));
        return fault + QStringLiteral("\nlogic: ") + DescribeLines(initial) + QStringLiteral("\nsteps:\n  ") +
               listed.join(QStringLiteral("\n  "));
    }
};

TEST_P(LogicStructurePropertySeeds, EveryEnabledCommandKeepsTheLogicWholeAndTheColumnsAligned)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    // Ninety seeds of fourteen steps in the suite, all in the one program.
    RunPropertySeeds(
        "ZUP_LOGIC_PROPERTY", 90, 14, [this](unsigned seed, int steps) { return FaultOfSeed(seed, steps); },
        {GetParam(), 3});
    m_app->m_bModified = false;
}

INSTANTIATE_TEST_SUITE_P(Shards, LogicStructurePropertySeeds, ::testing::Range(0, 3));

// What a user does in the logic column, each step by the events a user makes.
class LogicUserPropertyEndToEndTest : public LogicStructurePropertyEndToEndTest
{
  protected:
    // A function window the steps work in.
    struct stSide
    {
        CZupFunction *function = nullptr;
        CChildFrame *window = nullptr;
        CZupREdit *edit = nullptr;
        CSideColumnView *input = nullptr;
        CSideColumnView *output = nullptr;
    };

    // The generated logic's window, and beside it the window of a unit function it calls.
    void Open() override
    {
        LogicStructurePropertyEndToEndTest::Open();
        if (HasFatalFailure())
            return;
        m_sides[0] = {m_function, m_window, m_edit, m_input, m_output};
        CZupFunction *other = GetDocumentData().functionHolder.FindById(kSampleSelectId);
        ASSERT_NE(other, nullptr);
        CChildFrame *window = OpenFunctionWindow(*other);
        ASSERT_NE(window, nullptr);
        m_sides[1] = {other, window, LogicOf(window),
                      qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input)),
                      qobject_cast<COutputView *>(window->RowView(CChildFrame::ViewKind::Output))};
        ASSERT_NE(m_sides[1].edit, nullptr);
        ASSERT_NE(m_sides[1].input, nullptr);
        ASSERT_NE(m_sides[1].output, nullptr);
        UseSide(0);
        m_edit->setFocus();
    }

    void UseSide(int side)
    {
        m_side = side;
        const stSide &used = m_sides[side];
        m_function = used.function;
        m_window = used.window;
        m_edit = used.edit;
        m_input = used.input;
        m_output = used.output;
        m_nameField = FindControl<QLineEdit>(m_window, HeaderForm::Name);
    }

    // The two unit functions call each other: each logic ends in an Fn line calling the other.
    void BeginBothSides(const QList<stLogicLine> &generated)
    {
        const auto callingTheOther = [this](QList<stLogicLine> lines, int side) {
            stLogicLine call;
            MakeFnLine(call, 0, *m_sides[1 - side].function, 0);
            lines.append(call);
            return lines;
        };
        UseSide(1);
        QList<stLogicLine> other = m_function->Lines;
        other.erase(std::remove_if(other.begin(), other.end(),
                                   [this](const stLogicLine &line) {
                                       return line.ConstNo == LineKind::Fn &&
                                              line.FunctionDescriptor == m_sides[0].function->InternalID;
                                   }),
                    other.end());
        Begin(callingTheOther(other, 1));
        UseSide(0);
        Begin(callingTheOther(generated, 0));
    }

    // A unit function whose children are not the callees of its Fn lines; empty when none.
    // A document that keeps each callee once per parent (semi-synchronised, no
    // duplicate siblings) lists a callee called twice at its first place only.
    static QString ChildrenApartFromFnLines()
    {
        CDocumentData &data = GetDocumentData();
        CFunctionHolder &holder = data.functionHolder;
        const bool once = data.environment.SynchronizeFn == 1 && !data.environment.EnableDuplicateSiblings;
        for (const auto &[id, function] : holder.Functions()) {
            QList<CZupFunction *> callees;
            function.GetCalledFunctions(callees, &holder);
            QList<CZupFunction *> expected;
            for (CZupFunction *callee : callees) {
                if (!once || !expected.contains(callee))
                    expected.append(callee);
            }
            if (expected == function.Children)
                continue;
            QStringList calls;
            QStringList children;
            for (const CZupFunction *callee : callees)
                calls.append(callee ? QString::number(callee->InternalID) : QStringLiteral("none"));
            for (const CZupFunction *child : function.Children)
                children.append(child ? QString::number(child->InternalID) : QStringLiteral("none"));
            return QStringLiteral("unit function %1 has the children %2 but its Fn lines call %3")
                .arg(id)
                .arg(children.join(u','), calls.join(u','));
        }
        return QString();
    }

    // The window not in use shows its records too: text and rows.
    QString CheckTheOtherSide()
    {
        const int side = m_side;
        UseSide(1 - side);
        QString fault = CheckText();
        if (fault.isEmpty())
            fault = CheckRows();
        UseSide(side);
        return fault.isEmpty() ? QString() : QStringLiteral("in the other window: ") + fault;
    }

    enum class Act {
        Click,
        Type,
        Compose,
        Erase,
        Move,
        Select,
        Away,
        ContextMenu,
        EditMenu,
        Shortcut,
        ToolBar,
        Save
    };

    int Roll(int sides)
    {
        return sides <= 0 ? 0 : std::uniform_int_distribution<int>(0, sides - 1)(m_random);
    }

    // Brings the line into view, as the wheel does, and gives the point of its column.
    QPoint PointOf(qsizetype line, int column)
    {
        m_edit->verticalScrollBar()->setValue(int(std::max<qsizetype>(line - 2, 0)));
        const QTextBlock block = m_edit->document()->findBlockByNumber(int(line));
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + std::clamp(column, 0, block.length() - 1));
        return m_edit->cursorRect(cursor).center();
    }

    void ClickLine()
    {
        const int blocks = m_edit->document()->blockCount();
        const qsizetype line = Roll(blocks);
        // A user clicks where the column shows: a place scrolled out of sight would
        // land on the widget beside it.
        const QRect shown = m_edit->viewport()->rect().adjusted(1, 1, -2, -2);
        const QPoint at = PointOf(line, Roll(m_edit->document()->findBlockByNumber(int(line)).length() + 1));
        const QPoint point(std::clamp(at.x(), shown.left(), shown.right()),
                           std::clamp(at.y(), shown.top(), shown.bottom()));
        m_done = QStringLiteral("click on line %1").arg(line);
        QTest::mouseClick(m_edit->viewport(), Qt::LeftButton, {}, point);
    }

    void Type()
    {
        static const QString letters = QStringLiteral("abxyz019;<");
        QString text;
        for (int i = 0, count = 1 + Roll(3); i < count; ++i)
            text.append(letters[Roll(int(letters.size()))]);
        m_done = QStringLiteral("type \"%1\"").arg(text);
        QTest::keyClicks(m_edit, text);
    }

    // A composition shown while it is made, then committed, as an input method does.
    void Compose()
    {
        static const QStringList words{QStringLiteral("状態"), QStringLiteral("値"),
                                       QStringLiteral("投入金額"), QStringLiteral("￢"),
                                       QStringLiteral("あ")};
        const QString word = words[Roll(int(words.size()))];
        m_done = QStringLiteral("compose \"%1\"").arg(word);
        QInputMethodEvent preedit(QStringLiteral("じょ"), {});
        QApplication::sendEvent(m_edit, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(word);
        QApplication::sendEvent(m_edit, &commit);
    }

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        m_done = QStringLiteral("key %1%2")
                     .arg(modifiers & Qt::ShiftModifier ? QStringLiteral("Shift+") : QString())
                     .arg(QKeySequence(QKeyCombination(key)).toString());
        QTest::keyClick(m_edit, key, modifiers);
    }

    void Move()
    {
        static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Tab,    Qt::Key_Backtab,
                                       Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Left, Qt::Key_Right, Qt::Key_Return};
        PressKey(keys[Roll(int(std::size(keys)))]);
    }

    // The focus goes to the header form's name field and comes back by a click on a line.
    void Away()
    {
        m_done = QStringLiteral("focus to the name field");
        QTest::mouseClick(m_nameField, Qt::LeftButton);
    }

    // The context menu by the right button or the menu key; the chosen item is
    // one of the step commands the menu enables.
    void ContextMenu()
    {
        const bool byKey = Roll(2) == 0;
        int chosen = 0;
        // The menu may come after a box the column shows first; gone with this call,
        // so that a menu that never came leaves no choice pending.
        QTimer chooser;
        chooser.setInterval(2);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || QApplication::activeModalWidget())
                return;
            chooser.stop();
            QList<int> enabled;
            AddEnabled(*menu, enabled);
            if (!enabled.isEmpty()) {
                chosen = enabled[Roll(int(enabled.size()))];
                if (QAction *action = FindCommand(menu, chosen))
                    action->trigger();
            }
            menu->close();
        });
        chooser.start();
        if (byKey) {
            const QPoint caret = m_edit->cursorRect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, m_edit->mapToGlobal(caret));
            QApplication::sendEvent(m_edit, &request);
        } else {
            const qsizetype line = Roll(m_edit->document()->blockCount());
            const QPoint point =
                PointOf(line, Roll(m_edit->document()->findBlockByNumber(int(line)).length() + 1));
            QContextMenuEvent request(QContextMenuEvent::Mouse, point,
                                      m_edit->viewport()->mapToGlobal(point));
            QApplication::sendEvent(m_edit->viewport(), &request);
        }
        m_done = QStringLiteral("context menu by %1: command %2")
                     .arg(byKey ? QStringLiteral("key") : QStringLiteral("mouse"))
                     .arg(chosen);
    }

    static QAction *FindCommand(QMenu *menu, int command)
    {
        for (QAction *action : menu->actions()) {
            if (action->menu()) {
                if (QAction *found = FindCommand(action->menu(), command))
                    return found;
            } else if (CommandId(action) == command) {
                return action;
            }
        }
        return nullptr;
    }

    // The Edit menu as Alt+E opens it, an enabled item chosen with the keyboard.
    void EditMenu()
    {
        static const int commands[] = {
            MainCommand::EditCut,  MainCommand::EditCopy, MainCommand::EditPaste,    MainCommand::EditClear,
            MainCommand::EditUndo, MainCommand::EditRedo, MainCommand::EditSelectAll};
        const int command = commands[Roll(int(std::size(commands)))];
        m_done = QStringLiteral("Edit menu: command %1").arg(command);
        if (!ChooseInEditMenu(m_app->MainFrame(), command))
            m_done += QStringLiteral(" (grayed)");
    }

    void Shortcut()
    {
        static const Qt::Key keys[] = {Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_A};
        PressKey(keys[Roll(int(std::size(keys)))], Qt::ControlModifier);
        m_done.replace(QStringLiteral("key "), QStringLiteral("key Ctrl+"));
    }

    void ToolBar()
    {
        static const int commands[] = {MainCommand::EditCut, MainCommand::EditCopy, MainCommand::EditPaste};
        const int command = commands[Roll(int(std::size(commands)))];
        m_done = QStringLiteral("tool bar: command %1").arg(command);
        const QAction *action = m_app->MainFrame()->FindCommandAction(command);
        for (QObject *object : action->associatedObjects()) {
            auto *button = qobject_cast<QToolButton *>(object);
            if (!button || !button->isVisible())
                continue;
            if (!button->isEnabled())
                m_done += QStringLiteral(" (grayed)");
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        m_done += QStringLiteral(" (no button)");
    }

    // Ctrl+S, then the file read as a process that opens it reads it: its lines
    // are the column's, laid out alike, an Fn line that calls nothing yet aside.
    QString Save()
    {
        m_done = QStringLiteral("Ctrl+S");
        CDocumentData file;
        QString fault;
        if (!SaveAndReadBack(*m_app, m_path, m_function->InternalID, file, fault))
            return fault;
        for (const stSide &side : m_sides) {
            const CZupFunction *saved = file.functionHolder.FindById(side.function->InternalID);
            if (!saved)
                return QStringLiteral("the saved file lacks unit function %1").arg(side.function->InternalID);
            if (QString differs = SavedAsHeld(*saved, side.function->Lines); !differs.isEmpty())
                return QStringLiteral("unit function %1: ").arg(side.function->InternalID) + differs;
        }
        return QString();
    }

    // The lines a saved unit function reads back with are those held, an Fn line that calls nothing yet
    // aside.
    static QString SavedAsHeld(const CZupFunction &saved, const QList<stLogicLine> &heldLines)
    {
        QList<stLogicLine> lines;
        std::copy_if(
            heldLines.cbegin(), heldLines.cend(), std::back_inserter(lines),
            [](const stLogicLine &line) { return line.ConstNo != LineKind::Fn || IsCallLine(line); });
        if (saved.Lines.size() != lines.size())
            return QStringLiteral("the saved file holds %1 lines for %2")
                .arg(saved.Lines.size())
                .arg(lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const stLogicLine &read = saved.Lines[i];
            const stLogicLine &held = lines[i];
            if (read.ConstNo != held.ConstNo || read.Top != held.Top || read.Parts != held.Parts ||
                IsCallLine(read) != IsCallLine(held))
                return QStringLiteral("saved line %1 reads back as %2, not %3")
                    .arg(i)
                    .arg(DescribeLine(read), DescribeLine(held));
        }
        return QString();
    }

    // What the two side columns show, member and state edits.
    QStringList ColumnTexts() const
    {
        QStringList texts;
        for (const CSideColumnView *view : {m_input, m_output}) {
            texts.append(view->MemberEdit()->toPlainText());
            texts.append(view->StateEdit()->toPlainText());
        }
        return texts;
    }

    // Saved, closed and started on the file again: both windows show the logic and
    // the rows they showed, and the children still follow the Fn lines. Leaving the
    // column first settles the line in hand.
    QString Reopen()
    {
        QTest::mouseClick(m_nameField, Qt::LeftButton);
        // A box that leaving the line showed (an Fn line without a name deleted) took the keyboard.
        if (!GiveTheFrameTheKeyboardBack(m_app->MainFrame()))
            return QStringLiteral("the frame takes the keyboard back no more");
        if (QString fault = Save(); !fault.isEmpty())
            return fault;
        const int side = m_side;
        QStringList texts;
        QList<QStringList> columns;
        for (int i : {0, 1}) {
            UseSide(i);
            texts.append(m_edit->toPlainText());
            columns.append(ColumnTexts());
        }
        Close();
        Start();
        Open();
        if (::testing::Test::HasFatalFailure())
            return QStringLiteral("the file does not open again");
        m_done = QStringLiteral("reopened");
        for (int i : {0, 1}) {
            UseSide(i);
            if (m_edit->toPlainText() != texts[i])
                return QStringLiteral("the logic of window %1 reopens as \"%2\", not \"%3\"")
                    .arg(i)
                    .arg(m_edit->toPlainText(), texts[i]);
            if (ColumnTexts() != columns[i])
                return QStringLiteral("the side columns of window %1 reopen as \"%2\", not \"%3\"")
                    .arg(i)
                    .arg(ColumnTexts().join(u'|'), columns[i].join(u'|'));
            if (QString rows = CheckRows(); !rows.isEmpty())
                return rows;
        }
        UseSide(side);
        return ChildrenApartFromFnLines();
    }

    // The Fn lines and their callees: while they change, the histories may be emptied.
    static QStringList FnLines(const QList<stLogicLine> &lines)
    {
        QStringList fn;
        for (const stLogicLine &line : lines) {
            if (line.ConstNo == LineKind::Fn)
                fn.append(QStringLiteral("%1#%2").arg(line.Parts[0].Text).arg(line.FunctionDescriptor));
        }
        return fn;
    }

    static qsizetype FirstChangedLine(const QList<stLogicLine> &before, const QList<stLogicLine> &after,
                                      qsizetype otherwise)
    {
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (!ShowsSame(after[i], before[i]))
                return i;
        }
        return otherwise;
    }

    // Whether the step chose one of the commands, by a menu, the tool bar or a shortcut.
    static bool ChoseOneOf(const QString &done, std::initializer_list<int> commands, const QStringList &keys)
    {
        for (int command : commands) {
            if (done.contains(QStringLiteral("command %1").arg(command)))
                return true;
        }
        return std::any_of(keys.cbegin(), keys.cend(),
                           [&done](const QString &key) { return done.contains(key); });
    }

    // Steps that go on the typing run of the steps before them: one undo takes back the run.
    static bool JoinsTypingRun(Act act, const QString &done)
    {
        return act == Act::Type || act == Act::Compose || act == Act::Erase ||
               ChoseOneOf(done, {MainCommand::EditCut, MainCommand::EditPaste, MainCommand::EditClear},
                          {QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+V")});
    }

    // Undo and redo themselves, however reached: their own undo is no step back.
    static bool IsHistoryStep(const QString &done)
    {
        return ChoseOneOf(done, {MainCommand::EditUndo, MainCommand::EditRedo},
                          {QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+Y")});
    }

    QString Step(Act act)
    {
        switch (act) {
        case Act::Click:
            ClickLine();
            break;
        case Act::Type:
            Type();
            break;
        case Act::Compose:
            Compose();
            break;
        case Act::Erase:
            PressKey(Roll(2) == 0 ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case Act::Move:
            Move();
            break;
        case Act::Select:
            PressKey(Roll(2) == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
            break;
        case Act::Away:
            Away();
            break;
        case Act::ContextMenu:
            ContextMenu();
            break;
        case Act::EditMenu:
            EditMenu();
            break;
        case Act::Shortcut:
            Shortcut();
            break;
        case Act::ToolBar:
            ToolBar();
            break;
        case Act::Save:
            return Save();
        }
        return QString();
    }

    Act ChooseAct()
    {
        // Typing and leaving lines come most often, as they do at a desk.
        static const Act acts[] = {Act::Click,    Act::Click,       Act::Click,       Act::Type,
                                   Act::Type,     Act::Type,        Act::Compose,     Act::Compose,
                                   Act::Erase,    Act::Move,        Act::Move,        Act::Select,
                                   Act::Away,     Act::ContextMenu, Act::ContextMenu, Act::EditMenu,
                                   Act::Shortcut, Act::Shortcut,    Act::ToolBar,     Act::Save};
        return acts[Roll(int(std::size(acts)))];
    }

    // Undo gives back the lines and the text from before the step (or its typing
    // run), redo those after it, each with its rows.
    QString CheckUndo(const QList<stLogicLine> &target, const QString &targetText,
                      const std::optional<std::pair<QList<stLogicLine>, QString>> &orTarget)
    {
        const QList<stLogicLine> after = m_function->Lines;
        const QString afterText = m_edit->toPlainText();
        m_edit->OnEditUndo();
        const bool atOther = orTarget && ShowSame(m_function->Lines, orTarget->first) &&
                             m_edit->toPlainText() == orTarget->second;
        if (!atOther && !ShowSame(m_function->Lines, target))
            return QStringLiteral("undo gives %1, not %2")
                .arg(DescribeLines(m_function->Lines), DescribeLines(target));
        if (!atOther && m_edit->toPlainText() != targetText)
            return QStringLiteral("undo shows \"%1\", not \"%2\"").arg(m_edit->toPlainText(), targetText);
        if (QString rows = CheckRows(); !rows.isEmpty())
            return QStringLiteral("after undo: ") + rows;
        m_edit->OnEditRedo();
        if (!ShowSame(m_function->Lines, after))
            return QStringLiteral("redo gives %1, not %2")
                .arg(DescribeLines(m_function->Lines), DescribeLines(after));
        if (m_edit->toPlainText() != afterText)
            return QStringLiteral("redo shows \"%1\", not \"%2\"").arg(m_edit->toPlainText(), afterText);
        if (QString rows = CheckRows(); !rows.isEmpty())
            return QStringLiteral("after redo: ") + rows;
        return QString();
    }

    // One seed: the first fault, with the step that made it; empty when none.
    QString RunUserSeed(unsigned seed, int steps)
    {
        m_random.seed(seed * 104729u + 17);
        CModalCatcher modals;
        // What the seed before left typed is settled before the logic gives way.
        m_edit->CommitLine(true);
        BeginBothSides(CLogicGenerator(seed).Make());
        if (QString apart = ChildrenApartFromFnLines(); !apart.isEmpty())
            return QStringLiteral("at the start: ") + apart;
        QList<stLogicLine> runStart = m_function->Lines;
        QString runStartText = m_edit->toPlainText();
        // A callee name read back on the way empties the history, even if the name came back.
        bool fnChangedInRun = false;
        // Where undo may also go when a box came after the change that began the run.
        std::optional<std::pair<QList<stLogicLine>, QString>> orRunStart;
        QStringList done;
        // The line typed into and not yet left, followed by its text line wherever lines move.
        QTextCursor typedAt;
        for (int i = 0; i < steps; ++i) {
            if (!m_edit->hasFocus() && !QApplication::activePopupWidget()) {
                // A user comes back to the column with a click.
                ClickLine();
                done.append(m_done);
            }
            // Now and then the user goes on in the other window, with a click on one of its lines.
            const bool otherWindow = Roll(6) == 0;
            if (otherWindow) {
                UseSide(1 - m_side);
                typedAt = QTextCursor();
            }
            const Act act = otherWindow ? Act::Click : ChooseAct();
            const QList<stLogicLine> before = m_function->Lines;
            const QString beforeText = m_edit->toPlainText();
            const bool runPending = m_edit->UndoHistory().IsSnapshotPending();
            const QString fault = Step(act);
            if (!GiveTheFrameTheKeyboardBack(m_app->MainFrame()))
                return QStringLiteral("step %1 (%2): the frame takes the keyboard back no more")
                    .arg(i)
                    .arg(m_done);
            LeaveTheMenuBar();
            if (otherWindow)
                m_done = QStringLiteral("window %1: ").arg(m_side) + m_done;
            if (!modals.texts.isEmpty())
                m_done += QStringLiteral(" (told: %1)").arg(modals.texts.join(QStringLiteral(" / ")));
            modals.texts.clear();
            done.append(m_done);
            const auto failed = [&](const QString &what) {
                return QStringLiteral("step %1 (%2): %3\nsteps: %4")
                    .arg(i)
                    .arg(m_done, what,
                         done.mid(std::max<qsizetype>(done.size() - 12, 0)).join(QStringLiteral("; ")));
            };
            if (!fault.isEmpty())
                return failed(fault);
            const QList<stLogicLine> &lines = m_function->Lines;
            if (const qsizetype broken = FirstRuleBreak(lines); broken >= 0)
                return failed(QStringLiteral("rules broken at line %1").arg(broken));
            if (QString text = CheckText(); !text.isEmpty())
                return failed(text);
            if (QString other = CheckTheOtherSide(); !other.isEmpty())
                return failed(other);
            if (QString apart = ChildrenApartFromFnLines(); !apart.isEmpty())
                return failed(apart);
            // Only the line still being typed into may show its old rows, and only while the column
            // has the focus: leaving the line or the column shows what it holds.
            if (!m_edit->LineTextChanged) {
                typedAt = QTextCursor();
            } else if (JoinsTypingRun(act, m_done) && lines.size() == before.size()) {
                const qsizetype changed =
                    FirstChangedLine(before, lines, typedAt.isNull() ? -1 : typedAt.blockNumber());
                typedAt = changed < 0 ? QTextCursor()
                                      : QTextCursor(m_edit->document()->findBlockByNumber(int(changed)));
            }
            const qsizetype typedLine = typedAt.isNull() ? -1 : typedAt.blockNumber();
            if (QString rows = CheckRows(m_edit->hasFocus() ? typedLine : -1); !rows.isEmpty())
                return failed(rows + QStringLiteral(" (line in hand: %1, typed: %2, focus: %3, changed: %4, "
                                                    "lines %5)")
                                         .arg(m_edit->hasFocus() ? typedLine : -1)
                                         .arg(m_edit->LineTextChanged)
                                         .arg(m_edit->hasFocus())
                                         .arg(FirstChangedLine(before, lines, -1))
                                         .arg(DescribeLines(lines)));
            // The keyboard's way to the Edit menu takes the focus for a moment and ends a
            // typing run; so does a box the step showed, before its change or after it.
            // A step that changed nothing and left the run open (a copy, a caret move) is no step.
            const bool told = m_done.contains(QStringLiteral("(told: "));
            const bool typing = JoinsTypingRun(act, m_done) && runPending;
            const bool idle =
                runPending && ShowSame(lines, before) && m_edit->UndoHistory().IsSnapshotPending();
            if (typing && told)
                orRunStart = {runStart, runStartText};
            else if (!idle && (!typing || m_done.startsWith(QStringLiteral("Edit menu"))))
                orRunStart.reset();
            if (!idle && (!typing || told || m_done.startsWith(QStringLiteral("Edit menu")))) {
                runStart = before;
                runStartText = beforeText;
                fnChangedInRun = false;
            }
            if (ShowSame(lines, before) || act == Act::Save || IsHistoryStep(m_done))
                continue;
            fnChangedInRun = fnChangedInRun || FnLines(lines) != FnLines(before);
            const bool fnChanged = fnChangedInRun || FnLines(lines) != FnLines(runStart);
            if (!m_edit->UndoHistory().CanUndo()) {
                if (!fnChanged && JoinsTypingRun(act, m_done) && !m_done.contains(QStringLiteral("(grayed)")))
                    return failed(QStringLiteral("nothing to undo"));
                continue;
            }
            // A typing step left pending for the next step to leave is as much a test as its undo.
            if (fnChanged || (JoinsTypingRun(act, m_done) && Roll(3) != 0))
                continue;
            if (QString undo = CheckUndo(runStart, runStartText, orRunStart); !undo.isEmpty())
                return failed(undo);
        }
        if (QString fault = Reopen(); !fault.isEmpty())
            return QStringLiteral("at the end (%1): %2\nsteps: %3")
                .arg(m_done, fault,
                     done.mid(std::max<qsizetype>(done.size() - 12, 0)).join(QStringLiteral("; ")));
        return QString();
    }

    std::mt19937 m_random;
    QString m_done;
    QLineEdit *m_nameField = nullptr;
    std::array<stSide, 2> m_sides;
    int m_side = 0;
};

// The seeds go to four tests that run side by side.
class LogicUserPropertySeeds : public LogicUserPropertyEndToEndTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LogicUserPropertySeeds, WhatAUserDoesKeepsTheColumnsTheUndoAndTheFileTrue)
{
    // Eight seeds of 300 steps in the suite, each on the sample as it comes and
    // ending in a restart on the file it saved, so that a seed runs alike alone.
    RunPropertySeeds(
        "ZUP_LOGIC_USER", 8, 300,
        [this](unsigned seed, int steps) {
            if (!StartOnTheSample())
                return QStringLiteral("the sample does not open");
            m_edit->setFocus();
            if (!WaitFor([this] { return m_edit->hasFocus(); }))
                return QStringLiteral("the column takes no focus");
            return RunUserSeed(seed, steps);
        },
        {GetParam(), 4});
    if (m_app)
        m_app->m_bModified = false;
}

INSTANTIATE_TEST_SUITE_P(Shards, LogicUserPropertySeeds, ::testing::Range(0, 4));

} // namespace
