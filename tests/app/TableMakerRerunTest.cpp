// The table makers run again with the choices the document keeps: the tables
// are written again, and the document is not marked as changed.

#include "app/CDecisionTblMakeDlg.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/TableMakerIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/TableMakerFixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class TableMakerRerunTest : public TableMakerFixture
{
  protected:
    CRecordingServices services;
};

TEST_F(TableMakerRerunTest, OnlyNewChoicesMarkTheDocument)
{
    Do(Root(), "Y", "y");
    // The first run stores a new file name and counts one modification. The second stores the same
    // values, so the count stays at 1 although the dialog is accepted again.
    for (int run = 0; run < 2; ++run) {
        CDecisionTblMakeDlg dialog(Data());
        FindControl<QLineEdit>(&dialog, DecisionTblDlg::FileName)->setText(OutPath("table"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << run;
        EXPECT_EQ(services.modifiedCount, 1) << "decision table, run " << run;
    }
    // This dialog starts from the stored choices, so the file name needs no typing and
    // Traceability is the one difference, taking the count from 1 to 2.
    CDecisionTblMakeDlg changed(Data());
    FindControl<QAbstractButton>(&changed, DecisionTblDlg::Traceability)->click();
    changed.accept();
    EXPECT_EQ(services.modifiedCount, 2) << "a stored choice changed";

    for (int run = 0; run < 2; ++run) {
        CTestSpecificationsDlg spec(Data());
        FindControl<QLineEdit>(&spec, TestSpecificationsDlg::FileName)->setText(OutPath("spec"));
        spec.accept();
        EXPECT_EQ(spec.result(), QDialog::Accepted) << run;
        // The count continues from 2: the first run stores a new name and makes it 3, the second
        // leaves it there.
        EXPECT_EQ(services.modifiedCount, 3) << "test specification, run " << run;
    }
}

} // namespace
