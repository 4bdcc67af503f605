/*
 * Checks the way from parsed sentences to readings made of conditions and actions.
 * CChunkSequence::Analyse turns the chunks of one sentence into statements, BuildLogicFromChunks
 * gathers the statements of several sequences into groups of readings, FormCases lists the
 * readings of one unit, and ChooseCases records which reading of each group is taken. The first
 * tests feed fixture sentences through the analysis; later ones build records or statements by
 * hand, so that grouping, reordering and indenting can be checked without real wording.
 */
#include "model/ConstructionTable.h"
#include "nlp/analysis/CChunkSequence.h"
#include "nlp/analysis/ConditionActionSentences.h"
#include "nlp/analysis/NlaTestFiles.h"

#include <gtest/gtest.h>

namespace {

CChunkSequence Analysed(const CaboChaSentence &sentence)
{
    CChunkSequence sequence;
    sequence.Analyse(sentence, QStringLiteral("exist"));
    return sequence;
}

TEST(ChunkSequenceTest, ObjectAndModifiersOfTheParsersOwnOutput)
{
    // The sentence 赤いボタンを押す has three chunks, 赤い (0), ボタンを (1) and 押す (2), each linked to the
    // next; the indices below are theirs.
    const CaboChaSentenceList sentences = ReadNlaSentences("depparser-golden.xml");
    ASSERT_EQ(sentences.size(), 1u);
    const CChunkSequence sequence = Analysed(sentences[0]);
    EXPECT_EQ(sequence.FindObjectDependent(2), 1);
    EXPECT_EQ(sequence.GetModifierText(1), u"赤い");
    // 押す has no dependent besides its object ボタンを, so no other modifier is left to return.
    EXPECT_EQ(sequence.GetModifierTextExcept(2), u"");
    EXPECT_EQ(sequence.GetPhraseText(2), u"赤いボタンを押す");
    // An index past the last chunk gives empty text here but makes FindObjectDependent throw, so
    // calls to that one have to stay in range.
    EXPECT_EQ(sequence.GetPhraseText(7), u"");
    EXPECT_THROW(sequence.FindObjectDependent(3), std::out_of_range);
    ASSERT_EQ(sequence.Statements.size(), 1u);
    const stChunkStatement &statement = sequence.Statements[0];
    EXPECT_FALSE(statement.Unanalysed);
    EXPECT_EQ(statement.ObjectModifiers, u"赤い");
    EXPECT_EQ(statement.ObjectText, u"ボタン");
    EXPECT_EQ(statement.ObjectParticle, u"を");
    EXPECT_EQ(statement.Predicate, u"押す");
    EXPECT_EQ(statement.Connective, u"ならば、");
}

// Links that only point forward cannot form a loop. Analyse keeps to this by turning any other
// link into -1, the mark of a root, after which the chunk has no head and is nobody's dependent.
TEST(ChunkSequenceTest, LinkThatDoesNotPointForwardReadsAsNone)
{
    const CaboChaSentenceList sentences = ReadNlaSentences("backward-link.xml");
    ASSERT_EQ(sentences.size(), 1u);
    const CChunkSequence sequence = Analysed(sentences[0]);
    EXPECT_EQ(sequence.Chunks[1].Link, -1);
    EXPECT_EQ(sequence.Chunks[1].HeadIndex, stAnalysedChunk::kNoHead);
    EXPECT_TRUE(sequence.Chunks[0].Dependents.empty());
    ASSERT_EQ(sequence.Statements.size(), 1u);
    EXPECT_EQ(sequence.Statements[0].Predicate, u"押す");
}

TEST(ChunkSequenceTest, UnreadableSentenceBecomesOneUnanalysedStatement)
{
    // Has no chunks, only its raw text, which must reach the statement or the words would be lost.
    CaboChaSentence sentence;
    sentence.Unreadable = true;
    sentence.UnreadableText = QStringLiteral("読めない文");
    const CChunkSequence sequence = Analysed(sentence);
    ASSERT_EQ(sequence.Statements.size(), 1u);
    EXPECT_TRUE(sequence.Statements[0].Unanalysed);
    EXPECT_EQ(sequence.Statements[0].PhraseText, u"読めない文");
}

// A root that is no predicate yields neither a condition nor an action, so the sentence is kept
// whole as text.
TEST(ChunkSequenceTest, SentenceWhoseRootIsNoPredicateIsUnanalysed)
{
    const CaboChaSentenceList sentences = ReadNlaSentences("chunk-rules.xml");
    const auto found = std::find_if(sentences.begin(), sentences.end(),
                                    [](const CaboChaSentence &s) { return SentenceText(s) == u"電源を"; });
    ASSERT_NE(found, sentences.end());
    const CChunkSequence sequence = Analysed(*found);
    ASSERT_EQ(sequence.Statements.size(), 1u);
    EXPECT_TRUE(sequence.Statements[0].Unanalysed);
    EXPECT_EQ(sequence.Statements[0].PhraseText, u"電源を");
}

class ConditionActionTest : public ::testing::Test
{
  protected:
    void SetUp() override { m_constructs.BuildDefaults(); }

