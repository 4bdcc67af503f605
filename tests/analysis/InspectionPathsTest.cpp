/*
 * Checks the paths that lead to each conclusion in a parsed tree, and the checks that run over
 * them. The same paths are obtained in different ways, by one enumerating walk, by a separate
 * construction per conclusion and by the stages of CInspectionResult, and must agree in content
 * and order. Hand-written scripts fix the expected texts, while seeded random scripts compare the
 * ways with each other. Further tests bound the number of stored steps and examined pairs, and
 * cover enclosing sequences and loops, the t0 walk and quantified members.
 */
#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/CInspectionResult.h"
#include "analysis/CWithinPathChecker.h"
#include "analysis/InspectionLines.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

// Receives the paths of an enumeration one by one and keeps them in the order of delivery, which
// the comparisons rely on.
class CPathRecorder : public CInspectionConstructPathFunctor
{
  public:
    void Visit(const CInspectionPath &path) override
    {
        // The path is turned into text at once, so nothing of it has to outlive the visit. In
        // these texts "." marks an action, "!" a condition, a trailing "~" an uncertain action,
        // and the conclusion follows the arrow.
        texts.append(DescribePath(path.steps.ToVector(), *path.conclusion));
    }
    QStringList texts;
};

class InspectionPathsTest : public DocumentFixture
{
  protected:
    SequencePointer Tree(const QStringList &script)
    {
        // The collected lines point into this list, which the next call clears. Finish with one
        // tree before building another.
        Root().Lines.clear();
        AppendScript(Root(), script);
        ExpandedLines lines;
        CollectOwnLines(lines, Root());
        return CInspectionLineParser(std::move(lines), false).ParseAll();
    }

    QStringList Enumerate(const SequencePointer &tree)
    {
        CPathRecorder recorder;
        CInspectionPathSteps steps;
        PathStepVector effects;
        // One walk delivers the paths of the whole tree, with steps and effects starting empty.
        tree->EnumeratePaths(steps, effects, recorder);
        return recorder.texts;
    }

    // One path per conclusion, each walked on its own.
    QStringList Construct(const SequencePointer &tree, bool includeFn)
    {
        Conclusions conclusions;
        // The order of collection decides the order of the texts, so it has to match the order in
        // which the enumeration delivers its paths.
        tree->CollectConclusions(conclusions, includeFn);
        QStringList texts;
        for (const ConclusionPointer &conclusion : conclusions) {
            CInspectionPath path{{}, conclusion};
            // Steps and effects are created anew for each conclusion. Left over from the previous
            // walk, they would show up as extra steps in the next path.
            CInspectionPathSteps steps;
            PathStepVector effects;
            EXPECT_TRUE(tree->ConstructPaths(*conclusion, steps, effects, path));
            texts.append(DescribePath(path.steps.ToVector(), *conclusion));
        }
        return texts;
    }

