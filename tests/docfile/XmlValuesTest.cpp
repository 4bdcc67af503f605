/*
 * Checks how values pass between XML and the program: numbers read leniently, texts written and
 * read back, and characters that XML forbids replaced. The reading tests parse a short literal and
 * query its nodes, while the writing tests build an element in a text writer and compare its
 * buffer or parse it again. The last tests look up descendants by name, in document order and at
 * great depth.
 */
#include "docfile/settings/XmlValues.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/XmlCharacters.h"
#include "docfile/settings/CXmlDescendants.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Whitespace-only text is kept as a node, which pugixml drops by default; the case of an element
// holding a single blank depends on it. Nodes are only handles into the document, so a caller has
// to keep the returned document while using them.
pugi::xml_document Parse(const char *text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text, pugi::parse_default | pugi::parse_ws_pcdata));
    return document;
}

} // namespace

// Leading whitespace is skipped, one sign is accepted, and digits are read up to the first other
// character. Without a digit the result is 0, and a value beyond the 32-bit range is clamped to
// its nearest end.
TEST(XmlValuesTest, IntegerTextsReadLikeTheLenientRule)
{
    struct Case
    {
        const char *text;
        int32_t expected;
    };
    // For example, " 42x" skips the blank, reads 42 and stops at x, while 3000000000 is clamped to
    // 2147483647. A leading zero does not mean octal, so 0123 is 123. The minimum is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {{"42", 42},
                          {" 42x", 42},
                          {"12abc", 12},
                          {"abc", 0},
                          {"-1", -1},
                          {"+7", 7},
                          {"3000000000", 2147483647},
                          {"-3000000000", -2147483647 - 1},
                          {"TRUE", 0},
                          {"\t-0", 0},
                          {"", 0},
                          {"-", 0},
                          {"0123", 123},
                          {"123456789", 123456789},
                          {"-999999999", -999999999},
                          {"1234567890", 1234567890},
                          {"-2147483648", -2147483647 - 1}};
    for (const Case &c : cases)
        EXPECT_EQ(ParseXmlInt(c.text), c.expected) << c.text;
}

// Read in one pass, the attributes are found as a search by name finds them:
// the first of a repeated name, and nothing for a missing one.
TEST(XmlValuesTest, AttributeValuesAreTheFirstOfEachName)
{
    const pugi::xml_document document = Parse("<E B=\"2\" A=\"1\" B=\"3\" C=\"\"/>");
    const pugi::xml_node element = document.first_child();
    // The values come back in the order of the names asked for, not in that of the markup, where B
    // stands before A.
    const auto [a, b, c, d] = GetXmlAttributeValues<4>(element, {"A", "B", "C", "D"});
    EXPECT_EQ(a, "1");
    EXPECT_EQ(b, "2");
    EXPECT_EQ(b, element.attribute("B").value());
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(d.empty());
    // An empty value counts as missing and gives the default 7, while the value 2 is taken as it
    // is.
    EXPECT_EQ(XmlIntOr(c, 7), 7);
    EXPECT_EQ(XmlIntOr(b, 7), 2);
}

TEST(XmlValuesTest, UnsignedIdsSaturateAndStopAtTheFirstNonDigit)
{
    EXPECT_EQ(ParseXmlUInt64("18446744073709551615"), UINT64_MAX);
    // One above the largest 64-bit value must not wrap around to 0, which would turn a huge id
    // into a different one.
    EXPECT_EQ(ParseXmlUInt64("18446744073709551616"), UINT64_MAX);
    EXPECT_EQ(ParseXmlUInt64("99999999999999999999999"), UINT64_MAX);
    EXPECT_EQ(ParseXmlUInt64("1749605806x"), 1749605806u);
    EXPECT_EQ(ParseXmlUInt64(""), 0u);
    // Doubles follow the same lenient rule: the blank is skipped, the unit behind the number is
    // ignored, and text without a number gives 0.
    EXPECT_DOUBLE_EQ(ParseXmlDouble(" 8.5kg"), 8.5);
    EXPECT_DOUBLE_EQ(ParseXmlDouble("x"), 0.0);
}

TEST(XmlValuesTest, WritersSkipZeroAndEmptyOnlyWhenAsked)
{
    CXmlTextWriter writer;
    writer.StartElement("E");
    // The last argument asks for zero to be skipped, so A is missing from the output while B, with
    // the same value, is written. Only zero is affected: C keeps its -1.
    SetIntAttribute(writer, "A", 0, true);
    SetIntAttribute(writer, "B", 0, false);
    SetIntAttribute(writer, "C", -1, true);
    // Doubles have no such switch: zero is left out, and other values are written with six
    // decimals, so 8 becomes 8.000000.
    SetDoubleAttribute(writer, "D", 0.0);
    SetDoubleAttribute(writer, "F", 8);
    SetAttribute(writer, "G", QString(), true);
    SetAttribute(writer, "H", QString(), false);
    // An id is written even when it is 0.
    SetUInt64Attribute(writer, "I", 0);
    // An empty text still gives an element, in its short form, so the reader can tell it from a
    // missing one.
    AppendTextElement(writer, "Empty", QString());
    writer.EndElement();
    EXPECT_EQ(writer.Buffer(), "<E B=\"0\" C=\"-1\" F=\"8.000000\" H=\"\" I=\"0\"><Empty/></E>");
}

