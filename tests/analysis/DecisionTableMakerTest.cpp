/*
 * Checks the decision table maker from the walk over the logic lines to the bytes of the CSV file.
 * The walk turns each action into a raw rule with the antecedents that hold where it stands; the
 * rules are then grouped by member and state, reduced by merging, laid out and written. Some tests
 * look at one step alone, with rules from a walk or made by hand, and others run
 * MakeDecisionTable() and read its file back. Refusals and stops are checked by what they leave on
 * disk: an older file must keep its content, and no new one may appear.
 */
#include "analysis/decision/DecisionTableMaker.h"

#include "analysis/decision/BlockStructure.h"
#include "analysis/decision/CDecisionTableRawTable.h"
#include "analysis/decision/CDecisionTableRule.h"
#include "model/CCp932CsvWriter.h"
#include "support/TableMakerFixture.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// Positions, or other numbers, as "{0,1}".
QString Numbers(const std::set<int> &numbers)
{
    // The set iterates in ascending order, so equal sets give equal texts whatever order the
    // numbers were added in.
    QStringList texts;
    for (int number : numbers)
        texts.append(QString::number(number));
    return u'{' + texts.join(u',') + u'}';
}

// RawRules() shows the walk alone, while Request() and Cells() serve the tests that run the whole
// maker and read its file.
class DecisionTableMakerTest : public TableMakerFixture
{
  protected:
    // The rules of a walk from the root, each as "member=state{positions} <- antecedents".
    QStringList RawRules(bool expandFn = true) const
    {
        // The walk counts positions in index and changes antecedents as it enters and leaves
        // blocks, so both start fresh for each walk. The rules hold their antecedents by pointer,
        // which is why the texts are made here while raw is in scope.
        CDecisionTableRawTable raw(Holder(), Data().quantifiers, expandFn);
        qsizetype index = 0;
        AntecedentSet antecedents;
        raw.CollectRules(Root(), index, antecedents);
        QStringList described;
        for (const CDecisionTableRawRule &rule : raw.Rules()) {
            QStringList parts;
            for (const CDecisionTableMakerAntecedent *antecedent : rule.antecedents)
                parts.append(antecedent->member + u':' + antecedent->GetText() +
                             Numbers(antecedent->positions));
            described.append(rule.consequent.member + u'=' + rule.consequent.literal.GetText() +
                             Numbers(rule.consequent.positions) + QStringLiteral(" <- ") + parts.join(u", "));
        }
        return described;
    }

    // Everything but the file name stays at its default, so a test sets just the options it is
    // about.
    stDecisionTableRequest Request(const QString &name = QStringLiteral("out.csv")) const
    {
        stDecisionTableRequest request;
        request.fileName = OutPath(name);
        return request;
    }

