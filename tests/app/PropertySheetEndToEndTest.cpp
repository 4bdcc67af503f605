// The environment settings sheet as one whole: OK stores the pages only when
// every page accepts its values, so a refused OK followed by Cancel leaves the
// document as it was.

#include "app/CMyMFCPropertySheet.h"
#include "model/LogicIndent.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CFAreaDialog.h"
#include "settings/COtherPage.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

using PropertySheetEndToEndTest = ShellSessionTest;

} // namespace

TEST_F(PropertySheetEndToEndTest, CancelAfterARefusedOkKeepsNoPagesChange)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    data.AutoSaveOnOff = 0; // switching it on needs a valid interval
    const int indent = LogicIndent::Current(data);
    // The handler types 2 as the new indent, so a document already at 2 would pass the final check
    // even if the refused change had been stored.
    ASSERT_NE(indent, 2);
    // Copies of each function's lines, taken before the sheet opens, to compare with the same walk
    // over the functions afterwards.
    std::vector<QList<stLogicLine>> lines;
    for (const auto &[id, function] : std::as_const(data.functionHolder).Functions())
        lines.push_back(function.Lines);
    ASSERT_FALSE(m_app->m_bModified);

    bool refusedAndCancelled = false;
    ModalScript script;
    script.Then([&refusedAndCancelled](QWidget *modal) {
        auto *sheet = qobject_cast<CMyMFCPropertySheet *>(modal);
        ASSERT_NE(sheet, nullptr);
        // A valid change goes in first, on a page that has no reason to refuse it; this is the
        // value that would leak if pages were stored one by one until one refused. Pages are found
        // by type, so their order in the sheet does not matter.
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            CSheetPage *page = sheet->GetPage(i);
            if (qobject_cast<CFAreaDialog *>(page)) {
                sheet->SetActivePage(i);
                FindControl<QLineEdit>(page, CFAreaDialog::IndentEdit)->setText("2");
            }
        }
        for (int i = 0; i < sheet->GetPageCount(); ++i) {
            CSheetPage *page = sheet->GetPage(i);
            if (qobject_cast<COtherPage *>(page)) {
                sheet->SetActivePage(i);
                FindControl<QAbstractButton>(page, COtherPage::AutoSave)->setChecked(true);
                FindControl<QLineEdit>(page, COtherPage::IntervalEdit)->setText("0");
            }
        }
        sheet->accept(); // refused: the interval is out of range
        // Read between accept and reject: a sheet still showing after accept means OK was refused,
        // while after reject it would be hidden either way.
        refusedAndCancelled = sheet->isVisible();
        sheet->reject();
    });
    // Answers the message the refused OK brings up.
    script.Press(QMessageBox::Ok);
    m_app->MainFrame()->OnCommand(MainCommand::EnvironmentalSettings);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_TRUE(refusedAndCancelled);
    EXPECT_EQ(LogicIndent::Current(data), indent);
    std::vector<QList<stLogicLine>> after;
    for (const auto &[id, function] : std::as_const(data.functionHolder).Functions())
        after.push_back(function.Lines);
    EXPECT_TRUE(after == lines) << "no line was rescaled";
    EXPECT_EQ(data.AutoSaveOnOff, 0);
    // Pairs with the check before the sheet opened, so a flag set here could only come from the
    // cancelled sheet.
    EXPECT_FALSE(m_app->m_bModified);
}
