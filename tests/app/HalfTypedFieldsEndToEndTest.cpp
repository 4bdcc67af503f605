// The auto-save tick while the user is still typing in the running program: a
// half-typed outline number or name is neither moved to nor refused at the
// tick; it stays in its field, the document stays modified, and leaving the
// field then does what the finished text asks. A name pasted with a line break
// reaches the document, and the Fn lines that call it, as one line.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the running main frame with real focus and key events to check when text typed in a unit
// function's header field reaches the document. The tests start a session, focus one field,
// replace its text, then move the focus to another field, which is what commits the text. Two of
// them fire the auto-save timer while the text is unfinished and compare the field, the open
// document and the saved file before going on. Results are read both from the live document and
// from a separate one loaded from disk.
class HalfTypedFieldsEndToEndTest : public ShellSessionTest
{
  protected:
    // The id must be one the open document holds, since the lookup result is dereferenced at once.
    static CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    // Keeps the order of Children, so comparing two lists checks position as well as membership.
    // Ids, unlike pointers, can also be compared between the open document and one read from the
    // file.
    static QList<uint64_t> ChildIds(const CZupFunction &function)
    {
        QList<uint64_t> ids;
        for (const CZupFunction *child : function.Children)
            ids.append(child->InternalID);
        return ids;
    }

    // The header field of the unit function's open window, with the focus in it.
    QLineEdit *FocusHeaderField(uint64_t id, int field)
    {
        if (!OpenFunctionWindow(Function(id)))
            return nullptr;
        // A widget gets keyboard focus only in an active window, so the wait for activation has to
        // come before setFocus.
        m_app->MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        CZUPView *view = m_app->GetActiveZupView();
        auto *edit = view ? FindControl<QLineEdit>(view, field) : nullptr;
        if (!edit)
            return nullptr;
        edit->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
        return edit;
    }

    // Typed as an input method hands in text, one character at a time.
    static void TypeText(QWidget *widget, const QString &text)
    {
        for (const QChar character : text) {
            // Key code 0 leaves only the text to act on, so a character such as の goes in the same
            // way as 2.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(widget, &press);
        }
    }

    // Lets the frame's own auto-save timer fire once, as its interval running out would.
    void LetTheAutoSaveTimerFire()
    {
        CMainFrame *frame = m_app->MainFrame();
        constexpr int kOneMinute = 60 * 1000;
        frame->StartAutoSaveTimer(1);
        QTimer *autoSave = nullptr;
        // The timer is recognised by being active with an interval of 60000 ms, which is what
        // StartAutoSaveTimer(1) is expected to set.
        for (QTimer *timer : frame->findChildren<QTimer *>()) {
            if (timer->isActive() && timer->interval() == kOneMinute)
                autoSave = timer;
        }
        ASSERT_NE(autoSave, nullptr) << "the auto-save timer runs";
        int ticks = 0;
        // Slots run in the order they were connected, so once this one has counted, a handler the
        // frame connected earlier has already run for that tick.
        const QMetaObject::Connection counted =
            QObject::connect(autoSave, &QTimer::timeout, [&ticks] { ++ticks; });
        // Changing the interval of an active timer restarts it, so it fires after about a
        // millisecond instead of a minute.
        autoSave->setInterval(1);
        ASSERT_TRUE(WaitFor([&ticks] { return ticks > 0; }));
        // Put back so that the timer does not go on ticking every millisecond through the rest of
        // the test.
        autoSave->setInterval(kOneMinute);
        // The lambda holds a reference to the local ticks, so it must not outlive this call.
        QObject::disconnect(counted);
    }

    // The document as the file holds it.
    void ReadFile(CDocumentData &file) const
    {
        ASSERT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
    }
};

