#include "app/COptionalFeaturesDlg.h"
#include "ui/CommandIds.h"
#include "editor/CFunctionContentView.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/CWriteZupLogic.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Ids = C2zupMainDlgIds;

class CSourceImportEndToEndTest : public ShellSessionTest
{
  protected:
    // Imports the fixture folder through the optional-features launcher, which
    // stays open until it is closed, as the import dialog does.
    void ImportFixtureFolder()
    {
        ModalScript script;
        PressInLauncher(script, OptionalFeaturesIds::CSourceImport);
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CC2zupMainDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, Ids::Folder)->setText(ZupTestData("/c2zup/src"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Convert), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Cancel), Qt::LeftButton);
        });
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
        EXPECT_TRUE(script.messages.isEmpty());
    }
};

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
    const CZupFunction *reopened = GetDocumentData().functionHolder.GetRoot();
    EXPECT_EQ(reopened->Name, u"main(void)"_qs);
    ASSERT_EQ(reopened->Children.size(), 3);
    EXPECT_EQ(reopened->Children[2]->Children.value(0)->Name, u"Drop(int n)"_qs);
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
    ASSERT_TRUE(WaitFor([frame] { return frame->MdiArea()->subWindowList().isEmpty(); }));
    // The closed windows' last notices come after them.
    QApplication::processEvents();

    EXPECT_EQ(frame->menuBar()->actions().size(), 11);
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
    content->moveCursor(QTextCursor::End);

    ASSERT_TRUE(CWriteZupLogic().ImportText(u"/+原文+/\n取り込んだ原文\n/-原文-/\n<1.>New\n"_qs));
    EXPECT_EQ(content->toPlainText(), before + u"取り込んだ原文\n"_qs);
    content->undo();
    EXPECT_EQ(content->toPlainText(), before);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
