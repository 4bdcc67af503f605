/*
 * Checks the edits that touch the lines of all functions in a document: a new indent width,
 * changed construct keywords and changed auxiliary verbs. The tests put lines with known offsets
 * into functions of the fixture's document, apply an edit and compare offsets or links. Keyword
 * edits work on a copy of the construct list, which reaches the document only through
 * ApplyConstructKeywords. Indent and keyword edits shift the text columns of a line together, so
 * the distances between them stay the same.
 */
#include "model/AuxiliaryVerbLinks.h"
#include "model/ConstructKeywords.h"
#include "model/LogicIndent.h"
#include "support/DocumentFixture.h"

#include <QStringList>

#include <tuple>

namespace {

class LogicOffsetEditsTest : public DocumentFixture
{
  protected:
    static stLogicLine Line(uint8_t kind, int64_t top, int64_t home)
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.Top = top;
        line.Next = top;
        line.Home = home;
        // Home2 and End stand at fixed distances from Home, so an offset that is not shifted along
        // with it stands out.
        line.Home2 = home + 5;
        line.End = home + 9;
        return line;
    }
    static std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t> Offsets(const stLogicLine &line)
    {
        return {line.Top, line.Next, line.Home, line.Home2, line.End};
    }
    // Returns a copy, so changes to it leave the document alone until they are applied.
    static QList<Construction> Working() { return Data().constructionTable.Constructs; }
    // The result refers into the given list, so that list must outlive it. An unknown kind is
    // recorded as a failure and the first construct is returned to keep the reference valid.
    static Construction &WorkingOf(QList<Construction> &working, int kind)
    {
        for (Construction &construct : working) {
            if (construct.Id == kind)
                return construct;
        }
        ADD_FAILURE() << "no construct " << kind;
        return working.first();
    }
};

} // namespace

TEST_F(LogicOffsetEditsTest, IndentRescaleMovesEveryNestingLevelAndRoundsHalfUp)
{
    CZupFunction &function = Create("f");
    function.Lines = {Line(LineKind::If, 8, 12), Line(LineKind::Do, 5, 9), Line(LineKind::Fn, 0, 3)};
    ASSERT_TRUE(LogicIndent::Rescale(Data(), 2));
    // Top goes from 8 to 4 as the width halves. Home, Home2 and End are not scaled but moved by
    // the same -4, so 12, 17 and 21 become 8, 13 and 17.
    EXPECT_EQ(Offsets(function.Lines[0]), std::tuple(4, 4, 8, 13, 17));
    // 5 columns of width 4 make 2.5 columns of width 2, rounded up; Next goes the same way.
    EXPECT_EQ(Offsets(function.Lines[1]), std::tuple(3, 3, 7, 12, 16));
    EXPECT_EQ(Offsets(function.Lines[2]), std::tuple(0, 0, 3, 8, 12));
    for (int kind : {LineKind::If, LineKind::Else, LineKind::Switch, LineKind::Case, LineKind::Elsw,
                     LineKind::Loop, LineKind::While, LineKind::For})
        EXPECT_EQ(Data().constructionTable.GetIndentWidth(kind), 2) << kind;
    // A construct that opens no nested level keeps width 0 and is not given the new one.
    EXPECT_EQ(Data().constructionTable.GetIndentWidth(LineKind::EndIf), 0);
    EXPECT_FALSE(LogicIndent::Rescale(Data(), 2)) << "the same width changes nothing";
}

TEST_F(LogicOffsetEditsTest, IndentZeroIsRefusedAndAnOldZeroScalesNothing)
{
    CZupFunction &function = Create("f");
    function.Lines = {Line(LineKind::If, 8, 12)};
    // Both 0 and 17 lie outside the accepted widths; a refusal leaves the width and the lines as
    // they were.
    EXPECT_FALSE(LogicIndent::Rescale(Data(), 0));
    EXPECT_FALSE(LogicIndent::Rescale(Data(), 17));
    EXPECT_EQ(LogicIndent::Current(Data()), 4);
    EXPECT_EQ(Offsets(function.Lines[0]), std::tuple(8, 8, 12, 17, 21));

    for (Construction &construct : Data().constructionTable.Constructs)
        construct.Indent = 0;
    // With no width stored the offered value falls back to 4. Rescaling still stores the new width
    // and reports a change, but the lines stay where they are.
    EXPECT_EQ(LogicIndent::Offered(Data()), 4);
    ASSERT_TRUE(LogicIndent::Rescale(Data(), 3));
    EXPECT_EQ(Offsets(function.Lines[0]), std::tuple(8, 8, 12, 17, 21)) << "no old width to divide by";
    EXPECT_EQ(LogicIndent::Current(Data()), 3);
}