    // A script of random blocks, at most three deep, on the members m and n.
    static QStringList RandomScript(std::mt19937 &random)
    {
        // Gives 0 to n - 1, so n must be positive. The plain modulo avoids the standard
        // distributions, whose exact results are left to each library.
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        const auto literal = [&pick]() -> QString {
            // The quantified members and the negated and empty states are there on purpose: an
            // empty state gives conditions and Do lines that are not valid, which both ways of
            // building paths must treat alike.
            static const char *members[] = {"m", "n", "∀m", "∃n"};
            static const char *states[] = {"1", "2", "¬1", ""};
            return QString::fromUtf8(members[pick(4)]) + u'=' + QString::fromUtf8(states[pick(4)]);
        };
        QStringList script;
        // A std::function and not auto, because the body calls itself by name for nested blocks.
        std::function<void(int)> body = [&](int depth) {
            // Zero to three constructs, so empty branches and empty loops occur as well.
            const int count = pick(4);
            for (int i = 0; i < count; ++i) {
                // From depth 3 on only cases 0 to 2 can be drawn, which are single lines, and this
                // ends the recursion. Above that the draw goes up to 8, and since default takes
                // both 7 and 8, a for is twice as likely as each of the other blocks.
                switch (depth >= 3 ? pick(3) : pick(9)) {
                case 0:
                case 1:
                    script.append(QStringLiteral("Do ") + literal());
                    break;
                case 2:
                    // An exitlp may also land outside a loop, so the comparison covers that too.
                    script.append(pick(2) ? QStringLiteral("nothing") : QStringLiteral("exitlp"));
                    break;
                case 3:
                    script.append(QStringLiteral("if ") + literal());
                    body(depth + 1);
                    // The else is written even when its part stays empty: without it the parser
                    // ends the sequence at the if, and the rest of the script would go untested.
                    script.append(QStringLiteral("else"));
                    body(depth + 1);
                    script.append(QStringLiteral("endif"));
                    break;
                case 4:
                    script.append(QStringLiteral("switch m"));
                    // Zero to two cases, so a switch that goes straight to elsw is among the
                    // shapes.
                    for (int arms = pick(3); arms > 0; --arms) {
                        // Keeps what follows the equals sign: "∀m=¬1" becomes "case ¬1", and an
                        // empty state leaves a case without one.
                        script.append(QStringLiteral("case ") + literal().section(u'=', 1));
                        body(depth + 1);
                    }
                    script.append(QStringLiteral("elsw"));
                    body(depth + 1);
                    script.append(QStringLiteral("endsw"));
                    break;
                case 5:
                    script.append(QStringLiteral("loop"));
                    body(depth + 1);
                    script.append(QStringLiteral("endlp"));
                    break;
                case 6:
                    script.append(QStringLiteral("while ") + literal());
                    body(depth + 1);
                    script.append(QStringLiteral("endwhile"));
                    break;
                default:
                    // Three independent literals: initialisation, condition and update.
                    script.append(QStringLiteral("for ") + literal() + u';' + literal() + u';' + literal());
                    body(depth + 1);
                    script.append(QStringLiteral("endfor"));
                    break;
                }
            }
        };
        body(0);
        return script;
    }

    // The tree of the script whose "nothing" lines become, one in three each, calls of
    // the callee and calls of a unit function that does not exist.
    SequencePointer TreeWithCalls(const QStringList &script, uint64_t callee, std::mt19937 &random)
    {
        Root().Lines.clear();
        AppendScript(Root(), script);
        for (stLogicLine &line : Root().Lines) {
            // Drawn for each line before its kind is looked at, so the numbers used do not depend
            // on how many "nothing" lines came before.
            const unsigned choice = random() % 3;
            if (line.ConstNo != LineKind::DoNothing || choice == 0)
                continue;
            // The line is changed in place, so the row numbers of the script stay as they were.
            line.ConstNo = LineKind::Fn;
            // Choice 1 calls the existing function; choice 2 names an id with no function behind
            // it, and such a call concludes nothing.
            line.FunctionDescriptor = choice == 1 ? callee : 999999;
        }
        ExpandedLines lines;
        CollectOwnLines(lines, Root());
        return CInspectionLineParser(std::move(lines), false).ParseAll();
    }

    // Same-member rules with and without a clearing action, and a semantic relation.
    void AddRules()
    {
        // The first rule accepts m=1 followed by m=2 outright, the second m=2 followed by m=¬1
        // only with n=2 between them. The members and states are ones RandomScript draws, so the
        // rules can take effect on random scripts.
        const char *rules[][6] = {{"m", "1", "m", "2", "", ""}, {"m", "2", "m", "¬1", "n", "2"}};
        for (const auto &r : rules) {
            auto rule = std::make_unique<stNonInconsistency>();
            rule->If1Member = QString::fromUtf8(r[0]);
            rule->If1Status = QString::fromUtf8(r[1]);
            rule->If2Member = QString::fromUtf8(r[2]);
            rule->If2Status = QString::fromUtf8(r[3]);
            rule->DoFlg = r[4][0] ? 1 : 0;
            rule->DoMember = QString::fromUtf8(r[4]);
            rule->DoStatus = QString::fromUtf8(r[5]);
            Data().nonInconsistencies.push_back(std::move(rule));
        }
        // Needs m=1 before n=2 on one path, both again within the reach of the random literals.
        auto relation = std::make_unique<stInconsistency>();
        relation->ConditionCount = 2;
        relation->conditions[0] = {QStringLiteral("m"), QStringLiteral("1")};
        relation->conditions[1] = {QStringLiteral("n"), QStringLiteral("2")};
        relation->Message = QStringLiteral("m then n");
        Data().inconsistencies.push_back(std::move(relation));
    }

