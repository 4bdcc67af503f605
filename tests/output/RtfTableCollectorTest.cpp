/*
 * Checks how RTF contents are taken apart into header words, fonts, colours and body, and joined
 * again into one document. The usual path is Collect on a fresh collector, InsertHeading, then
 * Append to a target whose FileText gives the whole RTF. The heading goes in before Append, so its
 * font and colour numbers are merged with those of the content. Later tests export the functions
 * of ExportFixture and read the result back with CRtfReader to compare plain text. Many expected
 * strings are exact bytes, so even a changed space or word order in the output fails here.
 */
#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "model/stLogicLine.h"
#include "output/CRtfTableCollector.h"
#include "output/ContentRtfExport.h"
#include "output/DocumentRtfExport.h"
#include "output/ExportFixture.h"

#include <gtest/gtest.h>

namespace {

// Two contents as the rich-text control writes them, with the same two fonts
// and the colour red in other orders, and a second code page.
const QByteArray kFirst =
    "{\\rtf1\\ansi\\ansicpg932\\deff0\\nouicompat\\deflang1033\\deflangfe1041"
    "{\\fonttbl{\\f0\\fnil\\fcharset128 Gothic;}{\\f1\\fswiss\\fcharset0 Arial;}}\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\n{\\*\\generator Riched20}\\viewkind4\\uc1 \n"
    "\\pard\\f0\\fs21 One \\cf1 red\\cf0\\par\n}\n";
// Arial is \f0 here but \f1 in kFirst, and red is \cf2 here but \cf1 there. A body joined without
// renumbering would therefore show the wrong font and colour.
const QByteArray kSecond =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset128 Gothic;}}\n"
    "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
    "\\viewkind4\\uc1\\pard\\f1 text\\f0\\fs21\\cf2\\highlight0 x\\cf0\\highlight1 y\\par\n}";

// Uses EXPECT_TRUE because the ASSERT macros of GoogleTest cannot stand in a function that returns
// a value. After a failed Collect the test goes on with whatever the collector holds.
CRtfTableCollector Collected(const QByteArray &rtf)
{
    CRtfTableCollector collector;
    EXPECT_TRUE(collector.Collect(rtf));
    return collector;
}

TEST(RtfTableCollectorTest, ReadsHeaderWordsTablesAndBodyOfAStoredContent)
{
    const CRtfTableCollector first = Collected(kFirst);
    EXPECT_EQ(first.Header(), "\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041")
        << "\\nouicompat is never a header word, \\uc1 after \\viewkind4 not either";
    // Entries are kept without their \fN word; the position in the list is the number.
    EXPECT_EQ(first.Fonts(),
              (QList<QByteArray>{"\\fnil\\fcharset128 Gothic;", "\\fswiss\\fcharset0 Arial;"}));
    EXPECT_EQ(first.Colors(), QList<QByteArray>{"\\red255\\green0\\blue0"})
        << "the automatic colour has no entry";
    // The generator group before \viewkind4 is left out, and so is the brace that closes the
    // document, since Append puts the body into a group of its own.
    EXPECT_EQ(first.Body(), "\\viewkind4\\uc1 \n\\pard\\f0\\fs21 One \\cf1 red\\cf0\\par\n");
}

TEST(RtfTableCollectorTest, JoiningSharesTablesAndRenumbersTheSecondBody)
{
    CRtfTableCollector target;
    for (const QByteArray &rtf : {kFirst, kSecond}) {
        // A fresh collector per content keeps the numbers local until Append maps them to the
        // tables of the target. The first content keeps its numbers because the target starts
        // empty.
        CRtfTableCollector fresh = Collected(rtf);
        fresh.InsertHeading(QStringLiteral("1"), QStringLiteral("名前"));
        target.Append(fresh);
    }
    ASSERT_EQ(target.Fonts().size(), 3) << "two content fonts and the heading font, each once";
    EXPECT_TRUE(target.Fonts()[2].startsWith("\\fnil\\fprq1\\fcharset128 "));
    EXPECT_EQ(target.Colors(), (QList<QByteArray>{"\\red255\\green0\\blue0", "\\red0\\green0\\blue0"}))
        << "the stored black is the heading's black";
    // The heading font is the third entry, hence \f2. Colours count from 1 because 0 is the
    // automatic colour, so black after red is \cf2. Both bytes of a double-byte character are
    // escaped, even 4f, which alone would be a plain letter. The closing \b0 keeps the bold out of
    // the content.
    const QByteArray heading = "\\f2\\fs21\\cf2\\b 1 \\'96\\'bc\\'91\\'4f\\par\\b0\n";
    const QByteArray body = target.Body();
    // The heading goes straight after the first \pard of the body. A blank paragraph comes before
    // the group, and the group with \plain keeps the formatting of one content from reaching the
    // next.
    EXPECT_TRUE(body.startsWith(QByteArray("\\pard\\par\n{\\pard\\plain \\viewkind4\\uc1 \n\\pard" + heading +
                                           "\\f0\\fs21 One \\cf1 red")))
        << body.toStdString();
    // Traced through the joined tables: \f1 becomes \f0, \f0 becomes \f1, \cf2 becomes \cf1 and
    // \highlight1 becomes \highlight2. The automatic colour 0 stays 0 in both \cf0 and
    // \highlight0.
    EXPECT_TRUE(
        body.endsWith(QByteArray("\\pard\\par\n{\\pard\\plain \\viewkind4\\uc1\\pard" + heading +
                                 "\\f0 text\\f1\\fs21\\cf1\\highlight0 x\\cf0\\highlight2 y\\par\n}\n")))
        << body.toStdString();
    EXPECT_EQ(target.Header(), "\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041")
        << "the second code page is left out, so the first content's bytes keep their meaning";
}