// Whatever a text holds reads back the same, line breaks and tabs included.
TEST(XmlValuesTest, WrittenTextsAndAttributesReadBackUnchanged)
{
    // Combines what usually gets lost: blanks at both ends, markup characters, a carriage return
    // with its line feed, a tab, and a character that takes two UTF-16 units.
    const QString text = QStringLiteral(" a<b>&\"c\" \r\n\t 日本 😀 ");
    CXmlTextWriter writer;
    writer.StartElement("E");
    SetAttribute(writer, "A", text, false);
    AppendTextElement(writer, "T", text);
    AppendTextElement(writer, "Blank", QStringLiteral(" "));
    writer.EndElement();
    pugi::xml_document document;
    // Reading uses the options of the serializer, since the result depends on them: the element
    // Blank survives only if whitespace-only text is kept.
    ASSERT_TRUE(
        document.load_buffer(writer.Buffer().data(), writer.Buffer().size(), CXmlSerializer::kParseOptions));
    const pugi::xml_node e = document.first_child();
    EXPECT_EQ(GetXmlAttributeText(e, "A"), text);
    EXPECT_EQ(GetXmlNodeText(e.child("T")), text);
    EXPECT_EQ(GetXmlNodeText(e.child("Blank")), QStringLiteral(" "));
}

// XML 1.0 has no place for most control characters, not even as references, nor
// for a surrogate without its partner, U+FFFE and U+FFFF: each is written as
// U+FFFD, from a text or from UTF-8, and read so from older files that hold them.
TEST(XmlValuesTest, CharactersXml10ForbidsAreWrittenAndReadAsTheReplacementCharacter)
{
    const QChar r(0xFFFD);
    struct stCase
    {
        QString text;
        QString written;
    };
    // Each forbidden unit gives one replacement, so three control characters become three. The
    // halves D83D and DE00 with an x between them are both replaced, whereas the emoji, a proper
    // pair, stays. Tab, line feed, U+007F and U+0085 are allowed.
    const stCase cases[] = {
        {QStringLiteral("a") + QChar(0x0001) + QStringLiteral("b"),
         QStringLiteral("a") + r + QStringLiteral("b")},
        {QChar(0) + QStringLiteral("\x1b\x1f"), QString(3, r)},
        {QStringLiteral("a") + QChar(0xD800), QStringLiteral("a") + r},
        {QChar(0xDC00) + QStringLiteral("b"), r + QStringLiteral("b")},
        {QChar(0xD83D) + QStringLiteral("x") + QChar(0xDE00), r + QStringLiteral("x") + r},
        {QChar(0xFFFE) + QStringLiteral("😀") + QChar(0xFFFF), r + QStringLiteral("😀") + r},
        {QStringLiteral("\t\n\x7f\u0085") + QChar(0xFFFD), QStringLiteral("\t\n\x7f\u0085") + r},
    };
    for (const stCase &c : cases) {
        const std::string utf8 = c.written.toUtf8().toStdString();
        CXmlTextWriter writer;
        writer.StartElement("E");
        writer.Attribute("A", c.text);
        writer.Text(c.text);
        writer.EndElement();
        // In an attribute, tab and line feed are expected as references, because a parser turns
        // the plain characters into blanks there. In element text they stay as they are.
        const std::string attribute = QString(c.written)
                                          .replace(u'\t', QStringLiteral("&#9;"))
                                          .replace(u'\n', QStringLiteral("&#10;"))
                                          .toUtf8()
                                          .toStdString();
        EXPECT_EQ(writer.Buffer(), "<E A=\"" + attribute + "\">" + utf8 + "</E>") << c.text.toStdString();
        CXmlTextWriter fromUtf8;
        fromUtf8.StartElement("E");
        // The temporary string ends with this statement, so Text has to take over the characters
        // during the call.
        fromUtf8.Text(std::string_view(c.text.toUtf8().toStdString()));
        fromUtf8.EndElement();
        if (!c.text.contains(QChar(0xD800)) && !c.text.contains(QChar(0xDC00)) &&
            !c.text.contains(QChar(0xD83D)))
            EXPECT_EQ(fromUtf8.Buffer(), "<E>" + utf8 + "</E>") << c.text.toStdString();
    }
    // The parser resolves these references to the forbidden characters without complaint, so the
    // replacement has to happen when the text is fetched. The tab at the end is allowed and stays.
    const pugi::xml_document older = Parse("<E A=\"a&#1;b&#xFFFE;\">&#27;x&#x1F;y&#9;</E>");
    EXPECT_EQ(GetXmlAttributeText(older.first_child(), "A"),
              QStringLiteral("a") + r + QStringLiteral("b") + r);
    EXPECT_EQ(GetXmlNodeText(older.first_child()), r + QStringLiteral("x") + r + QStringLiteral("y\t"));
}

