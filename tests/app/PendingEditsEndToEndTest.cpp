// Every save writes what the user has typed, wherever the caret still is: text
// typed into each place of the running program is saved by each way a save
// starts (the command, the automatic save, closing, a stored version, Save
// As), then the file is read back. The text is there once, and the document
// reads as saved only when the file holds it.

#include "app/CChildFrame.h"
#include "app/CFileVersion.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "docfile/CRtfReader.h"
#include "docfile/ContentCompression.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/CLogicMargin.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "panes/CMemoView.h"
#include "panes/dialogs/CLineMarkDialog.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// Types text into one place of the running program, starts a save while the caret is still there,
// and reads the file back into a separate document. Each case pairs a place with a way of saving;
// Type, Save and ExpectTypedTextIn switch on these two values. The logic function, its line and
// the expected text are kept in the fixture by the typing step and used by the later checks. The
// memo of the line-mark dialog takes its own route, because the typing and the automatic save
// happen inside a modal script.
const QString kTyped = QStringLiteral("釣銭切れ");

// The order of both enums is also the order of the name tables in CaseName, so a new value needs a
// name at the same position.
enum class Place { Logic, Content, Name, OutlineNumber, Reason, Notes, LineMarkMemo };
enum class SavePath { Command, AutoSave, Close, StoredVersion, SaveAs };

struct stCase
{
    Place place;
    SavePath path;
};

std::string CaseName(const stCase &c)
{
    // Indexed by the enum values without a range check. The pair Name and Close gives
    // "Name_Close".
    static const char *const places[] = {"Logic",  "Content", "Name",        "OutlineNumber",
                                         "Reason", "Notes",   "LineMarkMemo"};
    static const char *const paths[] = {"Command", "AutoSave", "Close", "StoredVersion", "SaveAs"};
    return std::string(places[int(c.place)]) + "_" + paths[int(c.path)];
}

// The line-mark dialog is modal: the frame cannot be reached while it is open,
// and only the automatic save runs then.
std::vector<stCase> AllCases()
{
    // Six places times five ways of saving, plus the one case for the memo, make 31 cases.
    std::vector<stCase> cases;
    for (Place place :
         {Place::Logic, Place::Content, Place::Name, Place::OutlineNumber, Place::Reason, Place::Notes}) {
        for (SavePath path : {SavePath::Command, SavePath::AutoSave, SavePath::Close, SavePath::StoredVersion,
                              SavePath::SaveAs})
            cases.push_back({place, path});
    }
    cases.push_back({Place::LineMarkMemo, SavePath::AutoSave});
    return cases;
}

class PendingEditsEndToEndTest : public ShellSessionTest, public ::testing::WithParamInterface<stCase>
{
  protected:
    // Dereferences the lookup, so the id has to belong to a function of the open document.
    static CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    CChildFrame *OpenWindow(uint64_t id)
    {
        CChildFrame *window = OpenFunctionWindow(Function(id));
        // A widget reports the keyboard focus only while its window is active, so the frame is
        // activated before a test focuses a field.
        m_app->MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        return window;
    }

    // Typed as an input method hands in text, one character at a time.
    static void TypeText(QWidget *widget, const QString &text)
    {
        for (const QChar character : text) {
            // The key code is 0 and the character travels as the event's text. sendEvent delivers
            // it at once, so the text is in the widget when the loop ends.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(widget, &press);
        }
    }

