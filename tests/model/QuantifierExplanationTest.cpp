/*
 * Checks how the quantifier words in a line's member produce a memo for the user and a flag on the
 * line. ExplainQuantifiers reads the kind and the first part, writes the text to Memo and the flag
 * to QuantifierMark, and leaves the line's ordinary marks apart. Many tests call it repeatedly on
 * one line, because the result depends on what an earlier call left there as well as on the
 * member. The message catalog and the document data are shared between tests, so the fixture sets
 * both up before each one.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"

#include <gtest/gtest.h>

namespace {

class QuantifierExplanations : public ::testing::Test
{
  protected:
    // The current language is saved before it is changed, so that TearDown can put it back.
    // Expected texts are fetched from the catalog in English, and the document data is reset so
    // that changes made by an earlier test don't carry over.
    void SetUp() override
    {
        m_language = GetMessageCatalog().GetLanguage();
        GetMessageCatalog().SetLanguage(kLanguageEnglish);
        GetDocumentData().ResetToDefaults();
    }
    // Runs after a failed test too, so a test that switches to Japanese can't affect the ones
    // after it.
    void TearDown() override { GetMessageCatalog().SetLanguage(m_language); }

    // Sets only the ordinary marks. The quantifier flag and the remembered quantifier text keep
    // their defaults, as on a line that has not been explained yet.
    static stLogicLine Line(uint8_t kind, const QString &member, const QString &memo = {}, int32_t mark = 0)
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.Parts[0].Text = member;
        line.Memo = memo;
        line.Mark = mark;
        return line;
    }

    static const CMessageCatalog &Catalog() { return GetMessageCatalog(); }

  private:
    int m_language = kLanguageEnglish;
};

} // namespace

// A quantifier that suits the line gets an explanation; one that doesn't gets a note. Notes arise
// in three ways here: the member is nothing but the quantifier, the kind of line doesn't accept
// it, or two quantifiers occur together. Do shows the difference within one kind: it takes the
// universal "All " but refuses the existential "ある".
TEST_F(QuantifierExplanations, TextAndMarkByKindAndQuantifier)
{
    struct Case
    {
        uint8_t kind;
        QString member;
        QString memo;
        // The expected QuantifierMark. Zero goes with an empty memo and means that no quantifier
        // was found.
        int32_t bit;
    };
    // The catalog calls are evaluated while the table is built, so the language must already be
    // set. The word filled in is the quantifier as it is listed, which is why "All " keeps its
    // trailing space. TransitState is reported under the name "Do".
    const Case cases[] = {
        {LineKind::If, "すべての部品", FillPlaceholders(Catalog().UniversalQuantifierNamed(), {"すべての"}),
         MarkBits::QuantifierExplanation},
        {LineKind::If, "∀x", FillPlaceholders(Catalog().UniversalQuantifierAtMemberTop(), {"∀"}),
         MarkBits::QuantifierExplanation},
        {LineKind::If, "ある部品", FillPlaceholders(Catalog().ExistentialQuantifierAtMemberTop(), {"ある"}),
         MarkBits::QuantifierExplanation},
        {LineKind::If, "部品の或る端子", FillPlaceholders(Catalog().IsExistentialQuantifier(), {"或る"}),
         MarkBits::QuantifierExplanation},
        {LineKind::Do, "All parts", FillPlaceholders(Catalog().UniversalQuantifierAtMemberTop(), {"All "}),
         MarkBits::QuantifierExplanation},
        {LineKind::If, "∀", Catalog().MemberNameIsQuantifier("∀"), MarkBits::QuantifierNote},
        {LineKind::Do, "ある部品",
         FillPlaceholders(Catalog().ExistentialQuantifierNotAllowed(), {"Do", "ある"}),
         MarkBits::QuantifierNote},
        {LineKind::TransitState, "∃x",
         FillPlaceholders(Catalog().ExistentialQuantifierNotAllowed(), {"Do", "∃"}),
         MarkBits::QuantifierNote},
        {LineKind::Switch, "すべての部品",
         FillPlaceholders(Catalog().QuantifierNotAllowedInStatement(), {"switch", "すべての"}),
         MarkBits::QuantifierNote},
        {LineKind::Attribute, "すべての或る部品",
         FillPlaceholders(Catalog().MultipleQuantifiers(), {"すべての", "或る"}), MarkBits::QuantifierNote},
        {LineKind::If, "部品", "", 0},
    };
    for (const Case &c : cases) {
        stLogicLine line = Line(c.kind, c.member);
        CZupFunction::ExplainQuantifiers(line);
        EXPECT_EQ(line.Memo, c.memo) << c.member.toStdString();
        EXPECT_EQ(line.QuantifierMark, c.bit) << c.member.toStdString();
        // The flag must not leak into the ordinary marks, which were zero to begin with.
        EXPECT_EQ(line.Mark, 0) << c.member.toStdString();
    }
}

// The other tests take their expected texts from the catalog and would not notice a wrong wording
// or a misplaced placeholder. This one compares with literal fragments instead.
TEST_F(QuantifierExplanations, TextsReadAsWrittenInBothLanguages)
{
    stLogicLine line = Line(LineKind::Do, "ある部品");
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_TRUE(line.Memo.contains("cannot be in the Do ")) << line.Memo.toStdString();
    EXPECT_TRUE(line.Memo.contains("\"ある\"")) << line.Memo.toStdString();

    // The language is looked up at each call, so the same line gets Japanese text the next time.
    // The memo is emptied first and the call fills it again.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    line.Memo.clear();
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_TRUE(line.Memo.contains("はDo")) << line.Memo.toStdString();
    EXPECT_TRUE(line.Memo.contains("\"ある\" は")) << line.Memo.toStdString();
}

// The member would give a universal explanation on an If line, so only the kind keeps the memo
// empty here. The QuantifierNote bit is placed in Mark on purpose: there it is an ordinary mark
// and must not be cleared or moved to the flag.
TEST_F(QuantifierExplanations, OtherKindsAreLeftAlone)
{
    for (uint8_t kind : {LineKind::Case, LineKind::For, LineKind::While, LineKind::Fn, LineKind::Comment}) {
        stLogicLine line = Line(kind, "すべての部品", "", MarkBits::QuantifierNote | 0x1);
        CZupFunction::ExplainQuantifiers(line);
        EXPECT_TRUE(line.Memo.isEmpty()) << int(kind);
        EXPECT_EQ(line.Mark, MarkBits::QuantifierNote | 0x1) << int(kind);
        EXPECT_EQ(line.QuantifierMark, 0) << int(kind);
    }
}

// A memo that came from an earlier call may be replaced or cleared. The text follows the member
// from universal to existential, and disappears with the flag once no quantifier is left.
TEST_F(QuantifierExplanations, ExplanationFollowsTheMember)
{
    stLogicLine line = Line(LineKind::If, "すべての部品");
    CZupFunction::ExplainQuantifiers(line);
    const QString first = line.Memo;
    line.Parts[0].Text = "ある部品";
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_NE(line.Memo, first);
    EXPECT_EQ(line.Memo, FillPlaceholders(Catalog().ExistentialQuantifierAtMemberTop(), {"ある"}));
    line.Parts[0].Text = "部品";
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_TRUE(line.Memo.isEmpty());
    EXPECT_EQ(line.QuantifierMark, 0);
}

// The flag is replaced, not added to: going from "すべての部品" to "∀" leaves only the note bit, while
// mark 0x0001 stays through both calls.
TEST_F(QuantifierExplanations, LineMarksStayAndReplaceAStaleExplanation)
{
    stLogicLine line = Line(LineKind::If, "すべての部品", "", 0x0001);
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_EQ(line.Mark, 0x0001);
    EXPECT_EQ(line.QuantifierMark, MarkBits::QuantifierExplanation);
    line.Parts[0].Text = "∀";
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_EQ(line.Mark, 0x0001);
    EXPECT_EQ(line.QuantifierMark, MarkBits::QuantifierNote);
    EXPECT_EQ(line.Memo, Catalog().MemberNameIsQuantifier("∀"));
}

TEST_F(QuantifierExplanations, ExplanationReadBackFromAFileIsStillReplaced)
{
    stLogicLine line = Line(LineKind::If, "すべての部品");
    CZupFunction::ExplainQuantifiers(line);
    // The line now has the generated text in Memo but no record that it was generated. The next
    // call, with the member unchanged, arrives at the same text, and from then on the memo counts
    // as generated again, so the change of member after it can clear it.
    line.QuantifierMemo.clear(); // as a line read from a file or pasted
    line.QuantifierMark = 0;
    CZupFunction::ExplainQuantifiers(line);
    line.Parts[0].Text = "部品";
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_TRUE(line.Memo.isEmpty());
}

// The explanation used to overwrite the user's memo whenever the line had no other
// mark, and to empty it when the quantifier went away.
TEST_F(QuantifierExplanations, UsersMemoIsNeverReplacedOrCleared)
{
    // The flag and the memo are handled separately: the flag still follows the member, set for
    // "すべての" and 0 once it is gone, while the user's text stays.
    stLogicLine line = Line(LineKind::If, "すべての部品", "ask the hardware team");
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_EQ(line.Memo, "ask the hardware team");
    EXPECT_EQ(line.QuantifierMark, MarkBits::QuantifierExplanation);
    line.Parts[0].Text = "部品";
    CZupFunction::ExplainQuantifiers(line);
    EXPECT_EQ(line.Memo, "ask the hardware team");
    EXPECT_EQ(line.QuantifierMark, 0);

    // A flag left from before doesn't prove that the memo was generated. No generated text is
    // remembered here and "keep" is not an explanation, so it stays in both calls.
    stLogicLine noted = Line(LineKind::Do, "ある部品", "keep");
    noted.QuantifierMark = MarkBits::QuantifierNote;
    CZupFunction::ExplainQuantifiers(noted);
    EXPECT_EQ(noted.Memo, "keep");
    noted.Parts[0].Text = "部品";
    CZupFunction::ExplainQuantifiers(noted);
    EXPECT_EQ(noted.Memo, "keep");
}

// Attributes 14 and 15 are marks like any other: the flag the member gives the
// line lives beside them, and neither refresh nor a change of member touches them.
TEST_F(QuantifierExplanations, MarksOfAttributes14And15StayBesideTheFlag)
{
    // Together 0x6004: the marks of attributes 14 and 15, plus 0x0004 as one that never shared a
    // bit with the flag. The three members give no flag, an explanation and a note, so either
    // shared bit would show a mix-up.
    const int32_t marks = 0x0004 | 0x2000 | 0x4000;
    for (const QString member : {"部品", "すべての部品", "∀"}) {
        stLogicLine line = Line(LineKind::If, member, "", marks);
        CZupFunction::ExplainQuantifiers(line);
        EXPECT_EQ(line.Mark, marks) << member.toStdString();
        line.Parts[0].Text = "部品";
        CZupFunction::ExplainQuantifiers(line);
        EXPECT_EQ(line.Mark, marks) << member.toStdString();
        EXPECT_EQ(line.QuantifierMark, 0) << member.toStdString();
    }
}

// An older mask held the flag and the marks of attributes 14 and 15 in the same
// bits: those the line's own flag accounts for are the flag, the others marks.
TEST_F(QuantifierExplanations, OlderMasksAreSortedIntoMarksAndFlag)
{
    // unsorted is the part of an older mask whose meaning is open; marks and flag are what it must
    // be divided into.
    struct Case
    {
        uint8_t kind;
        QString member;
        int32_t unsorted;
        int32_t marks;
        int32_t flag;
    };
    // The member decides the flag first, and only that bit is taken out of the unsorted ones. For
    // "すべての部品" with 0x6000 the explanation accounts for 0x2000, so 0x4000 joins the existing
    // 0x0004 and gives 0x4004. For "∀" with 0x2000 the flag is the note, which doesn't account for
    // that bit, so it stays a mark. A Case line has no flag, so its bit becomes a mark too.
    const Case cases[] = {
        {LineKind::If, "部品", 0x2000, 0x2004, 0},
        {LineKind::If, "部品", 0x6000, 0x6004, 0},
        {LineKind::If, "すべての部品", 0x2000, 0x0004, MarkBits::QuantifierExplanation},
        {LineKind::If, "すべての部品", 0x6000, 0x4004, MarkBits::QuantifierExplanation},
        {LineKind::If, "∀", 0x4000, 0x0004, MarkBits::QuantifierNote},
        {LineKind::If, "∀", 0x2000, 0x2004, MarkBits::QuantifierNote},
        {LineKind::Case, "すべての部品", 0x2000, 0x2004, 0},
    };
    for (const Case &c : cases) {
        stLogicLine line = Line(c.kind, c.member, "", 0x0004);
        line.UnsortedMarks = c.unsorted;
        CZupFunction::ExplainQuantifiers(line);
        EXPECT_EQ(line.Mark, c.marks) << c.member.toStdString() << " " << c.unsorted;
        EXPECT_EQ(line.QuantifierMark, c.flag) << c.member.toStdString() << " " << c.unsorted;
        // Emptied once sorted, so a later call can't add the same bits to the marks again.
        EXPECT_EQ(line.UnsortedMarks, 0);
    }
}
