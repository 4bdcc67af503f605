/*
 * Checks the steps that turn analysed text into logic lines: clauses become sentences, sentences
 * become a flat list of statements with nesting levels, and a statement becomes a line with its
 * parts and columns. The sentence tests need no shared state and compare only type, level and one
 * text per statement. The line tests share a table of constructs that is filled before each test,
 * because the kind, part count and columns of a line are worked out against it. Expected columns
 * are written as sums, so each term can be matched to a keyword, a text or a gap.
 */
#include "model/CZupLogicComment.h"
#include "model/CZupLogicUnitSentence.h"
#include "model/ConstructionTable.h"
#include "model/stAnalysedSentence.h"
#include "model/stLogicStatement.h"

#include <gtest/gtest.h>

namespace {

// Builds a sentence whose ending fits its role: a condition ends in "である", an action in "にする".
// IsCondition is set along with it, so the text and the flag can't disagree.
std::shared_ptr<CZupLogicUnitSentence> Unit(const QString &member, bool condition)
{
    auto sentence = std::make_shared<CZupLogicUnitSentence>();
    sentence->Texts = {member, "が", "on", condition ? "である" : "にする"};
    sentence->IsCondition = condition ? 1 : 0;
    return sentence;
}

struct Shape
{
    int32_t type;
    int64_t level;
    QString member;
};

// Reduces statements to what the nesting tests compare. A comment keeps its words in texts[4], the
// other types are identified by texts[0], so a closing statement such as Else shows up with an
// empty member.
std::vector<Shape> Shapes(const std::vector<stLogicStatement> &statements)
{
    std::vector<Shape> shapes;
    for (const stLogicStatement &s : statements)
        shapes.push_back({s.type, s.level, s.type == StatementType::Comment ? s.texts[4] : s.texts[0]});
    return shapes;
}

// Compares type, level and member one by one. The size check comes first because the loop indexes
// both vectors; when it fails, it leaves only this helper and the calling test goes on.
void ExpectShapes(const std::vector<stLogicStatement> &statements, const std::vector<Shape> &expected)
{
    const std::vector<Shape> actual = Shapes(statements);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << "statement " << i;
        EXPECT_EQ(actual[i].level, expected[i].level) << "statement " << i;
        EXPECT_EQ(actual[i].member, expected[i].member) << "statement " << i;
    }
}

class Statements : public ::testing::Test
{
  protected:
    void SetUp() override { constructs.BuildDefaults(); }

    // Makes a line the way the program does, through a statement, so that the constructs decide
    // its layout. The six texts are member, particle, state, ending, comment and callee, in that
    // order. forTexts stays empty, so for statements are built by hand in their own tests.
    stLogicLine Line(int32_t type, int64_t level, const std::array<QString, 6> &texts = {}) const
    {
        stLogicStatement statement;
        statement.type = type;
        statement.level = level;
        statement.texts = texts;
        return statement.ToLogicLine(constructs);
    }

    ConstructionTable constructs;
};

} // namespace

// Each condition opens a level, so A is at 0, B at 1 and the action C at 2. After the action the
// open conditions are closed from the inside out, each with Else, DoNothing and EndIf: first B at
// level 1, then A at level 0. The conversion also empties the sentence list it is given.
TEST(Sentences, ActionsCloseEveryOpenCondition)
{
    SentenceList sentences = {Unit("A", true), Unit("B", true), Unit("C", false)};
    std::vector<stLogicStatement> statements;
    ConvertSentencesToStatements(sentences, statements);
    EXPECT_TRUE(sentences.empty());
    using namespace StatementType;
    ExpectShapes(statements, {{If, 0, "A"},
                              {If, 1, "B"},
                              {Do, 2, "C"},
                              {Else, 1, ""},
                              {DoNothing, 2, ""},
                              {EndIf, 1, ""},
                              {Else, 0, ""},
                              {DoNothing, 1, ""},
                              {EndIf, 0, ""}});
    // The ending of the sentence must travel with the member, which the shape comparison doesn't
    // look at.
    EXPECT_EQ(statements[2].texts[3], "にする");
}

// The list starts with one default statement, a Do at level 0, to show that results are appended
// and nesting starts from 0 all the same. The note lies between A and B, so it takes level 1
// without opening one. With no action at the end, no Else or EndIf is produced.
TEST(Sentences, CommentsTakeTheCurrentLevelAndConditionsMayStayOpen)
{
    SentenceList sentences = {Unit("A", true), std::make_shared<CZupLogicComment>("note"), Unit("B", true)};
    std::vector<stLogicStatement> statements = {stLogicStatement()};
    ConvertSentencesToStatements(sentences, statements);
    using namespace StatementType;
    ExpectShapes(statements, {{Do, 0, ""}, {If, 0, "A"}, {Comment, 1, "note"}, {If, 1, "B"}});

    // With no condition open there is nothing to close, so a lone action gives exactly one Do at
    // level 0.
    SentenceList action = {Unit("C", false)};
    std::vector<stLogicStatement> single;
    ConvertSentencesToStatements(action, single);
    ExpectShapes(single, {{Do, 0, "C"}});
}

