/*
 * Checks the inspection log: a text widget whose lines each have a record, and in some cases a
 * jump target that a double click follows. Lines may be added, inserted, queued or buffered; they
 * reach the widget in slices or blocks, and records and text have to stay in step throughout.
 * Opened windows are recorded by the services object and line jumps by the goTo hook, so a test
 * sees where a click led. FlushBuffer shows a progress window and handles events while it writes,
 * which the timers in the later tests use to act in the middle of a run.
 */
#include "catalogue/CMessageCatalog.h"
#include "panes/CImportProgressDlg.h"
#include "panes/CInspectionView.h"
#include "panes/CJumperToAnywhere.h"
#include "panes/CJumperToFunction.h"
#include "panes/CJumperToLineInLogic.h"
#include "panes/JumpHooks.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/PatientWait.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

class InspectionViewTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The hook is global and captures this fixture, so TearDown clears it before the fixture
        // is destroyed.
        JumpHooks().goTo = [this](int64_t line, int64_t field) { goTos.append({line, field}); };
    }
    void TearDown() override { JumpHooks() = {}; }

    // An empty log gives a list with one empty string, not an empty list, because that is how
    // split treats an empty text.
    QStringList LogLines() const { return view.LogText().split(QLatin1Char('\n')); }
    void DoubleClick(int line)
    {
        // Called for its effect: lines still waiting are written to the widget, so the block
        // looked up next exists.
        view.LogText();
        QTextCursor cursor(view.Log()->document()->findBlockByNumber(line));
        view.Log()->setTextCursor(cursor);
        view.OnLineDoubleClicked();
    }
    // The lines are plain comments; they are there so that a jump to a line index has something to
    // land on.
    CZupFunction &FunctionWithLines(int count)
    {
        CZupFunction &f = Create(QStringLiteral("F"));
        for (int i = 0; i < count; ++i)
            AppendLine(f, LineKind::Comment, {"c"});
        return f;
    }

    // Declared before the view, so it is built first and outlives it.
    CRecordingServices services;
    CInspectionView view{GetDocumentData()};
    QList<std::pair<int64_t, int64_t>> goTos;
};

TEST_F(InspectionViewTest, LinesKeepTheirRecordsWhateverOrderTheyCameIn)
{
    view.AppendText(QStringLiteral("first"));
    view.AddLine(QStringLiteral("second"), 7, 3);
    view.InsertLineAt(1, QStringLiteral("between"));
    // A position past the end appends, so 99 puts the line fourth. The empty line added after it
    // still counts as a line with a record.
    view.InsertLineAt(99, QStringLiteral("last"));
    view.AddLine(QString(), 0, 0);

    EXPECT_EQ(LogLines(), (QStringList{"first", "between", "second", "last", ""}));
    ASSERT_EQ(view.LineCount(), 5);
    // "second" was added at index 1 and moved to 2 by the insertion; its function id and value
    // must have moved with it.
    EXPECT_EQ(view.GetLineRecord(2)->functionId, 7);
    EXPECT_EQ(view.GetLineRecord(2)->value, 3);
    // Both the first index past the end and a negative one give null.
    EXPECT_EQ(view.GetLineRecord(5), nullptr);
    EXPECT_EQ(view.GetLineRecord(-1), nullptr);
    EXPECT_TRUE(Data().outputTime.isValid());
}