    // The cells of the written file without the empty field after each row's last comma;
    // CP932 reads "¬" back as "￢", which is turned back here.
    static QList<QStringList> Cells(const QString &path)
    {
        QList<QStringList> table = ReadCp932CsvFile(path).table;
        for (QStringList &row : table) {
            // Only one empty field is dropped from a row, so an empty last cell of the table
            // itself would still show in the comparison.
            if (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            row.replaceInStrings(QStringLiteral("￢"), QStringLiteral("¬"));
        }
        return table;
    }

    // if Sensor ok / Do Lamp green / else / Do Lamp red / endif
    static void SensorLamp(CZupFunction &f)
    {
        If(f, "Sensor", "ok");
        Do(f, "Lamp", "green");
        Mark(f, LineKind::Else);
        Do(f, "Lamp", "red");
        Mark(f, LineKind::EndIf);
    }
};

TEST_F(DecisionTableMakerTest, CollectsEachActionWithTheAntecedentsWhereItStands)
{
    // A case gives the lines to append to the root and the rules expected, in walk order. In these
    // cases conditions, actions, cases and both for clauses take a position, while else, elsw,
    // switch, loop and the closing lines take none.
    struct stCase
    {
        const char *name;
        std::function<void(CZupFunction &)> lines;
        QStringList rules;
    };
    const stCase cases[] = {
        {"branch actions stay in their branch",
         [](CZupFunction &f) {
             // The if is position 0, the two actions are 1 and 2, and the one after the endif is
             // 3. Neither the condition nor the actions of the branches reach Z.
             If(f, "A", "a");
             Do(f, "X", "x");
             Mark(f, LineKind::Else);
             Do(f, "Y", "y");
             Mark(f, LineKind::EndIf);
             Do(f, "Z", "z");
         },
         {"X=x{1} <- A:a{0}", "Y=y{2} <- A:¬a{0}", "Z=z{3} <- "}},
        {"a repeated action gathers its positions",
         [](CZupFunction &f) {
             // A former action is written in brackets and shared by the rules holding it. The
             // rules are described only after the walk, so the second one names its own position 1
             // beside 0.
             Do(f, "X", "x");
             Do(f, "X", "x");
         },
         {"X=x{0} <- ", "X=x{1} <- X:[x]{0,1}"}},
        {"a repeated condition is one antecedent",
         [](CZupFunction &f) {
             // Both ifs test the same literal, so the rule gets one antecedent with the positions
             // 0 and 1 and not two equal ones.
             If(f, "A", "a");
             If(f, "A", "a");
             Do(f, "X", "x");
             Mark(f, LineKind::Else);
             Mark(f, LineKind::EndIf);
             Mark(f, LineKind::Else);
             Mark(f, LineKind::EndIf);
         },
         {"X=x{2} <- A:a{0,1}"}},
        {"negation makes the quantifier dual; two marks are affirmative",
         [](CZupFunction &f) {
             // The two marks cancel out, leaving the plain state; the else then negates it once
             // and turns "all" into "some".
             If(f, "すべての信号", "¬¬赤");
             Mark(f, LineKind::Else);
             Do(f, "X", "x");
             Mark(f, LineKind::EndIf);
         },
         {"X=x{1} <- ある信号:¬赤{0}"}},
        {"a while condition holds in its body only",
         [](CZupFunction &f) {
             // Once the endwhile is passed, Y depends neither on C nor on the X done in the body.
             While(f, "C", "c");
             Do(f, "X", "x");
             Mark(f, LineKind::EndWhile);
             Do(f, "Y", "y");
         },
         {"X=x{1} <- C:c{0}", "Y=y{2} <- "}},
        {"a for start clause is an action before its loop condition",
         [](CZupFunction &f) {
             // The start clause is position 0 and the loop condition position 1. After the loop
             // the condition is gone, but the start clause has been carried out and stays as the
             // former action [0].
             For(f, "i", "0", "i", "10未満");
             Do(f, "X", "x");
             Mark(f, LineKind::EndFor);
             Do(f, "Y", "y");
         },
         {"i=0{0} <- ", "X=x{2} <- i:[0]{0}, i:10未満{1}", "Y=y{3} <- i:[0]{0}"}},
        {"the elsw part holds the negations of every case",
         [](CZupFunction &f) {
             // A case holds only its own condition, so Y does not carry the negation of a. Only
             // the elsw gathers the negations, one antecedent for each case with that case's
             // position.
             Switch(f, "M");
             Case(f, "a");
             Do(f, "X", "x");
             Case(f, "b");
             Do(f, "Y", "y");
             Mark(f, LineKind::Elsw);
             Do(f, "Z", "z");
             Mark(f, LineKind::EndSw);
             Do(f, "W", "w");
         },
         {"X=x{1} <- M:a{0}", "Y=y{3} <- M:b{2}", "Z=z{4} <- M:¬a{0}, M:¬b{2}", "W=w{5} <- "}},
        {"a loop body's actions stay in the body",
         [](CZupFunction &f) {
             Mark(f, LineKind::Loop);
             Do(f, "X", "x");
             Mark(f, LineKind::EndLp);
             Do(f, "Y", "y");
         },
         {"X=x{0} <- ", "Y=y{1} <- "}},
    };
    for (const stCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases run in one test on the same root, so lines left from the one before would
        // shift every position.
        Root().Lines.clear();
        c.lines(Root());
        EXPECT_EQ(RawRules(), c.rules);
    }
}

// Action lines on one path: every rule holds the former actions of the lines before it.
// Each former action's positions are kept once, whatever the number of rules holding it,
// and the grouped rules still name them all.
TEST_F(DecisionTableMakerTest, RulesOnOnePathShareThePositionsOfTheirFormerActions)
{
    for (int i = 0; i < 12; ++i)
        Do(Root(), QStringLiteral("a%1").arg(i % 2), QStringLiteral("s%1").arg(i % 3));
    CDecisionTableRawTable raw(Holder(), Data().quantifiers, true);
    qsizetype index = 0;
    AntecedentSet antecedents;
    raw.CollectRules(Root(), index, antecedents);
    const DecisionTableGrouping grouping = GroupRawRules(raw.Rules(), false);
    const std::vector<CDecisionTableRule> &rules = grouping.at("a1").at("s0");
    ASSERT_EQ(rules.size(), 2u);
    // The spelled-out return type makes this a reference into the rule. Returned by value, the
    // sets could not be compared by address below.
    const auto positionsOf = [](const CDecisionTableRule &rule, const char *member,
                                const char *text) -> const std::set<int> & {
        return rule.conditions.at(member).begin()->texts.at(text);
    };
    // Both rules (lines 3 and 9) hold the former action a0 = s0 of lines 0 and 6.
    EXPECT_EQ(&positionsOf(rules[0], "a0", "[s0]"), &positionsOf(rules[1], "a0", "[s0]"));
    EXPECT_EQ(positionsOf(rules[1], "a0", "[s0]"), std::set<int>({0, 6}));
}

TEST_F(DecisionTableMakerTest, FnLinesAreFollowedOnlyWhenExpanding)
{
    CZupFunction &callee = Create("Callee");
    Do(callee, "X", "x");
    Call(Root(), callee);
    // The walk passes over such a line without a rule or a position, so Y still gets position 1
    // below.
    AppendFnLine(Root(), 987654); // no such unit function
    Do(Root(), "Y", "y");
    // When calls are followed, the callee's action takes position 0 and counts as a former action
    // for the caller's next line. Otherwise Y is the first line with a position and has no
    // antecedents.
    EXPECT_EQ(RawRules(true), QStringList({"X=x{0} <- ", "Y=y{1} <- X:[x]{0}"}));
    EXPECT_EQ(RawRules(false), QStringList({"Y=y{0} <- "}));
}

TEST_F(DecisionTableMakerTest, WritesTheDocumentedFilesByteForByte)
{
    struct stCase
    {
        const char *fixture;
        std::function<void()> document;
        std::function<void(stDecisionTableRequest &)> options;
    };
    // Used by the first three cases, which differ only in the options and must therefore lay the
    // same rules out in different ways.
    const auto sensorLamp = [] { SensorLamp(Root()); };
    const stCase cases[] = {
        {"dt-row-first.csv", sensorLamp, [](stDecisionTableRequest &) {}},
        {"dt-row-last.csv", sensorLamp, [](stDecisionTableRequest &r) { r.conclusionsFirst = 0; }},
        {"dt-column.csv", sensorLamp,
         [](stDecisionTableRequest &r) { r.direction = DecisionTableDirection::Column; }},
        {"dt-two-tables.csv",
         [] {
             // Lamp is set before the if and again in both branches, but Buzzer after the endif
             // sees only the former action [off]. The quotes in the last state also make the
             // writer deal with quotes inside a cell.
             Do(Root(), "Lamp", "off");
             SensorLamp(Root());
             Do(Root(), "Buzzer", "\"beep\"");
         },
         [](stDecisionTableRequest &) {}},
        // Two unit functions make one merged rule; their traceability cells hold a line each.
        {"dt-traceability.csv",
         [] {
             CZupFunction &f1 = Create("F1");
             CZupFunction &f2 = Create("F2");
             // The two functions share REQ-1, so the merged rule has a requirement to name once
             // and not twice.
             f1.Requirements = f1.EffectiveRequirements = {"REQ-1"};
             f2.Requirements = f2.EffectiveRequirements = {"REQ-2", "REQ-1"};
             Do(f1, "Lamp", "on");
             Do(f2, "Lamp", "on");
             If(Root(), "Sensor", "ok");
             Call(Root(), f1);
             Mark(Root(), LineKind::Else);
             Call(Root(), f2);
             Mark(Root(), LineKind::EndIf);
             // The labels are set after Update(), just before the run, so that one function has
             // none and the other has U2.
             Holder().Update();
             f1.UniqueLabel.clear();
             f2.UniqueLabel = "U2";
         },
         [](stDecisionTableRequest &r) { r.traceability = 1; }},
    };
    for (const stCase &c : cases) {
        SCOPED_TRACE(c.fixture);
        // The test framework runs SetUp() once per test, so it is called again here to start each
        // case from its own document.
        SetUp();
        c.document();
        stDecisionTableRequest request = Request(c.fixture);
        c.options(request);
        const stTableMakerOutcome outcome = MakeDecisionTable(Data(), request);
        EXPECT_EQ(outcome.status, TableMakerStatus::Written);
        EXPECT_EQ(outcome.replaced, 0);
        ExpectFile(OutPath(c.fixture), c.fixture);
    }
}

TEST_F(DecisionTableMakerTest, TablesRowsAndColumnsFollowTheChosenOrders)
{
    // Yak comes first in the walk, Bee first in code units; the condition Aa comes after
    // the former action [y]; the state z before c.
    Do(Root(), "Yak", "y");
    If(Root(), "Aa", "a");
    Do(Root(), "Bee", "z");
    Mark(Root(), LineKind::Else);
    Do(Root(), "Bee", "c");
    Mark(Root(), LineKind::EndIf);

    // By default tables, rows and columns come in the order of their positions: Yak is 0, Aa is 1,
    // state z is 2 and c is 3. An empty row follows each table.
    stDecisionTableRequest request = Request();
    ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
    EXPECT_EQ(
        Cells(request.fileName),
        QList<QStringList>(
            {{"●Yak"}, {"y"}, {}, {"●Bee", "Yak", "Aa"}, {"z", "[y]", "a"}, {"c", "[y]", "¬a"}, {}, {}}));

    // Both orders now go by text: Bee comes before Yak, c before z, and the column Aa before the
    // column Yak.
    request.consequentOrder = DecisionTableOrder::Lexicological;
    request.antecedentOrder = DecisionTableOrder::Lexicological;
    ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
    EXPECT_EQ(
        Cells(request.fileName),
        QList<QStringList>(
            {{"●Bee", "Aa", "Yak"}, {"c", "¬a", "[y]"}, {"z", "a", "[y]"}, {}, {"●Yak"}, {"y"}, {}, {}}));

    // Members tested only through former actions lose their column.
    request = Request();
    request.optionIfOnly = 1;
    ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
    // A new request brings the default orders back. The table of Yak takes rows 0 to 2, so the
    // header of Bee and its two rules are the three rows from 3 on.
    EXPECT_EQ(Cells(request.fileName).mid(3, 3),
              QList<QStringList>({{"●Bee", "Aa"}, {"z", "a"}, {"c", "¬a"}}));
}

TEST_F(DecisionTableMakerTest, CurrentFunctionAloneWithoutWindowIsTheRootWithoutCallees)
{
    CZupFunction &callee = Create("Callee");
    Do(callee, "X", "x");
    Call(Root(), callee);
    Do(Root(), "Y", "y");
    stDecisionTableRequest request = Request();
    // With no scope bit set, X must appear neither as a table nor as the former action [x] in the
    // table of Y.
    request.scopeMask = 0;
    ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
    EXPECT_EQ(Cells(request.fileName), QList<QStringList>({{"●Y"}, {"y"}, {}, {}}));

    // The callee's loop is refused all the same.
    Call(callee, Root());
    EXPECT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::FnLoop);
}

