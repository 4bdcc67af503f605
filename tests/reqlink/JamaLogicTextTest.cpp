/*
 * Checks the logic text reader and writer against expected records and text. A table of texts goes
 * through LogicTextToLines; Dump flattens the records into one string, and the unread rest is
 * compared beside it. Other tests call the parse functions directly for their consumed counts,
 * nest blocks up to and far past the cap, and send records through LogicLinesToText and back. The
 * last ones look at the written form of single lines and at which line FirstUnreadableLogicLine
 * names.
 */
#include "reqlink/JamaLogicText.h"

#include "model/ConstructionTable.h"
#include "reqlink/JamaParser.h"

#include <gtest/gtest.h>

namespace {

ConstructionTable DefaultConstructs()
{
    ConstructionTable table;
    table.BuildDefaults();
    return table;
}

// One line per record: kind, "@", Top, and the parts in use joined by "|".
QString Dump(const QList<stLogicLine> &lines)
{
    QStringList dumped;
    for (const stLogicLine &line : lines) {
        // DataNum bounds the loop, so an unused part is left out while a part in use but empty
        // still adds a bar: a, empty, b, empty gives "a||b|".
        QStringList parts;
        for (int i = 0; i < line.DataNum; ++i)
            parts.append(line.Parts[i].Text);
        dumped.append(QString::number(line.ConstNo) + u'@' + QString::number(line.Top) + u' ' +
                      parts.join(u'|'));
    }
    return dumped.join(u'\n');
}

stLogicLine Line(uint8_t kind, const QStringList &parts = {})
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        line.Parts[i].Text = parts[i];
    return line;
}

struct ReadCase
{
    const char *name;
    const char16_t *text;
    // Top grows by 4 per open block: in LoopInWhile the loop stands at 4, its exitlp at 8, and
    // endwhile is back at 0. Case lines stay at the Top of their switch, and a blank line gets 0
    // even inside a block.
    const char16_t *records; // Dump of the lines read
    // Starts at the first top-level construct that could not be read. A block is taken whole or
    // not at all: in DelimiterInsideBlock the third line is at fault, yet the rest starts at
    // "loop", the second.
    const char16_t *unread;
};

// Texts read into records; the default indent width of if is 4.
const ReadCase kReadCases[] = {
    {"Empty", u"", u"", u""},
    {"IfWithEmptyBranches", u"if <a>b{c}d\nelse\nendif\n", u"1@0 a|b|c|d\n2@0 \n3@0 ", u""},
    {"IfWithoutElse", u"if <a>b{c}d\nendif\n", u"", u"if <a>b{c}d\nendif\n"},
    {"BlanksBeforeDo", u"  \tDo <m>x{s}e\n", u"4@0 m|x|s|e", u""},
    {"BlankMiddleEmptyEnd", u"Do <m> {s}\n", u"4@0 m| |s|", u""},
    {"DoNothing", u"Do nothing\n", u"9@0 ", u""},
    {"DoNothingTwoBlanks", u"Do  nothing\n", u"", u"Do  nothing\n"},
    {"Comment", u"(:note\n", u"10@0 note", u""},
    {"CommentWithBracket", u"(:a[b\n", u"", u"(:a[b\n"},
    {"BlanksOnly", u"  \t\n", u"14@0 ", u""},
    {"SwitchWithoutCase", u"switch <m>\nelsw\nendsw\n", u"5@0 m|\n7@0 \n8@0 ", u""},
    {"ForBlanksAfterSemicolons", u"for <a>b{c}d;<e>f{g}h;   <i>j{k}l\nendfor\n",
     u"23@0 a|b|c|d|e|f|g|h|i|j|k|l\n24@0 ", u""},
    {"NestedIf", u"if <a>{b}\nif <c>{d}\nelse\nendif\nelse\nendif\n",
     u"1@0 a||b|\n1@4 c||d|\n2@4 \n3@4 \n2@0 \n3@0 ", u""},
    {"IfThenDo", u"if <a>{b}\nDo <c>{d}\nelse\nendif\n", u"1@0 a||b|\n4@4 c||d|\n2@0 \n3@0 ", u""},
    {"LoopInWhile", u"while <a>{b}\nloop\nexitlp\nendlp\nendwhile\n",
     u"21@0 a||b|\n11@4 \n13@8 \n12@4 \n22@0 ", u""},
    {"BlankLineInBlockAtMargin", u"loop\n\nendlp\n", u"11@0 \n14@0 \n12@0 ", u""},
    {"SwitchTwoCasesAndElsw",
     u"switch <m>e\ncase {1}\nDo <a>{x}\ncase {2}t\nDo <b>{y}\nelsw\nDo <c>{z}\nendsw\n",
     u"5@0 m|e\n6@0 1|\n4@4 a||x|\n6@0 2|t\n4@4 b||y|\n7@0 \n4@4 c||z|\n8@0 ", u""},
    {"Fn", u"Fn [callee]\n", u"0@0 callee", u""},
    {"FnBlankAfterBracket", u"Fn [callee] \n", u"", u"Fn [callee] \n"},
    {"LowerCaseDo", u"do <a>{b}\n", u"", u"do <a>{b}\n"},
    {"LastLineWithoutLineFeed", u"Do <a>{b}\nDo <c>{d}", u"4@0 a||b|", u"Do <c>{d}"},
    // The rest of the text after the first unreadable line is kept, not dropped.
    {"StrayEndifKeepsRest", u"Do <a>{b}\n(:c\nendif\nDo <e>{f}\n", u"4@0 a||b|\n10@0 c",
     u"endif\nDo <e>{f}\n"},
    {"DelimiterInsideBlock", u"Do <a>{b}\nloop\nDo <c;>{d}\nendlp\n", u"4@0 a||b|",
     u"loop\nDo <c;>{d}\nendlp\n"},
};