    // Only the sentence asked for is analysed, so its groups stand alone and count from 0. at()
    // throws if the fixture has fewer sentences.
    std::vector<stConditionActionGroup> Groups(size_t sentence)
    {
        const CaboChaSentenceList sentences = ReadNlaSentences("condition-action.xml");
        return BuildLogicFromChunks(BuildChunkSequences({sentences.at(sentence)}, QStringLiteral("exist")));
    }

    ConstructionTable m_constructs;
};

TEST_F(ConditionActionTest, ConditionAndActionGiveTheirLogicAndNaturalText)
{
    const std::vector<stConditionActionGroup> groups = Groups(0);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].Cases.size(), 1u);
    const ConditionActionCase &reading = groups[0].Cases[0];
    // Logic text puts the object in <> and the predicate in {} and closes the if with else and
    // endif. Natural text adds もし and a line break after the condition, and source text is the
    // sentence unchanged.
    EXPECT_EQ(CaseToLogicText(reading, m_constructs),
              QStringLiteral("if <温度>が{高い}場合、\n    Do <ファン>を{回す}。\nelse\nendif\n"));
    EXPECT_EQ(CaseToNaturalText(reading), QStringLiteral("もし温度が高い場合、\nファンを回す。"));
    EXPECT_EQ(CaseSourceText(reading), QStringLiteral("温度が高い場合、ファンを回す。"));
}

TEST_F(ConditionActionTest, ReversiblePurposeGivesASecondReading)
{
    const std::vector<stConditionActionGroup> groups = Groups(1);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].Cases.size(), 2u);
    EXPECT_EQ(CaseToNaturalText(groups[0].Cases[0]),
              QStringLiteral("もしデータを保存するために、\nファイルを開く。"));
    // The action has become the condition and so ends in ならば、, while the purpose has become the
    // action and lost its ために.
    EXPECT_EQ(CaseToNaturalText(groups[0].Cases[1]),
              QStringLiteral("もしファイルを開くならば、\nデータを保存する。"));
    EXPECT_EQ(CaseToLogicText(groups[0].Cases[1], m_constructs),
              QStringLiteral("if <ファイル>を{開く}ならば、\n    Do <データ>を{保存する}\nelse\nendif\n"));
}

// Both endings are set whatever the role, because a record can change roles and then needs the
// other one. The name serves as member and source text, so a record can be followed through the
// readings.
stConditionActionRecord Record(const char *name, bool condition, bool reversible = false)
{
    stConditionActionRecord record;
    record.MemberText = QString::fromUtf8(name);
    record.IsCondition = condition;
    record.IsReversible = reversible;
    record.ConditionEnding = QStringLiteral("ならば、");
    record.ActionEnding = QStringLiteral("。");
    record.SourceText = QString::fromUtf8(name);
    return record;
}

// Marks each name with ? as a condition or ! as an action, so c1! means that c1 now is the action.
QStringList Members(const ConditionActionCase &reading)
{
    QStringList members;
    for (const stConditionActionRecord &record : reading)
        members.append(record.MemberText + (record.IsCondition ? QStringLiteral("?") : QStringLiteral("!")));
    return members;
}

