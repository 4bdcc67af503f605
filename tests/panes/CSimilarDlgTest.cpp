/*
 * Runs the similar-names dialog against a document and checks its stored settings, its result
 * lines and the ways a run can end. OK checks the length, stores changed settings and starts a
 * worker thread; the lines reach the services on the interface thread while the timers are paused,
 * and SearchFinished marks the end. Tests that need a run to be still going fill the document with
 * thousands of names first. The services count lines, pauses and modifications, so each test can
 * see that a run left nothing paused.
 */
#include "panes/CSimilarDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Milliseconds; an upper bound for a wait, which ends as soon as the signal arrives.
constexpr int kRunTimeout = 60000;

// Records on which thread each results-pane line arrives.
class CThreadCheckingServices : public CRecordingServices
{
  public:
    void AddResultLine(const QString &text, uint64_t functionId, int64_t value) override
    {
        // Counted instead of reported at once, so that a test can check the total after the run.
        if (QThread::currentThread() != qApp->thread())
            ++linesFromOtherThreads;
        EXPECT_GT(pausedTimers, 0) << "lines arrive while the timers are paused";
        CRecordingServices::AddResultLine(text, functionId, value);
    }

    int linesFromOtherThreads = 0;
};

class CSimilarDlgTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Agreement 80, Scope 0, Length 3, then Show. The dialog can show these values unchanged,
        // so a run with untouched controls must not mark the document as modified.
        Data().similar = {80, 0, 3, stSimilarNameSettings::kShowLimit, 1};
    }

    // Names no two of which are equal, compared under full agreement: the run
    // compares every pair and lists none.
    void AddDistinctNames(int count)
    {
        // Full agreement lets only equal names match, and the running number makes the names
        // differ: i = 2 gives n2x15838. With 6000 names there are 17997000 pairs, which keeps a
        // run busy long enough to be interrupted.
        Data().similar.Agreement = 100;
        Data().similar.Complete = 0;
        CZupFunction &f = Create(QStringLiteral("F"));
        for (int i = 0; i < count; ++i)
            AppendLine(f, LineKind::Do, {QStringLiteral("n%1x%2").arg(i).arg(i * 7919), "を", "s", ""});
    }

    QPushButton *Button(CSimilarDlg &dialog, int id) { return FindControl<QPushButton>(&dialog, id); }
    QLineEdit *Length(CSimilarDlg &dialog) { return FindControl<QLineEdit>(&dialog, SimilarDlg::LengthEdit); }

    bool RunToEnd(CSimilarDlg &dialog)
    {
        // The spy has to exist before the click, or the signal of a very short run would be lost.
        QSignalSpy finished(&dialog, &CSimilarDlg::SearchFinished);
        Button(dialog, StandardControl::Ok)->click();
        // wait() needs a new signal, so a run that is already over is judged by the count. If OK
        // refused to start, the count is 0 and the result false.
        return dialog.IsSearching() ? finished.wait(kRunTimeout) : finished.count() == 1;
    }

    CThreadCheckingServices services;
};

TEST_F(CSimilarDlgTest, ShowsTheStoredSettings)
{
    // An agreement of 65 is not in the list and shows as 60.
    Data().similar = {65, 1, 12, 0, 0};
    CSimilarDlg dialog(Data());
    EXPECT_EQ(FindControl<QComboBox>(&dialog, SimilarDlg::RateList)->currentText(), QStringLiteral("60"));
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, SimilarDlg::StateNames)->isChecked());
    EXPECT_EQ(Length(dialog)->text(), QStringLiteral("12"));
    EXPECT_EQ(Length(dialog)->maxLength(), 2);
    EXPECT_EQ(DialogId(&dialog), SimilarDlg::Dialog);
}

// Stored values the dialog cannot offer show as their defaults, and OK stores those.
TEST_F(CSimilarDlgTest, StoredValuesBeyondTheDialogShowAndStoreTheirDefaults)
{
    // Scope 7 has no radio button and length 100 does not fit the two-digit field, so they fall
    // back to 2 and 10.
    Data().similar = {60, 7, 100, stSimilarNameSettings::kShowLimit, 1};
    CSimilarDlg dialog(Data());
    EXPECT_EQ(Length(dialog)->text(), QStringLiteral("10"));
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, SimilarDlg::Both)->isChecked());
    ASSERT_TRUE(RunToEnd(dialog));
    EXPECT_EQ(Data().similar.Length, 10);
    EXPECT_EQ(Data().similar.Scope, 2);
    // Storing both defaults counts as one modification.
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(CSimilarDlgTest, EnglishTextsLeaveTheHelpEmpty)
{
    // The dialog takes its texts when it is built, so the language is set first.
    GetMessageCatalog().SetLanguage(0);
    CSimilarDlg dialog(Data());
    EXPECT_TRUE(FindControl<QLabel>(&dialog, SimilarDlg::Help)->text().isEmpty());
    EXPECT_EQ(FindControl<QPushButton>(&dialog, SimilarDlg::Abort)->text(), QStringLiteral("Abort"));
}

