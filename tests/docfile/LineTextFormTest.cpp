/*
 * Checks the display text GetLineText builds from a line's kind, parts and indent. Fn lines also
 * depend on the holder passed in, where the callee is looked up, and on an environment setting.
 */
#include "docfile/LineTextForm.h"

#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class LineTextFormTest : public DocumentFixture
{
  protected:
    // Builds a function with one line and returns that line's text. Reading index 0 relies on
    // Create giving a function without lines.
    QString Text(uint8_t kind, const QStringList &parts, int64_t indent = 0)
    {
        CZupFunction &function = Create(QStringLiteral("F"));
        AppendLine(function, kind, parts);
        // Top is the indent in spaces, so 4 puts four blanks before "if".
        function.Lines.last().Top = indent;
        return GetLineText(function, 0, Holder(), Data().constructionTable);
    }
};

TEST_F(LineTextFormTest, EachKindShowsItsKeywordPartsAndBrackets)
{
    const QStringList four = {"a", "b", "c", "d"};
    EXPECT_EQ(Text(LineKind::If, four, 4), QStringLiteral("    if<a>b{c}d"));
    EXPECT_EQ(Text(LineKind::Do, four), QStringLiteral("Do<a>b{c}d"));
    EXPECT_EQ(Text(LineKind::While, four), QStringLiteral("while<a>b{c}d"));
    EXPECT_EQ(Text(LineKind::Switch, {"m", "p"}), QStringLiteral("switch <m>p"));
    EXPECT_EQ(Text(LineKind::Case, {"s", "v"}, 2), QStringLiteral("  case{s}v"));
    EXPECT_EQ(Text(LineKind::Comment, {"note"}), QStringLiteral("(:note"));
    // Twelve parts fill three groups of four, each bracketed like an If line and joined by "; ".
    EXPECT_EQ(Text(LineKind::For, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}),
              QStringLiteral("for<a>b{c}d; <e>f{g}h; <i>j{k}l"));
    EXPECT_EQ(Text(LineKind::EndIf, {}, 2), QStringLiteral("  endif"));
    EXPECT_EQ(Text(LineKind::Blank, {}, 3), QStringLiteral("   "));
}

TEST_F(LineTextFormTest, FnLineTakesItsBracketsFromTheCalleeInTheGivenHolder)
{
    CZupFunction &callee = Create(QStringLiteral("子"));
    Call(Root(), callee);
    Call(Root(), callee);
    for (stLogicLine &line : Root().Lines)
        line.Parts[0].Text = callee.Name;
    // The holder is updated after the names are set, before the lines are looked up in it.
    Holder().Update();
    EXPECT_EQ(GetLineText(Root(), 0, Holder(), Data().constructionTable), QStringLiteral("Fn [ 子 ]!  (1)"));
    EXPECT_EQ(GetLineText(Root(), 1, Holder(), Data().constructionTable), QStringLiteral("Fn [ 子 ]]  (1)"));

    Data().environment.ShowOutlineNumberInFnStatement = 0;
    CFunctionHolder empty(&Data());
    // With no callee to find and the number switched off, plain brackets remain: neither "!" nor
    // "(1)" is shown.
    EXPECT_EQ(GetLineText(Root(), 0, empty, Data().constructionTable), QStringLiteral("Fn [ 子 ]"));
    // Root has two lines, so index 2 is past the end and gives an empty text.
    EXPECT_EQ(GetLineText(Root(), 2, Holder(), Data().constructionTable), QString());
}

} // namespace
