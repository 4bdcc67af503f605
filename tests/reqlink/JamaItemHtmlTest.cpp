/*
 * Checks the conversion of a function tree to an item's HTML and back. Writing gives each function
 * a heading as deep as its level, its content as paragraphs, the @Zup marker and then its logic
 * lines; the root has no heading, as its name travels separately. Reading rebuilds the tree below
 * the root, binds Fn lines to functions by name and returns the names of functions whose logic it
 * could not fully read. WriteRefusal is asked before writing and gives a text when the tree could
 * not be read back.
 */
#include "reqlink/JamaItemHtml.h"

#include "reqlink/JamaLogicText.h"
#include "reqlink/JamaTexts.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

using namespace JamaItemHtml;

namespace {

class ItemHtmlTest : public DocumentFixture
{
  protected:
    static const ConstructionTable &Constructs() { return Data().constructionTable; }

    // Top is the line's indentation, written as 10 pixels a step: a Top of 4 becomes
    // margin-left:40px.
    static void AddLine(CZupFunction &function, uint8_t kind, const QStringList &parts, int64_t top = 0)
    {
        AppendLine(function, kind, parts);
        function.Lines.last().Top = top;
    }

    // Level 0 is the root, so its children get h1.
    static QString Write() { return FunctionToHtml(Root(), 0, Constructs()); }
    // Replaces the root's tree, so references to functions below the root must be fetched again
    // afterwards.
    static QStringList Read(const QString &name, const QString &description)
    {
        return ItemHtmlToDocument(name, description, Holder(), Constructs());
    }

    // The tree below the root as "name(children…)", content and logic left out.
    static QString Tree(const CZupFunction &function)
    {
        QStringList children;
        for (const CZupFunction *child : function.Children)
            children.append(Tree(*child));
        return function.Name + (children.isEmpty() ? QString() : u'(' + children.join(u',') + u')');
    }

    CRecordingServices services;
};

TEST_F(ItemHtmlTest, WritesTheRootAloneAsTheMarker)
{
    EXPECT_EQ(Write(), QStringLiteral("<h6>@Zup</h6>\n"));
}

TEST_F(ItemHtmlTest, WritesHeadingsContentMarkerAndIndentedLogic)
{
    CZupFunction &child = Create(QStringLiteral("a<&\"'b"));
    Call(Root(), child);
    // The Fn line is written from the text of its first part, which is escaped like the heading.
    Root().Lines.last().Parts[0].Text = child.Name;
    Root().Contents = QStringLiteral("first\r\n\r\n\nlast");
    AddLine(child, LineKind::Loop, {});
    AddLine(child, LineKind::Do, {"m", "", "s", ""}, 4);
    // Empty lines give no paragraph, and a paragraph ends in LF whatever line ends the content has.
    EXPECT_EQ(Write(), QStringLiteral("<p>first\n</p>\n<p>last\n</p>\n<h6>@Zup</h6>\n"
                                      "<p>Fn [a&lt;&amp;&quot;&#39;b]</p>\n"
                                      "<h1>a&lt;&amp;&quot;&#39;b</h1>\n<h6>@Zup</h6>\n"
                                      "<p>loop</p>\n<p style=\"margin-left:40px\">Do &lt;m&gt;{s}</p>\n"));
}

TEST_F(ItemHtmlTest, WritesAFunctionOnACycleOnceMoreWithoutDescending)
{
    // Root calls A, A calls B and B calls A again. The second A gets its h3 heading, but the
    // writer goes no deeper because A is already on the path, so no h4 appears.
    CZupFunction &a = Create(QStringLiteral("A"));
    CZupFunction &b = Create(QStringLiteral("B"));
    Call(Root(), a);
    Call(a, b);
    Call(b, a);
    const QString html = Write();
    EXPECT_EQ(html.count(QStringLiteral("<h1>A</h1>")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<h2>B</h2>")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<h3>A</h3>")), 1);
    EXPECT_FALSE(html.contains(QStringLiteral("<h4>")));
    // A cycle alone is no reason to refuse.
    EXPECT_TRUE(WriteRefusal(Root()).isEmpty());
}

