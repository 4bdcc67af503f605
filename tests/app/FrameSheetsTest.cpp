/*
 * Sends commands to a main frame and checks what its settings sheets and print routing do to the
 * document and its views, with recording pages, views and hooks in their places. A page reports a
 * change mask, the sheet combines the masks of its pages, and after OK the combined mask decides
 * what is refreshed. The sheets are modal, so RunSheet queues a script that acts inside the dialog
 * before it sends the command. Recorded calls are kept as lists, so their order is checked along
 * with their content.
 */
#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CMyMFCPropertySheet.h"
#include "app/CPrintRouting.h"
#include "ui/CSheetPage.h"
#include "ui/CommandIds.h"
#include "ui/EnvironmentRefresh.h"
#include "platform/ui/WidgetIds.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <tuple>

namespace {

namespace Cmd = MainCommand;

// Logs each refresh by name in the order it arrives. HasIndexViews is a query and leaves no entry,
// so a test compares refreshes alone.
class RecordingTargets : public CEnvironmentRefreshTargets
{
  public:
    void ApplyIndexSettings() override { calls.append(QStringLiteral("index settings")); }
    bool HasIndexViews() const override { return indexViews; }
    void UpdateIndexViews() override { calls.append(QStringLiteral("index views")); }
    void UpdateAllPanes() override { calls.append(QStringLiteral("all panes")); }
    void UpdateAllDocuments() override { calls.append(QStringLiteral("documents")); }
    void RedrawStateTable() override { calls.append(QStringLiteral("state table")); }

    bool indexViews = true;
    QStringList calls;
};

TEST(EnvironmentRefreshTest, TheMaskRefreshesEachViewOnceAndOnlyTheFirstThatApplies)
{
    struct stCase
    {
        int mask;
        bool indexViews;
        QStringList calls;
    };
    // Bit 4 adds its step in front of the others, while bits 1, 2 and 32 compete for a single
    // refresh. With 1 | 2 all panes are updated and the documents get no call of their own; with 2
    // | 32 the documents win over the state table. Bit 1 falls back to all panes when no index
    // views exist.
    const stCase cases[] = {
        {0, true, {}},
        {1 | 2, true, {QStringLiteral("all panes")}},
        {1, true, {QStringLiteral("index views")}},
        {1, false, {QStringLiteral("all panes")}},
        {2, true, {QStringLiteral("documents")}},
        {4 | 1, true, {QStringLiteral("index settings"), QStringLiteral("index views")}},
        {32, true, {QStringLiteral("state table")}},
        {2 | 32, true, {QStringLiteral("documents")}},
        {8 | 16 | 64, true, {}},
    };
    for (const stCase &c : cases) {
        // A new recorder for each case keeps the calls of one mask out of the next comparison.
        RecordingTargets targets;
        targets.indexViews = c.indexViews;
        RefreshAfterEnvironmentChange(c.mask, targets);
        EXPECT_EQ(targets.calls, c.calls) << c.mask;
    }
}

// A page that reports a change mask and counts its stores; it may refuse OK.
class TestPage : public CSheetPage
{
  public:
    // The refuse flag is borrowed and read anew at each validation, so a test can flip it after
    // the page has gone to a sheet. It must outlive the page's last validation; null means the
    // page accepts.
    TestPage(const QString &title, int mask, bool *refuse = nullptr)
        : CSheetPage(title), m_mask(mask), m_refuse(refuse)
    {
    }
    bool Validate() override { return !(m_refuse && *m_refuse); }
    bool Store() override
    {
        ++stores;
        return true;
    }
    int ChangeMask() const override { return m_mask; }

    int stores = 0;

  private:
    int m_mask;
    bool *m_refuse;
};

class FrameSheetsTest : public DocumentFixture
{
  protected:
    // The frame is built once the base fixture has run, and TearDown destroys it before the
    // language and the document data go back to their defaults.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        frame = std::make_unique<CMainFrame>();
    }
    void TearDown() override
    {
        frame.reset();
        GetMessageCatalog().SetLanguage(kLanguageJapanese);
        Data().ResetToDefaults();
    }