// Top is four columns per level. Next, the column for the following line, is four further for the
// kinds that open a block and equal to Top for the others. Home is Top plus a width that depends
// on the kind: an If at level 2 has Top 8, Next 12 and Home 8 + 4 = 12, while a Do at the same
// level has Next 8 and Home 8 + 3 = 11.
TEST_F(Statements, LinesTakeKindPartsAndColumnsFromTheConstructs)
{
    struct Row
    {
        int32_t type;
        int64_t level;
        uint8_t kind;
        uint8_t dataNum;
        int64_t top;
        int64_t next;
        int64_t home;
    };
    using namespace StatementType;
    const Row cases[] = {
        {If, 2, LineKind::If, 4, 8, 12, 12},         {Do, 2, LineKind::Do, 4, 8, 8, 11},
        {Case, 1, LineKind::Case, 2, 4, 8, 9},       {Switch, 0, LineKind::Switch, 2, 0, 4, 8},
        {Else, 1, LineKind::Else, 0, 4, 8, 8},       {EndIf, 1, LineKind::EndIf, 0, 4, 4, 9},
        {Comment, 0, LineKind::Comment, 1, 0, 0, 2}, {DoNothing, 3, LineKind::DoNothing, 0, 12, 12, 22},
        {Fn, 1, LineKind::Fn, 1, 4, 4, 9},           {Blank, 1, LineKind::Blank, 0, 4, 4, 4},
        {While, 0, LineKind::While, 4, 0, 4, 7},     {EndFor, 0, LineKind::EndFor, 0, 0, 0, 6},
        {Loop, 1, LineKind::Loop, 0, 4, 8, 8},       {ExitLp, 1, LineKind::ExitLp, 0, 4, 4, 10},
    };
    for (const Row &c : cases) {
        const stLogicLine line = Line(c.type, c.level);
        // Adds the statement type to each failure message, since the rows share the same checks.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(line.ConstNo, c.kind);
        EXPECT_EQ(line.DataNum, c.dataNum);
        EXPECT_EQ(line.Top, c.top);
        EXPECT_EQ(line.Next, c.next);
        EXPECT_EQ(line.Home, c.home);
    }
}

// All six texts are filled, so a kind that picked the wrong one would show it. If uses the first
// four, Case only state and ending, Switch has the particle second, Comment and Fn take their own
// text, and Else takes none.
TEST_F(Statements, PartsComeFromTheirTexts)
{
    const std::array<QString, 6> texts = {"m", "が", "s", "である", "comment", "callee"};
    const stLogicLine ifLine = Line(StatementType::If, 0, texts);
    EXPECT_EQ(ifLine.Parts[0].Text, "m");
    EXPECT_EQ(ifLine.Parts[3].Text, "である");
    // Home 4, one unit each for "m" and "が", and a gap of 2 give 8. Lengths count string units,
    // not display width, so a Japanese character adds 1.
    EXPECT_EQ(ifLine.Home2, 4 + 1 + 1 + 2);
    // End continues from Home2: 8, then 1 for "s", 3 for "である" and a closing 1, which makes 13.
    EXPECT_EQ(ifLine.End, 8 + 1 + 3 + 1);
    const stLogicLine caseLine = Line(StatementType::Case, 0, texts);
    EXPECT_EQ(caseLine.Parts[0].Text, "s");
    EXPECT_EQ(caseLine.Parts[1].Text, "である");
    EXPECT_TRUE(caseLine.Parts[2].Text.isEmpty());
    EXPECT_EQ(caseLine.End, 5 + 1 + 3 + 1);
    EXPECT_EQ(Line(StatementType::Switch, 0, texts).Parts[1].Text, "が");
    EXPECT_EQ(Line(StatementType::Comment, 0, texts).Parts[0].Text, "comment");
    const stLogicLine fn = Line(StatementType::Fn, 0, texts);
    EXPECT_EQ(fn.Parts[0].Text, "callee");
    // The callee is carried as text only; the conversion doesn't tie the line to a function.
    EXPECT_EQ(fn.FunctionDescriptor, 0u);
    EXPECT_EQ(fn.End, 5 + 6);
    EXPECT_TRUE(Line(StatementType::Else, 0, texts).Parts[0].Text.isEmpty());
}

// Types below, just past and far past the known range give an empty line rather than an error.
// Level 3 would put Top at 12, so the zeros show that the level is ignored as well.
TEST_F(Statements, UnknownTypeGivesAnEmptyLine)
{
    for (int32_t type : {-1, 19, 99}) {
        const stLogicLine line = Line(type, 3);
        EXPECT_EQ(line.ConstNo, LineKind::Empty);
        EXPECT_EQ(line.Top, 0);
        EXPECT_EQ(line.Home, 0);
        EXPECT_EQ(line.End, 0);
    }
}