TEST_F(DecisionTableMakerTest, FileNamesGetCsvAppendedAsDefined)
{
    Do(Root(), "X", "x");
    // Only an ending all in lower or all in upper case is taken as it is; a mixed one gets ".csv"
    // added. "abc" is shorter than the ending itself, so it covers names with no room for one.
    const std::pair<const char *, const char *> names[] = {{"table", "table.csv"},
                                                           {"table.CSV", "table.CSV"},
                                                           {"abc", "abc.csv"},
                                                           {"table.Csv", "table.Csv.csv"}};
    for (const auto &[typed, written] : names) {
        const stTableMakerOutcome outcome = MakeDecisionTable(Data(), Request(typed));
        EXPECT_EQ(outcome.status, TableMakerStatus::Written) << typed;
        EXPECT_EQ(outcome.fileName, OutPath(written));
        EXPECT_TRUE(QFileInfo::exists(OutPath(written))) << written;
    }
    // A logic without actions still writes its (empty) file.
    Root().Lines.clear();
    EXPECT_EQ(MakeDecisionTable(Data(), Request("empty")).status, TableMakerStatus::Written);
    EXPECT_EQ(FileBytes(OutPath("empty.csv")), QByteArray());
}

TEST_F(DecisionTableMakerTest, RefusalsTouchNoFile)
{
    // The expected line counts from 1, as in the labels of the program, and is 0 when the refusal
    // names no line. For a part that is absent it is the opening line: the switch stands second,
    // after the Do, which gives 2.
    struct stCase
    {
        const char *name;
        std::function<void()> document;
        TableMakerStatus status;
        int line;
    };
    const stCase cases[] = {
        {"Fn loop",
         [] {
             CZupFunction &callee = Create("Callee");
             Call(Root(), callee);
             Call(callee, Root());
         },
         TableMakerStatus::FnLoop, 0},
        {"switch without elsw",
         [] {
             Do(Root(), "X", "x");
             Switch(Root(), "M");
             Case(Root(), "a");
             Do(Root(), "Y", "y");
             Mark(Root(), LineKind::EndSw);
         },
         TableMakerStatus::BadStructure, 2},
        {"if without else",
         [] {
             If(Root(), "A", "a");
             Do(Root(), "Y", "y");
             Mark(Root(), LineKind::EndIf);
         },
         TableMakerStatus::BadStructure, 1},
    };
    for (const stCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.document();
        const QString path = OutPath("kept.csv");
        // The file is there before the run, so the check below notices if a refusal has emptied,
        // replaced or removed it.
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("old");
        kept.close();
        const stTableMakerOutcome outcome = MakeDecisionTable(Data(), Request("kept.csv"));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.line, c.line);
        EXPECT_EQ(FileBytes(path), QByteArray("old"));
    }
}

