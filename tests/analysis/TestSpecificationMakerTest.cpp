/*
 * Builds small documents in memory with the fixture's helpers, runs MakeTestSpecification on them
 * and checks both the returned status and the CSV file on disk. Written files are compared with
 * stored ones, while refused or stopped runs must leave no file behind. NegateTestCondition is
 * also checked directly, without a file. The document is reached through Root() and Data() and is
 * shared by the steps of a test, so the tests that loop over cases call SetUp() again before they
 * build the next document.
 */
#include "analysis/testitems/TestSpecificationMaker.h"

#include "analysis/testitems/CTestSpecificationWalk.h"
#include "support/TableMakerFixture.h"

#include <QFileInfo>

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

class TestSpecificationMakerTest : public TableMakerFixture
{
  protected:
    void SetUp() override
    {
        TableMakerFixture::SetUp();
        // Set here rather than in each test, so that documents rebuilt inside a loop start with
        // the same root name as the first one.
        Root().Name = "Signal";
    }
};

TEST_F(TestSpecificationMakerTest, WritesTheDocumentedFilesByteForByte)
{
    struct stCase
    {
        const char *fixture;
        int language;
        // The builders capture nothing and still call Root(), If() and Do(), so they act on
        // whatever document the latest SetUp() left in place, not on one bound when the table was
        // made.
        std::function<void()> document;
    };
    const stCase cases[] = {
        {"ts-if.csv", 1,
         [] {
             Root().UniqueLabel = "SG1";
             Root().EffectiveRequirements = {"REQ-1"};
             If(Root(), "A", "a");
             Do(Root(), "X", "x");
             Mark(Root(), LineKind::Else);
             Do(Root(), "Y", "y");
             Mark(Root(), LineKind::EndIf);
             Do(Root(), "Z", "z");
         }},
        // The elsw arm: the dual quantifier and the negated states, one line each.
        {"ts-switch.csv", 1,
         [] {
             Switch(Root(), "すべての信号");
             Case(Root(), "赤");
             Do(Root(), "車", "止まる");
             Case(Root(), "¬青");
             Do(Root(), "車", "徐行");
             Mark(Root(), LineKind::Elsw);
             Do(Root(), "車", "進む");
             Mark(Root(), LineKind::EndSw);
         }},
        {"ts-empty-ja.csv", 1, [] { Mark(Root(), LineKind::Comment); }},
        {"ts-empty-en.csv", 0, [] {}},
    };
    for (const stCase &c : cases) {
        SCOPED_TRACE(c.fixture);
        // Google Test has already run SetUp() once for the test. Running it again per case keeps
        // the lines of one case out of the next expected file.
        SetUp();
        // The language goes in after SetUp() and before the run: the two empty cases expect
        // different files for languages 1 and 0.
        GetMessageCatalog().SetLanguage(c.language);
        c.document();
        const stTableMakerOutcome outcome = MakeTestSpecification(Data(), OutPath(c.fixture));
        EXPECT_EQ(outcome.status, TableMakerStatus::Written);
        ExpectFile(OutPath(c.fixture), c.fixture);
    }
}

// First and Second both call Callee, and the root calls them on either side of a For block. The
// expected file therefore fixes where the loop start goes and that Callee appears for each of its
// two calls.
TEST_F(TestSpecificationMakerTest, ForStartFirstAndACalleeOncePerCall)
{
    CZupFunction &first = Create("First");
    CZupFunction &second = Create("Second");
    CZupFunction &callee = Create("Callee");
    Do(callee, "Lamp", "on");
    Call(first, callee);
    Call(second, callee);
    Call(Root(), first);
    For(Root(), "i", "0", "i", "10未満");
    Do(Root(), "表示", "更新");
    Mark(Root(), LineKind::EndFor);
    Call(Root(), second);
    Holder().Update();
    // The path is given without a suffix and the result is looked for in for.csv, so the maker
    // adds the suffix; the names above that already end in .csv are used as they are.
    ASSERT_EQ(MakeTestSpecification(Data(), OutPath("for")).status, TableMakerStatus::Written);
    ExpectFile(OutPath("for.csv"), "ts-for-callee.csv");
}

