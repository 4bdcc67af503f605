/*
 * Checks the conversion of tagged intermediate text into logic lines such as "if", "Do", "else"
 * and "endif". Sentences inside a "[構文F00n+]" section are read by that section's pattern, while a
 * plain sentence outside one becomes a single Do line. Tests go either through files, compared
 * byte for byte with stored results, or through line lists held in memory. The analyser is a stub
 * except in one test, and the recording host supplies the stop request and collects messages,
 * reports and progress. Some results are also parsed again with CWriteZupLogic to prove that the
 * text survives the round trip.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/CWriteZupLogic.h"
#include "model/stLogicLine.h"
#include "nlp/CRecordingStepHost.h"
#include "nlp/NlpTestFiles.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/specconv/CSpecXferZupLogic.h"
#include "support/TestPaths.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

class SpecXferZupLogicTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_analyser.InputPath = m_dir.filePath(QStringLiteral("形態素入力.txt"));
        m_analyser.OutputPath = m_dir.filePath(QStringLiteral("形態素出力.txt"));
        m_analyser.AnalyzerProgram = ZupStubAnalyser();
    }

    // Writes to the same output path on each call and returns its bytes, so a caller can convert
    // many inputs in a loop.
    QByteArray ConvertFile(const QString &input)
    {
        const QString output = m_dir.filePath(QStringLiteral("Zup書式.txt"));
        CSpecXferZupLogic converter(m_host, m_analyser);
        EXPECT_TRUE(converter.Convert(input, output));
        return ReadBytes(output);
    }

    // Works without files; the converter is new for each call, so no open section or indentation
    // can carry over from an earlier one.
    QStringList ConvertLines(const QStringList &input)
    {
        QStringList output;
        CSpecXferZupLogic converter(m_host, m_analyser);
        EXPECT_TRUE(converter.ConvertLines(input, output));
        return output;
    }

    QTemporaryDir m_dir;
    CRecordingStepHost m_host;
    CMorphologicalAnalyzerRun m_analyser{&m_host};
};

TEST_F(SpecXferZupLogicTest, PatternSectionsAndTaggedLinesMatchTheirGoldens)
{
    // Each name stands for a pair, the input "name.txt" and the wanted bytes "name.expected.txt";
    // the trace tells which pair failed.
    for (const char *name :
         {"f001", "f002", "f003", "f004", "f005", "f006", "f006-two-subjects", "f007", "intermediate"}) {
        SCOPED_TRACE(name);
        const QString base = QString::fromUtf8(name);
        EXPECT_EQ(ConvertFile(NlpData(base + QStringLiteral(".txt"))),
                  ReadBytes(NlpData(base + QStringLiteral(".expected.txt"))));
    }
    // Checked after the loop, so a message raised for any of the inputs fails the test.
    EXPECT_TRUE(m_host.messages.isEmpty());
}

TEST_F(SpecXferZupLogicTest, TheAllConditionsGoldenComesOutOfMecabToo)
{
    const QString mecab = QStandardPaths::findExecutable(QStringLiteral("mecab"));
    // Where the tool is missing the test is skipped rather than failed, so the suite still runs on
    // machines without it.
    if (mecab.isEmpty())
        GTEST_SKIP() << "mecab is not installed (Debian packages mecab and mecab-ipadic-utf8)";
    // Replaces the stub chosen in SetUp, and must happen before ConvertFile builds its converter.
    // The stored result is the one the stub is held to, so both have to lead to the same logic
    // text.
    m_analyser.AnalyzerProgram = mecab;
    EXPECT_EQ(ConvertFile(NlpData(QStringLiteral("f001.txt"))),
              ReadBytes(NlpData(QStringLiteral("f001.expected.txt"))));
}

TEST_F(SpecXferZupLogicTest, AGroupWithoutConditionsIsPlainActionsAndKeepsTheIndentation)
{
    // Patterns 1 and 2 normally take condition lines below the sentence. Here there are none, so
    // no "if" is written and both actions become Do lines.
    for (const QString &pattern : {QStringLiteral("1"), QStringLiteral("2")}) {
        SCOPED_TRACE(pattern.toStdString());
        // The F005 section follows to show the indentation level: its "if" starts at column zero
        // and only its Do line is indented by four blanks.
        const QStringList output = ConvertLines({
            QStringLiteral("[構文F00%1+]").arg(pattern),
            QStringLiteral("次の場合、ファンを回転する、他の場合、ファンを停止する"),
            QStringLiteral("[構文F00%1-]").arg(pattern),
            QStringLiteral("[構文F005+]"),
            QStringLiteral("温度が高いと、ファンを回転する"),
            QStringLiteral("[構文F005-]"),
        });
        EXPECT_EQ(output, (QStringList{
                              QStringLiteral("Do<ファン>を{回転する}せよ"),
                              QStringLiteral("Do<ファン>を{停止する}せよ"),
                              QStringLiteral("if <温度>が{高い}"),
                              QStringLiteral("    Do<ファン>を{回転する}せよ"),
                              QStringLiteral("else"),
                              QStringLiteral("endif"),
                          }));
    }
}

TEST_F(SpecXferZupLogicTest, AnEmptyOutlineSectionLeavesTheNextSectionWhole)
{
    // The first pair of tags holds no title and gives no output line. The second must still be
    // read as a section of its own, with its number set apart from its title as "<2.>制御".
    const QStringList output = ConvertLines({
        QStringLiteral("[目次O001+]"),
        QStringLiteral("[目次O001-]"),
        QStringLiteral("[目次O001+]"),
        QStringLiteral("2.制御"),
        QStringLiteral("[目次O001-]"),
        QStringLiteral("ファンを回転する"),
    });
    EXPECT_EQ(output, (QStringList{QStringLiteral("<2.>制御"), QStringLiteral("Do<ファン>を{回転する}せよ")}));
}

TEST_F(SpecXferZupLogicTest, PatternLinesReadEveryCommaAndALineNoRuleTakesIsReported)
{
    // The sentence stands at index 1 in each section, which the replacement of its commas below
    // relies on.
    const QStringList sections[] = {
        {"[構文F003+]", "温度が高い場合、ファンを回転する、他の場合、ファンを停止する", "[構文F003-]"},
        {"[構文F005+]", "温度が高いと、ファンを回転する", "[構文F005-]"},
        {"[構文F001+]", "次の条件を全て満たす場合、ファンを回転する", "・温度が高い", "[構文F001-]"},
    };
    for (const QStringList &section : sections) {
        const QStringList expected = ConvertLines(section);
        // Guards the comparison: if the ordinary comma gave no output, two empty lists would count
        // as equal.
        ASSERT_FALSE(expected.isEmpty());
        // The full-width comma and the half-width ideographic comma have to split a sentence just
        // as "、" does.
        for (const QString &comma : {QStringLiteral("，"), QStringLiteral("､")}) {
            QStringList written = section;
            written[1].replace(QStringLiteral("、"), comma);
            SCOPED_TRACE(written[1].toStdString());
            EXPECT_EQ(ConvertLines(written), expected);
        }
    }
    EXPECT_TRUE(m_host.reports.isEmpty());

    // Without a comma the F003 pattern cannot tell condition from action, so no line is written
    // and the sentence is handed to the host in a report instead of vanishing silently.
    const QString noComma = QStringLiteral("温度が高い場合ファンを回転する");
    EXPECT_TRUE(ConvertLines({"[構文F003+]", noComma, "[構文F003-]"}).isEmpty());
    EXPECT_EQ(m_host.reports, QStringList{GetMessageCatalog().JapaneseSentenceNotConverted(noComma)});
}

// Words and marks of the notation in a sentence stay text of its member or state:
// the logic text reads back as the lines it was written as.
TEST_F(SpecXferZupLogicTest, NotationWordsAndMarksInSentencesStayText)
{
    // Maps the full-width forms U+FF01 to U+FF5E to ASCII by subtracting 0xFEE0, for example
    // U+FF5B to U+007B, the opening brace. The comparison then holds whichever width the converter
    // writes a mark in.
    const auto narrow = [](QString text) {
        for (QChar &c : text) {
            if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
                c = QChar(char16_t(c.unicode() - 0xFEE0));
        }
        return text;
    };
    // Each sentence holds a word or mark that means something in the notation, such as "else",
    // "(:" or braces, at a place where it is ordinary text. Read as notation it would change the
    // kind of line or cut a part short.
    const struct
    {
        const char *sentence;
        const char *member;
        const char *state;
    } cases[] = {
        {"elseブロックを実行する", "elseブロック", "実行する"},
        {"endifの後を読むを止める", "endif", "後"},
        {"記号(:を含む文を書く", "記号(:", "含む文"},
        {"出力は{A,B}のいずれかを選ぶ", "出力", "{A,B}"},
        {"値<10>を表示する", "値<10>", "表示する"},
        {"Do nothing命令を送る", "Do nothing命令", "送る"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sentence);
        const QStringList output = ConvertLines({QString::fromUtf8(c.sentence)});
        // Fatal because output[0] is read next; it also shows that no word in the sentence opened
        // a block of several lines.
        ASSERT_EQ(output.size(), 1);
        const stLogicTextLine parsed = CWriteZupLogic::ParseBodyLine(output[0]);
        ASSERT_EQ(parsed.kind, stLogicTextLine::Kind::Logic) << output[0].toStdString();
        EXPECT_EQ(parsed.line.ConstNo, LineKind::Do) << output[0].toStdString();
        // Part 0 holds the member and part 2 the state.
        EXPECT_EQ(narrow(parsed.line.Parts[0].Text), QString::fromUtf8(c.member));
        EXPECT_EQ(narrow(parsed.line.Parts[2].Text), QString::fromUtf8(c.state));
    }
    QList<int> kinds;
    // The same check for a block: "{else}" in the condition and "(:" in the action must leave
    // exactly If, Do, Else, EndIf. Lines are trimmed first because the Do line is indented.
    for (const QString &line : ConvertLines({"[構文F005+]", "出力が{else}と、処理を(:止める", "[構文F005-]"}))
        kinds.append(CWriteZupLogic::ParseBodyLine(line.trimmed()).line.ConstNo);
    EXPECT_EQ(kinds, QList<int>({LineKind::If, LineKind::Do, LineKind::Else, LineKind::EndIf}));
}

TEST_F(SpecXferZupLogicTest, NestedBlocksAndBlankLinesComeOutBeforeTheGroupTheyInterrupt)
{
    // Output follows the input order: four lines for the sentence, an empty string for the blank
    // line, then the comment without its title. "#[構文F001+]" is a remark, so it opens no section
    // and needs no end tag. A heading without a number gets empty brackets, "<>見出し".
    const QStringList output = ConvertLines({
        QStringLiteral("[構文F005+]"),
        QStringLiteral("温度が高いと、ファンを回転する"),
        QStringLiteral(""),
        QStringLiteral("[コメントC001+]"),
        QStringLiteral("題"),
        QStringLiteral("注記"),
        QStringLiteral("[コメントC001-]"),
        QStringLiteral("[構文F005-]"),
        QStringLiteral("#[構文F001+]"),
        QStringLiteral("[目次O001+]"),
        QStringLiteral("見出し"),
        QStringLiteral("[目次O001-]"),
    });
    EXPECT_EQ(output, (QStringList{
                          QStringLiteral("if <温度>が{高い}"),
                          QStringLiteral("    Do<ファン>を{回転する}せよ"),
                          QStringLiteral("else"),
                          QStringLiteral("endif"),
                          QString(),
                          QStringLiteral("(:注記"),
                          QStringLiteral("<>見出し"),
                      }));
}

TEST_F(SpecXferZupLogicTest, StopTakesEffectBetweenTopLevelLinesOnly)
{
    // The request arrives while the pattern section is still read (its end tag, after its
    // sentence went through the analyser): the section is finished first. A request that
    // came while the analyser ran would end that run instead, which is another case.
    m_host.onProgress = [this](int percent) {
        // Of seven input lines, two are about 28 percent, three about 42 and four about 57, so
        // this range picks out the end tag on the third line.
        if (percent >= 40 && percent < 50)
            m_host.stopRequested = true;
    };
    QStringList output;
    CSpecXferZupLogic converter(m_host, m_analyser);
    EXPECT_FALSE(converter.ConvertLines(
        {
            QStringLiteral("[構文F005+]"),
            QStringLiteral("温度が高いと、ファンを回転する"),
            QStringLiteral("[構文F005-]"),
            QStringLiteral("ファンを停止する"),
            QStringLiteral("ファンを停止する"),
            QStringLiteral("ファンを停止する"),
            QStringLiteral("ファンを停止する"),
        },
        output));
    // These are the "if", "Do", "else" and "endif" of the finished section; output made before the
    // stop is kept, and none of the sentences after it is converted.
    EXPECT_EQ(output.size(), 4);
    EXPECT_EQ(m_host.statuses.last(), QStringLiteral("中間書式をZup書式に変換する処理を中止しました。"));
}

TEST_F(SpecXferZupLogicTest, BadIntermediateFilesAreRefusedWithAMessage)
{
    const QString path = m_dir.filePath(QStringLiteral("中間書式.txt"));
    const QString output = m_dir.filePath(QStringLiteral("Zup書式.txt"));
    // Placed in the output file beforehand, so that a refused input can be shown to leave an
    // earlier result untouched.
    WriteBytes(output, "kept");
    // In CP932 the byte 0x81 starts a two-byte character and 0x7F cannot end one, so the second
    // row is invalid on its second line. The last two rows decode well but have tags that do not
    // pair up.
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"empty", QByteArray(), "中間書式ファイルが空です。"},
        {"invalid CP932", QByteArray("ok\r\n\x81\x7f\r\n"), "line 2|2行目"},
        {"unclosed section", Cp932Lines({QStringLiteral("[構文F001+]"), QStringLiteral("・温度が高い")}),
         "[構文F001-]"},
        {"stray end tag", Cp932Lines({QStringLiteral("[原文S001-]")}), "[原文S001-]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        // The host is shared by the rows, so without this the count of one message would fail from
        // the second row on.
        m_host.messages.clear();
        CSpecXferZupLogic converter(m_host, m_analyser);
        EXPECT_FALSE(converter.Convert(path, output));
        ASSERT_EQ(m_host.messages.size(), 1);
        // A refusal of the bytes names the line in the interface language: either form is right.
        const QStringList forms = QString::fromUtf8(c.message).split(QLatin1Char('|'));
        EXPECT_TRUE(std::any_of(forms.begin(), forms.end(),
                                [&](const QString &form) { return m_host.messages.first().contains(form); }))
            << m_host.messages.first().toStdString();
        EXPECT_EQ(ReadBytes(output), "kept");
    }
}

} // namespace
