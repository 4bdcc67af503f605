// The header form of a function window driven by random steps a user takes:
// fields entered by a click, text typed and composed by an input method,
// caret keys, the Edit menu, its shortcuts and the tool bar, leaving a field
// for another or for the logic, the box that omits the reason, and saves. A
// model of what each field holds, kept apart from the program, says after
// every step what the field shows and what the unit function holds; undo,
// where it is offered, gives back a text the field held before; a save reads
// back as the model says.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/EditMenuChoice.h"
#include "support/PropertyRun.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <random>

namespace {

namespace Id = HeaderForm;
namespace Cmd = MainCommand;

// What the model knows of one field: its text and selection as the steps left them.
struct stFieldModel
{
    explicit stFieldModel(int field) : id(field) {}

    int id = 0;
    QString text;
    int anchor = 0;
    int caret = 0;
    // The texts the field held in this run, oldest first.
    QStringList held;

    int Start() const { return std::min(anchor, caret); }
    int End() const { return std::max(anchor, caret); }
    QString Selected() const { return text.mid(Start(), End() - Start()); }
    void Replace(const QString &with)
    {
        text = text.left(Start()) + with + text.mid(End());
        anchor = caret = Start() + int(with.size());
    }
};

class HeaderFormPropertyEndToEndTest : public PropertySessionTest
{
  protected:
    void Open() override
    {
        m_function = GetDocumentData().functionHolder.FindById(kSampleDispenseId);
        ASSERT_NE(m_function, nullptr);
        ASSERT_NE(OpenFunctionWindow(*m_function), nullptr);
        m_view = m_app->GetActiveZupView();
        ASSERT_NE(m_view, nullptr);
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        m_fields = {stFieldModel(Id::Name), stFieldModel(Id::CodeSymbol)};
        // A reason of several lines shows shortened and read-only: no field to type into.
        if (!Field(Id::Reason)->isReadOnly())
            m_fields.push_back(stFieldModel(Id::Reason));
        for (stFieldModel &model : m_fields)
            model.text = Field(model.id)->text();
        m_name = m_function->Name;
        m_logic = LogicOf(m_app->MainFrame()->FindFunctionWindow(m_function));
        ASSERT_NE(m_logic, nullptr);
    }

    QLineEdit *Field(int id) const { return FindControl<QLineEdit>(m_view, id); }

    int Roll(int sides)
    {
        return sides <= 0 ? 0 : std::uniform_int_distribution<int>(0, sides - 1)(m_random);
    }

    stFieldModel *Focused()
    {
        for (stFieldModel &model : m_fields) {
            if (Field(model.id)->hasFocus())
                return &model;
        }
        return nullptr;
    }

    // The name field hands its text to the unit function when it is left; a
    // name that is empty or another unit function's is not offered by these steps.
    void Left(const stFieldModel &model)
    {
        if (model.id == Id::Name)
            m_name = model.text;
    }

    // A click into a field, then End or Home, or Shift+Home over the whole text.
    void Enter()
    {
        stFieldModel &model = m_fields[Roll(int(m_fields.size()))];
        QLineEdit *field = Field(model.id);
        if (stFieldModel *from = Focused(); from && from != &model)
            Leave(*from);
        if (!field->isEnabled()) {
            UncheckOmitReason(model);
            return;
        }
        m_done = QStringLiteral("click into field %1").arg(model.id);
        QTest::mouseClick(field, Qt::LeftButton);
        const int how = Roll(3);
        QTest::keyClick(field, how == 1 ? Qt::Key_Home : Qt::Key_End);
        if (how == 2)
            QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        model.anchor = how == 1 ? 0 : int(model.text.size());
        model.caret = how == 0 ? int(model.text.size()) : 0;
    }

    // Emptying the reason sets the flag that no reason is needed, and the next
    // refresh of the form checks the omit box and grays the reason field: a user
    // who wants to type a reason again unchecks the box.
    void UncheckOmitReason(const stFieldModel &model)
    {
        m_done = QStringLiteral("uncheck the omit box");
        auto *omit = FindControl<QCheckBox>(m_view, Id::OmitReason);
        if (model.id != Id::Reason || !model.text.isEmpty() || !omit->isChecked() ||
            m_function->UnNecessaryReasoning != 1) {
            m_fault =
                QStringLiteral("field %1 is grayed while it holds \"%2\"").arg(model.id).arg(model.text);
            return;
        }
        QStyleOptionButton option;
        option.initFrom(omit);
        const QRect box = omit->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, omit);
        QTest::mouseClick(omit, Qt::LeftButton, {}, box.center());
        if (!Field(Id::Reason)->isEnabled() || omit->isChecked() || m_function->UnNecessaryReasoning != 0)
            m_fault = QStringLiteral("unchecking the omit box leaves the reason field grayed");
    }

