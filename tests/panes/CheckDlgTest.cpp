#include "catalogue/CMessageCatalog.h"
#include "panes/CImportProgressDlg.h"
#include "panes/CInspectionView.h"
#include "panes/dialogs/CCheckDlg.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CheckDlgTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        CCheckDlg::ResetRememberedChoices();
        view = std::make_unique<CInspectionView>(Data());
    }

    QStringList Lines() const { return view->LogText().split(u'\n'); }

    CRecordingServices services;
    std::unique_ptr<CInspectionView> view;
    QWidget mainWindow;
};

TEST_F(CheckDlgTest, TheDialogKeepsItsChoicesAndOffersTheSyntaxOnlyForAllFunctions)
{
    {
        CCheckDlg dialog(*view);
        EXPECT_EQ(dialog.Range(), 0);
        EXPECT_TRUE(FindControl<QGroupBox>(&dialog, CheckDlg::SyntaxGroup)->isEnabled());
        FindControl<QRadioButton>(&dialog, CheckDlg::CurrentFunction)->click();
        EXPECT_FALSE(FindControl<QRadioButton>(&dialog, CheckDlg::FnStatements)->isEnabled());
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The empty root as the current unit function: one path without items.
    EXPECT_EQ(Lines().size(), 4);
    CCheckDlg again(*view);
    EXPECT_EQ(again.Range(), 1);
}

TEST_F(CheckDlgTest, AnFnLoopRefusesTheListAndLeavesThePane)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    Call(Root(), a);
    Call(a, Root());
    view->AddTextLine(QStringLiteral("kept"));
    CCheckDlg dialog(*view);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().FnStatementsFormLoop());
    EXPECT_EQ(Lines(), QStringList{QStringLiteral("kept")});
}

TEST_F(CheckDlgTest, OnlyCancelActsWhileTheAllFunctionsListIsBuilt)
{
    for (int i = 0; i < 50; ++i)
        AppendLine(Root(), LineKind::Do,
                   {QStringLiteral("m%1").arg(i), QString(), QStringLiteral("s"), QString()});
    Holder().Update();
    CCheckDlg dialog(*view);
    bool mainDisabled = false;
    bool dialogDisabled = false;
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<CImportProgressDlg *>(window);
            if (!progress || !progress->isVisible())
                continue;
            mainDisabled = !mainWindow.isEnabled();
            dialogDisabled = !dialog.isEnabled();
            progress->reject();
            cancel.stop();
        }
    });
    cancel.start();
    dialog.accept();
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(dialogDisabled);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(services.timerPauses, 1);
    EXPECT_EQ(services.pausedTimers, 0);
    const CMessageCatalog &catalog = GetMessageCatalog();
    EXPECT_EQ(Lines(), (QStringList{catalog.SentenceOrderStartAllFunctions(QStringLiteral("Do")),
                                    catalog.CancelDone()}));
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages.last().text, catalog.CancelDone());
}

} // namespace
