/*
 * Checks four helpers for document files: Base64 text, compressed content, the search for an
 * element's end tag, and saving that replaces a file only on success. The first two are tested
 * mainly by round trips, with fixed lengths and refused inputs at the borders; the save test goes
 * through a real temporary directory.
 */
#include "docfile/Base64.h"

#include "docfile/ContentCompression.h"
#include "docfile/SafeSave.h"
#include "docfile/XmlElementExtent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += char(i * 37 + 11);
    return bytes;
}

} // namespace

TEST(Base64Test, LinesBreakAfterNineteenGroups)
{
    EXPECT_EQ(WriteBase64Text(QByteArray()), "");
    // 57 bytes make 19 groups of four characters, 76 in all, and the break after them adds two.
    // With 56 bytes the last group is padded and no break follows; 59 bytes add one padded group
    // after the break, 76 + 2 + 4 = 82.
    const std::string of57 = WriteBase64Text(Bytes(57));
    EXPECT_EQ(of57.size(), 78u);
    EXPECT_EQ(of57.substr(76), "\r\n");
    const std::string of56 = WriteBase64Text(Bytes(56));
    EXPECT_EQ(of56.size(), 76u);
    EXPECT_EQ(of56.find('\r'), std::string::npos);
    const std::string of59 = WriteBase64Text(Bytes(59));
    EXPECT_EQ(of59.size(), 82u);
    EXPECT_EQ(of59.substr(76, 2), "\r\n");
    EXPECT_EQ(of59.back(), '=');
    EXPECT_EQ(WriteBase64Text(QByteArray("Man")), "TWFu");
    EXPECT_EQ(WriteBase64Text(QByteArray("Ma")), "TWE=");
    EXPECT_EQ(WriteBase64Text(QByteArray("M")), "TQ==");
}

TEST(Base64Test, DecodingSkipsBreaksAndPaddingAndStopsAtZero)
{
    for (int size : {0, 1, 2, 3, 56, 57, 58, 59, 1000}) {
        const QByteArray bytes = Bytes(size);
        EXPECT_EQ(DecodeBase64Text(WriteBase64Text(bytes)), bytes) << size;
    }
    EXPECT_EQ(DecodeBase64Text(" T W\r\nFu=="), QByteArray("Man"));
    // The length is given because the literal holds a zero; without it the view would end there
    // and the part after it would not be tested.
    EXPECT_EQ(DecodeBase64Text(std::string_view("TWFu\0TWFu", 9)), QByteArray("Man"));
}

TEST(ContentCompressionTest, RoundTripAndRefusesImplausibleSizes)
{
    const QByteArray rtf = QByteArray("{\\rtf1 hello}").repeated(100);
    const QByteArray compressed = CompressContent(rtf);
    ASSERT_FALSE(compressed.isEmpty());
    EXPECT_EQ(UncompressContent(compressed, rtf.size()), rtf);
    EXPECT_FALSE(UncompressContent(compressed, rtf.size() - 1));
    EXPECT_FALSE(UncompressContent(compressed, rtf.size() + 1));
    EXPECT_FALSE(UncompressContent(compressed, int64_t(1) << 40));
    EXPECT_FALSE(UncompressContent(QByteArray("garbage"), 5));
    EXPECT_FALSE(UncompressContent(compressed, 0));
}

TEST(XmlElementExtentTest, FindsTheMatchingEndTag)
{
    // The greater-than sign in the attribute and the end tags in the comment and the CDATA section
    // must not count, while the self-closed D and the nested pair must balance before the outer
    // end is found.
    const std::string_view text = "<R><D a=\"x>y\"><!-- </D> --><![CDATA[</D>]]><D/><D></D></D>tail</R>";
    const size_t start = text.find("<D");
    const auto end = FindElementEnd(text, start);
    ASSERT_TRUE(end);
    EXPECT_EQ(text.substr(*end, 4), "tail");
    EXPECT_EQ(FindElementEnd("<D/>x", 0), 4u);
    EXPECT_FALSE(FindElementEnd("<D><E>", 0));
}

namespace {

bool Save(const QString &path, const QByteArray &bytes, QString *error)
{
    return SaveFileAtomically(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace

TEST(SafeSaveTest, FailedSaveLeavesTheTargetAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.zup");
    QString error;
    ASSERT_TRUE(Save(path, "first", &error));
    // A directory already standing at the target path makes the save fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked.zup"));
    EXPECT_FALSE(Save(dir.filePath("blocked.zup"), "second", &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed write leaves the target as it was.
    EXPECT_FALSE(SaveFileAtomically(
        path, [](QIODevice &) { return false; }, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first");
}