TEST_F(ItemHtmlTest, RefusesTreesDeeperThanSixLevelsAndUnreadableLogic)
{
    CZupFunction *parent = &Root();
    // Builds the chain L1 to L6, which uses up h1 to h6, and leaves parent at L6.
    for (int level = 1; level <= 6; ++level) {
        CZupFunction &child = Create(QStringLiteral("L%1").arg(level));
        Call(*parent, child);
        parent = &child;
    }
    EXPECT_TRUE(WriteRefusal(Root()).isEmpty());
    CZupFunction &deep = Create(QStringLiteral("L7"));
    // The seventh level has no heading tag left; the refusal names the function and the limit.
    Call(*parent, deep);
    EXPECT_EQ(WriteRefusal(Root()), JamaTexts::FunctionTooDeep(QStringLiteral("L7"), 6));

    // Takes L7 and its Fn line away again, so that depth no longer refuses and the lines below
    // count from 1.
    parent->Children.clear();
    parent->Lines.clear();
    AddLine(*parent, LineKind::Do, {"a", "", "b", ""});
    // The brace keeps the comment from being read back; as the second line of L6 it is reported
    // with number 2.
    AddLine(*parent, LineKind::Comment, {"x{y"});
    EXPECT_EQ(WriteRefusal(Root()), JamaTexts::LogicLineNotReadBack(QStringLiteral("L6"), 2));
}

struct ReadCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    const char16_t *description;
    const char16_t *tree;
    // Each paragraph read as content ends in CR LF, the last one included.
    const char16_t *rootContent;
    const char16_t *rootLogic; // logic text of the root's lines
};

// SkippedLevelsBelowASibling, traced: C (h4) goes below B (h2). D (h3) goes back over C, stops at
// B and takes B's parent, so it stands beside B below A. E (h2) goes back over D to B and ends up
// below A too, which gives A(B(C),D,E).
const ReadCase kReadCases[] = {
    {"Empty", u"", u"Item", u"", u""},
    {"NoFormat", u"<div>one</div><p>two</p>", u"Item", u"one\r\ntwo\r\n", u""},
    {"ParagraphsBeforeFirstHeadingBelongToRoot", u"<p>c</p><h6>@Zup</h6><p>Do &lt;a&gt;{b}</p><h1>A</h1>",
     u"Item(A)", u"c\r\n", u"Do <a>{b}\n"},
    // Past a skipped level a heading goes back over the higher ones and takes the
    // parent of the first that is not higher: C, after B, takes A's parent.
    {"SkippedLevel", u"<h1>A</h1><h3>B</h3><h2>C</h2>", u"Item(A(B),C)", u"", u""},
    {"SkippedLevelsBelowASibling", u"<h1>A</h1><h2>B</h2><h4>C</h4><h3>D</h3><h2>E</h2>",
     u"Item(A(B(C),D,E))", u"", u""},
    {"HigherLevelFirst", u"<h2>A</h2><h1>B</h1><h1>C</h1>", u"Item(A,B,C)", u"", u""},
    {"UnclosedTagKeepsTheRestAsText", u"<p>a<b</p><p>x<y<z", u"Item", u"a\r\nx<y<z\r\n", u""},
    {"HeadingWithAttributesIsNoHeading", u"<p>x</p><h1 class=\"t\">H</h1><H2>U</H2>", u"Item", u"x\r\nHU\r\n",
     u""},
    {"OtherTagsBreakNoLine", u"<p><div>a</div><div>b</div></p>", u"Item", u"ab\r\n", u""},
    {"LineFeedsRemovedFirst", u"<pre>a\nb</pre>", u"Item", u"ab\r\n", u""},
    {"EntitiesDecodedAmpersandLast", u"<p>&amp;lt; &nbsp; &#39;</p>", u"Item", u"&lt; &nbsp; '\r\n", u""},
    {"MarkerHeadingStartsNoSection", u"<p>a</p><h2>@Zup</h2><p>(:c</p>", u"Item", u"a\r\n", u"(:c\n"},
    {"ContentMarkerTurnsRestIntoLogic", u"<p>@Zup</p><p>Do nothing</p>", u"Item", u"", u"Do nothing\n"},
    {"SameNameTwice", u"<h1>A</h1><h1>A</h1>", u"Item(A,A)", u"", u""},
    {"TransitStateWrittenEmptyReadsAsBlank", u"<h6>@Zup</h6><p></p>", u"Item", u"", u"\n"},
    {"BlankParagraphLine", u"<h6>@Zup</h6><p> </p>", u"Item", u"", u"\n"},
};