TEST_F(CSimilarDlgTest, LengthOutOfRangeStartsNothing)
{
    CSimilarDlg dialog(Data());
    // 0 and 65 lie outside the range, and an empty field holds no number. Each attempt gives one
    // warning and leaves the stored length at 3.
    for (const char *text : {"0", "65", ""}) {
        Length(dialog)->setText(QString::fromLatin1(text));
        Button(dialog, StandardControl::Ok)->click();
        EXPECT_FALSE(dialog.IsSearching());
    }
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("「文字数」の数値が範囲外です。"));
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(Data().similar.Length, 3);
}

TEST_F(CSimilarDlgTest, RunDeliversItsLinesOnTheInterfaceThreadWithTimersPaused)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::Do, {"temperature", "を", "s", ""});
    AppendLine(f, LineKind::Do, {"temperatures", "を", "s", ""});
    CSimilarDlg dialog(Data());
    ASSERT_TRUE(RunToEnd(dialog));

    EXPECT_FALSE(dialog.IsSearching());
    EXPECT_TRUE(Button(dialog, StandardControl::Ok)->isEnabled());
    EXPECT_TRUE(Button(dialog, StandardControl::Cancel)->isEnabled());
    EXPECT_EQ(services.showResultsCount, 1);
    // One pause for the run, and none left open after it.
    EXPECT_EQ(services.timerPauses, 1);
    EXPECT_EQ(services.pausedTimers, 0);
    EXPECT_EQ(services.linesFromOtherThreads, 0);
    // The two names form one similar pair. Its listing takes six lines in all, the last being the
    // end banner with the number of pairs.
    ASSERT_EQ(services.results.size(), 6);
    EXPECT_EQ(services.results.last().text,
              FillPlaceholders(GetMessageCatalog().SimilarWordsEndBanner(), {QStringLiteral("1")}));
    // Unchanged settings leave the document as it was.
    EXPECT_EQ(services.modifiedCount, 0);

    // A second run empties the pane and lists anew.
    ASSERT_TRUE(RunToEnd(dialog));
    // Still 6 and not 12, because the lines of the first run are gone.
    EXPECT_EQ(services.results.size(), 6);
}

TEST_F(CSimilarDlgTest, ChangedSettingsAreStoredWithTheLimit)
{
    // A limit that differs from kShowLimit, to show that OK writes the constant back although the
    // test touches no control for it.
    Data().similar.Show = 0;
    CSimilarDlg dialog(Data());
    // Entry 4 of the list stands for 100 percent.
    FindControl<QComboBox>(&dialog, SimilarDlg::RateList)->setCurrentIndex(4);
    FindControl<QRadioButton>(&dialog, SimilarDlg::Both)->setChecked(true);
    Length(dialog)->setText(QStringLiteral("5"));
    ASSERT_TRUE(RunToEnd(dialog));
    const stSimilarNameSettings &settings = Data().similar;
    EXPECT_EQ(settings.Agreement, 100);
    EXPECT_EQ(settings.Scope, 2);
    EXPECT_EQ(settings.Length, 5);
    EXPECT_EQ(settings.Show, stSimilarNameSettings::kShowLimit);
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(CSimilarDlgTest, AbortEndsTheRunAndTheDialogBecomesIdle)
{
    // Enough names that the run is still going when the checks below and the click on Abort take
    // place.
    AddDistinctNames(6000);
    CSimilarDlg dialog(Data());
    dialog.show();
    QSignalSpy finished(&dialog, &CSimilarDlg::SearchFinished);
    Button(dialog, StandardControl::Ok)->click();
    ASSERT_TRUE(dialog.IsSearching());
    EXPECT_FALSE(Button(dialog, StandardControl::Ok)->isEnabled());
    EXPECT_FALSE(Button(dialog, StandardControl::Cancel)->isEnabled());
    // While it runs the dialog does not close.
    dialog.reject();
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());

    Button(dialog, SimilarDlg::Abort)->click();
    // Abort only asks the run to stop. The end arrives through the event loop, which has to turn
    // before the dialog is idle again.
    ASSERT_TRUE(finished.wait(kRunTimeout));
    EXPECT_FALSE(dialog.IsSearching());
    EXPECT_TRUE(Button(dialog, StandardControl::Ok)->isEnabled());
    EXPECT_EQ(services.pausedTimers, 0);
    // An aborted run still closes its list with the banner, here with no pairs found.
    EXPECT_EQ(services.results.last().text,
              FillPlaceholders(GetMessageCatalog().SimilarWordsEndBanner(), {QStringLiteral("0")}));
}

TEST_F(CSimilarDlgTest, ClosingTheDialogDuringARunLeavesNothingRunning)
{
    AddDistinctNames(6000);
    // A QPointer becomes null when its object is deleted, so it can be asked about the thread
    // after the dialog is gone.
    QPointer<QThread> worker;
    {
        // The block destroys the dialog in the middle of the run. Deleting a QThread that is still
        // running aborts the program, so the destructor has to end the run first.
        CSimilarDlg dialog(Data());
        Button(dialog, StandardControl::Ok)->click();
        ASSERT_TRUE(dialog.IsSearching());
        worker = dialog.findChild<QThread *>();
        ASSERT_TRUE(worker);
        EXPECT_TRUE(worker->isRunning());
    }
    EXPECT_TRUE(worker.isNull());
    // The timers resume even though the run did not reach its normal end.
    EXPECT_EQ(services.pausedTimers, 0);
}

} // namespace
