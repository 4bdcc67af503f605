/*
 * Drives the C source import through the running application and compares the document, the tree
 * and the open windows before and after it. The import tests go through a shared helper that
 * queues its answers in a modal script, opens the launcher, fills in the import dialog and hands
 * back the message texts. The results are then read from the document that GetDocumentData()
 * gives, not from the dialog. Answers have to be queued before the launcher is run, because the
 * test does not get control back until the launcher has closed. Two tests call the writer classes
 * directly, to stop an import part-way and to put text into an open editor.
 */
#include "app/COptionalFeaturesDlg.h"
#include "editor/CFunctionContentView.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/CC2zupXfer.h"
#include "importers/CWriteZupLogic.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Ids = C2zupMainDlgIds;

class CSourceImportEndToEndTest : public ShellSessionTest
{
  protected:
    // Imports the folder through the optional-features launcher, which stays open
    // until it is closed, as the import dialog does; the message boxes the import
    // shows are answered with OK, and their texts go to messages.
    void ImportFolder(const QString &folder, int boxes, QStringList &messages)
    {
        // The steps are queued in the order the windows appear: launcher, import dialog, message
        // boxes. None of them runs until RunOptionalFeatures opens the launcher below.
        ModalScript script;
        PressInLauncher(script, OptionalFeaturesIds::CSourceImport);
        // Convert leaves the dialog open, so the step has to press Cancel as well to end it. The
        // folder is captured by value, as the step runs later than the line that queues it.
        script.Then([folder](QWidget *modal) {
            auto *dialog = qobject_cast<CC2zupMainDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, Ids::Folder)->setText(folder);
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Convert), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Cancel), Qt::LeftButton);
        });
        // With boxes at 0 no answer is queued, so an import expected to be silent has nothing that
        // would press OK for it.
        for (int i = 0; i < boxes; ++i)
            script.Press(QMessageBox::Ok);
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
        // The list is replaced, not appended to, so one list can serve several imports. If the run
        // above fails fatally, the macro returns first and the caller's list stays as it was.
        messages = script.messages;
    }

    // Imports the fixture sources and accepts no message at all. It is wrapped in
    // ASSERT_NO_FATAL_FAILURE by its callers because a fatal failure in a helper ends only the
    // helper.
    void ImportFixtureFolder()
    {
        QStringList messages;
        ASSERT_NO_FATAL_FAILURE(ImportFolder(ZupTestData("/c2zup/src"), 0, messages));
        EXPECT_TRUE(messages.isEmpty());
    }
};