TEST(RtfTableCollectorTest, BodyWithoutPardGetsAHeadingParagraphOfItsOwnAndDefaultsHaveOne)
{
    // With an empty font table and no colours, the heading brings the first entry of both lists,
    // \f0 and \cf1. Its paragraph is a group in front of the body, so the closing brace ends the
    // bold and no \b0 is needed.
    CRtfTableCollector collector = Collected("{\\rtf1\\ansi{\\fonttbl}\\viewkind4 text}");
    EXPECT_EQ(collector.Body(), "\\viewkind4 text");
    collector.InsertHeading(QStringLiteral("1"), QStringLiteral("x"));
    EXPECT_EQ(collector.Body(), "{\\pard\\f0\\fs21\\cf1\\b 1 x\\par}\n\\viewkind4 text");
    // The default body takes the place of the earlier text and has a \pard, so the second heading
    // goes behind that word and ends with \b0 again.
    collector.SetDefaults();
    collector.InsertHeading(QStringLiteral("+1"), QStringLiteral("x"));
    EXPECT_TRUE(collector.Body().startsWith("\\viewkind4\\uc1\\pard\\f0\\fs21\\cf1\\b +1 x\\par\\b0\n\\par"));
}

// The body is found by reading the words: text that spells a word starts nothing, and
// documents of other writers (no "\viewkind4", no "\pard") have their body after the header.
TEST(RtfTableCollectorTest, BodyStartsAtTheFirstTextAfterTheHeaderWhatEverWroteIt)
{
    // The writer doubles the typed backslash. A plain byte search for \viewkind4 would match at
    // the second one and cut off the text before it.
    stRtfContent typed;
    typed.Paragraphs = {
        stRtfParagraph{{stRtfRun{QStringLiteral("WordPad bodies start at \\viewkind4"), {}, {}}}}};
    const std::pair<QByteArray, QByteArray> cases[] = {
        {CRtfWriter().Write(typed),
         "\\pard\\f0\\fs21\\cf1\\b0\\i0\\ulnone\\strike0 WordPad bodies start at \\\\viewkind4"},
        {"{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil Gothic;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
         "\\f0\\fs20 input \\cf1 red\\par\r\n}",
         "\\f0\\fs20 input \\cf1 red\\par\r\n"},
        {"{\\rtf1\\ansi\\deff0\\nouicompat{\\fonttbl{\\f0 A;}}{\\*\\generator x;}\\pard first\\par}",
         "\\pard first\\par"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}{\\b bold} tail}", "{\\b bold} tail"},
        {"{\\rtf1\\ansi \\u26412?\\u25991?}", "\\u26412?\\u25991?"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 A;}}\r\n}", ""},
    };
    for (const auto &[rtf, body] : cases) {
        const CRtfTableCollector collector = Collected(rtf);
        EXPECT_EQ(collector.Body(), body) << rtf.toStdString();
        // Counting "{\f0" gives the number of fonts because no case has more than one, numbered 0.
        // The \fonttbl word does not match, as its next letter is an o and not a zero.
        EXPECT_EQ(collector.Fonts().size(), rtf.count("{\\f0")) << rtf.toStdString();
    }
}

TEST(RtfTableCollectorTest, ContentWrittenByThisProgramHasItsBodyFromTheFirstParagraph)
{
    stRtfContent content;
    content.Paragraphs = {stRtfParagraph{{stRtfRun{QStringLiteral("本文"), stCharFormat(), {}}}}};
    const CRtfTableCollector collector = Collected(CRtfWriter().Write(content));
    EXPECT_TRUE(collector.Body().startsWith("\\pard")) << collector.Body().toStdString();
    EXPECT_TRUE(collector.Body().contains("\\u26412?\\u25991?"));
    EXPECT_EQ(collector.Fonts().size(), 1);
}

