// What the settings pages ask of the application reaches the running program:
// the adapter answers for the application and drives its frame and panes while
// the application lives, and the default answers come back once it is gone.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "editor/CRichEditCtrlEx.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/CMemoView.h"
#include "settings/CSettingsFrame.h"
#include "support/ShellSession.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

class SettingsFrameAdapterTest : public ShellSessionTest
{
  protected:
    template <class View> View *Pane(int paneId) const
    {
        return qobject_cast<View *>(m_app->MainFrame()->PaneWidget(paneId));
    }
};

TEST_F(SettingsFrameAdapterTest, AnswersForTheRunningApplicationAndDrivesItsFrameAndPanes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CSettingsFrame &frame = CSettingsFrame::Instance();
    ASSERT_FALSE(m_app->m_strTitle.isEmpty());
    EXPECT_EQ(frame.DocumentTitle(), m_app->m_strTitle);
    EXPECT_EQ(frame.DocumentsFolder(), m_app->GetDocumentsFolder());
    EXPECT_EQ(m_app->m_nOpenMode, CZUPApp::ModeEditable);
    EXPECT_TRUE(frame.IsDocumentEditable());

    frame.StartAutoSaveTimer(7);
    EXPECT_TRUE(m_app->MainFrame()->IsTimerActive(CMainFrame::kAutoSaveTimerId));
    frame.StopAutoSaveTimer();
    EXPECT_FALSE(m_app->MainFrame()->IsTimerActive(CMainFrame::kAutoSaveTimerId));

    stCharFormat italic = GetDocumentData().outputFont;
    italic.Italic = 1;
    frame.ApplyResultsFont(italic);
    auto *results = Pane<CInspectionView>(CMainFrame::InspectionPane);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->Log()->font().italic());

    stCharFormat bold = GetDocumentData().memoFont;
    bold.Bold = 1;
    frame.ApplyNotesFont(bold);
    auto *notes = Pane<CMemoView>(CMainFrame::MemoPane);
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->Edit()->document()->defaultFont().bold());

    // The notes pane follows the frame's pane updates.
    GetDocumentData().memoText = QStringLiteral("checked at the update");
    m_app->UpdateAllPanes();
    EXPECT_EQ(notes->Edit()->toPlainText(), QStringLiteral("checked at the update"));

    m_app.reset();
    CSettingsFrame &defaults = CSettingsFrame::Instance();
    EXPECT_NE(&defaults, &frame);
    EXPECT_TRUE(defaults.DocumentTitle().isEmpty());
    EXPECT_FALSE(defaults.IsDocumentEditable());
    EXPECT_TRUE(defaults.SaveDocument().isEmpty());
}

} // namespace