    static void Focus(QWidget *widget)
    {
        // With the mouse as the reason, a line edit keeps its caret and selection. Focus by Tab
        // would select its text.
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([widget] { return widget->hasFocus(); }));
    }

    // Replaces the text of a header field of the unit function's window by typing, and stays in it.
    void TypeIntoHeaderField(uint64_t id, int field, const QString &text)
    {
        ASSERT_NE(OpenWindow(id), nullptr);
        CZUPView *view = m_app->GetActiveZupView();
        ASSERT_NE(view, nullptr);
        auto *edit = FindControl<QLineEdit>(view, field);
        ASSERT_NE(edit, nullptr);
        ASSERT_NO_FATAL_FAILURE(Focus(edit));
        // Selects the old text so that the first typed character replaces it.
        edit->selectAll();
        TypeText(edit, text);
        // The field must still have the focus: leaving it could commit the text, and the save
        // would then have nothing pending to pick up.
        ASSERT_TRUE(edit->hasFocus());
    }

    void TypeIntoLogic()
    {
        auto [function, line] = FirstLineOfKind(LineKind::If);
        ASSERT_NE(function, nullptr);
        // The id is kept and not the pointer, because the check looks the function up in another
        // document, and closing destroys the program's own.
        m_logicFunction = function->InternalID;
        m_logicLine = line;
        m_window = OpenWindow(m_logicFunction);
        ASSERT_NE(m_window, nullptr);
        CZupREdit *edit = LogicOf(m_window);
        ASSERT_NE(edit, nullptr);
        ASSERT_NO_FATAL_FAILURE(Focus(edit));
        // Taken before typing, while the part still holds its old text. If it reads 投入金額, the
        // expected text is 釣銭切れ投入金額.
        m_expected = kTyped + function->Lines[line].Parts[0].Text;
        // The caret goes to the line's Home column, where its first part begins, and not to column
        // 0.
        edit->SetCaretAt(line, function->Lines[line].Home);
        TypeText(edit, kTyped);
        // The logic column writes typed text through to the function at once, unlike the header
        // fields, which wait for a commit.
        ASSERT_EQ(function->Lines[line].Parts[0].Text, m_expected);
    }

    void TypeIntoContent()
    {
        CChildFrame *window = OpenWindow(kSampleCoinsId);
        ASSERT_NE(window, nullptr);
        auto *content = qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content));
        ASSERT_NE(content, nullptr);
        ASSERT_NO_FATAL_FAILURE(Focus(content));
        // Typing at the end leaves the existing content in place, so the checks count the typed
        // text and do not compare the whole content.
        content->moveCursor(QTextCursor::End);
        TypeText(content, kTyped);
    }

    void TypeIntoNotes()
    {
        auto *notes = qobject_cast<CMemoView *>(m_app->MainFrame()->PaneWidget(CMainFrame::MemoPane));
        ASSERT_NE(notes, nullptr);
        QDockWidget *dock = m_app->MainFrame()->DockPane(CMainFrame::MemoPane);
        // The pane may be closed or behind another tab, and a hidden widget cannot take the focus.
        dock->show();
        dock->raise();
        ASSERT_TRUE(WaitFor([notes] { return notes->isVisible(); }));
        ASSERT_NO_FATAL_FAILURE(Focus(notes->Edit()));
        notes->Edit()->moveCursor(QTextCursor::End);
        TypeText(notes->Edit(), kTyped);
    }

    void Type(Place place)
    {
        // Failures inside the helpers reach the test because it calls this function within
        // ASSERT_NO_FATAL_FAILURE. The memo has no step here, since it is typed while its dialog
        // is open.
        switch (place) {
        case Place::Logic:
            return TypeIntoLogic();
        case Place::Content:
            return TypeIntoContent();
        case Place::Name:
            return TypeIntoHeaderField(kSampleDispenseId, HeaderForm::Name, kTyped);
        case Place::OutlineNumber:
            // The second child of the root moves to the first place.
            return TypeIntoHeaderField(kSampleSelectId, HeaderForm::OutlineNumber, QStringLiteral("1"));
        case Place::Reason:
            return TypeIntoHeaderField(kSampleCoinsId, HeaderForm::Reason, kTyped);
        case Place::Notes:
            return TypeIntoNotes();
        case Place::LineMarkMemo:
            return;
        }
    }

    // Runs the save; the file it wrote.
    QString Save(SavePath path)
    {
        switch (path) {
        case SavePath::Command:
            m_app->MainFrame()->OnCommand(MainCommand::FileSave);
            return m_path;
        case SavePath::AutoSave:
            // What the auto-save timer runs at each tick.
            m_app->OnAutoSave();
            return m_path;
        case SavePath::Close: {
            // The answer is queued before closing, because close does not return until the
            // question is answered.
            ModalScript script;
            script.Press(QMessageBox::Yes);
            EXPECT_TRUE(m_app->MainFrame()->close());
            EXPECT_TRUE(script.Done()) << "closing asked to save what was typed";
            // The program is destroyed before the file is read, so nothing written later can
            // change the result. From here on m_app is null and must not be used.
            m_app.reset();
            QApplication::processEvents();
            return m_path;
        }
        case SavePath::StoredVersion: {
            // Turns on stored versions for this save. The question is answered with Yes, the
            // version dialog with OK, and the count has to grow by exactly one.
            m_app->m_Data.versionControl.IsAutoVersion = 1;
            m_versionsBefore = m_app->m_Data.versionHistory.count;
            ModalScript script;
            script.Press(QMessageBox::Yes);
            script.Then([](QWidget *modal) {
                ASSERT_NE(qobject_cast<CFileVersion *>(modal), nullptr) << modal->metaObject()->className();
                FindControl<QPushButton>(modal, StandardControl::Ok)->click();
            });
            m_app->MainFrame()->OnCommand(MainCommand::FileSave);
            EXPECT_TRUE(script.Done());
            EXPECT_EQ(m_app->m_Data.versionHistory.count, m_versionsBefore + 1);
            return m_path;
        }
        case SavePath::SaveAs: {
            const QString copy = m_home.filePath(QStringLiteral("Documents/saved-as.zup"));
            ModalScript script;
            script.ChooseFile(copy);
            m_app->MainFrame()->OnCommand(MainCommand::FileSaveAs);
            EXPECT_TRUE(script.Done());
            // Returns the copy and not the opened file, since the copy is what this save wrote.
            return copy;
        }
        }
        return {};
    }

    // The file holds the typed text once, where the place keeps it.
    void ExpectTypedTextIn(const QString &path, Place place)
    {
        // A fresh document, so the checks see what the file holds and not what the program has in
        // memory.
        CDocumentData file;
        ASSERT_EQ(CXmlSerializer(file).ReadDocument(path, 0), CXmlSerializer::Read) << path.toStdString();
        // A missing function is reported as a failure and replaced by an empty one, which lets the
        // remaining checks run without a null dereference.
        const auto function = [&file](uint64_t id) -> const CZupFunction & {
            const CZupFunction *found = file.functionHolder.FindById(id);
            EXPECT_NE(found, nullptr) << id;
            static const CZupFunction none;
            return found ? *found : none;
        };
        switch (place) {
        case Place::Logic:
            // Checked before indexing, since a file with fewer lines would otherwise be read out
            // of range.
            ASSERT_GT(function(m_logicFunction).Lines.size(), m_logicLine);
            EXPECT_EQ(function(m_logicFunction).Lines[m_logicLine].Parts[0].Text, m_expected);
            break;
        case Place::Content: {
            const CZupFunction &coins = function(kSampleCoinsId);
            // A count of 0 means the text was lost and 2 that it was saved twice, for instance as
            // typed text and again on commit.
            EXPECT_EQ(coins.Contents.count(kTyped), 1) << coins.Contents.toStdString();
            // Content is stored as plain text and as compressed rich text. Both are checked, since
            // a save could update one and leave the other behind.
            const std::optional<QByteArray> rtf =
                UncompressContent(coins.CompressedContents, coins.OriginalSize);
            ASSERT_TRUE(rtf) << "the rich text is saved with the plain text";
            const std::optional<stRtfContent> rich = CRtfReader().Read(*rtf);
            ASSERT_TRUE(rich);
            EXPECT_EQ(rich->PlainText().count(kTyped), 1);
            break;
        }
        case Place::Name:
            EXPECT_EQ(function(kSampleDispenseId).Name, kTyped);
            EXPECT_EQ(file.functionHolder.GetRoot()->Lines.value(2).Parts[0].Text, kTyped)
                << "the Fn line calling it follows";
            break;
        case Place::OutlineNumber: {
            QList<uint64_t> children;
            for (const CZupFunction *child : file.functionHolder.GetRoot()->Children)
                children.append(child->InternalID);
            // The select function was second and was given number 1, so it comes first while the
            // other two keep their order.
            EXPECT_EQ(children, (QList<uint64_t>{kSampleSelectId, kSampleCoinsId, kSampleDispenseId}));
            break;
        }
        case Place::Reason:
            EXPECT_EQ(function(kSampleCoinsId).Reasoning, kTyped);
            break;
        case Place::Notes:
            EXPECT_EQ(file.memoText.count(kTyped), 1) << file.memoText.toStdString();
            EXPECT_TRUE(file.memoText.endsWith(kTyped));
            break;
        case Place::LineMarkMemo:
            EXPECT_EQ(function(kSampleRootId).Lines.value(0).Memo, kTyped);
            break;
        }
    }

    // The side column of the logic shows the line as the logic holds it.
    void ExpectSideColumnFollowsTheLogic()
    {
        // The column may be absent from the window, and then there is nothing to compare.
        auto *input = qobject_cast<CInputView *>(m_window->RowView(CChildFrame::ViewKind::Input));
        if (!input)
            return;
        // Text blocks and logic lines share their numbering, so the line index finds the block.
        // The window has to be open still.
        EXPECT_EQ(input->MemberEdit()->document()->findBlockByNumber(int(m_logicLine)).text(), m_expected);
    }

    // Marks line 0 of the root and opens its line-mark dialog from the margin;
    // the script answers the dialog.
    void OpenLineMarkDialogOfTheRoot(ModalScript &script)
    {
        CChildFrame *window = OpenWindow(kSampleRootId);
        ASSERT_NE(window, nullptr);
        auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
        ASSERT_NE(view, nullptr);
        CZupREdit *edit = view->LogicEdit();
        ASSERT_TRUE(WaitFor([edit] { return edit->isVisible(); }));
        // The command toggles the mark of the line set here.
        view->MarkLine = 0;
        ASSERT_TRUE(view->ToggleLineMark(CFunctionView::kFirstMarkCommand));
        // Written straight into the line and then saved, so file and document agree on the old
        // memo before the dialog opens. A later difference then comes from what is typed.
        Function(kSampleRootId).Lines[0].Memo = QStringLiteral("元のメモ");
        ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
        const QRect first = edit->LineRect(0);
        // The double click hits the margin at the height of the first line, and that opens the
        // line's dialog.
        QTest::mouseDClick(edit->Margin(), Qt::LeftButton, Qt::NoModifier, QPoint(5, first.center().y()));
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    }

    // Types into the memo of the open line-mark dialog and lets the automatic save run.
    void TypeMemoAndAutoSave(QWidget *dialog)
    {
        ASSERT_NE(qobject_cast<CLineMarkDialog *>(dialog), nullptr) << dialog->metaObject()->className();
        auto *memo = FindControl<QLineEdit>(dialog, LineMarkDialog::MemoEdit);
        ASSERT_NO_FATAL_FAILURE(Focus(memo));
        memo->selectAll();
        TypeText(memo, kTyped);
        m_app->OnAutoSave();
        // Checked while the dialog is still open: the automatic save has taken the memo along, so
        // the document counts as saved.
        EXPECT_FALSE(m_app->m_bModified);
        ASSERT_NO_FATAL_FAILURE(ExpectTypedTextIn(m_path, Place::LineMarkMemo));
    }

    uint64_t m_logicFunction = 0;
    qsizetype m_logicLine = 0;
    QString m_expected;
    CChildFrame *m_window = nullptr;
    int m_versionsBefore = 0;
};