TEST(RtfTableCollectorTest, UnreadableGroupsAreRefusedWithoutChange)
{
    CRtfTableCollector collector;
    EXPECT_FALSE(collector.Collect("no group"));
    // One brace more than the nesting limit is enough for a refusal.
    EXPECT_FALSE(collector.Collect(QByteArray(CRtfTableCollector::kMaxDepth + 1, '{')));
    // Missing closing braces are accepted, and an entry cut off before its semicolon still counts.
    // Its text is all that follows \f0, including the space. It is the sole font although two
    // refused calls came before on the same collector.
    EXPECT_TRUE(collector.Collect("{\\rtf1{\\fonttbl{\\f0 unclosed"));
    EXPECT_EQ(collector.Fonts(), QList<QByteArray>{" unclosed"});
    EXPECT_TRUE(collector.Body().isEmpty());
}

// "\binN" data may hold any bytes: a "}" among them closes no group, a "\f1" is no font
// reference, and the text after the data is read as before.
TEST(RtfTableCollectorTest, BinaryDataIsCopiedByItsCountAndReadPast)
{
    // Six bytes, matching \bin6; the space after the count is not part of them. The last byte is a
    // backslash, which would turn the real closing brace into an escaped one if the data were read
    // as RTF.
    const QByteArray data = "}\\f1{\\";
    const QByteArray stored = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil A;}{\\f1\\fnil B;}}"
                              "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f1 before "
                              "{\\*\\zupdata\\bin6 " +
                              data + "}after \\cf1 red\\par\n}";
    CRtfTableCollector target;
    target.SetDefaultHeader();
    for (const QByteArray &content : {kSecond, stored}) {
        CRtfTableCollector fresh = Collected(content);
        fresh.InsertHeading(QStringLiteral("1"), QStringLiteral("x"));
        target.Append(fresh);
    }
    const std::optional<stRtfContent> read = CRtfReader().Read(target.FileText());
    ASSERT_TRUE(read) << target.FileText().toStdString();
    // kSecond and its heading take fonts 0 to 2, so A is 3 and B is 4, and \f1 becomes \f4. Red is
    // the second colour of kSecond, so \cf1 becomes \cf2. The \f1 inside the data stays unchanged.
    const QByteArray copied = "\\f4 before {\\*\\zupdata\\bin6 " + data + "}after \\cf2 red";
    EXPECT_TRUE(target.Body().contains(copied))
        << "the data is kept byte for byte, the words around it renumbered: " << target.Body().toStdString();
    EXPECT_TRUE(read->PlainText().contains(QStringLiteral("before after red")))
        << read->PlainText().toStdString();
    EXPECT_FALSE(CRtfTableCollector().Collect("{\\rtf1\\ansi\\viewkind4\\pard x{\\*\\zupdata\\bin99 }}"))
        << "data that runs past the end would swallow whatever is joined after it";
}

TEST(RtfTableCollectorTest, AnsiTextEscapesControlCharactersAndUsesCodePage932)
{
    // The second byte of ソ is 5c, a backslash, so it has to be escaped or it would start a control
    // word. Characters that code page 932 lacks become signed 16-bit numbers: 한 is 54620, and
    // 54620 - 65536 = -10916. One beyond 16 bits gives two such words, one for each surrogate.
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}"},
        {QStringLiteral("漢"), "\\'8a\\'bf"},
        {QStringLiteral("ソ"), "\\'83\\'5c"},
        {QStringLiteral("ｱ"), "\xb1"},
        {QStringLiteral("¬"), "\\'81\\'ca"},
        {QStringLiteral("한"), "\\u-10916?"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?"},
        {QStringLiteral("{\\field x}"), "\\{\\\\field x\\}"},
    };
    for (const auto &[text, encoded] : cases)
        EXPECT_EQ(EncodeRtfAnsi(text), encoded) << text.toStdString();
}

TEST(RtfTableCollectorTest, MergedControlWordsKeepTheFirstAndAddTheNew)
{
    // Text before the first word is dropped, and a repeat within the first list stays. A word of
    // the second list is added only if its name is new, so \ansi is not added again, while
    // \ansicpg is a different name.
    EXPECT_EQ(MergeControlWords("x\\rtf1\\ansi\\ansi", "\\ansi\\uc1\\ansicpg1252"),
              "\\rtf1\\ansi\\ansi\\uc1\\ansicpg1252");
    // Names are compared without their numbers, so the first code page wins over 1252.
    EXPECT_EQ(MergeControlWords("\\ansicpg932", "\\ansicpg1252\\deff0"), "\\ansicpg932\\deff0");
}

// Adds nothing to the fixture; the class name serves as the suite name of the tests below.
class ContentRtfTest : public ExportFixture
{
};

