/*
 * Reads RTF into paragraphs of runs and writes it back, checking formats, text and groups kept as
 * bytes. Most tests start from content.rtf; the others build a content or a short RTF string to
 * reach escapes, nesting limits and out-of-range numbers. The round trips compare whole contents,
 * so a field that is lost in writing or reading fails them.
 */
#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Fixture()
{
    QFile file(ZupTestData("/rtf/content.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

stRtfContent ReadOk(const QByteArray &rtf)
{
    // The reader has a name because its error text is needed after Read. A failed read is
    // reported, and the caller goes on with a default content.
    CRtfReader reader;
    const std::optional<stRtfContent> content = reader.Read(rtf);
    EXPECT_TRUE(content) << reader.errorString().toStdString();
    return content.value_or(stRtfContent());
}

// Gives the first run in document order that contains the text, or null. The pointer leads into
// content, so content must outlive it.
const stRtfRun *RunWithText(const stRtfContent &content, const QString &text)
{
    for (const stRtfParagraph &paragraph : content.Paragraphs) {
        for (const stRtfRun &run : paragraph.Runs) {
            if (run.Text.contains(text))
                return &run;
        }
    }
    return nullptr;
}

} // namespace

TEST(RtfReaderTest, FixtureGivesFormatsFacesColoursAndJapanese)
{
    const stRtfContent content = ReadOk(Fixture());
    ASSERT_EQ(content.Paragraphs.size(), 5);
    const stRtfRun *plain = RunWithText(content, QStringLiteral("Plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Format.Face, QStringLiteral("ＭＳ ゴシック"));
    // Sizes are in tenths of a point: 105 is 10.5 points, and the 160 below is 16.
    EXPECT_EQ(plain->Format.Size, 105);
    EXPECT_EQ(plain->Format.Bold, 0);
    EXPECT_EQ(RunWithText(content, QStringLiteral("bold"))->Format.Bold, 1);
    EXPECT_EQ(RunWithText(content, QStringLiteral("italic"))->Format.Italic, 1);
    EXPECT_EQ(RunWithText(content, QStringLiteral("under"))->Format.UnderLine, 1);
    EXPECT_EQ(RunWithText(content, QStringLiteral("gone"))->Format.StrikeOut, 1);
    const stRtfRun *red = RunWithText(content, QStringLiteral("Red Arial"));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->Format.Face, QStringLiteral("Arial"));
    EXPECT_EQ(red->Format.Size, 160);
    EXPECT_EQ(red->Format.Color, 0x0000FFu); // COLORREF of pure red
    EXPECT_EQ(red->Format.ColorNo, 12);
    const stRtfRun *navy = RunWithText(content, QStringLiteral("navy"));
    ASSERT_TRUE(navy);
    // COLORREF keeps blue in the high byte, so 0x800000 is half blue with no red or green.
    EXPECT_EQ(navy->Format.Color, 0x800000u);
    EXPECT_EQ(navy->Format.Bold, 1);
    EXPECT_EQ(content.Paragraphs[2].Runs[0].Text, QStringLiteral("日本語 and 漢字 in "));
    EXPECT_TRUE(RunWithText(content, QStringLiteral("\ttab")));
    EXPECT_TRUE(RunWithText(content, QStringLiteral("Escapes { } \\ end")));
    EXPECT_FALSE(RunWithText(content, QStringLiteral("Riched20"))) << "header groups are not content";
}

TEST(RtfReaderTest, ObjectGroupIsKeptByteForByteAndWrittenBack)
{
    const QByteArray rtf = Fixture();
    const stRtfContent content = ReadOk(rtf);
    const QList<stRtfRun> &runs = content.Paragraphs[3].Runs;
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(runs[1].IsGroup());
    const qsizetype start = rtf.indexOf("{\\object");
    // The group ends with the third brace of "}}} after": adding 3 takes the braces in, and
    // subtracting start turns the end position into a length.
    const QByteArray expected = rtf.mid(start, rtf.indexOf("}}} after") + 3 - start);
    EXPECT_EQ(runs[1].Group, expected);
    EXPECT_TRUE(CRtfWriter().Write(content).contains(expected));
}

TEST(RtfReaderTest, WritingAndReadingAgainGivesEqualRuns)
{
    const stRtfContent content = ReadOk(Fixture());
    const QByteArray written = CRtfWriter().Write(content);
    EXPECT_EQ(ReadOk(written), content);
    // The group adds nothing to the plain text, so the spaces on either side of it meet in "Object
    // after".
    EXPECT_EQ(
        content.PlainText(),
        QStringLiteral("Plain bold italic under gone\r\nRed Arial 16\r\n日本語 and 漢字 in navy\ttab\r\n"
                       "Object  after\r\nEscapes { } \\ end"));
}

TEST(RtfReaderTest, CharactersOutsideTheCodePageAndLineBreaksSurvive)
{
    stRtfContent content;
    stRtfRun run;
    // The line separator must stay inside the run and not start a paragraph. The emoji takes two
    // UTF-16 units, and the face name needs the same care as the text. The empty second paragraph
    // must survive too.
    run.Text = QStringLiteral("¬ − 〜 😀") + QChar(QChar::LineSeparator) + QStringLiteral("next");
    run.Format.Face = QStringLiteral("Noto Sans 😀");
    content.Paragraphs = {stRtfParagraph{{run}}, stRtfParagraph{}};
    EXPECT_EQ(ReadOk(CRtfWriter().Write(content)), content);
}

TEST(RtfReaderTest, HostileInputIsRefusedWithAMessage)
{
    // The braces balance, so only the depth can be the reason for refusal. The second string nests
    // inside an object group, which is kept as bytes but must obey the same limit.
    const QByteArray deep = "{\\rtf1 " + QByteArray(CRtfReader::kMaxDepth + 5, '{') + "x" +
                            QByteArray(CRtfReader::kMaxDepth + 5, '}') + "}";
    const QByteArray deepObject = "{\\rtf1 a{\\object" + QByteArray(CRtfReader::kMaxDepth + 5, '{') +
                                  QByteArray(CRtfReader::kMaxDepth + 5, '}') + "}}";
    const QByteArray cases[] = {
        "plain text", "{\\rtf1 unclosed",        deep,
        deepObject,   "{\\rtf1 a\\bin999999 b}", "{\\rtf1 a{\\pict\\bin-5 }}",
    };
    for (const QByteArray &rtf : cases) {
        // A new reader for each case, so that an error text left from the one before cannot pass
        // the check.
        CRtfReader reader;
        EXPECT_FALSE(reader.Read(rtf)) << rtf.left(40).toStdString();
        EXPECT_FALSE(reader.errorString().isEmpty());
    }
}

TEST(RtfReaderTest, BoundedParametersStayInRange)
{
    const stRtfContent content =
        ReadOk("{\\rtf1 \\fs99999999999999 \\u99999999999 \\u-3 a\\bin3 xyzb\\cf77 c\\'zz}");
    ASSERT_EQ(content.Paragraphs.size(), 1);
    const QList<stRtfRun> &runs = content.Paragraphs[0].Runs;
    ASSERT_FALSE(runs.isEmpty());
    // \fs counts half points, so the value is held at 3276 and times 5 gives 16380 tenths of a
    // point.
    EXPECT_EQ(runs[0].Format.Size, 3276 * 5);
    EXPECT_EQ(content.PlainText(), QStringLiteral("\uFFFD\uFFFDbc"));
}