TEST_F(DecisionTableMakerTest, ABrokenCalleeIsNamedWithItsLine)
{
    // The catalog is shared and the sentence below is compared as English text, so the language is
    // set here and not left to whatever was chosen before.
    GetMessageCatalog().SetLanguage(0);
    CZupFunction &callee = Create("Measure");
    Call(Root(), callee);
    Holder().Update();
    Do(callee, "X", "x");
    Mark(callee, LineKind::EndWhile);
    const stTableMakerOutcome outcome = MakeDecisionTable(Data(), Request());
    ASSERT_EQ(outcome.status, TableMakerStatus::BadStructure);
    EXPECT_EQ(outcome.function, &callee);
    EXPECT_EQ(
        DescribeRefusal(outcome),
        "The block structure of the unit function \"Measure\" is broken at [1 Line 2]: every if needs its else, "
        "every switch its elsw and every block its closing line. Nothing was written.");
    EXPECT_FALSE(QFileInfo::exists(OutPath("out.csv")));
}

TEST_F(DecisionTableMakerTest, SharedCallGraphsStopAtTheExpansionCap)
{
    // Each level calls the next twice: 2^24 walks of the last one.
    CZupFunction *caller = &Root();
    // The document itself stays tiny, 48 calls and one action, and has no loop. What is refused is
    // the size of the walk, so the status is TooLarge and the function named is the root where the
    // walk starts, not a callee.
    for (int level = 0; level < 24; ++level) {
        CZupFunction &next = Create(QStringLiteral("L%1").arg(level));
        Call(*caller, next);
        Call(*caller, next);
        caller = &next;
    }
    Do(*caller, "X", "x");
    const stTableMakerOutcome outcome = MakeDecisionTable(Data(), Request());
    EXPECT_EQ(outcome.status, TableMakerStatus::TooLarge);
    EXPECT_EQ(outcome.function, &Root());
    EXPECT_FALSE(QFileInfo::exists(OutPath("out.csv")));
}

