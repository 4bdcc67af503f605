/*
 * Checks how a conversion template is loaded and queried. The template is a text of tag lines,
 * each followed by its value; SetText takes it from memory together with a folder, and Read takes
 * it from a CP932 file whose folder it remembers. FindTemplateValue then looks up the value of a
 * tag, and ResolveFile turns a file name into a path below the folder. A refusal leaves its reason
 * in errorString.
 */
#include "catalogue/CMessageCatalog.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/jproc/CJpnTemplate.h"
#include "support/SpecialFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct LookupCase
{
    const char *name;
    QStringList lines;
    QString tag;
    // No value means that the tag is absent or that nothing follows it; an empty string means that
    // the line after the tag is there but empty.
    std::optional<QString> value;
};

const QString &kEdit = CJpnTemplate::kEditFileTag;
const QString &kGuide = CJpnTemplate::kGuideTag;
const QString &kAnalyzer = CJpnTemplate::kAnalyzerTag;

TEST(JpnTemplateTest, LookupsTakeTheFirstLineAfterTheTagThatIsNoRemark)
{
    // A tag matches only a whole line, so a leading blank hides it. Lines starting with "#" are
    // skipped on the way to the value, but another tag is not: in guide tag, edit tag, "edit.txt"
    // the guide tag gets the edit tag as its value, and the edit tag still gets "edit.txt".
    const LookupCase cases[] = {
        {"remark between tag and value", {kEdit, "# 編集ファイル名", "edit.txt"}, kEdit, "edit.txt"},
        {"tag followed by a tag", {kGuide, kEdit, "edit.txt"}, kGuide, kEdit},
        {"that tag still finds its own value", {kGuide, kEdit, "edit.txt"}, kEdit, "edit.txt"},
        {"missing analyser command", {kEdit, "edit.txt"}, kAnalyzer, std::nullopt},
        {"tag on the last line", {"x", kAnalyzer}, kAnalyzer, std::nullopt},
        {"empty value line", {kAnalyzer, "", "mecab"}, kAnalyzer, ""},
        {"first occurrence counts", {kEdit, "a.txt", kEdit, "b.txt"}, kEdit, "a.txt"},
        {"blanks around the tag make another line", {" " + kEdit, "a.txt"}, kEdit, std::nullopt},
    };
    for (const LookupCase &c : cases) {
        CJpnTemplate conversion;
        // The text ends in a line break, which must not count as one more empty line: a tag on the
        // last line would otherwise find an empty value instead of none.
        conversion.SetText(c.lines.join(u"\r\n") + u"\r\n", QStringLiteral("/t"));
        EXPECT_EQ(conversion.FindTemplateValue(c.tag), c.value) << c.name;
    }
}

TEST(JpnTemplateTest, FileNamesStayInsideTheTemplateFolder)
{
    CJpnTemplate conversion;
    conversion.SetText(QString(), QStringLiteral("/t/conv"));
    EXPECT_EQ(conversion.ResolveFile(kEdit, QStringLiteral("edit.txt")), QStringLiteral("/t/conv/edit.txt"));
    // A backslash is read as a folder separator, so names written the Windows way also resolve.
    EXPECT_EQ(conversion.ResolveFile(kEdit, QStringLiteral("sub\\edit.txt")),
              QStringLiteral("/t/conv/sub/edit.txt"));
    // Refused are names that climb out with either separator, absolute paths, drive letters and
    // the empty name. "a/../../x" enters one folder and leaves two, which would end at /t/x,
    // outside /t/conv.
    for (const char *refused : {"../x", "/etc/passwd", "a/../../x", "..\\x", "C:\\x.txt", ""}) {
        EXPECT_TRUE(conversion.ResolveFile(kEdit, QString::fromUtf8(refused)).isEmpty()) << refused;
        EXPECT_TRUE(conversion.errorString().contains(kEdit)) << refused;
    }
}

TEST(JpnTemplateTest, OversizedOrNonCp932TemplatesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    // One byte over the limit is the smallest size that has to be refused.
    WriteBytes(big, QByteArray(CJpnTemplate::kMaxSize + 1, 'a'));
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    WriteBytes(bad, Cp932Lines({kEdit}) + QByteArray("\x81\x20\r\n"));
    CJpnTemplate conversion;
    EXPECT_FALSE(conversion.Read(big));
    EXPECT_TRUE(conversion.errorString().contains(QStringLiteral("1 MB")))
        << conversion.errorString().toStdString();
    EXPECT_FALSE(conversion.Read(bad));
    // The refusal names the line in the interface language.
    EXPECT_TRUE(conversion.errorString().contains(QStringLiteral("2行目")) ||
                conversion.errorString().contains(QStringLiteral("line 2")))
        << conversion.errorString().toStdString();
    EXPECT_FALSE(conversion.FindTemplateValue(kEdit)) << "nothing of a refused file is used";
    EXPECT_FALSE(conversion.Read(dir.filePath(QStringLiteral("missing.txt"))));
    // Neither waits on a FIFO nor takes the endless zeros of a device for an empty template.
    for (const QString &special : {MakeFifo(dir.path(), QStringLiteral("fifo.txt")),
                                   LinkToDevZero(dir.path(), QStringLiteral("zero.txt"))}) {
        ASSERT_FALSE(special.isEmpty());
        EXPECT_FALSE(conversion.Read(special));
        EXPECT_EQ(conversion.errorString(), GetMessageCatalog().NotRegularFile(special));
    }

    // The same object is used after all the refusals, so a failed Read must not spoil the next
    // one.
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    WriteBytes(good, Cp932Lines({kEdit, QStringLiteral("編集.txt")}));
    ASSERT_TRUE(conversion.Read(good));
    EXPECT_EQ(conversion.FindTemplateValue(kEdit), QStringLiteral("編集.txt"));
    EXPECT_EQ(conversion.Folder(), dir.path());
}

} // namespace
