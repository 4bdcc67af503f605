/*
 * Takes the picture, object and hidden groups that CRtfReader keeps as raw bytes and checks what
 * ReadRtfEmbedded makes of them: kind, format, size, class and linked file. It also builds a
 * picture group and reads it back, feeds in broken groups, and checks the text a print shows in
 * place of each group. The expected values follow the order of the groups in pictures.rtf, so a
 * change to that fixture needs the same change here.
 */
#include "docfile/RtfEmbeddedObject.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/ContentCompression.h"
#include "docfile/FunctionContent.h"
#include "model/CZupFunction.h"
#include "support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Format = stRtfPicture::Format;
using Kind = stRtfEmbedded::Kind;

// The kept groups of the fixture, each with the text of its paragraph.
std::vector<std::pair<QString, QByteArray>> FixtureGroups()
{
    QFile file(ZupTestData("/rtf/pictures.rtf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<stRtfContent> content = CRtfReader().Read(file.readAll());
    EXPECT_TRUE(content);
    std::vector<std::pair<QString, QByteArray>> groups;
    // The loop's reference to the Paragraphs member keeps the temporary from value_or alive until
    // the loop ends; a function returning a reference to it would not. After a failed read the
    // loop runs over a default content.
    for (const stRtfParagraph &paragraph : content.value_or(stRtfContent()).Paragraphs) {
        // The text is gathered in a pass of its own because a group's label is the whole
        // paragraph, including runs that come after the group. Two groups in one paragraph get the
        // same label, as the two "end" rows do.
        QString text;
        for (const stRtfRun &run : paragraph.Runs)
            text += run.Text;
        for (const stRtfRun &run : paragraph.Runs) {
            if (run.IsGroup())
                groups.emplace_back(text.trimmed(), run.Group);
        }
    }
    return groups;
}

struct stEmbeddedCase
{
    const char *paragraph;
    Kind kind;
    Format format;
    // A twip is 1/1440 inch, so the 30 by 15 mm metafile gives 30 / 25.4 * 1440 = 1700.8 and
    // 850.4, rounded to 1701 and 850. Groups without a picture give 1 by 1, the smallest size, not
    // 0.
    QSize shownTwips; // of the picture
    const char16_t *objectClass;
    const char16_t *linkedFile;
};

} // namespace

TEST(RtfEmbeddedObjectTest, PicturesAndObjectsOfAContentAreToldByKindSizeAndName)
{
    const stEmbeddedCase cases[] = {
        // A goal in twips wins over the stated pixels.
        {"PNG", Kind::Picture, Format::Png, {1200, 900}, u"", u""},
        // The picture of a shape group; the copy for older readers is left out by the reader.
        {"JPEG", Kind::Picture, Format::Jpeg, {1800, 1200}, u"", u""},
        {"WMF", Kind::Picture, Format::Wmf, {2880, 1440}, u"", u""},
        // A metafile states its size in hundredths of a millimetre: 30 by 15 mm.
        {"EMF", Kind::Picture, Format::Emf, {1701, 850}, u"", u""},
        {"OLE", Kind::Object, Format::Wmf, {2880, 1440}, u"Word.Document.8", u""},
        {"LINK", Kind::Object, Format::None, {1, 1}, u"Excel.Sheet.12", u"C:\\data\\売上.xlsx"},
        {"end", Kind::Hidden, Format::None, {1, 1}, u"", u""},
        {"end", Kind::Hidden, Format::None, {1, 1}, u"", u""},
    };
    const auto groups = FixtureGroups();
    // The loop uses one index for both lists and the checks after it use fixed indexes, so a
    // different number of groups must stop the test here.
    ASSERT_EQ(groups.size(), std::size(cases));
    for (size_t i = 0; i < groups.size(); ++i) {
        const stEmbeddedCase &c = cases[i];
        SCOPED_TRACE(c.paragraph);
        EXPECT_EQ(groups[i].first, QString::fromLatin1(c.paragraph));
        const stRtfEmbedded embedded = ReadRtfEmbedded(groups[i].second);
        EXPECT_EQ(embedded.kind, c.kind);
        EXPECT_EQ(embedded.picture.format, c.format);
        EXPECT_EQ(embedded.picture.ShownTwips(), c.shownTwips);
        EXPECT_EQ(embedded.objectClass, QString::fromUtf16(c.objectClass));
        EXPECT_EQ(embedded.linkedFile, QString::fromUtf16(c.linkedFile));
    }
    // The picture's own bytes, decoded from their hex.
    EXPECT_TRUE(ReadRtfEmbedded(groups[0].second).picture.data.startsWith("\x89PNG\r\n"));
    EXPECT_TRUE(ReadRtfEmbedded(groups[1].second).picture.data.startsWith("\xFF\xD8"));
    const stRtfEmbedded object = ReadRtfEmbedded(groups[4].second);
    EXPECT_EQ(object.objectWidth, 2880);
    EXPECT_EQ(object.objectHeight, 1440);
}

TEST(RtfEmbeddedObjectTest, AMadePictureGroupIsKeptWholeAndReadsBackWithItsBytesAndSize)
{
    // Braces and a backslash would open, close or escape something if they stood in the RTF as
    // they are; the data must still come back equal.
    const QByteArray png("\x89PNG\r\n\x1A\n{}\\ bytes that need no escape", 33);
    const QByteArray group = MakeRtfPictureGroup(png, Format::Png, QSize(40, 30), QSize(20, 15));
    const std::optional<stRtfContent> content = CRtfReader().Read(QByteArray("{\\rtf1 a" + group + "b}"));
    ASSERT_TRUE(content);
    ASSERT_EQ(content->Paragraphs[0].Runs.size(), 3);
    EXPECT_EQ(content->Paragraphs[0].Runs[1].Group, group);
    const stRtfEmbedded read = ReadRtfEmbedded(group);
    EXPECT_EQ(read.kind, Kind::Picture);
    EXPECT_EQ(read.picture.format, Format::Png);
    EXPECT_EQ(read.picture.data, png);
    // The second size decides, at 15 twips a pixel (1440 / 96): 20 * 15 = 300 and 15 * 15 = 225.
    // The 40 by 30 pixels of the image itself would give 600 by 450.
    EXPECT_EQ(read.picture.ShownTwips(), QSize(300, 225));
}

TEST(RtfEmbeddedObjectTest, BrokenGroupsGiveNoCrashAndSizesWithinBounds)
{
    // These go straight to ReadRtfEmbedded, since CRtfReader refuses input such as an unclosed
    // group. Among them are a goal too large for 32 bits, a negative goal, a \bin count larger
    // than the bytes left and a negative scale.
    const char *groups[] = {
        "{\\pict",
        "{\\pict\\pngblip\\picwgoal99999999999\\pichgoal-5 0}",
        "{\\pict\\bin99999 x}",
        "{\\object\\objlink{\\*\\objdata 0105000001000000ffffffff}}",
        "{\\object\\objlink{\\*\\objdata 01050000010000000300000041}}",
        "{\\*\\shppict{{{{\\pict\\picscalex-1 1}}}}}",
    };
    for (const char *group : groups) {
        SCOPED_TRACE(group);
        const QSize twips = ReadRtfEmbedded(QByteArrayView(group)).picture.ShownTwips();
        EXPECT_GE(twips.width(), 1);
        EXPECT_LE(twips.width(), kMaxShownTwips);
        EXPECT_GE(twips.height(), 1);
        EXPECT_LE(twips.height(), kMaxShownTwips);
    }
}

// What a print shows of a content: its text, and each picture and object named in brackets where
// it stands, as the window's box names it; a content without any is its plain text, unread.
TEST(RtfEmbeddedObjectTest, APrintNamesEachPictureAndObjectWhereItStands)
{
    QFile file(ZupTestData("/rtf/pictures.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    CZupFunction function;
    function.Contents = QStringLiteral("the plain text");
    function.CompressedContents = CompressContent(rtf);
    function.OriginalSize = rtf.size();
    const QString text = FunctionContent::TextNamingObjects(function);
    const CMessageCatalog &catalogue = GetMessageCatalog();
    // Sizes are in whole millimetres: 1200 by 900 twips is 21.2 by 15.9, shown as 21 × 16, and
    // 2880 by 1440 is 50.8 by 25.4, shown as 51 × 25. The bracket count below covers the six
    // groups that are not hidden.
    for (const QString &label :
         {catalogue.ContentPictureBox(QStringLiteral("PNG"), QStringLiteral("21\u00A0×\u00A016\u00A0mm")),
          catalogue.ContentPictureBox(QStringLiteral("WMF"), QStringLiteral("51\u00A0×\u00A025\u00A0mm")),
          catalogue.ContentObjectBox(QStringLiteral("Word.Document.8"),
                                     QStringLiteral("51\u00A0×\u00A025\u00A0mm")),
          catalogue.ContentLinkedFileBox(QStringLiteral("C:\\data\\売上.xlsx"))})
        EXPECT_TRUE(text.contains(u'[' + label + u']'))
            << label.toStdString() << " in " << text.toStdString();
    // The bookmarks show nothing; the text around the groups stays.
    EXPECT_EQ(text.count(u'['), 6) << text.toStdString();
    // The separator stands between paragraphs and not after the last, hence one less than their
    // number.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), CRtfReader().Read(rtf)->Paragraphs.size() - 1);

    // The RTF says "plain" while Contents still says "the plain text", so the result shows which
    // of the two was used. OriginalSize is the length before compression, 13 bytes for this RTF.
    function.CompressedContents = CompressContent("{\\rtf1 plain}");
    function.OriginalSize = 13;
    EXPECT_EQ(FunctionContent::TextNamingObjects(function), QStringLiteral("the plain text"));
}
