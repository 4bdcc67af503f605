// The environment settings sheet as a user drives it in the real program:
// lowering the tab limit closes the windows used longest ago, and settings
// read from another document lay the open windows out again at once.

#include "app/CChildFrame.h"
#include "app/CMyMFCPropertySheet.h"
#include "app/CZUPDoc.h"
#include "app/CZUPView.h"
#include "docfile/CXmlSerializer.h"
#include "editor/CLogicMargin.h"
#include "editor/CZupREdit.h"
#include "model/CAbstractIndexItem.h"
#include "panes/CLexicographicalView.h"
#include "panes/CStructureDiagram.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CDisplayPage.h"
#include "settings/CEnvironmentalSettingsInputPage.h"
#include "settings/CFAreaDialog.h"
#include "settings/CFontPage.h"
#include "settings/COutlineNumberOrderdIndexSettingsPage.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// Control id of the box on the font page that the structure diagram test clicks; the font's Bold
// is 1 afterwards.
constexpr int kBoldBox = 2217;

// Counts the paint events of the widgets it watches.
struct stPaintCounter : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the watched widget, which therefore still paints.
        return false;
    }
    int count = 0;
};

class EnvironmentSettingsEndToEndTest : public ShellSessionTest
{
  protected:
    // Opens windows of unit functions not shown yet until count windows are open.
    void OpenWindows(int count)
    {
        // Windows already open count towards the target. A document with too few functions ends
        // the loop early without a failure, so the tests check the number of windows themselves.
        for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (OpenFunctions().size() >= count)
                break;
            if (!OpenFunctions().contains(&function))
                m_app->ShowFunctionWindow(&function);
            // Lets the new window handle its pending events before the next one is counted and
            // opened.
            QApplication::processEvents();
        }
    }

    // Runs the sheet and lets the handler work on the page of the type; a
    // message box the page shows meanwhile is answered with OK.
    template <class Page>
    void OnPage(std::function<void(CMyMFCPropertySheet &, Page &)> handler, bool answerMessage = false)
    {
        // The script has to be ready before the command is given, because the sheet is modal and
        // the handler works on it while the command is still running.
        ModalScript script;
        script.Then([&handler](QWidget *modal) {
            auto *sheet = qobject_cast<CMyMFCPropertySheet *>(modal);
            ASSERT_NE(sheet, nullptr);
            // The page is found by its type, so a test does not depend on the order of the pages.
            // It is made active before the handler runs, as it would be for a user.
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                if (auto *page = qobject_cast<Page *>(sheet->GetPage(i))) {
                    sheet->SetActivePage(i);
                    handler(*sheet, *page);
                    return;
                }
            }
            ADD_FAILURE() << "no such page";
            // Closes the sheet when the page is missing, so that the test fails instead of waiting
            // in the modal sheet.
            sheet->reject();
        });
        // Queued after the step for the sheet, so it answers the box that comes up while the
        // handler is at work.
        if (answerMessage)
            script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::EnvironmentalSettings);
        EXPECT_TRUE(script.Done());
    }

    QList<const CZupFunction *> OpenFunctions() const
    {
        QList<const CZupFunction *> functions;
        for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList()) {
            // Subwindows that are no CChildFrame, or have no view, are left out of the list.
            if (auto *frame = qobject_cast<CChildFrame *>(window); frame && frame->GetZupView())
                functions.append(frame->GetZupView()->GetDocument()->m_pFunction);
        }
        return functions;
    }
};

} // namespace

TEST_F(EnvironmentSettingsEndToEndTest, ATabLimitOfThreeClosesTheTwoWindowsUsedLongestAgo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Room for more than the five windows opened next, so that none of them is closed before the
    // limit is lowered.
    GetDocumentData().MaximumNumberOfTabs = 10;
    OpenWindows(5);
    ASSERT_EQ(OpenFunctions().size(), 5);
    // The application keeps its windows most recently activated first.
    QList<const CZupFunction *> byActivation;
    // The order is noted before the sheet is opened, since closing windows changes the list.
    for (const CZUPView *view : m_app->m_ViewList)
        byActivation.append(view->GetDocument()->m_pFunction);
    ASSERT_EQ(byActivation.size(), 5);
    OnPage<CDisplayPage>([](CMyMFCPropertySheet &sheet, CDisplayPage &page) {
        FindControl<QLineEdit>(&page, CDisplayPage::LimitEdit)->setText("3");
        sheet.accept();
    });
    ASSERT_TRUE(WaitFor([this] { return OpenFunctions().size() == 3; }));
    const QList<const CZupFunction *> left = OpenFunctions();
    // Entries 0 to 2, the most recently activated, must still be open; entries 3 and 4 must be
    // gone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(left.contains(byActivation[i]), i < 3) << i;
    EXPECT_EQ(GetDocumentData().MaximumNumberOfTabs, 3);
}