TEST_F(ConditionActionTest, EachReversibleConditionTradesPlacesWithTheAction)
{
    // Only c1 is reversible, so it alone moves to the end as the action, while a takes each place
    // among the remaining conditions in turn: before c0, then after it. That makes 1 + 1 * 2 = 3
    // readings.
    const std::vector<ConditionActionCase> cases =
        FormCases({Record("c0", true), Record("c1", true, true), Record("a", false)});
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(Members(cases[0]), (QStringList{"c0?", "c1?", "a!"}));
    EXPECT_EQ(Members(cases[1]), (QStringList{"a?", "c0?", "c1!"}));
    EXPECT_EQ(Members(cases[2]), (QStringList{"c0?", "a?", "c1!"}));
    // The ending follows the new role: a, now a condition, takes its ConditionEnding, and c1, now
    // the action, its ActionEnding.
    EXPECT_EQ(cases[1][0].Ending, u"ならば、");
    EXPECT_EQ(cases[1][2].Ending, u"。");
}

// Only the readings that can be offered are made: the unit as written and the next
// five in their order, however many conditions the unit holds.
TEST_F(ConditionActionTest, ReadingsStopAtWhatCanBeOffered)
{
    // Without a limit, three reversible conditions with three places each for a would give 1 + 3 *
    // 3 = 10 readings. The limit of 6 keeps the unit as written, the three for c0 and the first
    // two for c1.
    const std::vector<ConditionActionCase> cases = FormCases(
        {Record("c0", true, true), Record("c1", true, true), Record("c2", true, true), Record("a", false)});
    ASSERT_EQ(cases.size(), size_t(CCaseChooser::kMaxOfferedCases));
    EXPECT_EQ(Members(cases[0]), (QStringList{"c0?", "c1?", "c2?", "a!"}));
    EXPECT_EQ(Members(cases[1]), (QStringList{"a?", "c1?", "c2?", "c0!"}));
    EXPECT_EQ(Members(cases[2]), (QStringList{"c1?", "a?", "c2?", "c0!"}));
    EXPECT_EQ(Members(cases[3]), (QStringList{"c1?", "c2?", "a?", "c0!"}));
    EXPECT_EQ(Members(cases[4]), (QStringList{"a?", "c0?", "c2?", "c1!"}));
    EXPECT_EQ(Members(cases[5]), (QStringList{"c0?", "a?", "c2?", "c1!"}));

    // A list of purposes with no action after them: every record is a reversible condition.
    const ConditionActionCase purposes(1000, Record("p", true, true));
    // Each reading holds all 1000 records again, so the limit on their number also bounds the
    // memory; no record may be dropped to get there.
    const std::vector<ConditionActionCase> offered = FormCases(purposes);
    ASSERT_EQ(offered.size(), size_t(CCaseChooser::kMaxOfferedCases));
    for (const ConditionActionCase &reading : offered)
        EXPECT_EQ(reading.size(), purposes.size());
}

// The preview of a deep unit stops indenting where no reader follows, so that its size
// grows with the unit and not with its square.
TEST_F(ConditionActionTest, DeepUnitsPreviewAtABoundedIndent)
{
    const ConditionActionCase unit(40, Record("p", true));
    const QStringList lines = CaseToLogicText(unit, m_constructs).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 120);
    EXPECT_EQ(lines[2], QString(8, u' ') + QStringLiteral("if <p>{}"));
    EXPECT_EQ(lines[32], QString(128, u' ') + QStringLiteral("if <p>{}"));
    EXPECT_EQ(lines[39], lines[32]);
    EXPECT_EQ(lines[40], QString(128, u' ') + QStringLiteral("else"));
    EXPECT_EQ(lines[118], QStringLiteral("else"));
}

TEST_F(ConditionActionTest, UnitsCloseAtActionsAndLoneComments)
{
    CChunkSequence sequence;
    // With both flags false the statement counts as an action; an unanalysed one is kept as a
    // comment.
    const auto statement = [](bool relation, bool unanalysed, const char *text) {
        stChunkStatement s;
        s.IsRelation = relation;
        s.Unanalysed = unanalysed;
        s.PhraseText = QString::fromUtf8(text);
        return s;
    };
    // n0 comes before any condition and is a unit by itself, whereas n2 falls inside the unit that
    // c1 opened. a4 closes that unit, and c5, with no action after it, still becomes a unit when
    // the input ends.
    sequence.Statements = {statement(false, true, "n0"),  statement(true, false, "c1"),
                           statement(false, true, "n2"),  statement(true, false, "c3"),
                           statement(false, false, "a4"), statement(true, false, "c5")};
    const std::vector<stConditionActionGroup> groups = BuildLogicFromChunks({sequence});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(CaseSourceText(groups[0].Cases[0]), u"n0");
    EXPECT_EQ(CaseSourceText(groups[1].Cases[0]), u"c1n2c3a4");
    EXPECT_EQ(CaseSourceText(groups[2].Cases[0]), u"c5");
    // The comment n2 takes a line at its level without opening a new one, and c3 nests one level
    // below c1. The brackets are empty because only PhraseText was filled in.
    EXPECT_EQ(CaseToLogicText(groups[1].Cases[0], m_constructs),
              QStringLiteral(
                  "if <>{}\n    (: n2\n    if <>{}\n        Do <>{}\n    else\n    endif\nelse\nendif\n"));
}

