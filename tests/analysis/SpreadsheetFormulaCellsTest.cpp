/*
 * Builds a function and a rule whose names begin with =, +, - or @, and writes three CSV files
 * from them. Each file is scanned for cells that a spreadsheet would calculate. Two of the files
 * are then read back, to show that the protection stays in the file and does not become part of
 * the name.
 */
#include "support/SpreadsheetFormulaCells.h"

#include "analysis/IntraMemberConsistencyRules.h"
#include "analysis/decision/DecisionTableMaker.h"
#include "analysis/testitems/TestSpecificationMaker.h"
#include "support/AnalysisCsvCells.h"
#include "support/TableMakerFixture.h"

#include <gtest/gtest.h>

namespace {

using SpreadsheetFormulaCellsTest = TableMakerFixture;

// Names that a spreadsheet would run as formulas: the decision table, the test
// specification and the same-member rules write them as text, and the program's
// own readers give them back whole.
TEST_F(SpreadsheetFormulaCellsTest, AnalysisFilesWriteFormulaLikeNamesAsText)
{
    const QString member = QStringLiteral("=1+2");
    const QString state = QStringLiteral("@SUM(A1)");
    If(Root(), member, state);
    Do(Root(), QStringLiteral("+cmd"), QStringLiteral("-2+3"));
    Mark(Root(), LineKind::Else);
    Do(Root(), QStringLiteral("+cmd"), QStringLiteral("@off"));
    Mark(Root(), LineKind::EndIf);
    stDecisionTableRequest request;
    request.fileName = OutPath(QStringLiteral("dt.csv"));
    // The writers must succeed before the files can be scanned, hence ASSERT rather than EXPECT.
    ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
    ASSERT_EQ(MakeTestSpecification(Data(), OutPath(QStringLiteral("ts.csv"))).status,
              TableMakerStatus::Written);
    // The flag comes first in this initializer. One text hides its equals sign behind a tab, which
    // must be caught as well.
    const IntraMemberRules rules{{0, member, state, QStringLiteral("+a"), QStringLiteral("-b"),
                                  QStringLiteral("\t=c"), QStringLiteral("-d")}};
    ASSERT_TRUE(ExportIntraMemberConsistencyRules(OutPath(QStringLiteral("rules.csv")), rules).written);

    for (const QString name : {u"dt.csv"_qs, u"ts.csv"_qs, u"rules.csv"_qs}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(SpreadsheetFormulaCells(CodePage::FromCp932(FileBytes(OutPath(name)))), QStringList());
    }
    const QList<QStringList> table = AnalysisCsvCells(OutPath(QStringLiteral("dt.csv")));
    // One row with the bare name is enough, provided the same row has no copy that still carries a
    // leading apostrophe.
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const QStringList &row) {
        return row.contains(member) && !row.contains(u'\'' + member);
    }));
    IntraMemberRules back;
    ASSERT_TRUE(ImportIntraMemberConsistencyRules(OutPath(QStringLiteral("rules.csv")), back));
    // Equality covers the tab in front of "=c" too, so the import may not trim it.
    EXPECT_EQ(back, rules);
}

} // namespace