// The progress hears of the lines walked, then of the rules filed, reduced and laid out; a
// stop touches no file.
TEST_F(DecisionTableMakerTest, TheProgressFollowsTheRunAndItsStopTouchesNoFile)
{
    // Each round adds six lines with three actions, so the run walks 120 lines and files 60 rules.
    for (int i = 0; i < 20; ++i) {
        SensorLamp(Root());
        Do(Root(), "Z", "z");
    }
    stDecisionTableRequest request = Request();
    QList<std::pair<qint64, qint64>> reports;
    request.progress = [&reports](qint64 done, qint64 total) {
        reports.append({done, total});
        return true;
    };
    ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
    const QByteArray written = FileBytes(OutPath("out.csv"));
    ASSERT_EQ(MakeDecisionTable(Data(), Request("plain.csv")).status, TableMakerStatus::Written);
    EXPECT_EQ(written, FileBytes(OutPath("plain.csv"))) << "the progress changes nothing written";
    // While the lines are walked the number of rules is not known, and the total is reported as 0.
    // Every line counts here, else and endif too, so the report with index 119 says 120.
    EXPECT_EQ(reports.first(), (std::pair<qint64, qint64>{1, 0}));
    EXPECT_EQ(reports.value(Root().Lines.size() - 1), (std::pair<qint64, qint64>{Root().Lines.size(), 0}));
    EXPECT_TRUE(reports.contains(std::pair<qint64, qint64>{60, 60})) << "every rule filed";
    EXPECT_EQ(reports.last().second, written.size()) << "the bytes written";

    // Stopped while the lines are walked, and once the rules are counted.
    for (const qint64 stopTotal : {0, 60}) {
        QFile::remove(OutPath("out.csv"));
        request.progress = [stopTotal](qint64, qint64 total) { return total != stopTotal; };
        const stTableMakerOutcome outcome = MakeDecisionTable(Data(), request);
        EXPECT_EQ(outcome.status, TableMakerStatus::Cancelled) << stopTotal;
        EXPECT_FALSE(QFileInfo::exists(OutPath("out.csv"))) << stopTotal;
    }
}

// Every stage of the run tells the progress how far it got, the last ones too, so that a
// window shows the run alive and its Cancel is heard in each; a stop in any stage leaves
// the file there before as it was.
TEST_F(DecisionTableMakerTest, EveryStageReportsAndAStopInAnyStageKeepsTheOldFile)
{
    for (int i = 0; i < 20; ++i) {
        SensorLamp(Root());
        Do(Root(), "Z", "z");
    }
    // Opening for writing empties the file, so it holds exactly the three bytes "old" afterwards.
    // The success is returned for the caller to assert, since a fatal assertion cannot stand in a
    // lambda that returns a value.
    const auto keepOld = [this] {
        QFile file(OutPath("out.csv"));
        return file.open(QIODevice::WriteOnly) && file.write("old") == 3;
    };
    for (const int direction : {DecisionTableDirection::Row, DecisionTableDirection::Column}) {
        stDecisionTableRequest request = Request();
        request.direction = direction;
        std::map<TableMakerStage, int> reports;
        std::vector<TableMakerStage> stages;
        request.stageBegun = [&stages](TableMakerStage stage) { stages.push_back(stage); };
        // A report is booked to the stage begun last. That needs stageBegun to be called before
        // the first report, as back() on an empty list of stages is undefined.
        request.progress = [&reports, &stages](qint64, qint64) {
            ++reports[stages.back()];
            return true;
        };
        ASSERT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Written);
        // Every row ends with its last cell's comma.
        const qsizetype rowsWritten = FileBytes(OutPath("out.csv")).count("\",\r\n");
        using enum TableMakerStage;
        // Both directions must pass through the same six stages, each begun once and in this
        // order.
        EXPECT_EQ(stages, (std::vector<TableMakerStage>{Collect, Group, Reduce, Layout, Encode, Write}));
        for (const TableMakerStage stage : stages) {
            EXPECT_GE(reports[stage], 1) << int(stage);
            // Stopped at the first report of the stage.
            ASSERT_TRUE(keepOld());
            TableMakerStage current = Collect;
            // Both hooks are replaced before the run is repeated. The former stageBegun would
            // append to stages while this loop iterates over it, which can invalidate the loop's
            // iterators.
            request.stageBegun = [&current](TableMakerStage begun) { current = begun; };
            request.progress = [&current, stage](qint64, qint64) { return current != stage; };
            EXPECT_EQ(MakeDecisionTable(Data(), request).status, TableMakerStatus::Cancelled) << int(stage);
            EXPECT_EQ(FileBytes(OutPath("out.csv")), QByteArray("old")) << int(stage);
        }
        EXPECT_GT(reports[Layout], rowsWritten)
            << "each rule as its columns are gathered, and each row written";
    }
}