TEST_F(EnvironmentSettingsEndToEndTest, SettingsReadFromAnotherDocumentReLayOutTheOpenWindows)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString other = m_home.filePath(QStringLiteral("other.zup"));
    {
        // The other file is this same document written with Output at 0. The old value is put back
        // at once, so the open document still differs from the file when its settings are read.
        CDocumentData &data = GetDocumentData();
        const int32_t output = data.headerIO.Output;
        data.headerIO.Output = 0;
        ASSERT_TRUE(CXmlSerializer(data).WriteDocument(other));
        data.headerIO.Output = output;
    }
    ASSERT_EQ(GetDocumentData().headerIO.Output, 1);
    OpenWindows(2);
    ASSERT_EQ(OpenFunctions().size(), 2);
    // Every window has its output view at the start, so a null pointer after the read is a real
    // change.
    for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList())
        ASSERT_NE(qobject_cast<CChildFrame *>(window)->GetZupView()->m_pOutputView, nullptr);

    // The handler only presses Read and does not accept the sheet: the settings take effect
    // through the button itself. The last argument has the message box answered that comes up
    // meanwhile.
    OnPage<CEnvironmentalSettingsInputPage>(
        [&other](CMyMFCPropertySheet &, CEnvironmentalSettingsInputPage &page) {
            FindControl<QLineEdit>(&page, CEnvironmentalSettingsInputPage::Path)->setText(other);
            FindControl<QPushButton>(&page, CEnvironmentalSettingsInputPage::Read)->click();
        },
        true);
    EXPECT_EQ(GetDocumentData().headerIO.Output, 0);
    for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList())
        EXPECT_EQ(qobject_cast<CChildFrame *>(window)->GetZupView()->m_pOutputView, nullptr);
    EXPECT_TRUE(m_app->m_bModified);
}

TEST_F(EnvironmentSettingsEndToEndTest, AStructureDiagramFontChangedOnTheFontPageDrawsTheDiagramAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QDockWidget *pane = m_app->MainFrame()->DockPane(CMainFrame::StructureDiagramPane);
    auto *diagram =
        qobject_cast<CStructureDiagram *>(m_app->MainFrame()->PaneWidget(CMainFrame::StructureDiagramPane));
    ASSERT_NE(diagram, nullptr);
    // A hidden pane, or one behind another tab, gets no paint events, so the pane is brought to
    // the front before any are counted.
    pane->show();
    pane->raise();
    stPaintCounter paints;
    // The filter needs no removal: Qt drops it when the counter is destroyed at the end of the
    // test.
    diagram->DrawingArea()->installEventFilter(&paints);
    // The diagram as shown, painted and with nothing more waiting to be drawn: only a paint
    // after the change counts.
    ASSERT_TRUE(WaitFor([&paints] { return paints.count > 0; }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    paints.count = 0;

    OnPage<CFontPage>([](CMyMFCPropertySheet &sheet, CFontPage &page) {
        // The element is chosen first because the page's controls act on the chosen one; otherwise
        // the click would change another element's font.
        page.SelectElement(CFontPage::StructureDiagramElement);
        FindControl<QAbstractButton>(&page, kBoldBox)->click();
        sheet.accept();
    });
    EXPECT_EQ(GetDocumentData().StructureDiagramFont.Bold, 1);
    EXPECT_TRUE(WaitFor([&paints] { return paints.count > 0; })) << "drawn in the new font";
}

TEST_F(EnvironmentSettingsEndToEndTest, AnOutlineNumberPrefixTurnedOffLeavesTheOpenTableOfContentsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CLexicographicalView *toc = IndexView();
    ASSERT_NE(toc, nullptr);
    const CAbstractIndexItem &root = GetDocumentData().functionHolder.RootIndexItem();
    ASSERT_FALSE(root.children.empty());
    const CAbstractIndexItem &first = root.children.front();
    // Looks the entry up by its path on each call instead of keeping an index, so it reads the
    // table as it stands after a change.
    const auto shown = [&] { return toc->EntryAt(first.path).data().toString(); };
    // The entry must end with the name and yet differ from it; otherwise turning the prefix off
    // could not be seen.
    ASSERT_TRUE(shown().endsWith(first.function->Name));
    ASSERT_NE(shown(), first.function->Name) << "the outline number stands before the name";
    const auto setPrefix = [this](bool on) {
        OnPage<COutlineNumberOrderdIndexSettingsPage>(
            [on](CMyMFCPropertySheet &sheet, COutlineNumberOrderdIndexSettingsPage &page) {
                FindControl<QAbstractButton>(&page, COutlineNumberOrderdIndexSettingsPage::ShowPrefix)
                    ->setChecked(on);
                sheet.accept();
            });
    };
    const QString before = shown();
    setPrefix(false);
    EXPECT_EQ(shown(), first.function->Name);
    // Turning the prefix on again must give exactly the earlier text, number included.
    setPrefix(true);
    EXPECT_EQ(shown(), before);
}

TEST_F(EnvironmentSettingsEndToEndTest, LineNumbersTurnedOffAndOnResizeTheMarginOfEveryOpenWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    OpenWindows(1);
    // Gives one width for each window with an editor, so comparing the lists checks the number of
    // windows as well as their margins.
    const auto margins = [this] {
        QList<int> widths;
        for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList())
            if (auto *edit = window->findChild<CZupREdit *>())
                widths.append(edit->Margin()->width());
        return widths;
    };
    const auto setNumbers = [this](bool on) {
        OnPage<CFAreaDialog>([on](CMyMFCPropertySheet &sheet, CFAreaDialog &page) {
            FindControl<QAbstractButton>(&page, CFAreaDialog::LineNumbers)->setChecked(on);
            sheet.accept();
        });
        // Lets pending layout and resize events run before the widths are read.
        QApplication::processEvents();
    };
    const QList<int> shown = margins();
    ASSERT_EQ(shown.size(), 1);
    setNumbers(false);
    const int narrow = margins().value(0);
    EXPECT_LT(narrow, shown[0]) << "no room is kept for numbers not shown";
    OpenWindows(2); // opened while the numbers are off
    // The second window opened with the numbers off and must be as narrow as the first, which was
    // narrowed while open.
    EXPECT_EQ(margins(), QList<int>(2, narrow));
    setNumbers(true);
    // The second window never showed numbers before, yet must reach the width the first had at the
    // start.
    EXPECT_EQ(margins(), QList<int>(2, shown[0])) << "both windows show the numbers again";
}
