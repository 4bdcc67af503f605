#include "app/COptionalFeaturesDlg.h"
#include "app/CommandIds.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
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
        script.Then([](QWidget *modal) {
            auto *launcher = qobject_cast<COptionalFeaturesDlg *>(modal);
            ASSERT_NE(launcher, nullptr) << modal->metaObject()->className();
            launcher->Button(OptionalFeaturesIds::CSourceImport)->click();
            EXPECT_TRUE(launcher->isVisible());
            launcher->reject();
        });
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CC2zupMainDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            FindControl<QLineEdit>(dialog, Ids::Folder)->setText(ZupTestData("/c2zup/src"));
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Convert), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible());
            QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Cancel), Qt::LeftButton);
        });
        m_app->MainFrame()->OnCommand(MainCommand::OptionalFeatures);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        EXPECT_TRUE(script.messages.isEmpty());
    }

    static QStringList TreeNames()
    {
        QStringList names;
        std::function<void(const CZupFunction *)> walk = [&](const CZupFunction *function) {
            names.append(function->Name);
            for (const CZupFunction *child : function->Children)
                walk(child);
        };
        walk(GetDocumentData().functionHolder.GetRoot());
        return names;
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
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    QTest::keyClick(m_app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_app->m_bModified);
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
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
