/*
 * Drives the two table maker dialogs through their controls and accept(), then compares the
 * document data, the output file and the recorded messages with what the choices should give. A
 * typical test puts logic into Root(), types a path from OutPath, accepts the dialog and reads the
 * stored settings back from Data(). The recording services stand between dialog and user: they
 * hand out the queued answers and collect messages and the count of modifications. Answers are
 * queued before accept(), and the message list is cleared before a second accept() whose messages
 * are counted.
 */
#include "app/CDecisionTblMakeDlg.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/TableMakerIds.h"
#include "catalogue/CMessageCatalog.h"
#include "panes/CImportProgressDlg.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/AnalysisCsvCells.h"
#include "support/CRecordingServices.h"
#include "support/TableMakerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace DecisionTblDlg;

class TableMakerDialogsTest : public TableMakerFixture
{
  protected:
    bool Checked(QWidget *dialog, int id) const
    {
        return FindControl<QAbstractButton>(dialog, id)->isChecked();
    }
    // Goes through click(), so the dialog's own reactions run. A check box flips, so the outcome
    // depends on its state before the call.
    void Click(QWidget *dialog, int id) const { FindControl<QAbstractButton>(dialog, id)->click(); }
    void Type(QWidget *dialog, int id, const QString &text) const
    {
        FindControl<QLineEdit>(dialog, id)->setText(text);
    }
    // Leaves a file holding the three bytes "old", which tests compare afterwards to prove that a
    // run did not write. The file is closed on return, before a dialog looks at it.
    void Keep(const QString &path) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    // The dialog creates this window itself, so a test finds it among the top-level widgets. It
    // may be found before it is visible, and the result is null when there is none.
    static CImportProgressDlg *ProgressWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *progress = qobject_cast<CImportProgressDlg *>(window))
                return progress;
        }
        return nullptr;
    }

    // Google Test builds a new fixture object for each test, so messages, answers and counts start
    // fresh.
    CRecordingServices services;
};

TEST_F(TableMakerDialogsTest, ANewDocumentShowsTheDefaults)
{
    CDecisionTblMakeDlg dialog(Data());
    EXPECT_TRUE(Checked(&dialog, ScopeAll));
    EXPECT_TRUE(Checked(&dialog, OmitRedundancyCheck));
    EXPECT_FALSE(Checked(&dialog, Traceability));
    EXPECT_TRUE(Checked(&dialog, DirectionRow));
    EXPECT_TRUE(Checked(&dialog, ConclusionsFirst));
    EXPECT_EQ(dialog.ShownPictureId(), DecisionTablePicture::RowFirst);
    EXPECT_FALSE(FindControl<QLabel>(&dialog, FormatPicture)->pixmap().isNull());
    const QString name = FindControl<QLineEdit>(&dialog, FileName)->text();
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(GetDocumentsFolder()).absoluteFilePath());
    EXPECT_TRUE(name.endsWith(QStringLiteral("_構文化決定表.csv"))) << name.toStdString();
    EXPECT_EQ(dialog.windowTitle(), GetMessageCatalog().DecisionTableWindowTitle());
    // Hidden options are kept, not shown.
    EXPECT_TRUE(FindControl<QCheckBox>(&dialog, IfOnly)->isHidden());

    CTestSpecificationsDlg spec(Data());
    EXPECT_TRUE(FindControl<QLineEdit>(&spec, TestSpecificationsDlg::FileName)
                    ->text()
                    .endsWith(QStringLiteral("_テスト仕様原案.csv")));
}

TEST_F(TableMakerDialogsTest, ThePictureSpeaksTheInterfaceLanguage)
{
    const struct
    {
        int language;
        const char16_t *headings;
    } cases[] = {{kLanguageEnglish, u"Conclusion, Condition 1, Condition 2, Condition 3, Condition 4"},
                 {kLanguageJapanese, u"結論, 条件1, 条件2, 条件3, 条件4"}};
    for (const auto &each : cases) {
        // The language is set before the dialog is built, so the picture is drawn in it from the
        // start.
        GetMessageCatalog().SetLanguage(each.language);
        CDecisionTblMakeDlg dialog(Data());
        const QLabel *picture = FindControl<QLabel>(&dialog, FormatPicture);
        EXPECT_EQ(picture->accessibleDescription(), QString::fromUtf16(each.headings));
        EXPECT_GT(picture->pixmap().width(), 300);
    }
    // The catalogue outlives this test and others compare Japanese texts, so the language is put
    // back. The checks above are EXPECTs, which do not leave the body early.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
}