class LogicTextReading : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(LogicTextReading, GivesRecordsAndUnreadRest)
{
    const ReadCase &c = GetParam();
    const JamaLogicLines read = LogicTextToLines(QString::fromUtf16(c.text), DefaultConstructs());
    EXPECT_EQ(Dump(read.lines), QString::fromUtf16(c.records));
    EXPECT_EQ(read.unread, QString::fromUtf16(c.unread));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LogicTextReading, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LogicTextParser, ReportsConsumedCountsAndShapes)
{
    const QString text = QStringLiteral("if <a>b{c}d\nelse\nendif\n");
    const auto parsed = ParseIf(text, 0);
    ASSERT_TRUE(parsed.matched);
    EXPECT_EQ(parsed.consumed, text.size());
    const auto *ifBlock = dynamic_cast<const JamaParserIf *>(parsed.construct.get());
    ASSERT_NE(ifBlock, nullptr);
    EXPECT_EQ(ifBlock->texts.state, u"c");
    EXPECT_TRUE(ifBlock->thenStream->entities.empty());
    EXPECT_TRUE(ifBlock->elseStream->entities.empty());

    // An empty sequence matches without consuming anything, so a match alone does not mean that
    // the position has moved on.
    const auto empty = ParseSequence(u"", 0);
    EXPECT_TRUE(empty.matched);
    EXPECT_EQ(empty.consumed, 0);
    EXPECT_FALSE(MatchLiteral(u"Do", 1, u"Do").matched);
    EXPECT_EQ(ParseDo(u"Do <a>{b}\n", 0).consumed, 10);
    // endif does not close a loop, and a block that fails reports 0 even though its first line
    // could be read.
    EXPECT_EQ(ParseLoop(u"loop\nendif\n", 0).consumed, 0);
}

TEST(LogicTextParser, NestingBeyondTheCapIsNotReadButDoesNotOverflow)
{
    QString text;
    // No loop is ever closed, so the outermost block fails and the whole text comes back unread.
    // The reader must get there without recursing 100000 levels deep.
    for (int i = 0; i < 100000; ++i)
        text += QStringLiteral("loop\n");
    const JamaLogicLines read = LogicTextToLines(text, DefaultConstructs());
    EXPECT_TRUE(read.lines.isEmpty());
    EXPECT_EQ(read.unread, text);

    // Nesting of exactly the cap is still read. Each block gives one record for loop and one for
    // endlp, hence twice the cap.
    QString nested = QStringLiteral("loop\n").repeated(JamaMaxBlockNesting) +
                     QStringLiteral("endlp\n").repeated(JamaMaxBlockNesting);
    EXPECT_EQ(LogicTextToLines(nested, DefaultConstructs()).lines.size(), 2 * JamaMaxBlockNesting);
}