    // The current-function stages as they once ran: a walk from the start for each
    // conclusion, Fn lines included, then every path checked on its own.
    QStringList StagesWithOneWalkPerConclusion(const SequencePointer &tree,
                                               CRecordingInspectionOutput &output)
    {
        CInspectionResult result(output);
        Conclusions conclusions;
        tree->CollectConclusions(conclusions, true);
        for (const ConclusionPointer &conclusion : conclusions) {
            CInspectionPath path{{}, conclusion};
            CInspectionPathSteps steps;
            PathStepVector effects;
            tree->ConstructPaths(*conclusion, steps, effects, path);
            // The paths go straight into the result in place of its own ConstructPaths, so that
            // later checks read paths that were each walked from the start.
            result.paths.push_back(std::move(path));
        }
        CWithinPathChecker checker(result, true, true, true);
        for (const CInspectionPath &path : result.paths) {
            // Following an empty path first makes the checker drop what it kept of the previous
            // path. Without this the reference would reuse shared leading steps, which is the very
            // behaviour it is compared against.
            checker.Follow(CInspectionPath{});
            checker.Check(path);
        }
        // Comes after the within-path checks, because the recorded lines are compared in order and
        // the stages under test run in this sequence.
        result.InspectInterPath(*tree, true, true);
        return Described(result.paths);
    }

    static QStringList Described(const std::vector<CInspectionPath> &paths)
    {
        QStringList texts;
        for (const CInspectionPath &path : paths)
            texts.append(DescribePath(path.steps.ToVector(), *path.conclusion));
        return texts;
    }

    // Each line with its jump target.
    static QStringList Described(const CRecordingInspectionOutput &output)
    {
        QStringList texts;
        // Text, target, function, line index and proposal all go into the string, so two outputs
        // compare equal only if the jumps agree as well as the wording.
        for (const CRecordingInspectionOutput::stLine &line : output.lines)
            texts.append(QStringLiteral("%1 |%2 %3 %4 %5")
                             .arg(line.text)
                             .arg(int(line.target))
                             .arg(line.functionId)
                             .arg(line.lineIndex)
                             .arg(line.proposal.join(u',')));
        return texts;
    }

    QStringList WalkT0(const SequencePointer &tree)
    {
        PathsT0 paths;
        // The t0 walk carries no actions, so it fills a plain list of paths and needs no effects.
        tree->WalkPathsT0(paths, {}, false);
        QStringList texts;
        for (const CInspectionPathT0 &path : paths)
            texts.append(DescribePath(path.steps, *path.conclusion));
        return texts;
    }
};