// A long report reaches the log a slice at a time, in order, whether a line is
// put among those already shown or among those still waiting.
TEST_F(InspectionViewTest, ALongReportReachesTheLogASliceAtATimeInItsOrder)
{
    constexpr qsizetype kSlice = CInspectionView::kWriteSlice;
    int widestStep = 0;
    // An empty text document already has one block, so the count starts at 1. The slot then keeps
    // the largest growth seen in a single change.
    int blocks = 1;
    QObject::connect(view.Log()->document(), &QTextDocument::blockCountChanged, [&](int count) {
        widestStep = std::max(widestStep, count - blocks);
        blocks = count;
    });
    QStringList expected;
    for (qsizetype i = 0; i < kSlice; ++i) {
        expected.append(QStringLiteral("shown %1").arg(i));
        view.AddLine(expected.back(), 0, i);
    }
    // LogText writes everything that waits, so these lines count as shown for the insertions
    // below.
    EXPECT_EQ(view.LogText().count(QLatin1Char('\n')), kSlice - 1);
    widestStep = 0;
    for (qsizetype i = 0; i < 2 * kSlice; ++i) {
        expected.append(QStringLiteral("waiting %1").arg(i));
        view.AddLine(expected.back(), 0, i);
    }
    view.InsertLineAt(1, QStringLiteral("among the shown"));
    expected.insert(1, QStringLiteral("among the shown"));
    // The insertion at 1 moved the first waiting line to kSlice + 1, so this position lies before
    // "waiting 5".
    view.InsertLineAt(kSlice + 6, QStringLiteral("among the waiting"));
    expected.insert(kSlice + 6, QStringLiteral("among the waiting"));

    // The wait lets the event loop write the slices. Reading through LogText here would write the
    // rest at once and hide the slicing.
    ASSERT_TRUE(WaitFor([this] { return view.Log()->document()->blockCount() == view.LineCount(); }));
    EXPECT_LE(widestStep, kSlice);
    EXPECT_EQ(LogLines(), expected);
    for (const qsizetype n : {qsizetype(0), qsizetype(1), kSlice + 6, 3 * kSlice + 1})
        EXPECT_EQ(view.GetLineRecord(n)->text, expected[n]) << n;
    // "waiting 5" sits just behind the inserted line and has kept its value.
    EXPECT_EQ(view.GetLineRecord(kSlice + 7)->value, 5);
}

TEST_F(InspectionViewTest, ClearEmptiesTheLogAndResetsBothMarks)
{
    view.Clear();
    // Clearing a log that was never written to has to work as well.
    EXPECT_EQ(view.LogText(), QString());
    view.AddLine(QStringLiteral("x"), 0, 0);
    view.MarkSearchResults();
    view.MarkWordUsageResults();
    view.Clear();
    EXPECT_FALSE(view.IsSearchMode());
    EXPECT_FALSE(view.IsWordUsageMode());
    EXPECT_EQ(view.LineCount(), 0);
    EXPECT_EQ(view.GetCaretLine(), -1);
    view.AppendText(QStringLiteral("again"));
    // The first line after a clear must not be preceded by a line break left from the old text.
    EXPECT_EQ(view.LogText(), QStringLiteral("again"));
}

TEST_F(InspectionViewTest, EachJumpLineKeepsItsOwnTarget)
{
    CZupFunction &a = FunctionWithLines(1);
    CZupFunction &b = FunctionWithLines(3);
    view.AddJumpLine(QStringLiteral("to a"), std::make_unique<CJumperToFunction>(a.InternalID));
    // A record line between jump lines must not shift the targets after it.
    view.AddLine(QStringLiteral("plain"), 0, 0);
    view.AddJumpLine(QStringLiteral("to b"), std::make_unique<CJumperToLineInLogic>(b.InternalID, 2));
    view.AddTextLine(QString());

    // The jumper holds the zero-based index 2 while goTo receives the line counted from 1, hence
    // 3.
    DoubleClick(2);
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>{&b});
    EXPECT_EQ(goTos, (QList<std::pair<int64_t, int64_t>>{{3, 0}}));
    // An empty text line and a record with function id 0 have no target, so the number of opened
    // windows stays at 1.
    DoubleClick(3);
    DoubleClick(1);
    EXPECT_EQ(services.openedWindows.size(), 1);
}