TEST_F(LogicOffsetEditsTest, BlankHelpers)
{
    EXPECT_TRUE(IsOnlyBlanks(""));
    EXPECT_TRUE(IsOnlyBlanks(" \t"));
    EXPECT_FALSE(IsOnlyBlanks(" a"));
    // An empty text counts as only blanks but not as surrounded by blanks, so the two checks are
    // not interchangeable. Blanks inside a text are left alone by all three helpers.
    EXPECT_FALSE(HasSurroundingBlanks(""));
    EXPECT_TRUE(HasSurroundingBlanks("\tif"));
    EXPECT_TRUE(HasSurroundingBlanks("if "));
    EXPECT_FALSE(HasSurroundingBlanks("i  f"));
    QString text = QStringLiteral(" \t i f \t");
    StripSurroundingBlanks(text);
    EXPECT_EQ(text, "i f");
}

TEST_F(LogicOffsetEditsTest, SymbolChecksReportTheFirstProblem)
{
    using Kind = stSymbolProblem::Kind;
    struct stCase
    {
        int kind;
        QString keyword;
        Kind problem;
    };
    // The order of the checks shows in the tab, which is reported as only blanks and not as
    // surrounding ones. A comment symbol may hold a bracket such as [, while < in the If keyword
    // is refused. Keywords compare with case, so IF does not clash with if.
    const stCase cases[] = {
        {LineKind::If, "i  f", Kind::None},
        {LineKind::If, "if;", Kind::None},
        {LineKind::If, "\t", Kind::OnlyBlanks},
        {LineKind::If, "", Kind::Empty},
        {LineKind::If, " if ", Kind::SurroundingBlanks},
        {LineKind::If, "a<b", Kind::BadCharacters},
        {LineKind::Comment, "(:[", Kind::None},
        {LineKind::Else, "if", Kind::Duplicated},
        {LineKind::Else, "IF", Kind::None},
    };
    for (const stCase &c : cases) {
        // A new copy for each case, so that a bad keyword from one case cannot cause the problem
        // found in the next.
        QList<Construction> working = Working();
        WorkingOf(working, c.kind).Keyword = c.keyword;
        const stSymbolProblem problem = FindSymbolProblem(working);
        EXPECT_EQ(problem.kind, c.problem) << c.keyword.toStdString();
        if (c.problem == Kind::Duplicated) {
            EXPECT_EQ(problem.keyword, "if");
        }
    }
}

TEST_F(LogicOffsetEditsTest, KeywordLengthMovesOnlyLinesOfItsKind)
{
    CZupFunction &first = Create("first");
    CZupFunction &second = Create("second");
    first.Lines = {Line(LineKind::Fn, 0, 5), Line(LineKind::If, 0, 4), Line(LineKind::Do, 4, 7),
                   Line(LineKind::Blank, 0, 0)};
    second.Lines = {Line(LineKind::Fn, 4, 9)};
    QList<Construction> working = Working();
    WorkingOf(working, LineKind::Fn).Keyword = "F";
    WorkingOf(working, LineKind::If).Keyword = "ifif";
    ASSERT_TRUE(ApplyConstructKeywords(Data(), working));
    // F is one character shorter than the old keyword, so Home goes from 5 to 4 in both functions.
    // The If keyword grows by two and moves Home from 4 to 6. Top and Next stay, since the nesting
    // does not change.
    EXPECT_EQ(Offsets(first.Lines[0]), std::tuple(0, 0, 4, 9, 13));
    EXPECT_EQ(Offsets(second.Lines[0]), std::tuple(4, 4, 8, 13, 17));
    EXPECT_EQ(Offsets(first.Lines[1]), std::tuple(0, 0, 6, 11, 15));
    EXPECT_EQ(Offsets(first.Lines[2]), std::tuple(4, 4, 7, 12, 16));
    EXPECT_EQ(Offsets(first.Lines[3]), std::tuple(0, 0, 0, 5, 9));
    EXPECT_EQ(Data().constructionTable.GetFirstPartOffset(LineKind::Fn), 1 + 3);
    EXPECT_FALSE(ApplyConstructKeywords(Data(), working)) << "applying again changes nothing";
}

