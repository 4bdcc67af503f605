/*
 * Drives the step that turns a numbered Japanese text into an outline of tagged blocks, and checks
 * the work files it leaves behind. A test hands over text with ConvertText, or puts the
 * description file in place itself, before Run is called with flags that choose the stages.
 * Results are read back from a temporary directory as raw bytes, or decoded from CP932 and split
 * into lines. Morphological analysis is pointed at a stub program, while a recording host gathers
 * the messages, reports and statuses the tests inspect.
 */
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/specconv/CSpecXferMid.h"
#include "nlp/specconv/CSpecXferMidOutline.h"
#include "nlp/specconv/SpecWorkFiles.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace SpecWorkFiles;

TEST(SpecXferMidOutlineTest, SplitsHeadingsFromBodyText)
{
    // A number alone does not make a heading: "1.2" has no title, ".概要" has no digit before its
    // dot, and the row that reads as a whole sentence keeps its number and title but is still body
    // text.
    const struct
    {
        const char *line;
        bool deleteBlanks;
        // The normalised form: full-width digits and dots become ASCII and a missing last dot is
        // added, so "１．２" reads "1.2." and "2019" reads "2019.".
        const char *number;
        const char *title;
        bool heading;
    } cases[] = {
        {"1.概要", true, "1.", "概要", true},
        {"１．２　機能概要", true, "1.2.", "機能概要", true},
        {"１．２　機能概要", false, "1.2.", "　機能概要", true},
        {"　 2.3 監視", true, "2.3.", "監視", true},
        {"1. 本機能は、温度を監視する。", true, "1.", "本機能は、温度を監視する。", false},
        {"1.2", true, "1.2.", "", false},
        {"2019年度版", true, "2019.", "年度版", true},
        {".概要", true, ".", "概要", false},
        {"本文", true, "", "本文", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const stSpecHeading heading =
            CSpecXferMidOutline::SplitHeading(QString::fromUtf8(c.line), c.deleteBlanks);
        EXPECT_EQ(heading.Number, QString::fromUtf8(c.number));
        EXPECT_EQ(heading.Title, QString::fromUtf8(c.title));
        EXPECT_EQ(heading.IsHeading, c.heading);
    }
}

class SpecXferMidTest : public ::testing::Test
{
  protected:
    // A failed assertion here is fatal and keeps the test body from running, so no test works with
    // paths in a directory that could not be created.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_analyser.InputPath = Path(m_dir.path(), kMorphInput);
        m_analyser.OutputPath = Path(m_dir.path(), kMorphOutput);
        m_analyser.AnalyzerProgram = ZupStubAnalyser();
    }

    // The outline of the text with the source-text blocks, as the default flags give it.
    QStringList Outline(const QStringList &text)
    {
        // Each call builds a new converter but reuses the directory and the host, so a later call
        // in the same test works over the files of the earlier one.
        CSpecXferMid mid(m_host, m_analyser, m_dir.path());
        // Becomes the entry "0.仕様" when text has to be placed somewhere before the first numbered
        // heading.
        mid.RootTitle = QStringLiteral("仕様");
        // EXPECT is needed in these helpers because the fatal ASSERT forms compile only in
        // functions that return void.
        EXPECT_TRUE(mid.ConvertText(text.join(QStringLiteral("\r\n"))));
        EXPECT_TRUE(mid.Run(InputAsText | TextToContent));
        return SplitLinesOf(kOutline);
    }

    // Skipping empty parts drops the empty piece after the final line break, but also blank lines
    // within the file, so tests using this cannot see those.
    QStringList SplitLinesOf(const QString &file)
    {
        return CodePage::FromCp932(ReadBytes(Path(m_dir.path(), file)))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The entries of the completed table of contents.
    QStringList Entries(const QStringList &outline)
    {
        QStringList entries;
        // An entry is the line right after an opening tag. Stopping one short of the end keeps
        // outline[i + 1] valid even if the last line is such a tag.
        for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
            if (outline[i] == QStringLiteral("[目次O001+]"))
                entries.append(outline[i + 1]);
        }
        return entries;
    }

    QTemporaryDir m_dir;
    // Must stay above m_analyser, which takes its address; members are destroyed in reverse order,
    // so the host also outlives the run that points to it.
    CRecordingStepHost m_host;
    CMorphologicalAnalyzerRun m_analyser{&m_host};
};