TEST(BlockStructure, FindsTheLineThatBreaksIt)
{
    using namespace LineKind;
    // The fault is an index from 0, or empty for a sound structure. A block with a part or its end
    // absent is reported at its opening line, as the if at 1; a line that stands where it may not
    // is reported itself, as the second else at 2.
    struct stCase
    {
        const char *name;
        std::vector<uint8_t> kinds;
        std::optional<qsizetype> fault;
    };
    const stCase cases[] = {
        {"well formed",
         {If, Switch, Case, Do, Elsw, EndSw, Else, Loop, While, EndWhile, EndLp, EndIf, For, EndFor},
         std::nullopt},
        {"elsw alone is an arm", {Switch, Elsw, EndSw}, std::nullopt},
        {"if without else", {Do, If, Do, EndIf}, 1},
        {"switch without elsw", {Switch, Case, EndSw}, 0},
        {"case after elsw", {Switch, Case, Elsw, Case, EndSw}, 3},
        {"second else", {If, Else, Else, EndIf}, 2},
        {"stray closing line", {Do, EndIf}, 1},
        {"crossed blocks", {While, Loop, EndWhile, EndLp}, 2},
        {"else in a switch", {Switch, Else}, 1},
        {"block left open", {Do, For, Do}, 1},
    };
    // Only the kind of each line is filled in, so the fault has to be found from the kinds and
    // their order alone.
    for (const stCase &c : cases) {
        QList<stLogicLine> lines;
        for (uint8_t kind : c.kinds) {
            stLogicLine line;
            line.ConstNo = kind;
            lines.append(line);
        }
        EXPECT_EQ(FindBlockFaultLine(lines), c.fault) << c.name;
    }
}

// Rules made by hand: each condition as (member, text, position, assumption).
class DecisionTableRuleTest : public ::testing::Test
{
  protected:
    struct stAntecedent
    {
        QString member;
        QString state;
        int position;
        bool assumption = true;
    };

    // Builds a reduced-form rule straight from antecedents, without a document or a walk. With
    // ifOnly the former actions keep their texts but lose their positions.
    CDecisionTableRule Rule(const std::vector<stAntecedent> &antecedents, bool ifOnly = false)
    {
        CDecisionTableRawRule raw;
        ++m_made;
        // The running number stands in for the address of a function, giving every rule a distinct
        // one. It points to nothing and must never be dereferenced; Described() turns it back into
        // the number.
        raw.function = reinterpret_cast<const CZupFunction *>(m_made);
        // The first rule gets 101, the second 102 and so on, so a merged rule shows which rules
        // went into it.
        raw.consequent.positions = {100 + m_made};
        for (const stAntecedent &a : antecedents) {
            std::unique_ptr<CDecisionTableMakerAntecedent> made;
            if (a.assumption)
                made = std::make_unique<CDecisionTableMakerAssumption>();
            else
                made = std::make_unique<CDecisionTableMakerFormerAction>();
            made->member = a.member;
            made->literal = ParseNegationPrefix(a.state);
            made->positions = {a.position};
            InsertAntecedent(raw.antecedents, made.get());
            // The raw rule holds bare pointers, so the fixture keeps the antecedents themselves
            // until the test ends.
            m_owned.push_back(std::move(made));
        }
        return CDecisionTableRule(raw, ifOnly);
    }

    // Each rule's cells, member by member in map order.
    static QStringList Texts(const std::vector<CDecisionTableRule> &rules,
                             int order = DecisionTableOrder::Positional)
    {
        QStringList texts;
        for (const CDecisionTableRule &rule : rules) {
            QStringList cells;
            for (const auto &[member, alternatives] : rule.conditions)
                cells.append(member + u'=' + JoinAlternatives(alternatives, order));
            texts.append(cells.join(u' '));
        }
        return texts;
    }

    // Everything a merge can change: each member's conjunctions with their texts,
    // positions and assumption flag, the functions and the positions of each rule.
    static QStringList Described(const std::vector<CDecisionTableRule> &rules)
    {
        QStringList described;
        for (const CDecisionTableRule &rule : rules) {
            QStringList parts;
            for (const auto &[member, alternatives] : rule.conditions) {
                for (const CDecisionTableConjunction &conjunction : alternatives) {
                    for (const auto &[text, positions] : conjunction.texts)
                        parts.append(member + u':' + text + Numbers(positions));
                    // The bar ends a conjunction. Without it, two alternatives with one text each
                    // could look the same as one conjunction of two texts.
                    parts.append(QString::number(conjunction.hasAssumption) + u'|');
                }
            }
            std::set<int> functions;
            for (const CZupFunction *function : rule.functions)
                functions.insert(int(reinterpret_cast<std::uintptr_t>(function)));
            described.append(parts.join(u' ') + Numbers(functions) + Numbers(rule.positions));
        }
        return described;
    }