TEST_F(ContentRtfTest, GoldenFilesOfANewCollectorAndOfTwoContents)
{
    ExpectGolden(CRtfTableCollector().FileText(), QStringLiteral("new-collector.rtf"));
    const auto functions = CollectContentExportFunctions(Holder(), init, ExportRange::All);
    // ASSERT stops the test here, before a shorter list is indexed.
    ASSERT_EQ(functions.size(), 4u);
    EXPECT_EQ(functions[0], &Root());
    EXPECT_EQ(functions[1], init);
    EXPECT_EQ(functions[2], shared) << "outline order: 1.1 before 2";
    ExpectGolden(BuildContentRtf({init, check}).FileText(), QStringLiteral("content-two-functions.rtf"));
}

TEST_F(ContentRtfTest, RangesAndUnplacedFunctionsLast)
{
    // Has no place in the outline, so the exact lists for the two narrower ranges leave it out and
    // only the full range ends with it.
    CZupFunction &loose = Create(QStringLiteral("未配置"));
    Holder().Update();
    EXPECT_EQ(CollectContentExportFunctions(Holder(), init, ExportRange::Current),
              std::vector<CZupFunction *>{init});
    EXPECT_EQ(CollectContentExportFunctions(Holder(), init, ExportRange::CurrentAndDescendants),
              (std::vector<CZupFunction *>{init, shared}));
    EXPECT_EQ(CollectContentExportFunctions(Holder(), init, ExportRange::All).back(), &loose);
}

TEST_F(ContentRtfTest, ContentThatDoesNotDecompressGivesItsHeadingAlone)
{
    init->OriginalSize = 1 << 30; // a size the compressed bytes cannot hold
    const QByteArray text = BuildContentRtf({init}).FileText();
    // The heading stands in the default body, whose own \par follows it.
    EXPECT_TRUE(text.contains("\\b 1 \\'8f\\'89\\'8a\\'fa\\'89\\'bb\\par\\b0\n\\par}")) << text.toStdString();
    EXPECT_FALSE(text.contains("Arial"));
}

// Whatever the column shows of a content, both exports show under its heading: typed text
// that spells a body word, a stored RTF of another writer without "\pard", one that starts
// its text at once after "\pard", and stored bytes the column can only show as plain text.
TEST_F(ContentRtfTest, EveryContentTheColumnShowsIsInBothExportsUnderItsHeading)
{
    // Keeps OriginalSize equal to the length of the uncompressed bytes, since a wrong size makes
    // the content unreadable, as the test before shows.
    const auto store = [](CZupFunction &function, const QByteArray &rtf, const QString &plain) {
        function.CompressedContents = CompressContent(rtf);
        function.OriginalSize = rtf.size();
        function.Contents = plain;
    };
    stRtfContent typed;
    typed.Paragraphs = {
        stRtfParagraph{{stRtfRun{QStringLiteral("WordPad bodies start at \\viewkind4"), {}, {}}}}};
    // The plain text is left empty for the three RTF contents, so the expected words can come only
    // from the stored RTF.
    store(*init, CRtfWriter().Write(typed), QString());
    store(*check, "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil Gothic;}}\\f0\\fs20 converted input\\par}",
          QString());
    store(*shared, "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Gothic;}}\\pard starts at once\\par}", QString());
    // These bytes decompress but hold no RTF group. The expected words stand only in the plain
    // text, which shows that it was used instead.
    store(Root(), "no rich text at all", QStringLiteral("plain only"));
    const std::pair<CZupFunction *, QString> expected[] = {
        {init, QStringLiteral("WordPad bodies start at \\viewkind4")},
        {check, QStringLiteral("converted input")},
        {shared, QStringLiteral("starts at once")},
        {&Root(), QStringLiteral("plain only")},
    };
    const CZup2RtfExport exporter(Data(), 1);
    for (const auto &[function, text] : expected) {
        const std::optional<stRtfContent> content = CRtfReader().Read(BuildContentRtf({function}).FileText());
        ASSERT_TRUE(content);
        const QString heading = function->GetLabel() + u' ' + function->Name;
        // The text must follow the heading after a single paragraph break, whether the heading
        // went behind a \pard or into a group of its own.
        EXPECT_TRUE(content->PlainText().contains(heading + QStringLiteral("\r\n") + text))
            << content->PlainText().toStdString();
        CRtfTableCollector document;
        ASSERT_TRUE(exporter.Build(CZup2RtfExport::Content, ExportRange::Current, function, document));
        const std::optional<stRtfContent> exported = CRtfReader().Read(document.FileText());
        ASSERT_TRUE(exported);
        // For the document export only the text is checked, not the heading line before it.
        EXPECT_TRUE(exported->PlainText().contains(text)) << exported->PlainText().toStdString();
    }
}

} // namespace