// A stored version is kept as the markup it was read in: references to characters
// XML 1.0 forbids become U+FFFD there, and every other reference stays as it was.
TEST(XmlValuesTest, StoredMarkupLosesOnlyTheReferencesXml10Forbids)
{
    const QChar r(0xFFFD);
    // Decimal and hexadecimal references are both recognised, in either letter case. The last
    // three name U+FFFE, a lone surrogate and a number beyond Unicode, and each becomes one
    // replacement character, while the allowed tab keeps its written form.
    EXPECT_EQ(ReplaceXmlForbiddenMarkup(
                  QStringLiteral("<M A=\"&#1;&#x9;\">&#27;&amp;&#65;&#xfffe;&#xD800;&#99999999;</M>")),
              QStringLiteral("<M A=\"") + r + QStringLiteral("&#x9;\">") + r + QStringLiteral("&amp;&#65;") +
                  r + r + r + QStringLiteral("</M>"));
    // Without a semicolon or without digits these are no complete references, so they pass through
    // unchanged.
    EXPECT_EQ(ReplaceXmlForbiddenMarkup(QStringLiteral("&#12&#;&#x;&#1")), QStringLiteral("&#12&#;&#x;&#1"));
    // A forbidden character standing directly in the markup is replaced too. The literal is split
    // because \x01b would be read as a single escape with the value 1B.
    EXPECT_EQ(ReplaceXmlForbiddenMarkup(QStringLiteral("a\x01" "b")),
              QStringLiteral("a") + r + QStringLiteral("b"));
}

TEST(XmlValuesTest, MissingOrEmptyAttributeGivesTheDefaultButGarbageGivesZero)
{
    // A missing and an empty attribute both give the default. Text without a number counts as
    // present and gives 0, not the default 10.
    const pugi::xml_document document = Parse("<E Empty=\"\" Bad=\"abc\" Good=\" 42x\"/>");
    const pugi::xml_node e = document.first_child();
    EXPECT_EQ(GetXmlIntAttribute(e, "Missing", 10), 10);
    EXPECT_EQ(GetXmlIntAttribute(e, "Empty", 10), 10);
    EXPECT_EQ(GetXmlIntAttribute(e, "Bad", 10), 0);
    EXPECT_EQ(GetXmlIntAttribute(e, "Good", 10), 42);
    EXPECT_DOUBLE_EQ(GetXmlDoubleAttribute(e, "Missing", 2.5), 2.5);
}

TEST(XmlValuesTest, NodeTextIsTheFirstChildOnly)
{
    const pugi::xml_document document =
        Parse("<R><A>text<F/></A><B><F/>late</B><C/><D> </D><X>1</X><Y><X>2</X></Y><X>3</X></R>");
    const pugi::xml_node r = document.first_child();
    // The text counts only if it is the first child: in B the element F comes before it, so the
    // result is empty, just as for C without children.
    EXPECT_EQ(GetXmlNodeText(r.child("A")), "text");
    EXPECT_EQ(GetXmlNodeText(r.child("B")), "");
    EXPECT_EQ(GetXmlNodeText(r.child("C")), "");
    EXPECT_EQ(GetXmlNodeText(r.child("D")), " ");
    // The index starts at 0 and counts matches in document order at any depth, so index 1 is the X
    // inside Y. Past the last match the result is empty.
    EXPECT_EQ(GetXmlChildText(r, "X", 1), "2");
    EXPECT_EQ(GetXmlChildText(r, "X", 3), "");
    std::set<QString> texts;
    ReadXmlTextList(r, "X", texts);
    EXPECT_EQ(texts, (std::set<QString>{"1", "2", "3"}));
}

TEST(XmlValuesTest, LookupFindsDescendantsInDocumentOrder)
{
    const pugi::xml_document document =
        Parse("<R><A><B n=\"1\"/></A><B n=\"2\"/><C><A><B n=\"3\"/></A></C></R>");
    // The names to look up are given in advance. A node comes before its later siblings together
    // with its descendants, so the B inside the first A is the first of the three.
    const CXmlDescendants lookup(document.first_child(), {"A", "B"});
    ASSERT_EQ(lookup.All("B").size(), 3u);
    EXPECT_STREQ(lookup.First("B").attribute("n").value(), "1");
    EXPECT_STREQ(lookup.All("B")[2].attribute("n").value(), "3");
    EXPECT_EQ(lookup.All("A").size(), 2u);
    EXPECT_EQ(FindFirstDescendant(document.first_child(), "B"), lookup.First("B"));
    // A name that does not occur gives an empty node, which converts to false.
    EXPECT_FALSE(FindFirstDescendant(document.first_child(), "Z"));
}

TEST(XmlValuesTest, DeepNestingIsWalkedWithoutRecursion)
{
    // With 200000 nested elements, a walk that called itself for each level could exhaust the
    // stack. The single B at the bottom forces the search through every level.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "<A>";
    text += "<B/>";
    for (int i = 0; i < 200000; ++i)
        text += "</A>";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(text.c_str()));
    EXPECT_TRUE(FindFirstDescendant(document, "B"));
}