TEST_F(InspectionPathsTest, EnumerationGivesOnePathPerConclusionWithItsAssumptions)
{
    struct Case
    {
        const char *name;
        QStringList script;
        QStringList paths;
    };
    // Rows in the texts count from 0: in the first case "nothing" is the fifth line, hence
    // empty@4. After that if, b=1 carries "~", since only one branch performs it, and the
    // condition on c is gone. For the for loop, the update i=n is a conclusion after the body but
    // does not appear among the steps of the Do that follows the loop.
    const Case cases[] = {
        {"actions before and inside an if",
         {"Do a=1", "if c=1", "Do b=1", "else", "nothing", "endif", "Do e=1"},
         {" -> Do a=1", ".a=1 !c=1 -> Do b=1", ".a=1 !c=¬1 -> empty@4", ".a=1 .b=1~ -> Do e=1"}},
        {"an if without a valid condition still branches",
         {"if c=", "Do x=1", "else", "Do y=1", "endif"},
         {" -> Do x=1", " -> Do y=1"}},
        {"quantifiers turn to their duals in the else part",
         {"if ∀m=1", "Do x=1", "else", "Do y=1", "endif"},
         {"!∀m=1 -> Do x=1", "!∃m=¬1 -> Do y=1"}},
        {"switch negates each affirmative state once for elsw",
         {"switch m", "case S1", "Do x=1", "case S1", "Do x=2", "case ¬S2", "Do x=3", "elsw", "Do x=4",
          "endsw"},
         {"!m=S1 -> Do x=1", "!m=S1 -> Do x=2", "!m=¬S2 -> Do x=3", "!m=¬S1 -> Do x=4"}},
        {"for: initialisation, condition, body, update",
         {"for i=0;c=1;i=n", "Do x=1", "endfor", "Do y=1"},
         {".i=0 !c=1 -> Do x=1", ".i=0 !c=1 .x=1 -> Do i=n", ".i=0 .x=1~ -> Do y=1"}},
        {"a loop body's actions are certain after it",
         {"loop", "Do x=1", "endlp", "Do y=1"},
         {" -> Do x=1", ".x=1 -> Do y=1"}},
        {"a while body's actions are uncertain after it, and no path skips it",
         {"while c=1", "Do x=1", "endwhile", "Do y=1"},
         {"!c=1 -> Do x=1", ".x=1~ -> Do y=1"}},
        {"exitlp delivers and the walk goes on",
         {"loop", "exitlp", "Do x=1", "endlp"},
         {" -> exitlp@1", " -> Do x=1"}},
        {"only Do nothing: the root's empty path", {"nothing"}, {" -> empty@0"}},
        {"an if with two empty parts",
         {"if c=1", "nothing", "else", "nothing", "endif"},
         {"!c=1 -> empty@1", "!c=¬1 -> empty@3"}},
        {"invalid Do lines conclude nothing", {"Do ∀すべてのx=1", "Do y=¬"}, {" -> empty@0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both ways work on this one tree, so a difference comes from the walk and not from the
        // parse.
        const SequencePointer tree = Tree(c.script);
        EXPECT_EQ(Enumerate(tree), c.paths);
        // The construction of each conclusion's path gives the same paths.
        EXPECT_EQ(Construct(tree, false), c.paths);
    }
}

TEST_F(InspectionPathsTest, FnLinesConcludeOnlyWhenAskedAndWhenTheCalleeExists)
{
    CZupFunction &callee = Create(QStringLiteral("callee"));
    AppendScript(callee, {"Do z=1"});
    const SequencePointer tree = Tree({"Do a=1"});
    // The calls become rows 1 and 2, behind the Do at row 0. The lines then have to be collected
    // and parsed again for the tree to contain them.
    AppendFnLine(Root(), callee.InternalID);
    AppendFnLine(Root(), 999999);
    ExpandedLines lines;
    CollectOwnLines(lines, Root());
    const SequencePointer withFn = CInspectionLineParser(std::move(lines), false).ParseAll();
    // The enumeration passes over Fn lines, so only the Do gives a path.
    EXPECT_EQ(Enumerate(withFn), (QStringList{" -> Do a=1"}));
    // The call at row 1 concludes, with the earlier action as its step. The one at row 2 has no
    // callee and gives no path, not even an empty one.
    EXPECT_EQ(Construct(withFn, true), (QStringList{" -> Do a=1", ".a=1 -> Fn@1"}));
}

// Random trees: the path built for each conclusion is the one the enumeration delivers.
TEST_F(InspectionPathsTest, ConstructedPathsEqualEnumeratedPathsOnGeneratedTrees)
{
    // The fixed seed repeats the sequence of draws from run to run, so a failure can be
    // reproduced.
    std::mt19937 random(20261214);
    for (int round = 0; round < 200; ++round) {
        const QStringList script = RandomScript(random);
        // Puts the script into the failure message; a random case could not be identified
        // otherwise.
        SCOPED_TRACE(script.join(QStringLiteral(" | ")).toStdString());
        const SequencePointer tree = Tree(script);
        const QStringList enumerated = Enumerate(tree);
        EXPECT_EQ(Construct(tree, false), enumerated);
    }
}

// The current-function stages find what a walk from the start for each conclusion,
// each path checked on its own, found: the same paths, the same lines in the same
// order with the same targets. Fn lines conclude; the rule lists take part.
TEST_F(InspectionPathsTest, CurrentFunctionStagesFindWhatOneWalkPerConclusionFound)
{
    CZupFunction &callee = Create(QStringLiteral("callee"));
    AppendScript(callee, {"Do z=1"});
    AddRules();
    // Fixed scripts that surely bring repeated conditions, repeated and changed actions, a switch,
    // loops and empty parts into the comparison, whatever the random ones contain. Their "nothing"
    // lines may become calls as well.
    const QStringList table[] = {
        {"if m=1", "if m=1", "Do x=1", "else", "nothing", "endif", "else", "nothing", "endif"},
        {"Do m=1", "nothing", "Do m=2", "if n=1", "Do m=¬1", "else", "Do n=2", "endif", "Do m=1"},
        {"Do m=1", "Do n=2", "nothing", "Do x=1", "nothing", "Do m=2"},
        {"switch m", "case 1", "Do x=1", "case 2", "nothing", "elsw", "Do x=1", "endsw", "Do x=2"},
        {"loop", "Do m=1", "exitlp", "Do m=2", "endlp", "while n=1", "Do n=2", "endwhile", "nothing"},
        {"for i=0;m=1;i=n", "if m=2", "Do y=1", "else", "endif", "endfor", "Do m=1"},
    };
    std::mt19937 random(20261215);
    QList<QStringList> scripts(std::begin(table), std::end(table));
    for (int round = 0; round < 200; ++round)
        scripts.append(RandomScript(random));
    std::size_t findings = 0;
    for (const QStringList &script : scripts) {
        SCOPED_TRACE(script.join(QStringLiteral(" | ")).toStdString());
        // One tree serves both runs. Building it twice would draw other calls for the "nothing"
        // lines and compare different scripts.
        const SequencePointer tree = TreeWithCalls(script, callee.InternalID, random);
        CRecordingInspectionOutput before;
        const QStringList pathsBefore = StagesWithOneWalkPerConclusion(tree, before);
        // Each side writes to its own recorder, as the two outputs are compared line by line
        // afterwards.
        CRecordingInspectionOutput now;
        CInspectionResult result(now);
        result.ConstructPaths(tree);
        result.InspectIntraPath(true, true, true);
        result.InspectInterPath(*tree, true, true);
        EXPECT_EQ(Described(result.paths), pathsBefore);
        EXPECT_EQ(Described(now), Described(before));
        // Adds up recorded lines, headings and blank lines included, not the number of findings.
        findings += before.lines.size();
    }
    // Two empty outputs would compare equal, so this keeps the test from passing without having
    // compared anything.
    EXPECT_GT(findings, 1000u) << "the scripts find something to compare";
}

// A long unit function's paths share their leading steps, and the within-path checks
// look at each step once: a walk per conclusion stores and checks about n²/2 steps.
TEST_F(InspectionPathsTest, CurrentFunctionPathsShareTheirLeadingSteps)
{
    constexpr int kLines = 2000;
    QStringList script;
    // Each round adds 50 lines: an if, 46 Do lines, an else, one Do and an endif. After 40 rounds
    // the script has exactly 2000.
    while (script.size() < kLines) {
        script.append(QStringLiteral("if n=%1").arg(script.size() % 3));
        for (int i = 0; i < 46; ++i)
            script.append(QStringLiteral("Do m=%1").arg(i % 3));
        script.append({QStringLiteral("else"), QStringLiteral("Do n=1"), QStringLiteral("endif")});
    }
    const SequencePointer tree = Tree(script);
    CRecordingInspectionOutput output;
    CInspectionResult result(output);
    result.ConstructPaths(tree);
    // Each round has 47 Do lines, so 1880 conclusions are expected against a bound of 1800. The
    // check makes sure the limits below are measured on a large set of paths.
    ASSERT_GT(result.paths.size(), std::size_t(kLines * 9 / 10));
    std::set<const CInspectionPathSteps::stNode *> nodes;
    for (const CInspectionPath &path : result.paths) {
        // Goes from the last step back to the first and stops at a node already in the set,
        // because the steps before it were added along with it. Each node is thus stored once, and
        // the walk stays short when paths share their beginning.
        for (const auto *node = path.steps.Tail(); node && nodes.insert(node).second;
             node = node->parent.get()) {
        }
    }
    // At most 6000 nodes for 2000 lines. Separate copies for each path would come to about two
    // million.
    EXPECT_LT(nodes.size(), std::size_t(3 * kLines));

    CInspectionProgress &progress = GetInspectionProgress();
    // Armed just before the check, so that the pairs counted are those of the within-path stage
    // alone.
    progress.Arm();
    result.InspectIntraPath(true, true, true);
    EXPECT_LT(progress.PairsExamined(), uint64_t(4 * kLines));
    // The progress object is shared, so it is put back for whatever test runs next in the same
    // process.
    progress.Reset();
}

TEST_F(InspectionPathsTest, EnclosingSetsTellBranchesAndLoopsApart)
{
    // The maps below are keyed by row, counted from 0: x is at row 1, y at 3, the for at 5, z at
    // 6, w at 9, v at 11, and the last endif at 15.
    const SequencePointer tree =
        Tree({"if c=1", "Do x=1", "else", "Do y=1", "endif", "for i=0;c=1;i=n", "Do z=1", "endfor",
              "while c=1", "Do w=1", "endwhile", "Do v=1", "if d=1", "Do u=1", "else", "endif"});
    EnclosingMap sequences;
    EnclosingMap loops;
    tree->CollectEnclosingSequences(sequences, nullptr);
    tree->CollectEnclosingLoops(loops, nullptr);
    // Then and else: both hold the root, each its own part.
    EXPECT_EQ(sequences[1]->size, 2u);
    // Then part and else part each have two enclosing sequences, but only the root is common to
    // both, which is how two branches are told apart.
    EXPECT_EQ(sequences[3]->size, 2u);
    EXPECT_EQ(CommonEnclosingCount(sequences[1], sequences[3]), 1u);
    // The for's update concludes inside its body, among the same loops.
    EXPECT_EQ(CommonEnclosingCount(sequences[5], sequences[6]), 2u);
    // The update is written on the for line, at row 5, yet its set holds the root and the loop
    // body, just like the Do inside.
    EXPECT_EQ(sequences[5]->size, 2u);
    // The same construct on both sides means that the update counts as being inside the loop.
    EXPECT_EQ(loops[5]->construct, loops[6]->construct);
    // Inside the while and after it.
    ASSERT_TRUE(loops[9]);
    // Row 11 follows the while, so no loop encloses it and the entry is null. The assertion before
    // it makes sure that a loop was recorded inside.
    EXPECT_FALSE(loops[11]);
    // An empty else part records its sets at the endif row.
    ASSERT_TRUE(sequences[15]);
    EXPECT_EQ(sequences[15]->size, 2u);
}

TEST_F(InspectionPathsTest, TheT0WalkKeepsOnlyTheConditionsTested)
{
    // Actions leave no trace as steps, and the condition ends with its if: Do f=1 has no steps at
    // all.
    EXPECT_EQ(WalkT0(Tree({"Do a=1", "if c=1", "Do b=1", "else", "Do e=1", "endif", "Do f=1"})),
              (QStringList{" -> Do a=1", "!c=1 -> Do b=1", "!c=¬1 -> Do e=1", " -> Do f=1"}));
    // Conditions of while and for are not kept either, although the full enumeration shows them.
    // The update i=n gives no path of its own here.
    EXPECT_EQ(WalkT0(Tree({"while c=1", "Do x=1", "endwhile", "for i=0;c=1;i=n", "Do y=1", "endfor"})),
              (QStringList{" -> Do x=1", " -> Do y=1"}));
}

TEST_F(InspectionPathsTest, QuantifiedMembers)
{
    struct Case
    {
        QString text;
        bool valid;
        int32_t quantifier;
        QString member;
    };
    // A quantifier needs a member after it, and the spelled-out form behind the sign is rejected
    // as well. For the invalid texts the last two columns are only fillers.
    const Case cases[] = {{QStringLiteral("∀m"), true, stQuantifiedMember::kUniversal, QStringLiteral("m")},
                          {QStringLiteral("∃m"), true, stQuantifiedMember::kExistential, QStringLiteral("m")},
                          {QStringLiteral("m"), true, stQuantifiedMember::kNone, QStringLiteral("m")},
                          {QStringLiteral("∀"), false, 0, QString()},
                          {QStringLiteral("∀すべてのm"), false, 0, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        stQuantifiedMember member;
        EXPECT_EQ(member.Parse(c.text), c.valid);
        // The parsed fields are compared only after a successful parse; nothing is expected of
        // them when the text was rejected.
        if (c.valid) {
            EXPECT_EQ(member.quantifier, c.quantifier);
            EXPECT_EQ(member.member, c.member);
        }
    }
}

} // namespace