    // Before a field is left its text is made one the name field takes.
    void Leave(stFieldModel &model)
    {
        if (model.id == Id::Name && model.text.isEmpty()) {
            QTest::keyClicks(Field(model.id), QStringLiteral("n"));
            model.Replace(QStringLiteral("n"));
            model.held.append(model.text);
        }
        Left(model);
    }

    void LeaveForLogic()
    {
        stFieldModel *model = Focused();
        if (!model)
            return;
        Leave(*model);
        m_done = QStringLiteral("click into the logic");
        QTest::mouseClick(m_logic->viewport(), Qt::LeftButton, {}, m_logic->cursorRect().center());
    }

    // The name and the code symbol hold at most 256 characters and cut a longer
    // text with a message (the header's end-to-end test shows it): the steps
    // keep within the limit, emptying a field whose text would not fit.
    bool Fits(stFieldModel &model, qsizetype inserted)
    {
        constexpr qsizetype limit = 256;
        if (model.id == Id::Reason || model.text.size() - model.Selected().size() + inserted <= limit)
            return true;
        m_done = QStringLiteral("empty a full field");
        QLineEdit *field = Field(model.id);
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        model.text.clear();
        model.anchor = model.caret = 0;
        return false;
    }

    void Type(stFieldModel &model)
    {
        static const QString letters = QStringLiteral("abxyz09_-.");
        QString text;
        for (int i = 0, count = 1 + Roll(4); i < count; ++i)
            text.append(letters[Roll(int(letters.size()))]);
        if (!Fits(model, text.size()))
            return;
        m_done = QStringLiteral("type \"%1\"").arg(text);
        QTest::keyClicks(Field(model.id), text);
        model.Replace(text);
    }