    // Runs the command, moves to the page, then ends the sheet with the result.
    int RunSheet(int command, int moveTo, int result)
    {
        // Stays -1 if the script does not run or meets some other dialog, which no expected page
        // index equals.
        int shownOn = -1;
        ModalScript script;
        // The script is queued first because OnCommand does not return until the sheet is closed.
        // The opening page is read before the move, so the result tells where the sheet opened,
        // not where it was left.
        script.Then([&](QWidget *modal) {
            auto *sheet = qobject_cast<CMyMFCPropertySheet *>(modal);
            ASSERT_NE(sheet, nullptr);
            shownOn = sheet->GetActiveIndex();
            // A negative moveTo leaves the sheet on the page it opened with.
            if (moveTo >= 0)
                sheet->SetActivePage(moveTo);
            if (result == QDialog::Accepted)
                sheet->accept();
            else
                sheet->reject();
        });
        frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
        return shownOn;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(FrameSheetsTest, SheetsAreOfferedOnlyWithPagesAndADocument)
{
    // Either sheet needs both a registered page and an existing document: the commands start
    // disabled, one page apiece enables them, and clearing documentExists disables them again
    // although the pages remain.
    EXPECT_FALSE(frame->IsCommandEnabled(Cmd::EnvironmentalSettings));
    EXPECT_FALSE(frame->IsCommandEnabled(Cmd::SelectPrintingItems));
    frame->Sheets().AddEnvironmentPage(1, [] { return std::make_unique<TestPage>(QStringLiteral("a"), 0); });
    frame->Sheets().AddPrintItemsPage(
        1, [](stPrintSettings &) { return std::make_unique<TestPage>(QStringLiteral("a"), 0); });
    EXPECT_TRUE(frame->IsCommandEnabled(Cmd::EnvironmentalSettings));
    EXPECT_TRUE(frame->IsCommandEnabled(Cmd::SelectPrintingItems));
    Data().documentExists = 0;
    EXPECT_FALSE(frame->IsCommandEnabled(Cmd::EnvironmentalSettings));
    EXPECT_FALSE(frame->IsCommandEnabled(Cmd::SelectPrintingItems));
}

TEST_F(FrameSheetsTest, TheEnvironmentSheetReopensOnItsLastPageAndCombinesTheMasksOfItsPages)
{
    int indexSettings = 0;
    frame->Sheets().SetIndexSettingsHook([&indexSettings] { ++indexSettings; });
    // Added out of order: the sheet shows them in their order numbers.
    frame->Sheets().AddEnvironmentPage(3, [] { return std::make_unique<TestPage>(QStringLiteral("c"), 4); });
    frame->Sheets().AddEnvironmentPage(1, [] { return std::make_unique<TestPage>(QStringLiteral("a"), 0); });
    frame->Sheets().AddEnvironmentPage(2, [] { return std::make_unique<TestPage>(QStringLiteral("b"), 4); });

    QStringList titles;
    {
        // The script lives in a block of its own, so it is gone before RunSheet queues another.
        ModalScript script;
        script.Then([&titles](QWidget *modal) {
            auto *tree = modal->findChild<QTreeWidget *>();
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                titles.append(tree->topLevelItem(i)->text(0));
            EXPECT_EQ(modal->windowTitle(), GetMessageCatalog().EnvironmentalSettingsPlural());
            qobject_cast<QDialog *>(modal)->reject();
        });
        frame->OnCommand(Cmd::EnvironmentalSettings);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Each result is the page left by the run before: opened on 0 and moved to 2, then opened on 2
    // and moved to 1, then opened on 1. The page is remembered after Cancel as well as after OK.
    EXPECT_EQ(RunSheet(Cmd::EnvironmentalSettings, 2, QDialog::Rejected), 0);
    EXPECT_EQ(indexSettings, 0) << "Cancel refreshes nothing";
    EXPECT_EQ(RunSheet(Cmd::EnvironmentalSettings, 1, QDialog::Accepted), 2) << "reopened after Cancel";
    EXPECT_EQ(indexSettings, 1) << "two pages reporting bit 4 refresh once";
    EXPECT_EQ(RunSheet(Cmd::EnvironmentalSettings, -1, QDialog::Rejected), 1);
}

TEST_F(FrameSheetsTest, ThePrintItemsSheetEditsACopyThatOnlyOkWritesBack)
{
    // The factory itself changes the copy while the page is made, so both openings edit it. Cancel
    // has to drop the 17 and OK has to write it to the document.
    frame->Sheets().AddPrintItemsPage(1, [](stPrintSettings &copy) {
        auto page = std::make_unique<TestPage>(QStringLiteral("what"), 0);
        copy.marginLeft = 17;
        return page;
    });
    frame->Sheets().AddPrintItemsPage(
        2, [](stPrintSettings &) { return std::make_unique<TestPage>(QStringLiteral("other"), 0); });
    const stPrintSettings before = Data().printSettings;
    EXPECT_EQ(RunSheet(Cmd::SelectPrintingItems, 1, QDialog::Rejected), 0);
    EXPECT_EQ(Data().printSettings, before);
    EXPECT_EQ(RunSheet(Cmd::SelectPrintingItems, -1, QDialog::Accepted), 1) << "reopened after Cancel";
    EXPECT_EQ(Data().printSettings.marginLeft, 17);
}

TEST_F(FrameSheetsTest, APageThatRefusesOkKeepsTheSheetOpenOnIt)
{
    bool refuse = true;
    CMyMFCPropertySheet sheet(QStringLiteral("sheet"), CMyMFCPropertySheet::Navigation::List, 180);
    auto *first = new TestPage(QStringLiteral("a"), 0);
    auto *second = new TestPage(QStringLiteral("b"), 0, &refuse);
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.SetActivePage(7);
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << "an index past the pages opens the first";
    sheet.show();
    // Page a validates and page b refuses, so the sheet stays open and moves from page 0 to page
    // 1. Validation runs over the pages before the first store, which keeps a refused OK from
    // being half applied.
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(first->stores, 0) << "a refused OK stores no page, not even the ones before it";
    refuse = false;
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(first->stores, 1);
    EXPECT_EQ(second->stores, 1);
}

TEST_F(FrameSheetsTest, TheSheetButtonsSpeakTheLanguageWithHelpOnTheLeft)
{
    for (const auto &[language, cancel, help] : {std::tuple{kLanguageEnglish, "Cancel", "Help"},
                                                 std::tuple{kLanguageJapanese, "キャンセル", "ヘルプ"}}) {
        // The language is set before the sheet is built, so that its buttons are created with the
        // texts of that language.
        GetMessageCatalog().SetLanguage(language);
        CMyMFCPropertySheet sheet(QStringLiteral("sheet"), CMyMFCPropertySheet::Navigation::Tree, 200);
        sheet.AddPage(new TestPage(QStringLiteral("a"), 0));
        sheet.show();
        QPushButton *helpButton = nullptr;
        QPushButton *cancelButton = nullptr;
        QPushButton *okButton = nullptr;
        for (QPushButton *button : sheet.findChildren<QPushButton *>()) {
            // The conditional chain below picks the variable to assign to: id 9 fills helpButton,
            // 2 cancelButton and 1 okButton. A button with another id is assigned to itself, which
            // changes nothing.
            const int id = ControlId(button);
            (id == 9 ? helpButton : id == 2 ? cancelButton : id == 1 ? okButton : button) = button;
        }
        ASSERT_TRUE(helpButton && cancelButton && okButton);
        EXPECT_EQ(cancelButton->text(), QString::fromUtf8(cancel));
        EXPECT_EQ(helpButton->text(), QString::fromUtf8(help));
        // Positions are mapped to the sheet because x() is relative to a button's own parent, and
        // the buttons need not share one.
        const auto left = [&sheet](QWidget *button) { return button->mapTo(&sheet, QPoint()).x(); };
        EXPECT_LT(left(helpButton), left(okButton));
        EXPECT_LT(left(okButton), left(cancelButton));
    }
}

TEST_F(FrameSheetsTest, PrintGoesToThePreparedTargetAndANothingToPrintTargetPrintsNothing)
{
    QStringList calls;
    CPrintRouting::stHooks hooks;
    // Returning false means there is nothing to print for that target, and neither print nor
    // preview may follow.
    hooks.prepare = [&calls](int target) {
        calls.append(QStringLiteral("prepare %1").arg(target));
        return target != CPrintRouting::Results; // nothing in the results pane
    };
    hooks.print = [&calls] { calls.append(QStringLiteral("print")); };
    hooks.preview = [&calls] { calls.append(QStringLiteral("preview")); };
    EXPECT_FALSE(frame->IsCommandEnabled(Cmd::PrintResults)) << "no print engine yet";
    frame->PrintRouting().SetHooks(hooks);

    frame->OnCommand(Cmd::PrintResults);
    EXPECT_EQ(calls, QStringList{QStringLiteral("prepare 4")});
    calls.clear();
    // The command fixes both the target and the hook that follows: notes prepare 5 and go to
    // preview, the indent index prepares 0 and goes to print.
    frame->OnCommand(Cmd::PreviewNotes);
    frame->OnCommand(Cmd::PrintIndentIndex);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("prepare 5"), QStringLiteral("preview"),
                                  QStringLiteral("prepare 0"), QStringLiteral("print")}));
    calls.clear();
    // Numbers on either side of the known targets are refused before prepare is called, so the log
    // stays empty.
    EXPECT_FALSE(frame->PrintRouting().Run(6, false));
    EXPECT_FALSE(frame->PrintRouting().Run(-1, true));
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace
