/*
 * Checks the steps that turn a Japanese specification text into functions and logic text.
 * CJpnMidStep breaks the text into one sentence per line, CJpnPrevStep reads the [目次O001+]
 * sections into headers and nests them as functions, and CJpnProcStep turns headings and sentences
 * into logic text with the parts an analyser finds. The steps send messages, reports and progress
 * to a recording host, which the tests read afterwards. The last two steps work on the same edit
 * lines, so they have to agree on which sections count.
 */
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/jproc/CJpnMidStep.h"
#include "nlp/jproc/CJpnPrevStep.h"
#include "nlp/jproc/CJpnProcStep.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString JprocData(const QString &name)
{
    return ZupTestData("/jproc/") + name;
}

TEST(JpnMidStepTest, EverySentenceGetsALineAndTheRestAfterTheLastFullStopIsKept)
{
    // A full stop ends a sentence and stays on it, so "。。" gives two lines and no empty third one.
    // Text after the last stop becomes a line of its own with its leading blank kept, and an empty
    // input line still gives one empty line.
    const struct
    {
        QString line;
        QStringList lines;
    } cases[] = {
        {"温度が高い場合、冷却する。湿度が低い場合、加湿する。",
         {"温度が高い場合、冷却する。", "湿度が低い場合、加湿する。"}},
        {"[目次O001+]", {"[目次O001+]"}},
        {"", {""}},
        {"冷却する。 残り", {"冷却する。", " 残り"}},
        {"。。", {"。", "。"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CJpnMidStep::SplitSentences({c.line}), c.lines) << c.line.toStdString();
}

TEST(JpnMidStepTest, WritesTheIntermediateFileOrSaysWhyNot)
{
    QTemporaryDir dir;
    CRecordingStepHost host;
    const QString out = dir.filePath(CJpnMidStep::kFileName);
    // The result is compared byte for byte, so the code page and the line ends count as well as
    // the words.
    ASSERT_TRUE(CJpnMidStep::Run(host, JprocData("sentences.txt"), out));
    EXPECT_EQ(ReadBytes(out), ReadBytes(JprocData("中間仕様書.expected.txt")));

    // Both the source file and the target folder are missing here, yet exactly one message is
    // expected, the one about opening the edit file.
    const QString missing = dir.filePath(QStringLiteral("none/中間仕様書.txt"));
    EXPECT_FALSE(CJpnMidStep::Run(host, dir.filePath(QStringLiteral("missing.txt")), missing));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith(CJpnMidStep::kEditOpenMessage));
    EXPECT_FALSE(QFile::exists(missing));
}

class JpnPrevStepTest : public DocumentFixture
{
  protected:
    QList<stHeader> Read(const QStringList &lines) { return CJpnPrevStep::ReadOutlineEntries(lines, host); }
    // Flattens each header to "number|title|H003" so that a whole list can be compared at once; a
    // header without an H003 value ends in a bare bar.
    static QStringList Entries(const QList<stHeader> &headers)
    {
        QStringList entries;
        for (const stHeader &h : headers)
            entries.append(h.OutlineNumber + u'|' + h.Title + u'|' + h.HeaderH003);
        return entries;
    }

    CRecordingServices services;
    CRecordingStepHost host;
};

TEST_F(JpnPrevStepTest, SectionsGiveOutlineEntriesWithCarriedHeaders)
{
    // "前文" stands before any section and gives no entry. The value ABC is set in section 1. and
    // carried into 1.1. and 2., which name none themselves. The line after [ヘッダーH004] is its value
    // even when it looks like a closing tag, which is why section 1.1. needs a second [目次O001-] to
    // end.
    const QList<stHeader> headers =
        Read({"前文", "[目次O001+]", "1.概要", "[ヘッダーH003]", "ABC", "[目次O001-]", "[目次O001+]",
              "1.1.目的", "[ヘッダーH004]", "[目次O001-]", "[目次O001-]", "[目次O001+]", "2.制御",
              "[目次O001-]", "[目次O001+]", "3.途中"});
    EXPECT_EQ(Entries(headers), QStringList({"1.|概要|ABC", "1.1.|目的|ABC", "2.|制御|ABC"}))
        << "the section cut off by the end of the file is dropped";
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[1].HeaderH004, "[目次O001-]") << "a value line is taken whatever it holds";
    EXPECT_TRUE(host.reports.isEmpty());
}