    void Compose(stFieldModel &model)
    {
        static const QStringList words{QStringLiteral("状態"), QStringLiteral("値"),
                                       QStringLiteral("更新する")};
        const QString word = words[Roll(int(words.size()))];
        if (!Fits(model, word.size()))
            return;
        m_done = QStringLiteral("compose \"%1\"").arg(word);
        QInputMethodEvent preedit(QStringLiteral("じょ"), {});
        QApplication::sendEvent(Field(model.id), &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(word);
        QApplication::sendEvent(Field(model.id), &commit);
        model.Replace(word);
    }

    void Key(stFieldModel &model)
    {
        const int which = Roll(4);
        QLineEdit *field = Field(model.id);
        if (which == 0) {
            m_done = QStringLiteral("Backspace");
            QTest::keyClick(field, Qt::Key_Backspace);
            if (model.anchor == model.caret && model.caret > 0)
                model.anchor = model.caret - 1;
            model.Replace(QString());
        } else if (which == 1) {
            m_done = QStringLiteral("Shift+Left");
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
            model.caret = std::max(model.caret - 1, 0);
        } else {
            m_done = which == 2 ? QStringLiteral("Left") : QStringLiteral("Right");
            QTest::keyClick(field, which == 2 ? Qt::Key_Left : Qt::Key_Right);
            // A plain arrow drops a selection and moves on from the caret.
            model.caret = std::clamp(model.caret + (which == 2 ? -1 : 1), 0, int(model.text.size()));
            model.anchor = model.caret;
        }
    }

    // One of the frame's text commands, by the Edit menu, its shortcut or the tool bar.
    void Command(stFieldModel &model)
    {
        static const int commands[] = {Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear,
                                       Cmd::EditSelectAll};
        const int command = commands[Roll(int(std::size(commands)))];
        const int way = Roll(3);
        if (command == Cmd::EditPaste && !Fits(model, m_clipboard.size()))
            return;
        static const QString ways[] = {QStringLiteral("menu"), QStringLiteral("key"),
                                       QStringLiteral("tool bar")};
        m_done = QStringLiteral("command %1 by %2").arg(command).arg(ways[way]);
        // A shortcut reaches the field itself, which takes its standard keys.
        const bool byKey = way == 1 && !m_app->MainFrame()->FindCommandAction(command)->shortcut().isEmpty();
        if (!byKey && !Offered(command)) {
            m_done += QStringLiteral(" (grayed)");
            if (way == 2 && ChooseByKeyOrToolBar(command, false))
                return;
            ChooseInEditMenu(m_app->MainFrame(), command);
            return;
        }
        if (way == 0 || !ChooseByKeyOrToolBar(command, way == 1))
            ChooseInEditMenu(m_app->MainFrame(), command);
        if (byKey && (command == Cmd::EditCut || command == Cmd::EditCopy) && model.Selected().isEmpty())
            return;
        QClipboard *clipboard = QApplication::clipboard();
        switch (command) {
        case Cmd::EditCut:
            m_clipboard = model.Selected();
            model.Replace(QString());
            break;
        case Cmd::EditCopy:
            m_clipboard = model.Selected();
            break;
        case Cmd::EditPaste:
            model.Replace(m_clipboard);
            break;
        case Cmd::EditClear:
            model.Replace(QString());
            break;
        case Cmd::EditSelectAll:
            model.anchor = 0;
            model.caret = int(model.text.size());
            break;
        default:
            break;
        }
        if (clipboard->text() != m_clipboard)
            m_fault =
                QStringLiteral("the clipboard holds \"%1\", not \"%2\"").arg(clipboard->text(), m_clipboard);
    }

    bool ChooseByKeyOrToolBar(int command, bool byKey)
    {
        const QAction *action = m_app->MainFrame()->FindCommandAction(command);
        if (byKey) {
            const QKeySequence shortcut = action->shortcut();
            if (shortcut.isEmpty())
                return false;
            QTest::keySequence(QApplication::focusWidget(), shortcut);
            return true;
        }
        for (QObject *object : action->associatedObjects()) {
            auto *button = qobject_cast<QToolButton *>(object);
            if (button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        return false;
    }

    // Whether the frame's command is enabled once the events at hand are handled.
    bool Offered(int command) const
    {
        QApplication::processEvents();
        return m_app->MainFrame()->FindCommandAction(command)->isEnabled();
    }

    // Undo, where the frame offers it, gives back a text the field held before.
    void Undo(stFieldModel &model)
    {
        if (!Offered(Cmd::EditUndo)) {
            m_done = QStringLiteral("undo (grayed)");
            return;
        }
        const bool byKey = Roll(2) == 0;
        m_done = byKey ? QStringLiteral("Ctrl+Z") : QStringLiteral("Edit menu undo");
        if (!byKey || !ChooseByKeyOrToolBar(Cmd::EditUndo, true))
            ChooseInEditMenu(m_app->MainFrame(), Cmd::EditUndo);
        QLineEdit *field = Field(model.id);
        if (!model.held.contains(field->text()))
            m_fault = QStringLiteral("undo shows \"%1\", a text the field never held").arg(field->text());
        // The caret after an undo is the field's choice: End puts it where the model knows.
        model.text = field->text();
        QTest::keyClick(field, Qt::Key_End);
        model.anchor = model.caret = int(model.text.size());
    }

    QString Save()
    {
        m_done = QStringLiteral("Ctrl+S");
        if (stFieldModel *model = Focused())
            Leave(*model);
        CDocumentData file;
        QString fault;
        const CZupFunction *saved = SaveAndReadBack(*m_app, m_path, m_function->InternalID, file, fault);
        if (!saved)
            return fault;
        // A name the save takes over is shown anew: End puts the caret where the model knows.
        if (stFieldModel *model = Focused()) {
            QTest::keyClick(Field(model->id), Qt::Key_End);
            model->anchor = model->caret = int(model->text.size());
        }
        if (saved->Name != m_name)
            return QStringLiteral("the file names it \"%1\", not \"%2\"").arg(saved->Name, m_name);
        if (saved->UnNecessaryReasoning != m_function->UnNecessaryReasoning)
            return QStringLiteral("the file says %1 of the omit flag, not %2")
                .arg(saved->UnNecessaryReasoning)
                .arg(m_function->UnNecessaryReasoning);
        for (const stFieldModel &model : m_fields) {
            const QString &kept = model.id == Id::CodeSymbol ? saved->CodeSymbol : saved->Reasoning;
            if (model.id != Id::Name && kept != model.text)
                return QStringLiteral("the file holds \"%1\" for field %2, not \"%3\"")
                    .arg(kept)
                    .arg(model.id)
                    .arg(model.text);
        }
        return QString();
    }

    // What the fields show and the unit function holds, against the model.
    QString Check()
    {
        if (!m_fault.isEmpty())
            return m_fault;
        for (const stFieldModel &model : m_fields) {
            const QLineEdit *field = Field(model.id);
            if (field->text() != model.text)
                return QStringLiteral("field %1 shows \"%2\", not \"%3\"")
                    .arg(model.id)
                    .arg(field->text(), model.text);
            if (field->hasFocus() &&
                (field->cursorPosition() != model.caret || field->selectedText() != model.Selected()))
                return QStringLiteral("field %1 has its caret at %2, not %3")
                    .arg(model.id)
                    .arg(field->cursorPosition())
                    .arg(model.caret);
            const QString held = model.id == Id::Name         ? m_function->Name
                                 : model.id == Id::CodeSymbol ? m_function->CodeSymbol
                                                              : m_function->Reasoning;
            const QString expected = model.id == Id::Name ? m_name : model.text;
            if (held != expected)
                return QStringLiteral("the unit function holds \"%1\" for field %2, not \"%3\"")
                    .arg(held)
                    .arg(model.id)
                    .arg(expected);
        }
        return QString();
    }

    QString RunSeed(unsigned seed, int steps)
    {
        m_random.seed(seed * 7877u + 3);
        m_clipboard.clear();
        QApplication::clipboard()->clear();
        for (stFieldModel &model : m_fields)
            model.held = {model.text};
        QStringList done;
        int inField = 0;
        for (int i = 0; i < steps; ++i) {
            stFieldModel *model = Focused();
            inField += model ? 1 : 0;
            const int roll = model ? Roll(16) : 0;
            if (roll == 0) {
                Enter();
            } else if (roll <= 4) {
                Type(*model);
            } else if (roll <= 6) {
                Compose(*model);
            } else if (roll <= 9) {
                Key(*model);
            } else if (roll <= 12) {
                Command(*model);
            } else if (roll == 13) {
                Undo(*model);
            } else if (roll == 14) {
                LeaveForLogic();
            } else if (QString fault = Save(); !fault.isEmpty()) {
                m_fault = fault;
            }
            if (!GiveTheFrameTheKeyboardBack(m_app->MainFrame()))
                return QStringLiteral("step %1 (%2): the frame takes the keyboard back no more")
                    .arg(i)
                    .arg(m_done);
            LeaveTheMenuBar();
            if (model && model == Focused() && !model->held.contains(model->text))
                model->held.append(model->text);
            done.append(m_done);
            if (QString fault = Check(); !fault.isEmpty())
                return QStringLiteral("step %1 (%2): %3\nsteps: %4")
                    .arg(i)
                    .arg(m_done, fault,
                         done.mid(std::max<qsizetype>(done.size() - 12, 0)).join(QStringLiteral("; ")));
        }
        // A name still in its field is taken over when the field is left, which
        // closing would ask to save: it is left here, so that it is checked and
        // then goes with the rest of what the seed left unsaved.
        LeaveForLogic();
        if (QString fault = Check(); !fault.isEmpty())
            return QStringLiteral("after the steps (%1): %2").arg(m_done, fault);
        // A run whose clicks stopped reaching the fields would check nothing.
        if (inField < steps / 2)
            return QStringLiteral("only %1 of %2 steps acted in a field").arg(inField).arg(steps);
        return QString();
    }

    CZupFunction *m_function = nullptr;
    CZUPView *m_view = nullptr;
    CZupREdit *m_logic = nullptr;
    std::vector<stFieldModel> m_fields;
    QString m_name;
    QString m_clipboard;
    QString m_done;
    QString m_fault;
    std::mt19937 m_random;
};

TEST_F(HeaderFormPropertyEndToEndTest, WhatAUserTypesAndLeavesIsWhatTheUnitFunctionAndTheFileHold)
{
    // Three seeds of 200 steps in the suite, each on the sample as it comes, so
    // that a seed runs alike alone; what a seed left unsaved goes with it.
    RunPropertySeeds("ZUP_HEADER_USER", 3, 200, [this](unsigned seed, int steps) {
        if (!StartOnTheSample())
            return QStringLiteral("the sample does not open");
        return RunSeed(seed, steps);
    });
    if (m_app)
        m_app->m_bModified = false;
}

} // namespace