TEST_F(LogicOffsetEditsTest, ColourAloneShiftsNothingAndKeepsTheIndent)
{
    CZupFunction &function = Create("f");
    function.Lines = {Line(LineKind::If, 8, 12)};
    QList<Construction> working = Working();
    // The working copy was taken before this and still holds the old width 4. Applying it must
    // copy the format without that width, or the lines at the new indent would no longer match the
    // table.
    ASSERT_TRUE(LogicIndent::Rescale(Data(), 2)) << "another page changed the indent after the snapshot";
    WorkingOf(working, LineKind::If).Format.ColorNo = 3;
    ASSERT_TRUE(ApplyConstructKeywords(Data(), working));
    EXPECT_EQ(Data().constructionTable.GetFormat(LineKind::If).ColorNo, 3);
    EXPECT_EQ(LogicIndent::Current(Data()), 2) << "the snapshot's indent is not written back";
    EXPECT_EQ(Offsets(function.Lines[0]), std::tuple(4, 4, 8, 13, 17));
}

TEST_F(LogicOffsetEditsTest, AllDefaultsRescaleTheIndentBack)
{
    CZupFunction &function = Create("f");
    function.Lines = {Line(LineKind::If, 4, 8)};
    ASSERT_TRUE(LogicIndent::Rescale(Data(), 2));
    ASSERT_EQ(Offsets(function.Lines[0]), std::tuple(2, 2, 6, 11, 15));
    // The width passed as the third argument makes the call rescale as well: Top goes from 2 back
    // to 4, and the text columns move by the same 2.
    ASSERT_TRUE(ApplyConstructKeywords(Data(), Data().constructionTable.Defaults, LogicIndent::kDefault));
    EXPECT_EQ(LogicIndent::Current(Data()), 4);
    EXPECT_EQ(Offsets(function.Lines[0]), std::tuple(4, 4, 8, 13, 17));
}

namespace {

stLogicLine VerbLine(uint8_t kind, uint16_t id, const QString &verb)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.AuVerbID = id;
    // Starts at 1 so that a flag rewritten to 0 can be told from one left alone.
    line.AuVerbFlg = 1;
    // The part that holds the verb depends on the kind, so the index is asked for and not fixed.
    line.Parts[size_t(AuxiliaryVerbPart(kind))].Text = verb;
    return line;
}

QStringList Links(const CZupFunction &function)
{
    QStringList links;
    for (const stLogicLine &line : function.Lines)
        links.append(QStringLiteral("%1:%2:%3")
                         .arg(line.AuVerbID)
                         .arg(line.AuVerbFlg)
                         .arg(line.Parts[size_t(AuxiliaryVerbPart(line.ConstNo))].Text));
    return links;
}

} // namespace

TEST_F(LogicOffsetEditsTest, RenamedVerbRewritesEveryLineThatRefersToItsId)
{
    CZupFunction &function = Create("f");
    function.Lines = {VerbLine(LineKind::If, 2, u"になった"_qs), VerbLine(LineKind::Case, 2, u"になった"_qs),
                      VerbLine(LineKind::If, 0, "new"), VerbLine(LineKind::If, 9, "gone"),
                      VerbLine(LineKind::Do, 2, "do")};
    // Id 2 is known, so its lines take the new text and flag. The line with id 0 is found by its
    // text "new" and gets id 6, while "gone" matches neither way and ends with id 0 and its text
    // kept. The Do line stays as it is although it carries id 2.
    RelinkAuxiliaryVerbs(Data(), {{2, "became", 0, true}, {6, "new", 1, true}});
    EXPECT_EQ(Links(function), QStringList({"2:0:became", "2:0:became", "6:1:new", "0:0:gone", "2:1:do"}));
}

TEST_F(LogicOffsetEditsTest, DefaultVerbsLinkByTextAndLeaveTheUsersTextUnlinked)
{
    CZupFunction &function = Create("f");
    function.Lines = {VerbLine(LineKind::If, 3, "X"), VerbLine(LineKind::Case, 7, u"である"_qs)};
    // With false in the last field an equal id does not count, only an equal text. "X" therefore
    // loses its id 3 but keeps its text, and である moves from id 7 to 4.
    std::vector<stVerbLink> defaults = {{1, u"となった"_qs, 0, false},
                                        {2, u"になった"_qs, 0, false},
                                        {3, u"に変わった"_qs, 0, false},
                                        {4, u"である"_qs, 0, false},
                                        {5, u"であった"_qs, 0, false}};
    RelinkAuxiliaryVerbs(Data(), defaults);
    EXPECT_EQ(Links(function), QStringList({"0:0:X", u"4:0:である"_qs}));
}