TEST_F(ConditionActionTest, ChainedActionsStayInTheBranchOfTheirSentence)
{
    // Makes one sequence for each sentence, as the end of a sentence decides whether a later
    // action still belongs to the condition.
    const auto sentence = [](std::initializer_list<std::pair<bool, const char *>> parts) {
        CChunkSequence sequence;
        for (const auto &[relation, text] : parts) {
            stChunkStatement s;
            s.IsRelation = relation;
            s.PhraseText = QString::fromUtf8(text);
            sequence.Statements.push_back(s);
        }
        return sequence;
    };
    // a3 joins a2 because c1 governs both in one sentence. a4 has a sentence to itself, c7 opens a
    // new unit after a6, and a9 and a10 stay apart as no condition comes before them.
    const std::vector<stConditionActionGroup> groups =
        BuildLogicFromChunks({sentence({{true, "c1"}, {false, "a2"}, {false, "a3"}}), sentence({{false, "a4"}}),
                              sentence({{true, "c5"}, {false, "a6"}, {true, "c7"}, {false, "a8"}}),
                              sentence({{false, "a9"}, {false, "a10"}})});
    QStringList units;
    for (const stConditionActionGroup &group : groups)
        units.append(CaseSourceText(group.Cases[0]));
    EXPECT_EQ(units, QStringList({"c1a2a3", "a4", "c5a6", "c7a8", "a9", "a10"}));
    EXPECT_EQ(CaseToLogicText(groups[0].Cases[0], m_constructs),
              QStringLiteral("if <>{}\n    Do <>{}\n    Do <>{}\nelse\nendif\n"));
}

// Answers from a script, one entry for each call, and notes how many readings were offered. at()
// throws when it is asked more often than the script allows, so an unexpected question cannot pass
// unnoticed.
class CScriptedChooser : public CCaseChooser
{
  public:
    explicit CScriptedChooser(std::vector<int> answers) : m_answers(std::move(answers)) {}
    int ChooseAnalysisCase(const QString &, const QStringList &naturalTexts,
                           const QStringList &) const override
    {
        // Recorded before the answer is looked up, so that size() - 1 is the index of the current
        // call.
        offered.push_back(naturalTexts.size());
        return m_answers.at(offered.size() - 1);
    }
    // Mutable because ChooseAnalysisCase is const and still has to record each call.
    mutable std::vector<qsizetype> offered;

  private:
    std::vector<int> m_answers;
};

TEST_F(ConditionActionTest, ChoosingStopsAtTheFirstUnitLeftUnchosen)
{
    const auto group = [](size_t count) {
        stConditionActionGroup g;
        g.Cases.resize(count, ConditionActionCase{Record("c", true), Record("a", false)});
        return g;
    };
    std::vector<stConditionActionGroup> groups{group(1), group(8), group(2), group(3)};
    // The group with one reading raises no question. The 8 readings are cut to 6, and answer 5
    // takes the last of them. The -1 for the group of 2 ends the choosing, so the group of 3 is
    // not asked, the 2 stays unused, and both groups keep case 0.
    const CScriptedChooser chooser({5, -1, 2});
    ChooseCases(groups, chooser, m_constructs);
    EXPECT_EQ(chooser.offered, (std::vector<qsizetype>{6, 2}));
    EXPECT_EQ(groups[1].ChosenCase, 5);
    EXPECT_EQ(groups[2].ChosenCase, 0);
    EXPECT_EQ(groups[3].ChosenCase, 0);
}

} // namespace