TEST(LogicTextForm, EveryKindReadsBackInBalancedBlocks)
{
    // The order matters: the If holds the Do, its Else branch the whole Switch, and the While the
    // For. Moving a single opening or closing line would unbalance a block, and reading would stop
    // there.
    const QList<stLogicLine> lines = {
        Line(LineKind::If, {"m", " p", "s", "e "}),
        Line(LineKind::Do, {"¬m", "を", "s", "せよ"}),
        Line(LineKind::Else),
        Line(LineKind::Switch, {"sw", "end"}),
        Line(LineKind::Case, {"1", "t"}),
        Line(LineKind::Fn, {"child"}),
        Line(LineKind::Elsw),
        Line(LineKind::DoNothing),
        Line(LineKind::EndSw),
        Line(LineKind::EndIf),
        Line(LineKind::Comment, {" note: a=b "}),
        Line(LineKind::Blank),
        Line(LineKind::Loop),
        Line(LineKind::ExitLp),
        Line(LineKind::EndLp),
        Line(LineKind::While, {"w", "", "x", ""}),
        Line(LineKind::For, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}),
        Line(LineKind::EndFor),
        Line(LineKind::EndWhile),
    };
    ConstructionTable constructs = DefaultConstructs();
    const JamaLogicLines read = LogicTextToLines(LogicLinesToText(lines), constructs);
    EXPECT_TRUE(read.unread.isEmpty());
    ASSERT_EQ(read.lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Top is not compared: these lines were built without nesting, while the reader derives it
        // from the blocks.
        EXPECT_EQ(read.lines[i].ConstNo, lines[i].ConstNo) << i;
        EXPECT_EQ(LogicLineToText(read.lines[i]), LogicLineToText(lines[i])) << i;
    }
    EXPECT_EQ(FirstUnreadableLogicLine(lines), -1);
}

TEST(LogicTextForm, WritesKindsWithoutTextFormAsEmpty)
{
    EXPECT_EQ(LogicLineToText(Line(LineKind::TransitState, {"a", "b", "c", "d"})), QString());
    EXPECT_EQ(LogicLineToText(Line(LineKind::Attribute, {"a"})), QString());
    EXPECT_EQ(LogicLineToText(Line(LineKind::Case, {"1", " x"})), QStringLiteral("case {1} x"));
    EXPECT_EQ(LogicLineToText(Line(LineKind::For, QStringList(12, QStringLiteral("z")))),
              QStringLiteral("for <z>z{z}z; <z>z{z}z; <z>z{z}z"));
}

TEST(LogicTextForm, NamesTheFirstLineThatWouldNotReadBack)
{
    struct Case
    {
        QList<stLogicLine> lines;
        // Zero-based index into lines, or -1 when the whole list reads back.
        qsizetype first;
    };
    // A line whose own text breaks the form is named itself, even inside a block: the Fn with "]"
    // is index 2, not the Loop at 0. Where the structure is at fault, the line that does not fit
    // is named: the stray EndIf at 1, or the If at 0 that lacks an Else.
    const Case cases[] = {
        {{Line(LineKind::Do, {"a", "", "b", ""}), Line(LineKind::Comment, {"x<y"})}, 1},
        {{Line(LineKind::Do, {"a", "", "b", "c\nd"})}, 0},
        {{Line(LineKind::Loop), Line(LineKind::Do, {"a", "", "b", ""}), Line(LineKind::Fn, {"f]"}),
          Line(LineKind::EndLp)},
         2},
        {{Line(LineKind::Do, {"a", "", "b", ""}), Line(LineKind::EndIf), Line(LineKind::Blank)}, 1},
        {{Line(LineKind::If, {"a", "", "b", ""}), Line(LineKind::Do, {"c", "", "d", ""}),
          Line(LineKind::EndIf)},
         0},
        // Parts a kind does not write are not looked at.
        {{Line(LineKind::Loop, {"<"}), Line(LineKind::EndLp)}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FirstUnreadableLogicLine(c.lines), c.first) << LogicLinesToText(c.lines).toStdString();
}

} // namespace