    // Rules on the members A to D, each with a random conjunction of up to two literals
    // out of a few, former actions among them.
    std::vector<CDecisionTableRule> RandomRules(std::mt19937 &random, int count)
    {
        static const char *members[] = {"A", "B", "C", "D"};
        static const char *states[] = {"a", "¬a", "b", "on"};
        std::vector<CDecisionTableRule> rules;
        for (int r = 0; r < count; ++r) {
            std::vector<stAntecedent> antecedents;
            // Ranges from 0 to 3, so rules without any condition occur as well.
            const unsigned memberCount = random() % 4;
            for (unsigned m = 0; m < memberCount; ++m) {
                // Adding 0 or 1 to m lets neighbouring rounds hit the same member, so one
                // conjunction can gather literals from two of them. The numbers are drawn with %
                // and not through a distribution, whose results may differ between standard
                // libraries.
                for (unsigned l = 0, literals = 1 + random() % 2; l < literals; ++l)
                    antecedents.push_back({QString::fromUtf8(members[(m + random() % 2) % 4]),
                                           QString::fromUtf8(states[random() % 4]), int(random() % 6),
                                           random() % 4 != 0});
            }
            rules.push_back(Rule(antecedents));
        }
        return rules;
    }

    // The reduction as the table maker states it: merge the first pair in rule order that
    // may merge, the later rule into the earlier one, and look again from the first rule.
    static void ReferenceReduction(std::vector<CDecisionTableRule> &rules)
    {
        // Compares the texts alone, conjunction by conjunction. Positions and assumption flags are
        // left out on purpose, since rules that differ only in those count as equal.
        const auto sameTexts = [](const DecisionTableAlternatives &a, const DecisionTableAlternatives &b) {
            const auto texts = [](const DecisionTableAlternatives &alternatives) {
                std::vector<std::vector<QString>> all;
                for (const CDecisionTableConjunction &conjunction : alternatives) {
                    all.emplace_back();
                    for (const auto &entry : conjunction.texts)
                        all.back().push_back(entry.first);
                }
                return all;
            };
            return texts(a) == texts(b);
        };
        // Both rules must test the same members, which equal sizes and the lookup of each member
        // ensure together. At most one member may then differ; rules with no difference merge as
        // well.
        const auto mergeable = [&sameTexts](const CDecisionTableRule &q, const CDecisionTableRule &p) {
            if (q.conditions.size() != p.conditions.size())
                return false;
            int differences = 0;
            for (const auto &[member, alternatives] : q.conditions) {
                if (!p.conditions.count(member))
                    return false;
                differences += sameTexts(alternatives, p.conditions.at(member)) ? 0 : 1;
            }
            return differences <= 1;
        };
        // A merge can make an earlier pair mergeable or stop one from being so, hence the new
        // start after each. Every merge removes a rule, so the loop comes to an end.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t q = 0; q < rules.size() && !merged; ++q) {
                for (std::size_t p = q + 1; p < rules.size() && !merged; ++p) {
                    if (!mergeable(rules[q], rules[p]))
                        continue;
                    rules[q].Merge(rules[p]);
                    rules.erase(rules.begin() + std::ptrdiff_t(p));
                    merged = true;
                }
            }
        }
    }

    // Owns every antecedent made by Rule(), for as long as the fixture lives.
    std::vector<std::unique_ptr<CDecisionTableMakerAntecedent>> m_owned;
    int m_made = 0;
};

TEST_F(DecisionTableRuleTest, OmitRedundancyMergesRulesDifferingInOneMember)
{
    // The alternatives are joined as they are: a or not a stays in the cell and is not dropped as
    // always true.
    std::vector<CDecisionTableRule> rules{Rule({{"A", "a", 0}}), Rule({{"A", "¬a", 0}})};
    OmitRedundancy(rules);
    EXPECT_EQ(Texts(rules), QStringList({"A=(a) ∨ (¬a)"}));

    // Rules without conditions differ in nothing, so they merge, and the result keeps both
    // functions and both positions.
    rules = {Rule({}), Rule({})};
    OmitRedundancy(rules);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].functions.size(), 2u);
    EXPECT_EQ(rules[0].positions.size(), 2u);

    // The first two rules differ in A and B and stay apart. The first and third differ only in A
    // and merge; after that the second still differs from the result in both members. Merging the
    // last two first would have given another table, so the order matters.
    rules = {Rule({{"A", "a", 0}, {"B", "b", 1}}), Rule({{"A", "¬a", 0}, {"B", "¬b", 1}}),
             Rule({{"A", "¬a", 0}, {"B", "b", 1}})};
    OmitRedundancy(rules);
    EXPECT_EQ(Texts(rules), QStringList({"A=(a) ∨ (¬a) B=b", "A=¬a B=¬b"}));

    // Different sets of members never merge, even where one rule's conditions include the other's.
    rules = {Rule({{"A", "a", 0}}), Rule({{"A", "a", 0}, {"B", "b", 1}})};
    OmitRedundancy(rules);
    EXPECT_EQ(rules.size(), 2u);
}

