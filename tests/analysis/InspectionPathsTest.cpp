#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionResult.h"
#include "analysis/InspectionLines.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"

#include <gtest/gtest.h>
#include <random>

namespace {

class CPathRecorder : public CInspectionConstructPathFunctor
{
  public:
    void Visit(const CInspectionPath &path) override
    {
        texts.append(DescribePath(path.steps.ToVector(), *path.conclusion));
    }
    QStringList texts;
};

class InspectionPathsTest : public DocumentFixture
{
  protected:
    SequencePointer Tree(const QStringList &script)
    {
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
        tree->EnumeratePaths(steps, effects, recorder);
        return recorder.texts;
    }

    // One path per conclusion, each walked on its own.
    QStringList Construct(const SequencePointer &tree, bool includeFn)
    {
        Conclusions conclusions;
        tree->CollectConclusions(conclusions, includeFn);
        QStringList texts;
        for (const ConclusionPointer &conclusion : conclusions) {
            CInspectionPath path{{}, conclusion};
            CInspectionPathSteps steps;
            PathStepVector effects;
            EXPECT_TRUE(tree->ConstructPaths(*conclusion, steps, effects, path));
            texts.append(DescribePath(path.steps.ToVector(), *conclusion));
        }
        return texts;
    }

    QStringList WalkT0(const SequencePointer &tree)
    {
        PathsT0 paths;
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
    AppendFnLine(Root(), callee.InternalID);
    AppendFnLine(Root(), 999999);
    ExpandedLines lines;
    CollectOwnLines(lines, Root());
    const SequencePointer withFn = CInspectionLineParser(std::move(lines), false).ParseAll();
    EXPECT_EQ(Enumerate(withFn), (QStringList{" -> Do a=1"}));
    EXPECT_EQ(Construct(withFn, true), (QStringList{" -> Do a=1", ".a=1 -> Fn@1"}));
}

// Random trees: the path built for each conclusion is the one the enumeration delivers.
TEST_F(InspectionPathsTest, ConstructedPathsEqualEnumeratedPathsOnGeneratedTrees)
{
    std::mt19937 random(20261214);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const auto literal = [&pick]() -> QString {
        static const char *members[] = {"m", "n", "∀m", "∃n"};
        static const char *states[] = {"1", "2", "¬1", ""};
        return QString::fromUtf8(members[pick(4)]) + u'=' + QString::fromUtf8(states[pick(4)]);
    };
    std::function<void(QStringList &, int)> body = [&](QStringList &script, int depth) {
        const int count = pick(4);
        for (int i = 0; i < count; ++i) {
            switch (depth >= 3 ? pick(3) : pick(9)) {
            case 0:
            case 1:
                script.append(QStringLiteral("Do ") + literal());
                break;
            case 2:
                script.append(pick(2) ? QStringLiteral("nothing") : QStringLiteral("exitlp"));
                break;
            case 3:
                script.append(QStringLiteral("if ") + literal());
                body(script, depth + 1);
                script.append(QStringLiteral("else"));
                body(script, depth + 1);
                script.append(QStringLiteral("endif"));
                break;
            case 4:
                script.append(QStringLiteral("switch m"));
                for (int arms = pick(3); arms > 0; --arms) {
                    script.append(QStringLiteral("case ") + literal().section(u'=', 1));
                    body(script, depth + 1);
                }
                script.append(QStringLiteral("elsw"));
                body(script, depth + 1);
                script.append(QStringLiteral("endsw"));
                break;
            case 5:
                script.append(QStringLiteral("loop"));
                body(script, depth + 1);
                script.append(QStringLiteral("endlp"));
                break;
            case 6:
                script.append(QStringLiteral("while ") + literal());
                body(script, depth + 1);
                script.append(QStringLiteral("endwhile"));
                break;
            default:
                script.append(QStringLiteral("for ") + literal() + u';' + literal() + u';' + literal());
                body(script, depth + 1);
                script.append(QStringLiteral("endfor"));
                break;
            }
        }
    };
    for (int round = 0; round < 200; ++round) {
        QStringList script;
        body(script, 0);
        SCOPED_TRACE(script.join(QStringLiteral(" | ")).toStdString());
        const SequencePointer tree = Tree(script);
        const QStringList enumerated = Enumerate(tree);
        EXPECT_EQ(Construct(tree, false), enumerated);
    }
}

TEST_F(InspectionPathsTest, EnclosingSetsTellBranchesAndLoopsApart)
{
    const SequencePointer tree =
        Tree({"if c=1", "Do x=1", "else", "Do y=1", "endif", "for i=0;c=1;i=n", "Do z=1", "endfor",
              "while c=1", "Do w=1", "endwhile", "Do v=1", "if d=1", "Do u=1", "else", "endif"});
    EnclosingMap sequences;
    EnclosingMap loops;
    tree->CollectEnclosingSequences(sequences, nullptr);
    tree->CollectEnclosingLoops(loops, nullptr);
    // Then and else: both hold the root, each its own part.
    EXPECT_EQ(sequences[1]->size, 2u);
    EXPECT_EQ(sequences[3]->size, 2u);
    EXPECT_EQ(CommonEnclosingCount(sequences[1], sequences[3]), 1u);
    // The for's update concludes inside its body, among the same loops.
    EXPECT_EQ(CommonEnclosingCount(sequences[5], sequences[6]), 2u);
    EXPECT_EQ(sequences[5]->size, 2u);
    EXPECT_EQ(loops[5]->construct, loops[6]->construct);
    // Inside the while and after it.
    ASSERT_TRUE(loops[9]);
    EXPECT_FALSE(loops[11]);
    // An empty else part records its sets at the endif row.
    ASSERT_TRUE(sequences[15]);
    EXPECT_EQ(sequences[15]->size, 2u);
}

TEST_F(InspectionPathsTest, TheT0WalkKeepsOnlyTheConditionsTested)
{
    EXPECT_EQ(WalkT0(Tree({"Do a=1", "if c=1", "Do b=1", "else", "Do e=1", "endif", "Do f=1"})),
              (QStringList{" -> Do a=1", "!c=1 -> Do b=1", "!c=¬1 -> Do e=1", " -> Do f=1"}));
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
    const Case cases[] = {{QStringLiteral("∀m"), true, stQuantifiedMember::kUniversal, QStringLiteral("m")},
                          {QStringLiteral("∃m"), true, stQuantifiedMember::kExistential, QStringLiteral("m")},
                          {QStringLiteral("m"), true, stQuantifiedMember::kNone, QStringLiteral("m")},
                          {QStringLiteral("∀"), false, 0, QString()},
                          {QStringLiteral("∀すべてのm"), false, 0, QString()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        stQuantifiedMember member;
        EXPECT_EQ(member.Parse(c.text), c.valid);
        if (c.valid) {
            EXPECT_EQ(member.quantifier, c.quantifier);
            EXPECT_EQ(member.member, c.member);
        }
    }
}

} // namespace