TEST_F(SpecXferMidTest, ThreeLinesGiveTheElevenLinesOfTheOutline)
{
    // Bytes are copied and compared undecoded, so the encoding and the line ends count as well as
    // the text.
    WriteBytes(Path(m_dir.path(), kDescription), ReadBytes(NlpData(QStringLiteral("outline-input.txt"))));
    CSpecXferMid mid(m_host, m_analyser, m_dir.path());
    ASSERT_TRUE(mid.Run(InputAsText | TextToContent));
    const QByteArray expected = ReadBytes(NlpData(QStringLiteral("outline.expected.txt")));
    EXPECT_EQ(ReadBytes(Path(m_dir.path(), kOutline)), expected);
    // Without TextToLogic no logic lines are added, so the intermediate file equals the outline
    // byte for byte.
    EXPECT_EQ(ReadBytes(Path(m_dir.path(), kIntermediate)), expected);
    EXPECT_TRUE(m_host.messages.isEmpty());
}

TEST_F(SpecXferMidTest, CompletionFillsImpliedNumbersInNumericOrder)
{
    // "1.2." implies a parent "1." and an earlier sibling "1.1."; both appear as bare numbers
    // without a title.
    EXPECT_EQ(Entries(Outline({QStringLiteral("１．２　機能概要")})),
              (QStringList{QStringLiteral("1."), QStringLiteral("1.1."), QStringLiteral("1.2.機能概要")}));
    // Numbers are compared part by part, not as strings: "1.10." comes after "1.2.", and the gap
    // between them is filled with "1.3." to "1.9.". The child "1.1.1." follows directly after its
    // parent.
    EXPECT_EQ(Entries(Outline({QStringLiteral("1.10.後"), QStringLiteral("1.2.前"),
                               QStringLiteral("1.1.最初"), QStringLiteral("1.1.1.下")})),
              (QStringList{QStringLiteral("1."), QStringLiteral("1.1.最初"), QStringLiteral("1.1.1.下"),
                           QStringLiteral("1.2.前"), QStringLiteral("1.3."), QStringLiteral("1.4."),
                           QStringLiteral("1.5."), QStringLiteral("1.6."), QStringLiteral("1.7."),
                           QStringLiteral("1.8."), QStringLiteral("1.9."), QStringLiteral("1.10.後")}));
    // A repeated number is neither merged nor dropped.
    EXPECT_EQ(Entries(Outline({QStringLiteral("1.概要"), QStringLiteral("1.概要")})),
              (QStringList{QStringLiteral("1.概要"), QStringLiteral("1.概要")}));
    EXPECT_TRUE(m_host.reports.isEmpty());
}

TEST_F(SpecXferMidTest, ALargeGapIsFilledOnlyUpToTheCapAndReported)
{
    const QStringList entries = Entries(Outline({QStringLiteral("2019年度版")}));
    // Reaching 2019 from 1 would take 2018 filler entries. The cap limits these, and the extra one
    // is the real heading, which is kept after them.
    ASSERT_EQ(entries.size(), CSpecXferMidOutline::kMaxFilledNumbers + 1);
    // Indexes start at 0 while the fillers start at "1.", so index 98 holds "99.".
    EXPECT_EQ(entries[98], QStringLiteral("99."));
    EXPECT_EQ(entries.last(), QStringLiteral("2019.年度版"));
    ASSERT_EQ(m_host.reports.size(), 1);
    EXPECT_TRUE(m_host.reports.first().contains(QStringLiteral("2019.")))
        << m_host.reports.first().toStdString();
}