TEST_F(HalfTypedFieldsEndToEndTest, AHalfTypedOutlineNumberIsNotMovedToAtTheTick)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const size_t functions = GetDocumentData().functionHolder.Functions().size();
    CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
    const QList<uint64_t> before = ChildIds(root);
    // The 2 typed below is already a complete number, the place of kSampleSelectId, so an early
    // move would show up as a change in this list.
    ASSERT_EQ(before, (QList<uint64_t>{kSampleCoinsId, kSampleSelectId, kSampleDispenseId}));
    QLineEdit *outline = FocusHeaderField(kSampleDispenseId, HeaderForm::OutlineNumber);
    ASSERT_NE(outline, nullptr);
    outline->selectAll();
    // Aiming at 2.1: only the 2 is typed when the tick comes.
    TypeText(outline, QStringLiteral("2"));

    ModalScript unexpected;
    // The step is used up only if a window appears, so Pending() staying at 1 proves none did.
    // Rejecting an unexpected window lets the test go on to report the failure.
    unexpected.Then([](QWidget *modal) {
        ADD_FAILURE() << "a window at the tick: " << modal->windowTitle().toStdString();
        qobject_cast<QDialog *>(modal)->reject();
    });
    ASSERT_NO_FATAL_FAILURE(LetTheAutoSaveTimerFire());
    EXPECT_EQ(ChildIds(root), before) << "the unit function did not move";
    EXPECT_EQ(outline->text(), QStringLiteral("2"));
    EXPECT_TRUE(outline->hasFocus());
    EXPECT_TRUE(m_app->m_bModified) << "the next save takes what is typed";
    {
        CDocumentData file;
        ASSERT_NO_FATAL_FAILURE(ReadFile(file));
        EXPECT_EQ(ChildIds(*file.functionHolder.GetRoot()), before)
            << "the tick wrote the document as it was";
    }

    // Only the rest is typed: the text becomes 2.1 only if the tick left both the 2 and the cursor
    // behind it alone.
    TypeText(outline, QStringLiteral(".1"));
    QLineEdit *name = FindControl<QLineEdit>(m_app->GetActiveZupView(), HeaderForm::Name);
    // Leaving the outline field commits its number.
    name->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([name] { return name->hasFocus(); }));
    EXPECT_EQ(ChildIds(root), (QList<uint64_t>{kSampleCoinsId, kSampleSelectId}));
    // value(0) gives 0 for an empty list, so a move that did not happen fails the check instead of
    // reading past the end.
    EXPECT_EQ(ChildIds(Function(kSampleSelectId)).value(0), kSampleDispenseId) << "moved to 2.1";
    EXPECT_EQ(GetDocumentData().functionHolder.Functions().size(), functions) << "no unit function was made";
    EXPECT_EQ(outline->text(), QStringLiteral("2.1"));
    EXPECT_EQ(unexpected.Pending(), 1U) << "no window came";

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    CDocumentData file;
    ASSERT_NO_FATAL_FAILURE(ReadFile(file));
    const CZupFunction *select = file.functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(ChildIds(*select).value(0), kSampleDispenseId);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(HalfTypedFieldsEndToEndTest, AHalfTypedNameEqualToAnotherIsNotRefusedAtTheTick)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // With duplicates disallowed, the name typed below would be refused if it were committed, so
    // the tick has something to get wrong.
    m_app->m_Data.environment.EnableDuplicateFunctionName = 0;
    // Copied before any typing, so later checks compare with the starting names.
    const QString used = Function(kSampleCoinsId).Name;
    const QString oldName = Function(kSampleDispenseId).Name;
    QLineEdit *name = FocusHeaderField(kSampleDispenseId, HeaderForm::Name);
    ASSERT_NE(name, nullptr);
    name->selectAll();
    // Aiming at a longer name that begins with another unit function's name.
    TypeText(name, used);

    ModalScript unexpected;
    unexpected.Then([](QWidget *modal) {
        ADD_FAILURE() << "a window at the tick: " << modal->windowTitle().toStdString();
        qobject_cast<QDialog *>(modal)->reject();
    });
    ASSERT_NO_FATAL_FAILURE(LetTheAutoSaveTimerFire());
    EXPECT_EQ(unexpected.Pending(), 1U) << "no duplicate-name box";
    EXPECT_EQ(name->text(), used) << "what was typed stays";
    EXPECT_TRUE(name->hasFocus());
    EXPECT_EQ(Function(kSampleDispenseId).Name, oldName);
    EXPECT_TRUE(m_app->m_bModified);

    const QString finished = used + QStringLiteral("の確認");
    TypeText(name, QStringLiteral("の確認"));
    QLineEdit *outline = FindControl<QLineEdit>(m_app->GetActiveZupView(), HeaderForm::OutlineNumber);
    outline->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([outline] { return outline->hasFocus(); }));
    EXPECT_EQ(unexpected.Pending(), 1U) << "the finished name is no duplicate";
    EXPECT_EQ(Function(kSampleDispenseId).Name, finished);
    EXPECT_EQ(Function(kSampleCoinsId).Name, used);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    CDocumentData file;
    ASSERT_NO_FATAL_FAILURE(ReadFile(file));
    ASSERT_NE(file.functionHolder.FindById(kSampleDispenseId), nullptr);
    EXPECT_EQ(file.functionHolder.FindById(kSampleDispenseId)->Name, finished);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Edit > Paste of a line copied with its line break from another program.
TEST_F(HalfTypedFieldsEndToEndTest, ANamePastedWithALineBreakIsOneLineInEveryCaller)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
    qsizetype callLine = -1;
    // Stops at the first Fn line of the root that calls the unit function; callLine stays -1 if
    // there is none.
    for (qsizetype i = 0; i < root.Lines.size() && callLine < 0; ++i) {
        if (root.Lines[i].ConstNo == LineKind::Fn && root.Lines[i].FunctionDescriptor == kSampleDispenseId)
            callLine = i;
    }
    ASSERT_GE(callLine, 0) << "the root calls the unit function";
    // Opened before the rename, so the new name has to reach an editor that is already showing the
    // call.
    CChildFrame *rootWindow = OpenFunctionWindow(root);
    ASSERT_NE(rootWindow, nullptr);

    QLineEdit *name = FocusHeaderField(kSampleDispenseId, HeaderForm::Name);
    ASSERT_NE(name, nullptr);
    name->selectAll();
    // The inner break must become a space and the trailing one must vanish, giving "A B".
    QApplication::clipboard()->setText(QStringLiteral("A\nB\n"));
    m_app->MainFrame()->OnCommand(MainCommand::EditPaste);
    EXPECT_EQ(name->text(), QStringLiteral("A B"));
    QLineEdit *outline = FindControl<QLineEdit>(m_app->GetActiveZupView(), HeaderForm::OutlineNumber);
    outline->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([outline] { return outline->hasFocus(); }));

    EXPECT_EQ(Function(kSampleDispenseId).Name, QStringLiteral("A B"));
    // The calling line holds the name as text of its own, so the rename has to update it too.
    EXPECT_EQ(root.Lines[callLine].Parts[0].Text, QStringLiteral("A B"));
    CZupREdit *logic = LogicOf(rootWindow);
    ASSERT_NE(logic, nullptr);
    // A break left in the name would split the calling row in two and make the block count one
    // higher than the line count.
    EXPECT_EQ(logic->document()->blockCount(), root.Lines.size()) << "one row for each line";
    EXPECT_FALSE(logic->document()->toPlainText().contains(QStringLiteral("A\nB")));

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    // A second session checks that the name survives saving and loading.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Function(kSampleDispenseId).Name, QStringLiteral("A B"));
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