// Enter in the launcher as it opens closes it and starts no feature; once Tab has moved the
// focus to the C/C++ import, Enter starts that import.
TEST_F(CSourceImportEndToEndTest, EnterInTheLauncherStartsOnlyTheFeatureTheFocusIsOn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Builds a script step that types the given keys. The inner lambda copies the list, since the
    // parameter is gone by the time the step runs. The focus widget is asked for again before each
    // key, because Tab moves the focus and the next key must go to the new widget.
    const auto pressKeys = [](const QList<Qt::Key> &keys) {
        return [keys](QWidget *modal) {
            auto *launcher = qobject_cast<COptionalFeaturesDlg *>(modal);
            ASSERT_NE(launcher, nullptr) << modal->metaObject()->className();
            ASSERT_TRUE(QTest::qWaitForWindowActive(launcher));
            for (const Qt::Key key : keys) {
                ASSERT_NE(launcher->focusWidget(), nullptr);
                QTest::keyClick(launcher->focusWidget(), key);
            }
        };
    };
    {
        // A window the script does not expect (the import's) fails the test.
        ModalScript script;
        script.Then(pressKeys({Qt::Key_Return}));
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
        // The second launcher is opened only when no modal window is left, so the next script
        // cannot take the first one for its own.
        ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    ModalScript script;
    bool importShown = false;
    // Enter on the import leaves the launcher visible, so the step closes it with reject().
    // Holding pressKeys by reference works because the script runs inside this test body, while
    // the lambda still exists.
    script.Then([&pressKeys](QWidget *modal) {
        pressKeys({Qt::Key_Tab, Qt::Key_Return})(modal);
        EXPECT_EQ(ControlId(modal->focusWidget()), OptionalFeaturesIds::CSourceImport);
        EXPECT_TRUE(modal->isVisible());
        qobject_cast<QDialog *>(modal)->reject();
    });
    // The flag becomes true only if the next modal window really is the import dialog; it stays
    // false if another kind of window comes up or none does.
    script.Then([&importShown](QWidget *modal) {
        importShown = qobject_cast<CC2zupMainDlg *>(modal) != nullptr;
        qobject_cast<QDialog *>(modal)->reject();
    });
    ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
    EXPECT_TRUE(importShown);
}

TEST_F(CSourceImportEndToEndTest, FolderBecomesTheTreeUnderTheRootAndIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ImportFixtureFolder());

    const CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    EXPECT_EQ(root->Name, u"main(void)"_qs);
    ASSERT_EQ(root->Children.size(), 3);
    EXPECT_EQ(root->Children[2]->Name, u"Serve(int n, int kind)"_qs);
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    // The root is fetched again, because the earlier pointer belongs to the document from before
    // the restart. What is checked from here on has been through the file.
    const CZupFunction *reopened = GetDocumentData().functionHolder.GetRoot();
    EXPECT_EQ(reopened->Name, u"main(void)"_qs);
    ASSERT_EQ(reopened->Children.size(), 3);
    EXPECT_EQ(reopened->Children[2]->Children.value(0)->Name, u"Drop(int n)"_qs);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Signs that the CP932 logic text reads back as others and a scoped enum's case labels come
// into the logic as the source writes them; a statement holding a lambda has its source
// refused by file and line, and the document keeps what it holds.
TEST_F(CSourceImportEndToEndTest, SignsAndCppShapesComeInAsWrittenOrAreRefusedByLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("src"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Writes one source file as UTF-8. The length is compared in bytes, not characters: "〜" is one
    // character but three bytes. The file is closed when the lambda returns, so the import that
    // follows reads it whole.
    const auto write = [&folder](const QString &name, const QString &text) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text.toUtf8()), text.toUtf8().size());
    };
    ASSERT_NO_FATAL_FAILURE(
        write(QStringLiteral("signs.cpp"),
              QStringLiteral("void Signs(void)\n{\n    puts(\"¥100\");\n    x = \"1〜2秒\";\n"
                             "    switch (mode) { case Mode::Run: y = \"A−B\"; break; }\n}\n")));
    ASSERT_NO_FATAL_FAILURE(Start());
    QStringList messages;
    ASSERT_NO_FATAL_FAILURE(ImportFolder(folder, 0, messages));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    const CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    EXPECT_EQ(root->Name, u"Signs(void)"_qs);
    QStringList texts;
    // Each logic line is flattened to its first and third part. The assignment to x thus gives
    // x|"1〜2秒", while a plain call has 実行制御 on the left and the call on the right. The two bare
    // "|" entries at the end are lines with both parts empty.
    for (const stLogicLine &line : root->Lines)
        texts << line.Parts[0].Text + u'|' + line.Parts[2].Text;
    EXPECT_EQ(texts,
              (QStringList{u"実行制御|puts(\"¥100\")"_qs, u"x|\"1〜2秒\""_qs, u"mode|"_qs, u"Mode::Run|"_qs,
                           u"y|\"A−B\""_qs, u"実行制御|break"_qs, u"|"_qs, u"|"_qs}));

    const QStringList imported = TreeNames();
    ASSERT_NO_FATAL_FAILURE(
        write(QStringLiteral("lambda.cpp"),
              QStringLiteral("void Twice(void)\n{\n    auto twice = [](int n) { return n * 2; };\n}\n")));
    // The folder still holds signs.cpp, so one refused file is enough to keep the whole import out
    // of the document. One box is expected, and the second call replaces the empty list of the
    // first.
    ASSERT_NO_FATAL_FAILURE(ImportFolder(folder, 1, messages));
    EXPECT_EQ(messages, QStringList{CC2zupXfer::StatementNotReadMessage(
                            folder + QStringLiteral("/lambda.cpp"), 3,
                            QStringLiteral("auto twice = [](int n) { return n * 2; };"))});
    EXPECT_EQ(TreeNames(), imported);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(CSourceImportEndToEndTest, UndoGoesBackToTheDocumentBeforeTheImportUntilTheNextChange)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QStringList before = TreeNames();
    ASSERT_NO_FATAL_FAILURE(ImportFixtureFolder());
    EXPECT_EQ(TreeNames().value(0), u"main(void)"_qs);
    CMainFrame *frame = m_app->MainFrame();
    ASSERT_TRUE(frame->IsCommandEnabled(MainCommand::EditUndo));
    frame->OnCommand(MainCommand::EditUndo);
    // The tree is waited for rather than read straight after the command. The document counts as
    // modified even though it shows its former content again.
    ASSERT_TRUE(WaitFor([&before] { return TreeNames() == before; }));
    EXPECT_TRUE(m_app->m_bModified);
    EXPECT_FALSE(m_app->CanUndoImport()) << "one step only";

    // A change after the import makes it part of the document: undo no longer reaches it.
    ASSERT_NO_FATAL_FAILURE(ImportFixtureFolder());
    EXPECT_TRUE(m_app->CanUndoImport());
    m_app->SetDocumentModified();
    EXPECT_FALSE(m_app->CanUndoImport());
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// An import stopped while its tree is built puts the document back and leaves the undo
// step of the import before it as it was.
TEST_F(CSourceImportEndToEndTest, AStoppedImportKeepsTheUndoOfTheImportBefore)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QStringList before = TreeNames();
    ASSERT_NO_FATAL_FAILURE(ImportFixtureFolder());
    const QStringList imported = TreeNames();
    ASSERT_NE(imported, before);

    CC2zupWriteZup writer;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString logicText = dir.filePath(QStringLiteral("stopped.txt"));
    // The callback lets the import go on while it returns true: 994 continues, 995 asks for the
    // stop. That is late enough for the tree to be under construction. WasStopped() below tells
    // this stop from an import that returned false for another reason.
    EXPECT_FALSE(writer.ImportFolder(ZupTestData("/c2zup/src"), logicText,
                                     [](int perMille) { return perMille < 995; }));
    ASSERT_TRUE(writer.WasStopped());
    EXPECT_EQ(TreeNames(), imported);
    ASSERT_TRUE(m_app->CanUndoImport());
    m_app->MainFrame()->OnCommand(MainCommand::EditUndo);
    EXPECT_TRUE(WaitFor([&before] { return TreeNames() == before; }));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(CSourceImportEndToEndTest, UndoOfTheImportKeepsTheDocumentMenusWithoutAWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ImportFixtureFolder());
    CMainFrame *frame = m_app->MainFrame();
    frame->OnCommand(MainCommand::EditUndo);
    // Undo takes away the document the windows were showing, so the test waits for an empty window
    // list before it looks at the menus.
    ASSERT_TRUE(WaitFor([frame] { return frame->MdiArea()->subWindowList().isEmpty(); }));
    // The closed windows' last notices come after them.
    QApplication::processEvents();

    EXPECT_EQ(frame->menuBar()->actions().size(), 11);
    // The enabled states are refreshed first, so that the actions are read as they stand with no
    // window open.
    frame->UpdateCommandUI();
    for (int id : {MainCommand::FileSave, MainCommand::FileClose, MainCommand::Print}) {
        const QAction *action = frame->FindCommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_TRUE(action->isEnabled()) << id;
    }
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(CSourceImportEndToEndTest, SourceTextGoesIntoAnOpenContentColumnAsOneEditItUndoes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    ASSERT_NE(OpenFunctionWindow(*root), nullptr);
    CFunctionContentView *content = CFunctionContentView::ViewOf(root);
    ASSERT_NE(content, nullptr);
    const QString before = content->toPlainText();
    // The cursor goes to the end so that the imported text lands behind the existing text, which
    // is what the comparison with before plus the new line relies on.
    content->moveCursor(QTextCursor::End);

    // Only the line between the two 原文 markers reaches the column; the markers and the <1.> line
    // do not. A single undo() has to remove it again, so the insertion must be one edit step.
    ASSERT_TRUE(CWriteZupLogic().ImportText(u"/+原文+/\n取り込んだ原文\n/-原文-/\n<1.>New\n"_qs));
    EXPECT_EQ(content->toPlainText(), before + u"取り込んだ原文\n"_qs);
    content->undo();
    EXPECT_EQ(content->toPlainText(), before);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