TEST_F(SpecXferMidTest, TextBeforeTheFirstHeadingAndZeroHeadingsStayUnderTheRoot)
{
    // The foreword has no heading above it, so a root entry is created to hold it. "01." keeps its
    // leading zero and calls for no filler entries.
    const QStringList outline =
        Outline({QStringLiteral("前書き"), QStringLiteral("01.概要"), QStringLiteral("本文")});
    EXPECT_EQ(outline, (QStringList{
                           QStringLiteral("[目次O001+]"),
                           QStringLiteral("0.仕様"),
                           QStringLiteral("[目次O001-]"),
                           QStringLiteral("[原文S001+]"),
                           QStringLiteral("前書き"),
                           QStringLiteral("[原文S001-]"),
                           QStringLiteral("[目次O001+]"),
                           QStringLiteral("01.概要"),
                           QStringLiteral("[目次O001-]"),
                           QStringLiteral("[原文S001+]"),
                           QStringLiteral("本文"),
                           QStringLiteral("[原文S001-]"),
                       }));
    // A "0." heading in the text serves as the root itself, so RootTitle adds no second one; only
    // "1." is filled in.
    EXPECT_EQ(Entries(Outline({QStringLiteral("0.全体"), QStringLiteral("2.機能")})),
              (QStringList{QStringLiteral("0.全体"), QStringLiteral("1."), QStringLiteral("2.機能")}));
    EXPECT_EQ(Outline({QStringLiteral("見出しのない本文。")}).mid(0, 3),
              (QStringList{QStringLiteral("[目次O001+]"), QStringLiteral("0.仕様"),
                           QStringLiteral("[目次O001-]")}));
}

TEST_F(SpecXferMidTest, LogicStepRepeatsTheBodyAndTurnsCommentsIntoCommentLines)
{
    CSpecXferMid mid(m_host, m_analyser, m_dir.path());
    // The source block keeps these lines untouched. In the logic lines after it, the comment block
    // loses its title "題" and leaves "(:注記", the "#" remark disappears, and the plain sentence is
    // repeated.
    ASSERT_TRUE(mid.ConvertText(QStringLiteral(
        "1.概要\r\n[コメントC001+]\r\n題\r\n注記\r\n[コメントC001-]\r\n#備考\r\n温度を監視する")));
    ASSERT_TRUE(mid.Run(TextToContent | TextToLogic));
    EXPECT_EQ(SplitLinesOf(kIntermediate), (QStringList{
                                               QStringLiteral("[目次O001+]"),
                                               QStringLiteral("1.概要"),
                                               QStringLiteral("[目次O001-]"),
                                               QStringLiteral("[原文S001+]"),
                                               QStringLiteral("[コメントC001+]"),
                                               QStringLiteral("題"),
                                               QStringLiteral("注記"),
                                               QStringLiteral("[コメントC001-]"),
                                               QStringLiteral("#備考"),
                                               QStringLiteral("温度を監視する"),
                                               QStringLiteral("[原文S001-]"),
                                               QStringLiteral("(:注記"),
                                               QStringLiteral("温度を監視する"),
                                           }));
}

TEST_F(SpecXferMidTest, StopEndsTheOutlineBetweenLines)
{
    CSpecXferMid mid(m_host, m_analyser, m_dir.path());
    ASSERT_TRUE(mid.ConvertText(QStringLiteral("1.概要\r\n本文")));
    // Set before Run, so the request is already pending when the outline stage starts; Run then
    // returns false and the last status names the stage that was stopped.
    m_host.stopRequested = true;
    EXPECT_FALSE(mid.Run(TextToContent));
    EXPECT_EQ(m_host.statuses.last(), QStringLiteral("目次を中間書式に変換する処理を中止しました。"));
}

} // namespace
