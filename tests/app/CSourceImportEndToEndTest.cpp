#include "app/CommandIds.h"
#include "importers/widgets/CC2zupMainDlg.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Ids = C2zupMainDlgIds;

class CSourceImportEndToEndTest : public ShellSessionTest
{
};

TEST_F(CSourceImportEndToEndTest, FolderBecomesTheTreeUnderTheRootAndIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ModalScript script;
    script.Then([](QWidget *modal) {
        auto *dialog = qobject_cast<CC2zupMainDlg *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        FindControl<QLineEdit>(dialog, Ids::Folder)->setText(QStringLiteral(ZUP_TEST_DATA_DIR "/c2zup/src"));
        QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Convert), Qt::LeftButton);
        // The dialog stays open for another folder until the user closes it.
        EXPECT_TRUE(dialog->isVisible());
        QTest::mouseClick(FindControl<QPushButton>(dialog, Ids::Cancel), Qt::LeftButton);
    });
    m_app->MainFrame()->OnCommand(MainCommand::OptionalFeatures);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_TRUE(script.messages.isEmpty());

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

} // namespace
