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

#include <algorithm>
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

// The list is made while the events pass; once its progress window is up only its Cancel
// acts, and the Cancel leaves the pane with the start banner and the word that it stopped.
TEST_F(CheckDlgTest, OnlyCancelActsWhileTheAllFunctionsListIsBuilt)
{
    // However fast the machine, the run must last past the moment before its window comes up:
    // the calls of a shared unit function double until the window is seen.
    constexpr int kSharedLines = 1000;
    constexpr int kMostCalls = 999; // the expansion stays below its cap
    CZupFunction &shared = Create(QStringLiteral("B"));
    for (int i = 0; i < kSharedLines; ++i)
        AppendLine(shared, LineKind::Do,
                   {QStringLiteral("m%1").arg(i), QString(), QStringLiteral("s"), QString()});
    const CMessageCatalog &catalog = GetMessageCatalog();
    for (int calls = 0, wanted = 8;; wanted = std::min(2 * wanted, kMostCalls)) {
        ASSERT_LT(calls, kMostCalls) << "every run ended before its progress window came up";
        for (; calls < wanted; ++calls)
            Call(Root(), shared);
        Holder().Update();
        services.messages.clear();
        view->Clear();
        CCheckDlg dialog(*view);
        bool seen = false;
        bool mainDisabled = false;
        bool dialogDisabled = false;
        bool timersPaused = false;
        QTimer cancel;
        cancel.setInterval(0);
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<CImportProgressDlg *>(window);
                if (seen || !progress || !progress->isVisible() ||
                    progress->windowTitle() != catalog.ListOfAssumptionsAndConclusions())
                    continue;
                seen = true;
                mainDisabled = !mainWindow.isEnabled();
                dialogDisabled = !dialog.isEnabled();
                timersPaused = services.pausedTimers > 0;
                progress->reject();
            }
        });
        cancel.start();
        dialog.accept();
        cancel.stop();
        if (!seen)
            continue;
        EXPECT_TRUE(mainDisabled);
        EXPECT_TRUE(dialogDisabled);
        EXPECT_TRUE(mainWindow.isEnabled());
        // No timer saves or reloads the document while it is held, and the timers go on after.
        EXPECT_TRUE(timersPaused);
        EXPECT_EQ(services.pausedTimers, 0);
        EXPECT_EQ(Lines(), (QStringList{catalog.SentenceOrderStartAllFunctions(QStringLiteral("Do")),
                                        catalog.CancelDone()}));
        ASSERT_FALSE(services.messages.isEmpty());
        EXPECT_EQ(services.messages.last().text, catalog.CancelDone());
        break;
    }
}

} // namespace