// The reduction merges what merging the first mergeable pair each time merges, in the
// same order, so the kept conjunctions and positions are the same too.
TEST_F(DecisionTableRuleTest, OmitRedundancyMergesTheFirstMergeablePairEachTime)
{
    // The fixed seed gives the same rules in every run, so a failing round can be repeated.
    std::mt19937 random(20261215);
    std::size_t merged = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<CDecisionTableRule> rules = RandomRules(random, int(random() % 40));
        const std::size_t before = rules.size();
        std::vector<CDecisionTableRule> reference = rules;
        OmitRedundancy(rules);
        ReferenceReduction(reference);
        ASSERT_EQ(Described(rules), Described(reference)) << "round " << round;
        merged += reference.size() < before ? 1 : 0;
    }
    // Guards against a test that proves nothing: in more than 100 of the 400 rounds at least one
    // merge has to happen.
    EXPECT_GT(merged, 100u);
}

// Rules that merge only late, after many that merge with nothing: a scan from the first
// rule after every merge compares about n³/48 pairs here, the reduction a few per rule.
TEST_F(DecisionTableRuleTest, OmitRedundancyComparesWhatCannotHaveChangedOnce)
{
    constexpr int kHalf = 150;
    std::vector<CDecisionTableRule> rules;
    // These differ from each other in both A and B, so no two of them can merge.
    for (int i = 0; i < kHalf; ++i)
        rules.push_back(
            Rule({{"A", QStringLiteral("a%1").arg(i), i}, {"B", QStringLiteral("b%1").arg(i), i}}));
    // These share A = x and differ only in B, so they all end up in one rule, but only after the
    // whole first half has been searched in vain.
    for (int i = 0; i < kHalf; ++i)
        rules.push_back(Rule({{"A", "x", 1000}, {"B", QStringLiteral("y%1").arg(i), 1000 + i}}));
    const uint64_t compared = OmitRedundancy(rules);
    // The first half stays; the second merges into one rule whose B holds every y.
    ASSERT_EQ(rules.size(), std::size_t(kHalf + 1));
    EXPECT_EQ(rules.back().conditions.at("B").size(), std::size_t(kHalf));
    EXPECT_EQ(rules.back().functions.size(), std::size_t(kHalf));
    // The bound is 1,500 comparisons. The 300 rules form 300 * 299 / 2 = 44,850 pairs, so even one
    // pass over all of them would fail.
    EXPECT_LT(compared, uint64_t(10 * kHalf));
}

TEST_F(DecisionTableRuleTest, CellTextsFollowTheAntecedentOrder)
{
    // One member's literals form one conjunction: a former action beside a condition.
    const CDecisionTableRule rule = Rule({{"A", "b", 0}, {"A", "a", 3}, {"A", "on", 1, false}});
    // By position b is 0, [on] is 1 and a is 3. By text the bracket sorts before the small
    // letters, which puts [on] first.
    EXPECT_EQ(Texts({rule}, DecisionTableOrder::Positional), QStringList({"A=b ∧ [on] ∧ a"}));
    EXPECT_EQ(Texts({rule}, DecisionTableOrder::Lexicological), QStringList({"A=[on] ∧ a ∧ b"}));

    // The alternatives of a merged cell follow the chosen order too: z has position 0 and y
    // position 5, so only the order by text puts y first.
    std::vector<CDecisionTableRule> rules{Rule({{"A", "z", 0}}), Rule({{"A", "y", 5}})};
    OmitRedundancy(rules);
    EXPECT_EQ(Texts(rules, DecisionTableOrder::Positional), QStringList({"A=(z) ∨ (y)"}));
    EXPECT_EQ(Texts(rules, DecisionTableOrder::Lexicological), QStringList({"A=(y) ∨ (z)"}));
}

TEST_F(DecisionTableRuleTest, IfOnlyKeepsFormerActionTextsWithoutPositions)
{
    // A mixes a condition at 2 with a former action at 1, while B has a former action only.
    const CDecisionTableRule rule =
        Rule({{"A", "a", 2}, {"A", "on", 1, false}, {"B", "off", 0, false}}, true);
    const CDecisionTableConjunction &a = *rule.conditions.at("A").begin();
    // The text stays in the cell, but its position 1 is gone, so the positions of A are just {2}.
    // The flag tells A, which has a real condition, from B, which has none.
    EXPECT_EQ(a.texts.at("[on]"), std::set<int>());
    EXPECT_EQ(a.hasAssumption, 1);
    EXPECT_EQ(rule.conditions.at("B").begin()->hasAssumption, 0);
    EXPECT_EQ(GetAlternativesPositions(rule.conditions.at("A")), std::set<int>({2}));
}

} // namespace