TEST_F(TableMakerDialogsTest, ThePictureFollowsDirectionAndPositionAtOnce)
{
    CDecisionTblMakeDlg dialog(Data());
    // Each click changes one of the two choices, starting from row and conclusions first:
    // column/first, column/last, row/last, then back to row/first. The order matters, as each
    // expected picture builds on the click before.
    const std::pair<int, int> clicks[] = {{DirectionColumn, DecisionTablePicture::ColumnFirst},
                                          {ConclusionsLast, DecisionTablePicture::ColumnLast},
                                          {DirectionRow, DecisionTablePicture::RowLast},
                                          {ConclusionsFirst, DecisionTablePicture::RowFirst}};
    for (const auto &[control, picture] : clicks) {
        Click(&dialog, control);
        EXPECT_EQ(dialog.ShownPictureId(), picture) << control;
    }
}

TEST_F(TableMakerDialogsTest, OkStoresTheChoicesAndRunsTheMaker)
{
    CZupFunction &callee = Create("Callee");
    Do(callee, "X", "x");
    Call(Root(), callee);
    Do(Root(), "Y", "y");
    {
        CDecisionTblMakeDlg dialog(Data());
        Type(&dialog, FileName, OutPath("table"));
        // These clicks move the choices off their defaults, so the stored values below can only
        // come from OK. OmitRedundancyCheck starts checked, and its click turns it off, giving
        // OptionOptimize 0.
        Click(&dialog, ScopeCurrent);
        Click(&dialog, DirectionColumn);
        Click(&dialog, ConclusionsLast);
        Click(&dialog, Traceability);
        Click(&dialog, OmitRedundancyCheck);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // No active window: the root without its callees.
    const QList<QStringList> cells = AnalysisCsvCells(OutPath("table.csv"));
    // Row index 4 is the fifth row of the file. value() gives an empty list when the row is
    // missing, so a short table fails the comparison instead of stopping the program.
    EXPECT_EQ(cells.value(4), QStringList({"●Y", "y"}));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().ExportedToFile(OutPath("table.csv"), "構文化決定表"));

    const stTableMakerSettings &stored = Data().decisionTable;
    // The name is stored as typed, "table", although the file written is "table.csv".
    EXPECT_EQ(stored.FileName, OutPath("table"));
    EXPECT_EQ(stored.Scope, 0);
    EXPECT_EQ(stored.OptionOptimize, 0);
    EXPECT_EQ(stored.Type, 1);
    EXPECT_EQ(Data().environment.DecisionTableOutputTraceabilityRows, 1);
    EXPECT_EQ(Data().decisionTableFormat, (stDecisionTableFormat{0, 0}));
    // Several settings changed, yet one OK counts as one modification.
    EXPECT_EQ(services.modifiedCount, 1);

    // The next run starts from the stored choices.
    CDecisionTblMakeDlg again(Data());
    EXPECT_EQ(FindControl<QLineEdit>(&again, FileName)->text(), OutPath("table"));
    EXPECT_TRUE(Checked(&again, ScopeCurrent));
    EXPECT_TRUE(Checked(&again, Traceability));
    EXPECT_FALSE(Checked(&again, OmitRedundancyCheck));
    EXPECT_EQ(again.ShownPictureId(), DecisionTablePicture::ColumnLast);

    // The format lasts until the document data is reset.
    Data().ResetToDefaults();
    EXPECT_EQ(Data().decisionTableFormat, stDecisionTableFormat());
}

TEST_F(TableMakerDialogsTest, TheOverwriteQuestionNamesTheFileThatWouldBeReplaced)
{
    Do(Root(), "X", "x");
    Keep(OutPath("out.csv"));
    // One No for each of the two dialogs below.
    services.answers = {CCoreServices::Answer::No, CCoreServices::Answer::No};
    CDecisionTblMakeDlg dialog(Data());
    Type(&dialog, FileName, OutPath("out"));
    dialog.accept();
    ASSERT_EQ(services.messages.size(), 1);
    // "out" was typed but the question names "out.csv": the suffix is added before the check for
    // an existing file.
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().OverwriteFileConfirm(OutPath("out.csv")));
    EXPECT_EQ(FileBytes(OutPath("out.csv")), QByteArray("old"));
    // A QDialog's result is Rejected from the start, so this shows that accept() did not finish
    // with Accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Data().decisionTable.FileName.isEmpty()) << "nothing stored";

    services.messages.clear();
    CTestSpecificationsDlg spec(Data());
    Type(&spec, TestSpecificationsDlg::FileName, OutPath("out"));
    spec.accept();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().OverwriteFileConfirm(OutPath("out.csv")));
    EXPECT_TRUE(Data().testSpecification.FileName.isEmpty());
}