TEST_F(InspectionViewTest, RecordLinesGoToTheirLineOrHeaderField)
{
    CZupFunction &f = FunctionWithLines(2);
    view.AddLine(QStringLiteral("line"), f.InternalID, 1);
    view.AddLine(QStringLiteral("field"), f.InternalID, -3);
    // A marker line carries a valid function id, yet a click on it leads nowhere; its text sets it
    // apart from an ordinary record.
    view.AddLine(GetMessageCatalog().RedundancyMarker(), f.InternalID, 0);
    DoubleClick(0);
    DoubleClick(1);
    DoubleClick(2);
    EXPECT_EQ(goTos, (QList<std::pair<int64_t, int64_t>>{{2, 0}, {0, 3}}));
    EXPECT_EQ(services.openedWindows.size(), 2);
}

TEST_F(InspectionViewTest, JumpsToADeletedFunctionDoNothing)
{
    CZupFunction &f = FunctionWithLines(1);
    // The id is copied because f refers to freed memory after the erase. The view also finds
    // functions by id at the time of the click, so it notices that this one is gone.
    const uint64_t id = f.InternalID;
    view.AddJumpLine(QStringLiteral("target"), std::make_unique<CJumperToLineInLogic>(id, 0));
    view.AddLine(QStringLiteral("record"), id, 0);
    Holder().Functions().erase(id);
    DoubleClick(0);
    DoubleClick(1);
    EXPECT_TRUE(services.openedWindows.isEmpty());
    EXPECT_TRUE(goTos.isEmpty());
}

TEST_F(InspectionViewTest, SearchHitsOpenTheirFunctionAtTheirLine)
{
    CZupFunction &f = FunctionWithLines(2);
    stSearchHit hit;
    hit.kind = stSearchHit::LogicPart;
    hit.function = &f;
    hit.line = 1;
    view.MarkSearchResults();
    view.AddSearchHitLine(QStringLiteral("hit"), hit);
    // The same object is changed and added again, so the first line jumps correctly only if the
    // view keeps its own copy of each hit.
    hit.line = 5; // beyond the function's lines
    view.AddSearchHitLine(QStringLiteral("stale hit"), hit);
    DoubleClick(0);
    DoubleClick(1);
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>{&f});
    EXPECT_EQ(goTos, (QList<std::pair<int64_t, int64_t>>{{2, 0}}));
    EXPECT_EQ(view.GetLineRecord(1)->hit.function, &f);
}

TEST_F(InspectionViewTest, QueuedLinesFollowTheLogOnNewLinesWithTheirTargets)
{
    CZupFunction &f = FunctionWithLines(1);
    view.AddLine(QStringLiteral("before"), 0, 0);
    view.QueueLine(QStringLiteral("q1"), std::make_unique<CJumperToAnywhere>());
    view.QueueLine(QStringLiteral("q2"), std::make_unique<CJumperToFunction>(f.InternalID));
    view.WriteQueuedLines();
    // The first call emptied the queue, so the second must not write the lines again.
    view.WriteQueuedLines();

    EXPECT_EQ(LogLines(), (QStringList{"before", "q1", "q2"}));
    DoubleClick(2);
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>{&f});

    // A cleared log starts without the lines an earlier run left queued.
    view.QueueLine(QStringLiteral("stale"), std::make_unique<CJumperToAnywhere>());
    view.Clear();
    view.QueueLine(QStringLiteral("fresh"), std::make_unique<CJumperToAnywhere>());
    view.WriteQueuedLines();
    EXPECT_EQ(LogLines(), QStringList{"fresh"});
}

