// The decision table and the test specification as a user makes them: the commands of
// the frame on the sample, the dialogs, the files they write, and the choices kept in
// the saved document.

#include "app/CDecisionTblMakeDlg.h"
#include "app/CTestSpecificationsDlg.h"
#include "ui/CommandIds.h"
#include "app/TableMakerIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/AnalysisCsvCells.h"
#include "support/ShellSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class DecisionTableEndToEndTest : public ShellSessionTest
{
  protected:
    void Run(int command)
    {
        QAction *action = m_app->MainFrame()->FindCommandAction(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // Fills the dialog's file name and presses OK from the event loop, so that the
    // script can answer the boxes OK shows.
    template <class Dialog>
    static ModalScript::Handler Fill(int fileNameId, QString path, QList<std::pair<int, bool>> ticks = {})
    {
        return [fileNameId, path, ticks](QWidget *modal) {
            auto *dialog = qobject_cast<Dialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            FindControl<QLineEdit>(dialog, fileNameId)->setText(path);
            for (const auto &[id, checked] : ticks)
                FindControl<QAbstractButton>(dialog, id)->setChecked(checked);
            QTimer::singleShot(0, FindControl<QPushButton>(dialog, StandardControl::Ok), &QPushButton::click);
        };
    }
    QString Output(const QString &name) const { return m_home.filePath(QStringLiteral("Documents/") + name); }
};

TEST_F(DecisionTableEndToEndTest, MakeBothFilesFromTheSampleAndKeepTheChoices)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    {
        ModalScript script;
        script.Then(Fill<CDecisionTblMakeDlg>(
            DecisionTblDlg::FileName, Output("決定表"),
            {{DecisionTblDlg::ConclusionsLast, true}, {DecisionTblDlg::Traceability, false}}));
        script.Press(QMessageBox::Ok);
        ASSERT_NO_FATAL_FAILURE(Run(MainCommand::DecisionTable));
        EXPECT_TRUE(script.Done());
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].contains(Output("決定表.csv")));
    }
    const QString ng = QStringLiteral("￢価格以上");
    EXPECT_EQ(AnalysisCsvCells(Output("決定表.csv")),
              QList<QStringList>({{"●投入金額"},
                                  {"硬貨の額"},
                                  {""},
                                  {"投入金額", "表示", "●表示"},
                                  {"[硬貨の額]", "-", "投入金額"},
                                  {"[硬貨の額] ∧ " + ng, "[投入金額]", "投入金額"},
                                  {""},
                                  {"投入金額", "表示", "●商品"},
                                  {"[硬貨の額] ∧ 価格以上", "[投入金額]", "確定"},
                                  {"[硬貨の額]", "[投入金額]", "取り出し口"},
                                  {""},
                                  {""}}));
    {
        ModalScript script;
        script.Then(Fill<CTestSpecificationsDlg>(TestSpecificationsDlg::FileName, Output("試験.csv")));
        script.Press(QMessageBox::Ok);
        ASSERT_NO_FATAL_FAILURE(Run(MainCommand::TestSpecification));
        EXPECT_TRUE(script.Done());
    }
    const QList<QStringList> spec = AnalysisCsvCells(Output("試験.csv"));
    ASSERT_EQ(spec.size(), 8);
    EXPECT_EQ(spec[0].value(0), "試験項目番号");
    QStringList procedures, results;
    for (const QStringList &row : spec.mid(1, 5)) {
        procedures.append(row.value(5));
        results.append(row.value(6));
    }
    EXPECT_EQ(procedures, QStringList({"", "", "<投入金額> {価格以上}", "<投入金額> {" + ng + "}", ""}));
    EXPECT_EQ(results, QStringList({"<投入金額> {硬貨の額}", "<表示> {投入金額}", "<商品> {確定}",
                                    "<表示> {投入金額}", "<商品> {取り出し口}"}));

    // The choices travel with the saved document.
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GetDocumentData().decisionTable.FileName, Output("決定表"));
    EXPECT_EQ(GetDocumentData().testSpecification.FileName, Output("試験.csv"));
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