class ItemHtmlReading : public ItemHtmlTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(ItemHtmlReading, RebuildsTheTree)
{
    const ReadCase &c = GetParam();
    // A child from before the reading, which must be gone afterwards.
    Call(Root(), Create(QStringLiteral("old")));
    EXPECT_TRUE(Read(QStringLiteral("Item"), QString::fromUtf16(c.description)).isEmpty());
    EXPECT_EQ(Tree(Root()), QString::fromUtf16(c.tree));
    EXPECT_EQ(Root().Contents, QString::fromUtf16(c.rootContent));
    EXPECT_EQ(LogicLinesToText(Root().Lines), QString::fromUtf16(c.rootLogic));
    // LineCount is stored apart from the list and has to be kept in step with it.
    EXPECT_EQ(Root().LineCount, Root().Lines.size());
    // The old function has to leave the holder too, not just the root's children.
    EXPECT_EQ(Holder().FindByName(QStringLiteral("old")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemHtmlReading, ::testing::ValuesIn(kReadCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ItemHtmlTest, KeepsUnreadLogicAsContentAndNamesTheFunctions)
{
    // In A the first Do line reads, but (:x[y does not. From there on the rest of A's logic
    // becomes content, even the readable Do <c>{d}, so no text is lost. B starts afresh with its
    // own heading and is not affected.
    const QStringList affected = Read(
        QStringLiteral("Item"), QStringLiteral("<h1>A</h1><p>text</p><h6>@Zup</h6><p>Do &lt;a&gt;{b}</p>"
                                               "<p>(:x[y</p><p>Do &lt;c&gt;{d}</p><h1>B</h1><h6>@Zup</h6>"
                                               "<p>Do nothing</p>"));
    EXPECT_EQ(affected, QStringList{QStringLiteral("A")});
    const CZupFunction &a = *Root().Children.at(0);
    EXPECT_EQ(LogicLinesToText(a.Lines), QStringLiteral("Do <a>{b}\n"));
    EXPECT_EQ(a.Contents, QStringLiteral("text\r\n(:x[y\r\nDo <c>{d}\r\n"));
    EXPECT_EQ(LogicLinesToText(Root().Children.at(1)->Lines), QStringLiteral("Do nothing\n"));
}

TEST_F(ItemHtmlTest, BindsFnLinesByName)
{
    // The Fn line stands before A's heading, so binding has to wait until the functions are known.
    Read(QStringLiteral("Item"), QStringLiteral("<h6>@Zup</h6><p>Fn [A]</p><p>Fn [none]</p><h1>A</h1>"));
    ASSERT_EQ(Root().Lines.size(), 2);
    EXPECT_EQ(Root().Lines[0].FunctionDescriptor, Root().Children.at(0)->InternalID);
    // A name without a function leaves the descriptor at 0.
    EXPECT_EQ(Root().Lines[1].FunctionDescriptor, 0u);
}

TEST_F(ItemHtmlTest, DocumentWithinTheConditionsReadsBackTheSame)
{
    Root().Name = QStringLiteral("Spec \"1\"");
    // Ends in CR LF because reading ends each paragraph so; without it the content would come back
    // changed.
    Root().Contents = QStringLiteral("Root text <b>\r\nsecond & line\r\n");
    CZupFunction &a = Create(QStringLiteral("A&\"'"));
    CZupFunction &b = Create(QStringLiteral("B"));
    AddLine(Root(), LineKind::Comment, {"top"});
    AddLine(Root(), LineKind::If, {"door", "が", "open", ""});
    Call(Root(), a);
    Root().Lines.last().Parts[0].Text = a.Name;
    Root().Lines.last().Top = 4;
    AddLine(Root(), LineKind::Else, {});
    AddLine(Root(), LineKind::Do, {"¬lamp", "を", "on", "せよ"}, 4);
    AddLine(Root(), LineKind::EndIf, {});
    a.Contents = QStringLiteral("only line\r\n");
    Call(a, b);
    a.Lines.last().Parts[0].Text = b.Name;
    AddLine(b, LineKind::Switch, {"mode", ""});
    AddLine(b, LineKind::Case, {"1", ""});
    AddLine(b, LineKind::Do, {"x", "", "y", ""}, 4);
    AddLine(b, LineKind::Elsw, {});
    AddLine(b, LineKind::EndSw, {});
    // The comparison below holds only for a tree that WriteRefusal accepts.
    ASSERT_TRUE(WriteRefusal(Root()).isEmpty());

    const QString name = Root().Name;
    const QString html = Write();
    auto snapshot = [](const CZupFunction &f) -> QString {
        return f.Name + u'|' + f.Contents + u'|' + LogicLinesToText(f.Lines);
    };
    // Taken before the reading, as a and b refer to functions that it replaces.
    const QStringList before = {snapshot(Root()), snapshot(a), snapshot(b)};
    const QString treeBefore = Tree(Root());

    EXPECT_TRUE(Read(name, html).isEmpty());
    EXPECT_EQ(Tree(Root()), treeBefore);
    const CZupFunction &readA = *Root().Children.at(0);
    const CZupFunction &readB = *readA.Children.at(0);
    EXPECT_EQ((QStringList{snapshot(Root()), snapshot(readA), snapshot(readB)}), before);
    EXPECT_EQ(Root().Lines[2].FunctionDescriptor, readA.InternalID);
    // Written as 40 pixels and read back as 4.
    EXPECT_EQ(Root().Lines[2].Top, 4);
    // Writing once more also compares the indentation of the other lines.
    EXPECT_EQ(FunctionToHtml(Root(), 0, Constructs()), html);
}

} // namespace
