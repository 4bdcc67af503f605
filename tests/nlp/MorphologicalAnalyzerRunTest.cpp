/*
 * Checks how a clause is sent to an external morphological analyser and its word list cut in two.
 * Analyze writes the text to InputPath, runs AnalyzerProgram and reads the words from OutputPath;
 * the words before a splitting particle become MemberText, those after it StateText. When a run
 * fails or is stopped, both return false and the parts keep their values, but only a failure sends
 * a message to the host. Parsing is tested on fixed texts, the runs with a stub program, and the
 * whole path with mecab where it is installed.
 */
#include "catalogue/CMessageCatalog.h"
#include "nlp/CRecordingStepHost.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct SplitCase
{
    const char *name;
    // Analyser output with one word per line: the word, a tab and its features separated by
    // commas.
    const char *output;
    const char *member;
    const char *state;
};

// The particles が and は split the list, provided their part of speech is 助詞; で and に do not, they
// end the state instead. For 人, は, 駅, に, 行く the member is 人 and the state 駅, with 行く dropped.
// Without a split the words go to the state and the member stays empty. A line with only one or
// two features, such as 一 with 名詞,一般, adds no word.
const SplitCase kSplitCases[] = {
    {"comma after the state",
     "温度\t名詞,一般,*\nが\t助詞,格助詞,*\n高い\t形容詞,自立,*\n場合\t名詞,副詞可能,*\n、\t記号,読点,*"
     "\nEOS\n",
     "温度", "高い場合、"},
    {"comma after the particle is skipped",
     "温度\t名詞,一般,*\nが\t助詞,格助詞,*\n、\t記号,読点,*\n高い\t形容詞,自立,*\n場合\t名詞,副詞可能,*"
     "\n、\t記号,読点,*\nEOS\n",
     "温度", "高い場合、"},
    {"state stops at a case particle",
     "人\t名詞,一般,*\nは\t助詞,係助詞,*\n駅\t名詞,一般,*\nに\t助詞,格助詞,*\n行く\t動詞,自立,*\n", "人",
     "駅"},
    {"で and に never split", "駅\t名詞,一般,*\nで\t助詞,格助詞,*\n待つ\t動詞,自立,*\n", "", "駅"},
    {"split only with the part of speech 助詞", "は\t名詞,一般,*\n歯\t名詞,一般,*\n", "", "は歯"},
    {"lines without a word add none",
     "EOS\n\n温度\t名詞\n一\t名詞,一般\nが\t助詞,格助詞,*\n高い\t形容詞,自立,*\n", "", "高い"},
    {"no words", "EOS\n", "", ""},
    {"particle last", "温度\t名詞,一般,*\nが\t助詞,格助詞,*\n", "温度", ""},
    {"CR LF lines", "温度\t名詞,一般,*\r\nが\t助詞,格助詞,*\r\n高い\t形容詞,自立,*\r\nEOS\r\n", "温度",
     "高い"},
};

TEST(MorphologicalAnalyzerRunTest, CutsTheWordListAtTheSplitParticle)
{
    for (const SplitCase &c : kSplitCases) {
        SCOPED_TRACE(c.name);
        // Parsing needs neither a host nor file paths, so a bare object is enough.
        CMorphologicalAnalyzerRun run;
        run.ParseOutput(QString::fromUtf8(c.output));
        EXPECT_EQ(run.MemberText, QString::fromUtf8(c.member));
        EXPECT_EQ(run.StateText, QString::fromUtf8(c.state));
    }
}

class AnalyzerRunFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_run.InputPath = m_dir.filePath(QStringLiteral("in.txt"));
        m_run.OutputPath = m_dir.filePath(QStringLiteral("out.txt"));
    }

    // Leaves an output file in place before the run, as a previous analysis would, so that a
    // failed run has something it could wrongly pick up.
    void WriteStaleOutput()
    {
        QFile stale(m_run.OutputPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("古い\t名詞,一般\nが\t助詞,格助詞\n値\t名詞,一般\n");
    }

    QTemporaryDir m_dir;
    CRecordingStepHost m_host;
    CMorphologicalAnalyzerRun m_run{&m_host};
};

TEST_F(AnalyzerRunFixture, RunsTheProgramOnTheTextInItsCodePage)
{
    m_run.AnalyzerProgram = ZupStubAnalyser();
    ASSERT_TRUE(m_run.Analyze(QStringLiteral("温度が高い場合、")));
    EXPECT_EQ(m_run.MemberText, QStringLiteral("温度"));
    EXPECT_EQ(m_run.StateText, QStringLiteral("高い場合、"));
    EXPECT_TRUE(m_host.messages.isEmpty());

    QFile input(m_run.InputPath);
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    // The input file holds the UTF-8 bytes of the text and nothing more, not even a line break.
    EXPECT_EQ(input.readAll(), QStringLiteral("温度が高い場合、").toUtf8());
}