// The first text is over the limit and loses 44 units; the third is exactly 256 long and must come
// through whole, which pins the limit on both sides.
TEST_F(Statements, LongTextsAreCutTo256Units)
{
    const stLogicLine line = Line(StatementType::Do, 0, {QString(300, u'x'), "", QString(256, u'y'), ""});
    EXPECT_EQ(line.Parts[0].Text, QString(256, u'x'));
    EXPECT_EQ(line.Parts[2].Text, QString(256, u'y'));
    EXPECT_EQ(line.Parts[0].Format, stCharFormat());
}

// A for statement reads forTexts instead of the six ordinary texts. The numbers 0 to 11 serve as
// texts, so part 11 holding "11" shows that the order is kept.
TEST_F(Statements, ForStatementFillsTwelveParts)
{
    stLogicStatement statement;
    statement.type = StatementType::For;
    statement.level = 1;
    for (int i = 0; i < 12; ++i)
        statement.forTexts.append(QString::number(i));
    const stLogicLine line = statement.ToLogicLine(constructs);
    EXPECT_EQ(line.ConstNo, LineKind::For);
    EXPECT_EQ(line.DataNum, 12);
    EXPECT_EQ(line.Parts[11].Text, "11");
    EXPECT_EQ(line.Home, 4 + 5);
    EXPECT_EQ(line.Home2, 9 + 2 + 2);
    // Ten one-digit texts and two of two digits take 10 + 4 = 14 units. With Home at 9 and 15
    // columns of fixed spacing, End is 38.
    EXPECT_EQ(line.End, 9 + (10 + 2 * 2) + 15);
}

// A for statement with fewer than twelve texts used to fail with an out-of-range error.
TEST_F(Statements, ShortForStatementIsPadded)
{
    // The level is left at its default of 0, so Home is 5 here. The nine missing parts become
    // empty texts, but the fixed spacing of 15 still counts in full: 5 + 3 + 15 = 23.
    stLogicStatement statement;
    statement.type = StatementType::For;
    statement.forTexts = {"i", "を", "0"};
    const stLogicLine line = statement.ToLogicLine(constructs);
    EXPECT_EQ(line.DataNum, 12);
    EXPECT_EQ(line.Parts[2].Text, "0");
    for (int i = 3; i < 12; ++i)
        EXPECT_TRUE(line.Parts[i].Text.isEmpty()) << i;
    EXPECT_EQ(line.End, 5 + 3 + 15);
}

// The result has one line per statement at the same index, so callers can match the two lists by
// position.
TEST_F(Statements, BuildLinesKeepsStatementOrder)
{
    std::vector<stLogicStatement> statements(2);
    statements[0].type = StatementType::If;
    statements[0].texts[0] = "a";
    statements[1].type = StatementType::EndIf;
    const std::vector<stLogicLine> lines = BuildLogicLinesFromStatements(statements, constructs);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Parts[0].Text, "a");
    EXPECT_EQ(lines[1].ConstNo, LineKind::EndIf);
}

// chosenReading is an index from 0, so the first sentence uses its second reading and "not chosen"
// must not appear. The second sentence points at reading 5 of one and adds nothing, without
// disturbing the sentence before it. A comment clause gives its commentText and its other texts
// are dropped.
TEST(Sentences, AnalysisGivesOneSentencePerClauseOfTheChosenReading)
{
    stAnalysedClause condition;
    condition.texts = {"A", "が", "on", "である", "x", "y"};
    condition.condition = 1;
    stAnalysedClause comment;
    comment.comment = 1;
    comment.commentText = "remark";
    comment.texts[0] = "ignored";
    stAnalysedClause other;
    other.texts[0] = "not chosen";
    stAnalysedSentence sentence;
    sentence.chosenReading = 1;
    sentence.readings = {{other}, {condition, comment}};
    stAnalysedSentence broken;
    broken.chosenReading = 5;
    broken.readings = {{other}};

    SentenceList sentences;
    BuildSentencesFromAnalysis({sentence, broken}, sentences);
    ASSERT_EQ(sentences.size(), 2u);
    const auto *unit = dynamic_cast<CZupLogicUnitSentence *>(sentences[0].get());
    ASSERT_NE(unit, nullptr);
    // A clause has six texts but a unit sentence only four, so "x" and "y" are left out.
    EXPECT_EQ(unit->Texts, (std::array<QString, 4>{"A", "が", "on", "である"}));
    EXPECT_EQ(unit->IsCondition, 1);
    const auto *note = dynamic_cast<CZupLogicComment *>(sentences[1].get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Text, "remark");
}

// Template numbers are stored from 0 and shown from 1, so {2, 0} reads "1 3 ". The set sorts them
// whatever the order of insertion, and each number is followed by a space, the last one too.
// Building the note empties the set.
TEST(Sentences, TemplateNoteListsTheTemplatesOneBased)
{
    std::set<unsigned> templates = {2, 0};
    SentenceList sentences;
    BuildSentencesWithTemplateNote(templates, sentences);
    EXPECT_TRUE(templates.empty());
    ASSERT_EQ(sentences.size(), 1u);
    EXPECT_EQ(dynamic_cast<CZupLogicComment &>(*sentences[0]).Text, "使用したテンプレート: 1 3 ");
}
