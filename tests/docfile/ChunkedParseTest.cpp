#include "DocfileTestSupport.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CChunkedParse.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"

#include <string_view>
#include <vector>

namespace {

constexpr unsigned kOptions = CXmlSerializer::kParseOptions;

// A document of unit functions 1..count, each calling the two numbered twice
// its own number and one more, with some text, a memo and a link in each;
// `inside` is added to the seventh one.
QByteArray FunctionsDocument(int count, const QByteArray &inside = {})
{
    QByteArray text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Zup Version=\"0.4.0\"><Document Title=\"t\">"
        "<Functions FuncHeaderFormHeight=\"34\"/><FunctionHolder Root=\"1\">\n";
    for (int id = 1; id <= count; ++id) {
        const QByteArray number = QByteArray::number(id);
        QByteArray calls;
        QByteArray children;
        int lines = 1;
        for (const int child : {2 * id, 2 * id + 1}) {
            if (child > count)
                continue;
            const QByteArray callee = QByteArray::number(child);
            calls += "<Line FunctionDescriptor=\"" + callee + "\" DataNum=\"1\" InternalID=\"" + callee +
                     "\"><InputStr>次の機能 &amp; " + callee + "</InputStr></Line>";
            children += "<Child Descriptor=\"" + callee + "\"/>";
            ++lines;
        }
        text += "<Function Line=\"" + QByteArray::number(lines) + "\" InternalID=\"" + number +
                "\"><Header FunctionHeight=\"72\"/>" + calls;
        text += "<Line ConstNo=\"10\" DataNum=\"1\"><InputStr>注釈 &lt;" + number +
                "&gt;</InputStr><Memo>メモ</Memo><URL>https://example.com/" + number + "</URL></Line>";
        text += "<Name>機能 " + number + "</Name>" + children;
        if (id == 7)
            text += inside;
        text += "</Function>\n";
    }
    return text + "</FunctionHolder><MemoText>後書き</MemoText></Document></Zup>\n";
}

std::string_view View(const QByteArray &text)
{
    return {text.constData(), size_t(text.size())};
}

std::vector<std::string> IdsOf(const std::vector<pugi::xml_node> &functions)
{
    std::vector<std::string> ids;
    for (pugi::xml_node function : functions)
        ids.emplace_back(function.attribute("InternalID").value());
    return ids;
}

} // namespace

TEST(ChunkedParseTest, ChunksHoldTheUnitFunctionsOfTheWholeInOrder)
{
    const QByteArray text = FunctionsDocument(40);
    pugi::xml_document whole;
    ASSERT_TRUE(whole.load_buffer(text.constData(), size_t(text.size()), kOptions));
    const std::vector<pugi::xml_node> expected =
        OutermostDescendants(FindFirstDescendant(whole, "FunctionHolder"), "Function");
    ASSERT_EQ(expected.size(), 40u);
    for (const size_t chunks : {size_t(1), size_t(2), size_t(3), size_t(7), size_t(64)}) {
        const std::unique_ptr<CChunkedParse> parse = CChunkedParse::Parse(View(text), kOptions, chunks);
        ASSERT_NE(parse, nullptr) << chunks;
        EXPECT_EQ(IdsOf(parse->Functions()), IdsOf(expected)) << chunks;
        const pugi::xml_node holder = FindFirstDescendant(parse->Skeleton(), "FunctionHolder");
        ASSERT_TRUE(holder);
        EXPECT_STREQ(holder.attribute("Root").value(), "1");
        EXPECT_FALSE(holder.first_child());
        EXPECT_STREQ(FindFirstDescendant(parse->Skeleton(), "MemoText").text().get(), "後書き");
        EXPECT_EQ(parse->Tags().count, 1u);
    }
}

