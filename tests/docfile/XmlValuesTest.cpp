#include "docfile/settings/XmlValues.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

pugi::xml_document Parse(const char *text)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text, pugi::parse_default | pugi::parse_ws_pcdata));
    return document;
}

} // namespace

TEST(XmlValuesTest, IntegerTextsReadLikeTheLenientRule)
{
    struct Case
    {
        const char *text;
        int32_t expected;
    };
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
    const auto [a, b, c, d] = GetXmlAttributeValues<4>(element, {"A", "B", "C", "D"});
    EXPECT_EQ(a, "1");
    EXPECT_EQ(b, "2");
    EXPECT_EQ(b, element.attribute("B").value());
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(XmlIntOr(c, 7), 7);
    EXPECT_EQ(XmlIntOr(b, 7), 2);
}

TEST(XmlValuesTest, UnsignedIdsSaturateAndStopAtTheFirstNonDigit)
{
    EXPECT_EQ(ParseXmlUInt64("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseXmlUInt64("18446744073709551616"), UINT64_MAX);
    EXPECT_EQ(ParseXmlUInt64("99999999999999999999999"), UINT64_MAX);
    EXPECT_EQ(ParseXmlUInt64("1749605806x"), 1749605806u);
    EXPECT_EQ(ParseXmlUInt64(""), 0u);
    EXPECT_DOUBLE_EQ(ParseXmlDouble(" 8.5kg"), 8.5);
    EXPECT_DOUBLE_EQ(ParseXmlDouble("x"), 0.0);
}

TEST(XmlValuesTest, WritersSkipZeroAndEmptyOnlyWhenAsked)
{
    CXmlTextWriter writer;
    writer.StartElement("E");
    SetIntAttribute(writer, "A", 0, true);
    SetIntAttribute(writer, "B", 0, false);
    SetIntAttribute(writer, "C", -1, true);
    SetDoubleAttribute(writer, "D", 0.0);
    SetDoubleAttribute(writer, "F", 8);
    SetAttribute(writer, "G", QString(), true);
    SetAttribute(writer, "H", QString(), false);
    SetUInt64Attribute(writer, "I", 0);
    AppendTextElement(writer, "Empty", QString());
    writer.EndElement();
    EXPECT_EQ(writer.Buffer(), "<E B=\"0\" C=\"-1\" F=\"8.000000\" H=\"\" I=\"0\"><Empty/></E>");
}

// Whatever a text holds reads back the same, line breaks and control characters included.
TEST(XmlValuesTest, WrittenTextsAndAttributesReadBackUnchanged)
{
    const QString text = QStringLiteral(" a<b>&\"c\" \r\n\t\x01 日本 😀 ");
    CXmlTextWriter writer;
    writer.StartElement("E");
    SetAttribute(writer, "A", text, false);
    AppendTextElement(writer, "T", text);
    AppendTextElement(writer, "Blank", QStringLiteral(" "));
    writer.EndElement();
    pugi::xml_document document;
    ASSERT_TRUE(
        document.load_buffer(writer.Buffer().data(), writer.Buffer().size(), CXmlSerializer::kParseOptions));
    const pugi::xml_node e = document.first_child();
    EXPECT_EQ(GetXmlAttributeText(e, "A"), text);
    EXPECT_EQ(GetXmlNodeText(e.child("T")), text);
    EXPECT_EQ(GetXmlNodeText(e.child("Blank")), QStringLiteral(" "));
}

// Texts are written in the bytes QString::toUtf8 gives them, broken surrogate pairs included.
TEST(XmlValuesTest, TextsAreWrittenInTheirUtf8Form)
{
    const QString texts[] = {
        QStringLiteral("日本 😀"),
        QStringLiteral("a") + QChar(0xD800),
        QChar(0xDC00) + QStringLiteral("b"),
        QChar(0xD83D) + QStringLiteral("x") + QChar(0xDE00),
    };
    for (const QString &text : texts) {
        CXmlTextWriter writer;
        writer.StartElement("E");
        writer.Attribute("A", text);
        writer.Text(text);
        writer.EndElement();
        const std::string utf8 = text.toUtf8().toStdString();
        EXPECT_EQ(writer.Buffer(), "<E A=\"" + utf8 + "\">" + utf8 + "</E>") << text.toStdString();
    }
    CXmlTextWriter writer;
    writer.StartElement("E");
    writer.Attribute("A", QStringLiteral("<日\"本>"));
    writer.Text(QStringLiteral("&日本\n"));
    writer.EndElement();
    EXPECT_EQ(writer.Buffer(), "<E A=\"&lt;日&quot;本&gt;\">&amp;日本\n</E>");
}

TEST(XmlValuesTest, MissingOrEmptyAttributeGivesTheDefaultButGarbageGivesZero)
{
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
    EXPECT_EQ(GetXmlNodeText(r.child("A")), "text");
    EXPECT_EQ(GetXmlNodeText(r.child("B")), "");
    EXPECT_EQ(GetXmlNodeText(r.child("C")), "");
    EXPECT_EQ(GetXmlNodeText(r.child("D")), " ");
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
    const CXmlDescendants lookup(document.first_child(), {"A", "B"});
    ASSERT_EQ(lookup.All("B").size(), 3u);
    EXPECT_STREQ(lookup.First("B").attribute("n").value(), "1");
    EXPECT_STREQ(lookup.All("B")[2].attribute("n").value(), "3");
    EXPECT_EQ(lookup.All("A").size(), 2u);
    EXPECT_EQ(FindFirstDescendant(document.first_child(), "B"), lookup.First("B"));
    EXPECT_FALSE(FindFirstDescendant(document.first_child(), "Z"));
}

TEST(XmlValuesTest, DeepNestingIsWalkedWithoutRecursion)
{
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
