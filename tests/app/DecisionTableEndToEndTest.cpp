// The decision table and the test specification as a user makes them: the commands of
// the frame on the sample, the dialogs, the files they write, and the choices kept in
// the saved document.

#include "app/CDecisionTblMakeDlg.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/TableMakerIds.h"
#include "catalogue/CMessageCatalog.h"
#include "panes/CImportProgressDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/AnalysisCsvCells.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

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

    // Blocks of if/else appended to the root's logic: many rules for few members.
    static void AddBlocks(int count)
    {
        CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
        const auto append = [&root](uint8_t kind, const QStringList &parts) {
            stLogicLine line;
            line.ConstNo = kind;
            line.DataNum = uint8_t(parts.size());
            for (qsizetype i = 0; i < parts.size(); ++i)
                line.Parts[i].Text = parts[i];
            root.Lines.append(line);
        };
        for (int i = 0; i < count; ++i) {
            append(LineKind::If,
                   {QStringLiteral("A%1").arg(i % 7), "が", QStringLiteral("a%1").arg(i % 3), "ならば"});
            append(LineKind::Do, {QStringLiteral("X%1").arg(i % 3), "を", "x", "にする"});
            append(LineKind::Else, {});
            append(LineKind::Do, {QStringLiteral("Y%1").arg(i % 5), "を", "y", "にする"});
            append(LineKind::EndIf, {});
        }
        root.LineCount = root.Lines.size();
    }

    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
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

// The Cancel of a long run's progress window, pressed whenever the window is up, writes
// nothing: no file where there was none, and a file there before stays whole.
TEST_F(DecisionTableEndToEndTest, CancelWritesNoFileAndKeepsTheOldOneWhole)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // However fast the machine, the run must last past the moment before its window comes
    // up: the logic doubles until the window is seen.
    constexpr int kMostBlocks = 1 << 17;
    for (const bool existed : {false, true}) {
        const QString path = Output(existed ? "old.csv" : "new.csv");
        for (int blocks = 2000, added = 0;; blocks = 2 * added) {
            ASSERT_LT(added, kMostBlocks) << "every run ended before its progress window came up";
            AddBlocks(blocks - added);
            added = blocks;
            QFile::remove(path);
            if (existed) {
                QFile old(path);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            QPointer<QWidget> dialog;
            ModalScript script;
            script.Then([&dialog, path](QWidget *modal) {
                dialog = modal;
                Fill<CDecisionTblMakeDlg>(DecisionTblDlg::FileName, path)(modal);
            });
            if (existed)
                script.Press(QMessageBox::Yes);
            // The box that ends the run, then the dialog a stopped run leaves open.
            script.Then([&dialog](QWidget *box) {
                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
                QTimer::singleShot(0, [&dialog] {
                    if (dialog)
                        qobject_cast<QDialog *>(dialog.data())->reject();
                });
            });
            bool cancelled = false;
            QTimer cancel;
            QObject::connect(&cancel, &QTimer::timeout, [&cancelled] {
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    auto *progress = qobject_cast<CImportProgressDlg *>(window);
                    if (progress && progress->isVisible() && !cancelled) {
                        cancelled = true;
                        FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
                    }
                }
            });
            cancel.start(5);
            ASSERT_NO_FATAL_FAILURE(Run(MainCommand::DecisionTable));
            ASSERT_TRUE(WaitFor([&script, &dialog] { return script.Done() && !dialog; }));
            if (!cancelled)
                continue;
            ASSERT_FALSE(script.messages.isEmpty());
            EXPECT_EQ(script.messages.last(), GetMessageCatalog().TableMakerCancelled());
            if (existed)
                EXPECT_EQ(Bytes(path), QByteArray("old"));
            else
                EXPECT_FALSE(QFile::exists(path));
            break;
        }
    }
}

// The test specification paints its progress window and the main window while it runs; its
// Cancel, clicked whenever the window is up, keeps a file that was there whole and leaves the
// document as it was: the file name it stored and the modified flag go back.
TEST_F(DecisionTableEndToEndTest, TestSpecificationPaintsAndItsCancelLeavesTheDocumentAndTheOldFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString storedName = Output("before.csv");
    // However fast the machine, the run must last past the moment before its window comes
    // up: the logic doubles until the window is seen.
    constexpr int kMostBlocks = 1 << 17;
    const QString path = Output("spec.csv");
    for (int blocks = 2000, added = 0;; blocks = 2 * added) {
        ASSERT_LT(added, kMostBlocks) << "every run ended before its progress window came up";
        AddBlocks(blocks - added);
        added = blocks;
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old");
        old.close();
        GetDocumentData().testSpecification.FileName = storedName;
        m_app->m_bModified = 0;
        ModalScript script;
        script.Then(Fill<CTestSpecificationsDlg>(TestSpecificationsDlg::FileName, path))
            .Press(QMessageBox::Yes);
        // The box that ends the run.
        script.Then([](QWidget *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click(); });
        bool cancelled = false;
        bool painted = false;
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [this, &cancelled, &painted] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<CImportProgressDlg *>(window);
                if (progress && progress->isVisible() && !cancelled) {
                    cancelled = true;
                    painted = !m_app->MainFrame()->grab().isNull() && !progress->grab().isNull();
                    QTest::mouseClick(FindControl<QPushButton>(progress, StandardControl::Cancel),
                                      Qt::LeftButton);
                }
            }
        });
        cancel.start(5);
        ASSERT_NO_FATAL_FAILURE(Run(MainCommand::TestSpecification));
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        if (!cancelled) {
            m_app->m_bModified = 0;
            continue;
        }
        ASSERT_FALSE(script.messages.isEmpty());
        EXPECT_TRUE(painted);
        EXPECT_EQ(script.messages.last(), GetMessageCatalog().TableMakerCancelled());
        EXPECT_EQ(Bytes(path), QByteArray("old"));
        EXPECT_EQ(GetDocumentData().testSpecification.FileName, storedName);
        EXPECT_FALSE(m_app->m_bModified);
        break;
    }
}

} // namespace