// Each of these leaves the text to a parse of the whole: the chunks could
// give another tree, or the fault must be named as the whole names it.
TEST(ChunkedParseTest, TextsTheChunksCannotStandForAreLeftToTheWhole)
{
    const QByteArray plain = FunctionsDocument(40);
    const struct
    {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"a comment", FunctionsDocument(40, "<!-- <Function InternalID=\"99\"/> -->")},
        {"a CDATA section", FunctionsDocument(40, "<Name><![CDATA[</Function>]]></Name>")},
        {"a processing instruction", FunctionsDocument(40, "<?note x?>")},
        {"a document type", QByteArray(plain).replace("<Zup ", "<!DOCTYPE Zup>\n<Zup ")},
        {"a Functions element inside a unit function", FunctionsDocument(40, "<Functions/>")},
        {"a Document element inside a unit function", FunctionsDocument(40, "<Document/>")},
        {"a holder inside a unit function", FunctionsDocument(40, "<FunctionHolder/>")},
        {"an element beside the unit functions",
         QByteArray(plain).replace("</Function>\n", "</Function><Other/>\n")},
        {"an element left open", FunctionsDocument(40, "<Name>")},
        {"an end tag without its start", FunctionsDocument(40, "</Name>")},
        {"bytes that are not UTF-8", FunctionsDocument(40, "<Name>\xff</Name>")},
        {"a NUL between unit functions, where a parse of the whole ends",
         QByteArray(plain).replace("</Function>\n", QByteArray("</Function>\0\n", 13))},
        {"a stored version", QByteArray(plain).replace("<Document Title", "<Document Version=\"1\" Title")},
        {"a second document",
         QByteArray(plain).replace("</Zup>", "<Document><FunctionHolder/></Document></Zup>")},
        {"an empty holder",
         QByteArray(plain).left(plain.indexOf("<FunctionHolder")) + "<FunctionHolder/></Document></Zup>"},
        {"no holder", QByteArray(plain).replace("FunctionHolder", "Holder")},
        // A fragment takes a text ending in "<"; the whole sees "<<".
        {"a stray < before the holder's end tag",
         QByteArray(plain).replace("</FunctionHolder>", "text>\n <</FunctionHolder>")},
        {"a stray < between unit functions", QByteArray(plain).replace("</Function>\n", "</Function> <\n")},
    };
    for (const auto &[what, text] : cases)
        EXPECT_EQ(CChunkedParse::Parse(View(text), kOptions, 4), nullptr) << what;
}

// A "Function" element below another is no place to cut: a cut there leaves
// chunks that do not parse, and the whole is parsed instead.
TEST(ChunkedParseTest, ACutInsideAUnitFunctionIsNeverTaken)
{
    QByteArray text = FunctionsDocument(40);
    text.replace("<Header FunctionHeight=\"72\"/>", "<Header><Function InternalID=\"0\"/></Header>");
    for (size_t chunks = 2; chunks <= 12; ++chunks) {
        const std::unique_ptr<CChunkedParse> parse = CChunkedParse::Parse(View(text), kOptions, chunks);
        if (parse) {
            EXPECT_EQ(parse->Functions().size(), 40u) << chunks;
        }
    }
}

// Large files are parsed in chunks; what is read from them is what the
// parse of the whole reads, and faults are found as before.
TEST(ChunkedParseTest, ALargeDocumentReadInChunksIsTheDocumentReadWhole)
{
    const QByteArray text = FunctionsDocument(3000);
    ASSERT_GT(text.size(), 1 << 20);
    ASSERT_NE(CChunkedParse::Parse(View(text), kOptions, 4), nullptr);
    ResetDocument inChunks;
    ASSERT_EQ(ReadInto(inChunks.data, text), CXmlSerializer::Read);
    // A comment is the one thing that keeps the chunks away.
    ResetDocument whole;
    ASSERT_EQ(ReadInto(whole.data, QByteArray(text).replace("<Functions ", "<!-- x --><Functions ")),
              CXmlSerializer::Read);
    EXPECT_EQ(inChunks.data.functionHolder.Functions().size(), 3000u);
    EXPECT_EQ(WriteFrom(inChunks.data), WriteFrom(whole.data));

    // The fault's place is named in the interface language: English here, whatever an earlier test left.
    const int language = GetMessageCatalog().GetLanguage();
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    ResetDocument broken;
    CXmlSerializer reader(broken.data);
    EXPECT_EQ(
        reader.ReadDocumentText(QByteArray(text).replace("<Name>機能 1500</Name>", "<Name>機能 1500"), 0),
        CXmlSerializer::NotXml);
    EXPECT_TRUE(reader.ErrorString().contains(QStringLiteral("byte"))) << reader.ErrorString().toStdString();
    GetMessageCatalog().SetLanguage(language);
    ResetDocument repeated;
    EXPECT_EQ(ReadInto(repeated.data, QByteArray(text).replace("<Function Line=\"1\" InternalID=\"3000\"",
                                                               "<Function Line=\"1\" InternalID=\"12\"")),
              CXmlSerializer::DamagedFile);
}