TEST_P(PendingEditsEndToEndTest, WhatIsTypedIsSavedOnceAndNothingUnsavedReadsAsSaved)
{
    const stCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    if (c.place == Place::LineMarkMemo) {
        ModalScript script;
        // The typing, the automatic save and the check of the file all run inside the modal step.
        // OK then keeps the memo that is already in the file.
        script.Then([this](QWidget *dialog) {
            TypeMemoAndAutoSave(dialog);
            FindControl<QPushButton>(dialog, StandardControl::Ok)->click();
        });
        ASSERT_NO_FATAL_FAILURE(OpenLineMarkDialogOfTheRoot(script));
        EXPECT_EQ(Function(kSampleRootId).Lines[0].Memo, kTyped);
        ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
        ASSERT_NO_FATAL_FAILURE(Close());
        return;
    }
    ASSERT_NO_FATAL_FAILURE(Type(c.place));
    const QString saved = Save(c.path);
    // The tick leaves a typed name or outline number as typed, whose commit
    // renames or moves; the document stays modified and the next save takes it.
    if (c.path == SavePath::AutoSave && (c.place == Place::Name || c.place == Place::OutlineNumber)) {
        // The flag has to stay set, otherwise the user could close without being asked and lose
        // the typed name or number. The following Ctrl+S commits it, and the checks below apply to
        // that file.
        EXPECT_TRUE(m_app->m_bModified) << "the file lacks what is still typed";
        ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTypedTextIn(saved, c.place));
    // Closing has already destroyed the program, so the checks that need it are left out.
    if (c.path == SavePath::Close)
        return;
    EXPECT_FALSE(m_app->m_bModified) << "the file holds what was typed";
    // Done before closing, as it reads the window that was used for typing.
    if (c.place == Place::Logic)
        ExpectSideColumnFollowsTheLogic();
    ASSERT_NO_FATAL_FAILURE(Close());
}