TEST_F(TestSpecificationMakerTest, NegationTurnsPolarityAndQuantifier)
{
    const QList<stQuantifier> &quantifiers = Data().quantifiers;
    // Three marks are an odd number, so the state counts as negated. Negating it turns "all" into
    // "some" and leaves 赤 without a mark, while count still holds the 3 marks that were parsed.
    stTestCondition odd{"すべての信号", ParseNegationPrefix("¬¬¬赤")};
    NegateTestCondition(odd, quantifiers);
    EXPECT_EQ(odd.member, "ある信号");
    EXPECT_EQ(odd.state.GetText(), "赤");
    EXPECT_EQ(odd.state.count, 3);
    // 信号 carries no quantifier, so the member stays as it is and only the state gains a mark.
    stTestCondition plain{"信号", ParseNegationPrefix("赤")};
    NegateTestCondition(plain, quantifiers);
    EXPECT_EQ(plain.member, "信号");
    EXPECT_EQ(plain.state.GetText(), "¬赤");
}

TEST_F(TestSpecificationMakerTest, RefusalsTouchNoFile)
{
    struct stCase
    {
        const char *name;
        std::function<void()> document;
        TableMakerStatus status;
    };
    const stCase cases[] = {
        {"Fn loop below the root",
         [] {
             CZupFunction &a = Create("A");
             CZupFunction &b = Create("B");
             Call(Root(), a);
             Call(a, b);
             Call(b, a);
         },
         TableMakerStatus::FnLoop},
        {"switch without elsw",
         [] {
             Switch(Root(), "M");
             Case(Root(), "a");
             Mark(Root(), LineKind::EndSw);
         },
         TableMakerStatus::BadStructure},
        {"if without else in a callee",
         [] {
             CZupFunction &a = Create("A");
             Call(Root(), a);
             If(a, "A", "a");
             Mark(a, LineKind::EndIf);
         },
         TableMakerStatus::BadStructure},
        {"call paths past the cap",
         [] {
             // Each level calls the next one twice, so paths double per level: 24 levels give
             // 2^24, or 16,777,216, paths to the last function from only 24 created functions. The
             // cap has to act on paths, not on the number of functions.
             CZupFunction *caller = &Root();
             for (int level = 0; level < 24; ++level) {
                 CZupFunction &next = Create(QStringLiteral("L%1").arg(level));
                 Call(*caller, next);
                 Call(*caller, next);
                 caller = &next;
             }
         },
         TableMakerStatus::TooLarge},
    };
    // The check that cannot report runs in place, or on a thread of its own as the window runs it.
    const TableMakerAway onThread = [](const std::function<void()> &step) {
        // Joining before returning true means the step has finished by the time the maker goes on,
        // so its result can be read without a race.
        std::thread(step).join();
        return true;
    };
    for (const stCase &c : cases) {
        // An empty TableMakerAway makes the check run in place. Both ways must give the same
        // status.
        for (const TableMakerAway &away : {TableMakerAway(), onThread}) {
            SCOPED_TRACE(c.name);
            SetUp();
            c.document();
            const stTableMakerOutcome outcome = MakeTestSpecification(Data(), OutPath("spec"), {}, away);
            EXPECT_EQ(outcome.status, c.status);
            EXPECT_FALSE(QFileInfo::exists(OutPath("spec.csv")));
        }
    }
}

// A stop told at a report of the walk or of the rows leaves no file.
TEST_F(TestSpecificationMakerTest, AStopAtAReportWritesNoFile)
{
    CZupFunction &a = Create("A");
    // 3000 lines reached through four calls make 12,000 lines to walk, enough for several progress
    // reports.
    for (int i = 0; i < 3000; ++i)
        Do(a, "X", "x");
    for (int i = 0; i < 4; ++i)
        Call(Root(), a);
    int reports = 0;
    const auto count = [&reports](qint64, qint64) { return ++reports > 0; };
    ASSERT_EQ(MakeTestSpecification(Data(), OutPath("full"), count).status, TableMakerStatus::Written);
    // More than four reports make reports / 2 at least 2, so the second stop below falls later
    // than the first report.
    ASSERT_GT(reports, 4);
    for (const int stopAt : {1, reports / 2}) {
        SCOPED_TRACE(stopAt);
        int told = 0;
        // Returning false asks for the stop. With stopAt 1 the first report already does so, since
        // 1 < 1 is false.
        const auto stop = [&told, stopAt](qint64, qint64) { return ++told < stopAt; };
        EXPECT_EQ(MakeTestSpecification(Data(), OutPath("spec"), stop).status, TableMakerStatus::Cancelled);
        EXPECT_FALSE(QFileInfo::exists(OutPath("spec.csv")));
    }
    // Stopped while its first check runs away: nothing more is done.
    const auto stopped = [](const std::function<void()> &) { return false; };
    const auto walked = [&reports](qint64, qint64) { return ++reports > 0; };
    reports = 0;
    EXPECT_EQ(MakeTestSpecification(Data(), OutPath("spec"), walked, stopped).status, TableMakerStatus::Cancelled);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(QFileInfo::exists(OutPath("spec.csv")));
}

} // namespace