TEST_F(JpnPrevStepTest, EmptySectionsAndEntriesWithoutNumberArePassedOverWithAReport)
{
    // The first section has no title line and is reported by its line number, the second has a
    // title without a number and is reported by that title. Neither stops the reading, so 2.制御
    // still comes through.
    const QList<stHeader> headers = Read({"[目次O001+]", "[目次O001-]", "[目次O001+]", "見出し",
                                          "[目次O001-]", "[目次O001+]", "2.制御", "[目次O001-]"});
    EXPECT_EQ(Entries(headers), QStringList({"2.|制御|"}));
    ASSERT_EQ(host.reports.size(), 2);
    EXPECT_TRUE(host.reports[0].contains(QStringLiteral("1行目"))) << host.reports[0].toStdString();
    EXPECT_TRUE(host.reports[1].contains(QStringLiteral("見出し")));
}

TEST_F(JpnPrevStepTest, TreeNestsByTheNumberOfPoints)
{
    // The depth is the count of points in the number: 1. has one, 1.1.1. three, 1.1. two and 2.
    // one. An entry hangs below the nearest earlier entry with fewer points, so 1.1. climbs past
    // 1.1.1. and becomes its sibling under 1. rather than its parent.
    CJpnPrevStep::BuildFunctionTree(
        Holder(), Read({"[目次O001+]", "1.概要", "[ヘッダーH003]", "SYM", "[ヘッダーH004]", "理由",
                        "[目次O001-]", "[目次O001+]", "1.1.1.詳細", "[目次O001-]", "[目次O001+]", "1.1.目的",
                        "[目次O001-]", "[目次O001+]", "2.制御", "[目次O001-]"}));
    ASSERT_EQ(Root().Children.size(), 2);
    const CZupFunction *summary = Root().Children[0];
    EXPECT_EQ(summary->Name, "概要");
    // The H003 value ends up in CodeSymbol and the H004 value in Reasoning.
    EXPECT_EQ(summary->CodeSymbol, "SYM");
    EXPECT_EQ(summary->Reasoning, "理由");
    ASSERT_EQ(summary->Children.size(), 2);
    EXPECT_EQ(summary->Children[0]->Name, "詳細") << "two levels deeper is still a child";
    EXPECT_EQ(summary->Children[1]->Name, "目的");
    EXPECT_EQ(summary->Children[1]->CodeSymbol, "SYM");
    EXPECT_EQ(Root().Children[1]->Name, "制御");
    EXPECT_EQ(Root().Children[1]->PrimaryParent, &Root());
}

// Splits clauses in the middle instead of running a program.
class CHalvingStep : public CJpnProcStep
{
  public:
    using CJpnProcStep::CJpnProcStep;
    // Counts the clauses that reach the analysis, which shows the lines handled without it.
    int calls = 0;

  protected:
    // "冷却する" has four characters and gives the member "冷却" and the state "する". With an odd length
    // the extra character goes to the state.
    bool AnalyzeClause(const QString &clause, QString &member, QString &state) override
    {
        ++calls;
        member = clause.left(clause.size() / 2);
        state = clause.mid(clause.size() / 2);
        return true;
    }
};

class JpnProcStepTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        analyser.InputPath = dir.filePath(QStringLiteral("in.txt"));
        analyser.OutputPath = dir.filePath(QStringLiteral("out.txt"));
        analyser.AnalyzerProgram = ZupStubAnalyser();
    }

    QTemporaryDir dir;
    // The analyser is given the address of the host, so the host is declared first and is
    // destroyed after it.
    CRecordingStepHost host;
    CMorphologicalAnalyzerRun analyser{&host};
};