TEST_F(AnalyzerRunFixture, FailuresOfTheProgramAreReportedAndNeverReadAStaleOutput)
{
    // The place of this program differs between systems, so it is searched for rather than written
    // as a fixed path.
    const QString fails = QStandardPaths::findExecutable(QStringLiteral("false"));
    ASSERT_FALSE(fails.isEmpty());
    struct
    {
        const char *name;
        QString program;
        QString message;
    } cases[] = {
        {"empty program", QString(), CMorphologicalAnalyzerRun::kNoProgramMessage},
        {"non-zero exit", fails, CMorphologicalAnalyzerRun::kFailedMessage},
        {"missing program", m_dir.filePath(QStringLiteral("none")),
         CMorphologicalAnalyzerRun::kFailedMessage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteStaleOutput();
        m_host.messages.clear();
        // A known value is set before each run, so that any parsing after a failure would show as
        // a change.
        m_run.MemberText = QStringLiteral("前");
        m_run.AnalyzerProgram = c.program;
        EXPECT_FALSE(m_run.Analyze(QStringLiteral("温度が高い")));
        EXPECT_EQ(m_host.messages, QStringList{c.message});
        EXPECT_EQ(m_run.MemberText, QStringLiteral("前"));
    }
}

// An analyser that never answers is ended as soon as the user asks; nothing is told
// and the parts keep what they held.
TEST_F(AnalyzerRunFixture, AStopRequestEndsAnAnalyserThatNeverAnswers)
{
    m_run.AnalyzerProgram = ZupStubAnalyser();
    m_run.AnalyzerArguments = {QStringLiteral("--hang")};
    m_run.MemberText = QStringLiteral("前");
    m_host.stopRequested = true;
    EXPECT_FALSE(m_run.Analyze(QStringLiteral("温度が高い")));
    // Analyze returns false for a stop as well as for a failure, and Stopped tells the two apart.
    EXPECT_TRUE(m_run.Stopped());
    EXPECT_TRUE(m_host.messages.isEmpty());
    EXPECT_EQ(m_run.MemberText, QStringLiteral("前"));
}

// An analyser that ends well without a word has not analysed the text.
TEST_F(AnalyzerRunFixture, AnOutputWithoutAWordIsRefused)
{
    m_run.AnalyzerProgram = ZupStubAnalyser();
    for (const QString mode : {QStringLiteral("--silent"), QStringLiteral("--no-words")}) {
        SCOPED_TRACE(mode.toStdString());
        m_host.messages.clear();
        m_run.AnalyzerArguments = {mode};
        EXPECT_FALSE(m_run.Analyze(QStringLiteral("温度が高い")));
        EXPECT_EQ(m_host.messages,
                  QStringList{GetMessageCatalog().AnalyserOutputHoldsNoWords(QStringLiteral("温度が高い"))});
        // A blank text has no words to find, so the same wordless output counts as success here.
        EXPECT_TRUE(m_run.Analyze(QStringLiteral(" ")));
    }
}

TEST_F(AnalyzerRunFixture, AMissingOutputIsReported)
{
    // No analyser has run in this fresh folder, so the output file does not exist.
    EXPECT_FALSE(m_run.ParseOutputFile());
    EXPECT_EQ(m_host.messages, QStringList{CMorphologicalAnalyzerRun::kOutputOpenMessage});
}

TEST_F(AnalyzerRunFixture, TheProgramMustExistAndBeExecutable)
{
    // The file is created without execute permission: it exists but cannot be run, and is treated
    // like a missing program.
    const QString plain = m_dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A bare name such as "sh" is searched for on the program path, while the stub is given by its
    // own path. An empty result means that the program cannot be used.
    EXPECT_FALSE(CMorphologicalAnalyzerRun::ResolveProgram(QStringLiteral("sh")).isEmpty());
    EXPECT_FALSE(CMorphologicalAnalyzerRun::ResolveProgram(ZupStubAnalyser()).isEmpty());
    EXPECT_TRUE(CMorphologicalAnalyzerRun::ResolveProgram(plain).isEmpty());
    EXPECT_TRUE(CMorphologicalAnalyzerRun::ResolveProgram(QStringLiteral("no-such-analyser-here")).isEmpty());
    EXPECT_TRUE(CMorphologicalAnalyzerRun::ResolveProgram(QString()).isEmpty());

    EXPECT_FALSE(CMorphologicalAnalyzerRun::CheckProgramExists(plain, &m_host));
    EXPECT_EQ(m_host.messages, QStringList{plain + QStringLiteral(": が見つかりません。")});
}

TEST_F(AnalyzerRunFixture, DebianMecabWithIpadicGivesTheThreeSplits)
{
    const QString mecab = QStandardPaths::findExecutable(QStringLiteral("mecab"));
    if (mecab.isEmpty())
        GTEST_SKIP() << "mecab is not installed (Debian packages mecab and mecab-ipadic-utf8)";
    // The features mecab prints depend on its dictionary, and the splits rely on IPA names such as
    // 助詞. One word is therefore analysed first, and the test is skipped if the features look
    // different.
    QProcess dictionary;
    dictionary.start(mecab, {});
    dictionary.write(QStringLiteral("温度").toUtf8());
    // mecab reads standard input until it ends; without closing the channel it would keep waiting
    // and waitForFinished would run into its timeout.
    dictionary.closeWriteChannel();
    dictionary.waitForFinished();
    if (!QString::fromUtf8(dictionary.readAllStandardOutput()).contains(QStringLiteral("名詞,一般")))
        GTEST_SKIP() << "mecab does not use the IPA dictionary (Debian package mecab-ipadic-utf8)";

    m_run.AnalyzerProgram = mecab;
    // These clauses match the first three of kSplitCases, so the real analyser has to agree with
    // the fixed word lists.
    const struct
    {
        const char *text;
        const char *member;
        const char *state;
    } cases[] = {
        {"温度が高い場合、", "温度", "高い場合、"},
        {"温度が、高い場合、", "温度", "高い場合、"},
        {"人は駅に行く", "人", "駅"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(m_run.Analyze(QString::fromUtf8(c.text)));
        EXPECT_EQ(m_run.MemberText, QString::fromUtf8(c.member));
        EXPECT_EQ(m_run.StateText, QString::fromUtf8(c.state));
    }
}

} // namespace