INSTANTIATE_TEST_SUITE_P(EveryPlaceEveryPath, PendingEditsEndToEndTest, ::testing::ValuesIn(AllCases()),
                         [](const auto &info) { return CaseName(info.param); });

using LineMarkSavedWhileOpenEndToEndTest = PendingEditsEndToEndTest;

// A memo saved while its dialog is open is in the file; Cancel then puts the
// line's own memo back, and the document reads as modified, since the file
// now differs from it.
TEST_F(LineMarkSavedWhileOpenEndToEndTest, CancelAfterTheAutomaticSavePutsTheOldMemoBack)
{
    // This test runs without a parameter although its fixture is parameterized, so nothing it
    // calls may use GetParam.
    ASSERT_NO_FATAL_FAILURE(Start());
    ModalScript script;
    script.Then([this](QWidget *dialog) {
        TypeMemoAndAutoSave(dialog);
        FindControl<QPushButton>(dialog, StandardControl::Cancel)->click();
    });
    ASSERT_NO_FATAL_FAILURE(OpenLineMarkDialogOfTheRoot(script));
    EXPECT_EQ(Function(kSampleRootId).Lines[0].Memo, QStringLiteral("元のメモ"));
    // The file holds the typed memo and the line its old one again. The flag has to say so, or the
    // next save could be skipped and the cancelled text would stay in the file.
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
