// The environment settings sheet as a user drives it in the real program:
// lowering the tab limit closes the windows used longest ago, and settings
// read from another document lay the open windows out again at once.

#include "app/CChildFrame.h"
#include "app/CMyMFCPropertySheet.h"
#include "app/CZUPDoc.h"
#include "app/CZUPView.h"
#include "app/CommandIds.h"
#include "docfile/CXmlSerializer.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CDisplayPage.h"
#include "settings/CEnvironmentalSettingsInputPage.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

class EnvironmentSettingsEndToEndTest : public ShellSessionTest
{
  protected:
    // Opens windows of the first unit functions, each activated after the one before.
    QList<CZupFunction *> OpenWindows(int count)
    {
        QList<CZupFunction *> opened;
        for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (opened.size() == count)
                break;
            m_app->ShowFunctionWindow(&function);
            opened.append(&function);
        }
        QApplication::processEvents();
        return opened;
    }

    // Runs the sheet and lets the handler work on the page of the type.
    template <class Page> void OnPage(std::function<void(CMyMFCPropertySheet &, Page &)> handler)
    {
        ModalScript script;
        script.Then([&handler](QWidget *modal) {
            auto *sheet = qobject_cast<CMyMFCPropertySheet *>(modal);
            ASSERT_NE(sheet, nullptr);
            for (int i = 0; i < sheet->GetPageCount(); ++i) {
                if (auto *page = qobject_cast<Page *>(sheet->GetPage(i))) {
                    sheet->SetActivePage(i);
                    handler(*sheet, *page);
                    return;
                }
            }
            ADD_FAILURE() << "no such page";
            sheet->reject();
        });
        m_app->MainFrame()->OnCommand(MainCommand::EnvironmentalSettings);
        EXPECT_TRUE(script.Done());
    }

    QList<const CZupFunction *> OpenFunctions() const
    {
        QList<const CZupFunction *> functions;
        for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList()) {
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
    GetDocumentData().MaximumNumberOfTabs = 10;
    for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList())
        qobject_cast<CChildFrame *>(window)->CloseFrame();
    QApplication::processEvents();
    const QList<CZupFunction *> opened = OpenWindows(5);
    ASSERT_EQ(opened.size(), 5);
    ASSERT_EQ(OpenFunctions().size(), 5);
    OnPage<CDisplayPage>([](CMyMFCPropertySheet &sheet, CDisplayPage &page) {
        FindControl<QLineEdit>(&page, CDisplayPage::LimitEdit)->setText("3");
        sheet.accept();
    });
    ASSERT_TRUE(WaitFor([this] { return OpenFunctions().size() == 3; }));
    const QList<const CZupFunction *> left = OpenFunctions();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(left.contains(opened[i])) << i;
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(left.contains(opened[i])) << i;
    EXPECT_EQ(GetDocumentData().MaximumNumberOfTabs, 3);
}

TEST_F(EnvironmentSettingsEndToEndTest, SettingsReadFromAnotherDocumentReLayOutTheOpenWindows)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString other = m_home.filePath(QStringLiteral("other.zup"));
    {
        CDocumentData &data = GetDocumentData();
        const int32_t output = data.headerIO.Output;
        data.headerIO.Output = 0;
        ASSERT_TRUE(CXmlSerializer(data).WriteDocument(other));
        data.headerIO.Output = output;
    }
    ASSERT_EQ(GetDocumentData().headerIO.Output, 1);
    OpenWindows(2);
    for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList())
        ASSERT_NE(qobject_cast<CChildFrame *>(window)->GetZupView()->m_pOutputView, nullptr);

    ModalScript loaded;
    loaded.Press(QMessageBox::Ok);
    OnPage<CEnvironmentalSettingsInputPage>(
        [&other](CMyMFCPropertySheet &, CEnvironmentalSettingsInputPage &page) {
            FindControl<QLineEdit>(&page, CEnvironmentalSettingsInputPage::Path)->setText(other);
            FindControl<QPushButton>(&page, CEnvironmentalSettingsInputPage::Read)->click();
        });
    EXPECT_TRUE(loaded.Done());
    EXPECT_EQ(GetDocumentData().headerIO.Output, 0);
    for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList())
        EXPECT_EQ(qobject_cast<CChildFrame *>(window)->GetZupView()->m_pOutputView, nullptr);
    EXPECT_TRUE(m_app->m_bModified);
}
