// The structure commands of the logic column on random logic, in the running
// program: random sequences of the commands its context menu enables, and
// after every one the notation's rules, the indents a render gives, the text,
// one side-column row per line and exact undo and redo. A failing seed is
// replayed with fewer commands until none can go, and printed so.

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
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

namespace Ed = EditorCommand;

// The commands a step may choose, as the menus enable them.
const QList<int> kStepCommands{
    Ed::InsertFnBelow,     Ed::InsertIfBelow,      Ed::InsertDoBelow,        Ed::InsertSwitchBelow,
    Ed::InsertCaseBelow,   Ed::InsertLoopBelow,    Ed::InsertExitlpBelow,    Ed::InsertDoNothingBelow,
    Ed::InsertCommentBelow, Ed::InsertBlankLineBelow, Ed::InsertWhileBelow,  Ed::InsertForBelow,
    Ed::InsertIfHere,      Ed::InsertDoHere,       Ed::InsertLoopHere,       Ed::InsertBlankLineHere,
    Ed::InsertIfFirst,     Ed::InsertDoFirst,      Ed::InsertWhileFirst,     Ed::InsertBlankLineFirst,
    Ed::ReplaceWithFn,     Ed::ReplaceWithDo,      Ed::WrapInIfElse,         Ed::WrapInElseEndif,
    Ed::WrapInLoop,        Ed::WrapInWhile,        Ed::WrapInFor,            Ed::DeleteLine,
    Ed::DeleteBlock,       Ed::DeleteFrame,        Ed::DeleteSelectedLines,  Ed::CutLines,
    Ed::CopyLines,         Ed::PasteLines,         MainCommand::EditUndo,    MainCommand::EditRedo};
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
    const QString where = step.first == step.last ? QStringLiteral("line %1").arg(step.first)
                                                  : QStringLiteral("lines %1-%2").arg(step.first).arg(step.last);
    return step.command == kFnCommit ? where + QStringLiteral(": Fn commit")
                                     : where + QStringLiteral(": command %1").arg(step.command);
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
            parts = {QStringLiteral("m%1").arg(Roll(3)), QStringLiteral("が"), QStringLiteral("s%1").arg(Roll(3)),
                     QString()};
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
            return Add(LineKind::Attribute, {QStringLiteral("a"), QStringLiteral("が"), QStringLiteral("b"),
                                             QString()});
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

class LogicStructurePropertyEndToEndTest : public ShellSessionTest
{
  protected:
    void Open()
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
            return QStringLiteral("undo gives %1, not %2").arg(DescribeLines(m_function->Lines), DescribeLines(before));
        if (QString rows = CheckRows(); !rows.isEmpty())
            return QStringLiteral("after undo: ") + rows;
        m_edit->OnEditRedo();
        if (m_function->Lines != after)
            return QStringLiteral("redo gives %1, not %2").arg(DescribeLines(m_function->Lines), DescribeLines(after));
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

    QString CheckRows()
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
                if (column.view->MemberEdit()->document()->findBlockByNumber(int(i)).text() != column.rows[i].member ||
                    column.view->StateEdit()->document()->findBlockByNumber(int(i)).text() != column.rows[i].state)
                    return QStringLiteral("%1 row %2 stands beside another line").arg(QLatin1String(column.name)).arg(i);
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
    QString RunSeed(unsigned seed, const QList<stLogicLine> &initial, QList<stStep> &steps)
    {
        std::mt19937 random(seed * 7919u + 1);
        const auto roll = [&random](qsizetype sides) {
            return sides <= 0 ? 0 : std::uniform_int_distribution<qsizetype>(0, sides - 1)(random);
        };
        Begin(initial);
        CModalCatcher modals;
        for (int i = 0; i < 14; ++i) {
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

TEST_F(LogicStructurePropertyEndToEndTest, EveryEnabledCommandKeepsTheLogicWholeAndTheColumnsAligned)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Open());
    const int seeds = qEnvironmentVariableIsSet("ZUP_LOGIC_PROPERTY_SEEDS")
                          ? qEnvironmentVariableIntValue("ZUP_LOGIC_PROPERTY_SEEDS")
                          : 90;
    // A seed a failure named runs first and alone with ZUP_LOGIC_PROPERTY_SEED.
    const int firstSeed = std::max(qEnvironmentVariableIntValue("ZUP_LOGIC_PROPERTY_SEED"), 1);
    const int lastSeed = qEnvironmentVariableIsSet("ZUP_LOGIC_PROPERTY_SEED") ? firstSeed : seeds;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        const QList<stLogicLine> initial = CLogicGenerator(unsigned(seed)).Make();
        ASSERT_LT(FirstRuleBreak(initial), 0) << "generated logic " << DescribeLines(initial).toStdString();
        QList<stStep> steps;
        QString fault = RunSeed(unsigned(seed), initial, steps);
        if (fault.isEmpty())
            continue;
        const QList<stStep> shrunk = Shrink(initial, steps, seed, fault);
        QStringList listed;
        for (const stStep &step : shrunk)
            listed.append(DescribeStep(step));
        ADD_FAILURE() << "seed " << seed << ": " << fault.toStdString() << "\nlogic: "
                      << DescribeLines(initial).toStdString() << "\nsteps:\n  "
                      << listed.join(QStringLiteral("\n  ")).toStdString();
        break;
    }
    m_app->m_bModified = false;
}

} // namespace