TEST_F(JpnProcStepTest, EditFileBecomesTheLogicTextWithNamelessHeadings)
{
    CJpnProcStep step(host, analyser);
    const QString logic = dir.filePath(CJpnProcStep::kFileName);
    ASSERT_TRUE(step.ConvertEditFile(JprocData("edit.txt"), logic))
        << host.messages.join(u'\n').toStdString();
    EXPECT_EQ(ReadBytes(logic), ReadBytes(JprocData("論理記述.expected.txt")));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(JpnProcStepTest, ProgressRunsFromTenToNinetyOverTheLinesRead)
{
    CHalvingStep step(host, analyser);
    QStringList output;
    // The section is never closed, yet its heading is written here, while ReadOutlineEntries drops
    // a section cut off by the end of the input.
    ASSERT_TRUE(step.ConvertLines({"# 備考", "[目次O001+]", "1.概要"}, output));
    // Each line read moves the value on by a share of 80 above a base of 10, cut to a whole
    // number: 10 + 80/3 gives 36, 10 + 160/3 gives 63 and the last line reaches 90. Remarks and
    // tags count as lines too.
    EXPECT_EQ(host.progress, QList<int>({36, 63, 90}));
    EXPECT_EQ(host.statuses, QStringList({"36/100", "63/100", "90/100"}));
    EXPECT_EQ(output, QStringList({"<1.>"}));
    EXPECT_EQ(step.calls, 0) << "a remark is not analysed";
}

TEST_F(JpnProcStepTest, LinesTheRouteDoesNotKnowAreSentences)
{
    CHalvingStep step(host, analyser);
    QStringList output;
    // The first three lines carry an unknown tag, a remark-like mark and an indent, and each is
    // analysed as a sentence. With the one heading that makes four output lines; the empty section
    // between them adds nothing.
    ASSERT_TRUE(step.ConvertLines({"[原文S001+]", "(:メモ", "  字下げ", "[目次O001+]", "[目次O001-]",
                                   "[目次O001+]", "2.制御", "[目次O001-]"},
                                  output));
    EXPECT_EQ(step.calls, 3);
    ASSERT_EQ(output.size(), 4);
    EXPECT_TRUE(output[0].startsWith(u"Do<"));
    EXPECT_EQ(output[3], "<2.>") << "an empty section does not swallow the next one";
}

// A section the pre-processing step passes over takes its sentences with it; a number
// written in full width is read.
TEST_F(JpnProcStepTest, SectionsPassedOverKeepTheirSentencesOutOfTheSectionBefore)
{
    // Four sections, each followed by one sentence. "2制御" lacks the point after its number and the
    // third section is empty, so both are passed over and 送風する and 停止する go with them instead of
    // landing under 1. The number １．２． is turned into 1.2.
    const QStringList edit = {"[目次O001+]", "1.概要",     "[目次O001-]", "冷却する",    "[目次O001+]",
                              "2制御",       "[目次O001-]", "送風する",    "[目次O001+]", "[目次O001-]",
                              "停止する",    "[目次O001+]", "１．２．詳細", "[目次O001-]", "表示する"};
    const QList<stHeader> headers = CJpnPrevStep::ReadOutlineEntries(edit, host);
    QStringList entries;
    for (const stHeader &header : headers)
        entries.append(header.OutlineNumber + u'|' + header.Title);
    EXPECT_EQ(entries, QStringList({"1.|概要", "1.2.|詳細"}));
    // One report for each section passed over. This is counted before ConvertLines runs, because
    // that step reports to the same host.
    EXPECT_EQ(host.reports.size(), 2);

    CHalvingStep step(host, analyser);
    QStringList output;
    ASSERT_TRUE(step.ConvertLines(edit, output));
    EXPECT_EQ(output, QStringList({"<1.>", "Do<冷却>を{する}せよ", "<1.2.>", "Do<表示>を{する}せよ"}));
}

TEST_F(JpnProcStepTest, AnAnalyserThatFailsStopsTheStepAfterOneMessage)
{
    // This program exits with an error without doing anything, so the first clause sent to it
    // fails and no logic file may be left behind.
    analyser.AnalyzerProgram = QStringLiteral("/bin/false");
    CJpnProcStep step(host, analyser);
    const QString logic = dir.filePath(CJpnProcStep::kFileName);
    EXPECT_FALSE(step.ConvertEditFile(JprocData("edit.txt"), logic));
    EXPECT_EQ(host.messages, QStringList({CMorphologicalAnalyzerRun::kFailedMessage}));
    EXPECT_FALSE(QFile::exists(logic));

    // The whole message list is compared, so the earlier failure has to be cleared first. The
    // failing analyser stays set, and the empty file is still refused with its own message.
    host.messages.clear();
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    WriteBytes(empty, QByteArray());
    EXPECT_FALSE(step.ConvertEditFile(empty, logic));
    EXPECT_EQ(host.messages, QStringList({CJpnProcStep::kEmptyMessage}));
}

} // namespace