// Adds a cancel driven by a counter. FlushBuffer does not return until it is done, so a timer has
// to press Cancel while the function handles events.
class FlushBufferTest : public InspectionViewTest
{
  protected:
    void Buffer(int count)
    {
        for (int i = 0; i < count; ++i)
            view.BufferLine(QString::number(i), std::make_unique<CJumperToAnywhere>());
    }
    // Presses Cancel of the progress window once the log has seen cancelAt inserts of text.
    void SetUp() override
    {
        InspectionViewTest::SetUp();
        QObject::connect(view.Log()->document(), &QTextDocument::contentsChange, view.Log(),
                         [this](int, int, int added) {
                             // Removals are reported by the same signal with nothing added, and
                             // they do not count as writes.
                             if (added > 0)
                                 ++insertCount;
                         });
        // The timer belongs to the log widget and is destroyed with it.
        auto *poll = new QTimer(view.Log());
        QObject::connect(poll, &QTimer::timeout, [this] {
            if (insertCount < cancelAt)
                return;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *progress = qobject_cast<CImportProgressDlg *>(window);
                    progress && progress->isVisible())
                    progress->reject();
            }
        });
        poll->start(0);
    }

    int insertCount = 0;
    // Too high to be reached, so a run is not cancelled unless a test lowers it.
    int cancelAt = 1 << 30;
};

TEST_F(FlushBufferTest, WritesTheLineAtZeroThenBlocksOfAThousand)
{
    view.AddLine(QStringLiteral("head"), 0, 0);
    // Writes the head line now, so its insertion is not counted below.
    view.LogText();
    insertCount = 0;
    Buffer(2500);
    view.FlushBuffer();

    EXPECT_EQ(insertCount, 4);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2501);
    EXPECT_EQ(lines.at(1), QStringLiteral("0"));
    EXPECT_EQ(lines.last(), QStringLiteral("2499"));
    EXPECT_EQ(view.LineCount(), 2501);
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(FlushBufferTest, CancelKeepsRecordsAndLinesTogetherAndSaysSo)
{
    const QString done = GetMessageCatalog().CancelDone();
    for (int insertsBeforeCancel : {0, 2}) {
        view.Clear();
        services.messages.clear();
        insertCount = 0;
        cancelAt = insertsBeforeCancel;
        Buffer(2500);
        view.FlushBuffer();

        const QStringList lines = LogLines();
        // Lines that were buffered but never written must not leave records behind, or later
        // clicks would find the wrong record.
        EXPECT_EQ(view.LineCount(), lines.size()) << insertsBeforeCancel;
        EXPECT_EQ(lines.last(), done);
        EXPECT_EQ(view.GetLineRecord(view.LineCount() - 1)->text, done);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, done);
        EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::Ok);
    }
}

// Whatever window has the focus, the long list's progress window belongs to
// the main window and is the modal one, and every other window, dialogs
// included, waits for the list; all come back after it.
TEST_F(FlushBufferTest, EveryOtherWindowWaitsForTheListWhateverHasTheFocus)
{
    QMainWindow mainWindow;
    mainWindow.show();
    QDialog dialog;
    dialog.show();
    dialog.activateWindow();
    // The defaults are the opposite of the values expected below, so a field that was not captured
    // fails its check.
    struct stSeen
    {
        QWidget *owner = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        bool progressEnabled = false;
        bool mainEnabled = true;
        bool dialogEnabled = true;
    };
    std::optional<stSeen> seen;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<CImportProgressDlg *>(window);
            // The timer keeps firing during the run; the first visible progress window is recorded
            // and later ticks change nothing.
            if (!progress || !progress->isVisible() || seen)
                continue;
            seen = stSeen{progress->parentWidget(), progress->windowModality(), progress->isEnabled(),
                          mainWindow.isEnabled(), dialog.isEnabled()};
        }
    });
    probe.start();
    Buffer(20);
    view.FlushBuffer();

    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->owner, &mainWindow);
    EXPECT_EQ(seen->modality, Qt::ApplicationModal);
    EXPECT_TRUE(seen->progressEnabled);
    // A modal window blocks input without changing isEnabled on the others, so this shows that
    // they were disabled explicitly.
    EXPECT_FALSE(seen->mainEnabled);
    EXPECT_FALSE(seen->dialogEnabled);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(LogLines().size(), 20);
}

} // namespace