TEST_F(TableMakerDialogsTest, RefusalsKeepTheDialogOpenAndTouchNoFile)
{
    CZupFunction &callee = Create("Callee");
    Call(Root(), callee);
    // Closes the loop: the root calls Callee and Callee calls the root.
    Call(callee, Root());
    Keep(OutPath("out.csv"));
    CDecisionTblMakeDlg dialog(Data());
    Type(&dialog, FileName, OutPath("out.csv"));
    dialog.accept();
    // The output file exists, so the overwrite question comes first and the refusal for the loop
    // is the second message.
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].text, GetMessageCatalog().FnStatementsFormLoop());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(FileBytes(OutPath("out.csv")), QByteArray("old"));
    // The choices were stored before the run.
    EXPECT_EQ(Data().decisionTable.FileName, OutPath("out.csv"));

    // The same dialog is still usable after the refusal. With an empty name the run ends at one
    // message, before any question about a file.
    services.messages.clear();
    Type(&dialog, FileName, QString());
    dialog.accept();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().FileNameIsEmpty());
}

// A long run brings its progress window, owned by the main window, above the dialog;
// Cancel stops the run, the file stays as it was and the user is told.
TEST_F(TableMakerDialogsTest, ALongRunShowsItsProgressAndCancelStopsIt)
{
    // However fast or slow the machine, the run must last past the moment before its window
    // comes up: the logic doubles until the window is seen.
    constexpr int kMostBlocks = 1 << 17;
    // The limit is tested before doubling: runs use 3000, 6000, 12000 and so on, and since 96000
    // is below 131072 a last one of 192000 is still tried.
    for (int blocks = 3000, added = 0; added < kMostBlocks; blocks = 2 * added) {
        // The count carries over between rounds, so blocks are added to the existing logic. Names
        // repeat by remainder: block 10 tests A3 against a1, then does X1 or else Y0.
        for (; added < blocks; ++added) {
            If(Root(), QStringLiteral("A%1").arg(added % 7), QStringLiteral("a%1").arg(added % 3));
            Do(Root(), QStringLiteral("X%1").arg(added % 3), QStringLiteral("x"));
            Mark(Root(), LineKind::Else);
            Do(Root(), QStringLiteral("Y%1").arg(added % 5), QStringLiteral("y"));
            Mark(Root(), LineKind::EndIf);
        }
        // An earlier round that ran to its end has replaced the file, so the old bytes, the
        // message list and the Yes for the overwrite question are set up again.
        Keep(OutPath("out.csv"));
        services.messages.clear();
        services.answers = {CCoreServices::Answer::Yes};
        // Declared before the dialog so that it outlives its child, which is then destroyed first.
        QMainWindow frame;
        CDecisionTblMakeDlg dialog(Data(), &frame);
        Type(&dialog, FileName, OutPath("out.csv"));
        bool shown = false;
        bool owned = false;
        bool aboveTheDialog = false;
        bool othersDisabled = false;
        // Looks at every turn of the events the run lets through, from before its window
        // comes up, and acts once the window is shown.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            CImportProgressDlg *progress = ProgressWindow();
            if (!progress || !progress->isVisible())
                return;
            // Stopped before the click so that Cancel is pressed once. The findings go into flags
            // because the window is gone by the time accept() returns.
            watch.stop();
            shown = true;
            owned = progress->parentWidget() == &frame;
            aboveTheDialog = progress->windowModality() == Qt::ApplicationModal;
            othersDisabled = !frame.isEnabled() && !dialog.isEnabled() && progress->isEnabled();
            FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
        });
        // accept() returns only when the run is over, so the timer must already be running. With
        // interval 0 it fires whenever events are processed.
        watch.start(0);
        dialog.accept();
        // Only a run that succeeded without its window being seen is repeated with more logic; any
        // other ending goes on to the checks.
        if (!shown && dialog.result() == QDialog::Accepted)
            continue;
        EXPECT_TRUE(shown);
        EXPECT_TRUE(owned);
        EXPECT_TRUE(aboveTheDialog);
        EXPECT_TRUE(othersDisabled);
        ASSERT_FALSE(services.messages.isEmpty());
        // The overwrite question was recorded earlier, so the cancellation is looked for as the
        // last message.
        EXPECT_EQ(services.messages.last().text, GetMessageCatalog().TableMakerCancelled());
        EXPECT_EQ(FileBytes(OutPath("out.csv")), QByteArray("old"));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(frame.isEnabled());
        EXPECT_EQ(ProgressWindow(), nullptr);
        return;
    }
    FAIL() << "every run ended before its progress window came up";
}

TEST_F(TableMakerDialogsTest, TestSpecificationOkStoresTheNameAsTyped)
{
    CTestSpecificationsDlg spec(Data());
    Type(&spec, TestSpecificationsDlg::FileName, OutPath("spec"));
    spec.accept();
    EXPECT_EQ(spec.result(), QDialog::Accepted);
    EXPECT_EQ(Data().testSpecification.FileName, OutPath("spec"));
    EXPECT_EQ(services.modifiedCount, 1);
    // Unlike the decision table, a successful run here reports nothing.
    EXPECT_TRUE(services.messages.isEmpty());
}

} // namespace
