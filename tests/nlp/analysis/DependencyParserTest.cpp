#include "nlp/analysis/NlaTestFiles.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct stParserRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

stParserRun RunParser(const QString &input, const QStringList &arguments = {"-f", "3"})
{
    QProcess process;
    process.start(ZupDependencyParser(), arguments);
    process.write(input.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// "chunk→link" for each chunk of the sentence.
QString DescribeLinks(const CaboChaSentence &sentence)
{
    QStringList chunks;
    for (const stCaboChaChunk &chunk : sentence.Chunks)
        chunks.append(chunk.GetText() + QStringLiteral("→") + QString::number(chunk.Link));
    return chunks.join(u' ');
}

TEST(DependencyParserTest, ChunksAndLinksOfPlainSentences)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"赤いボタンを押す", u"赤い→1 ボタンを→2 押す→-1"},
        {u"赤いボタンを押さない場合、ランプを点灯する。",
         u"赤い→1 ボタンを→2 押さない→3 場合、→5 ランプを→5 点灯する。→-1"},
        {u"温度が高い場合、ファンを回す。", u"温度が→1 高い→2 場合、→4 ファンを→4 回す。→-1"},
        {u"電源は赤いランプを点灯する。", u"電源は→3 赤い→2 ランプを→3 点灯する。→-1"},
        {u"温度センサの値が異常であるならば、ヒータを停止する。",
         u"温度センサの→1 値が→2 異常であるならば、→4 ヒータを→4 停止する。→-1"},
        {u"データを保存するために、ファイルを開く。",
         u"データを→1 保存するために、→3 ファイルを→3 開く。→-1"},
    };
    QString input;
    for (const auto &[sentence, links] : cases)
        input += QString::fromUtf16(sentence) + QStringLiteral("\n\n");
    const stParserRun run = RunParser(input);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size(cases));
    EXPECT_TRUE(LinksPointForward(*read));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DescribeLinks(read->at(i)), QString::fromUtf16(cases[i].second));
}

// A sentence ends at its full stop, also where the next one follows on the same line.
TEST(DependencyParserTest, FullStopEndsASentenceWithinALine)
{
    const stParserRun run = RunParser(QStringLiteral("投入金額が価格以上の場合、商品を確定する。ボタンが押さ"
                                                     "れたとき、ランプを点灯する。\n温度が高い。\n"));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_TRUE(LinksPointForward(*read));
    EXPECT_EQ(DescribeLinks(read->at(0)), u"投入金額が→1 価格以上の→2 場合、→4 商品を→4 確定する。→-1");
    EXPECT_EQ(DescribeLinks(read->at(1)), u"ボタンが→1 押されたとき、→3 ランプを→3 点灯する。→-1");
    EXPECT_EQ(DescribeLinks(read->at(2)), u"温度が→1 高い。→-1");
}

TEST(DependencyParserTest, OneChunkEachWithItsFunctionWord)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"電源には", u"は"},     {u"停止中", u"中"}, {u"保存するために", u"に"},
        {u"正常である", u"ある"}, {u"押せば", u"ば"}, {u"正常ならば", u"ば"},
    };
    QString input;
    for (const auto &[sentence, func] : cases)
        input += QString::fromUtf16(sentence) + u'\n';
    const stParserRun run = RunParser(input);
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::vector<stCaboChaChunk> &chunks = read->at(i).Chunks;
        ASSERT_EQ(chunks.size(), 1u) << i;
        EXPECT_EQ(chunks[0].FindToken(chunks[0].FuncId).Surface, QString::fromUtf16(cases[i].second));
    }
}

TEST(DependencyParserTest, OutputEqualsTheGoldenFile)
{
    const stParserRun run =
        RunParser(QStringLiteral("赤いボタンを押す\n"),
                  {"-f", "3", "--parser-model=/nowhere/dep.model", "--chunker-model=/nowhere/chunk.model"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, ReadNlaFixture("depparser-golden.xml"));
}

TEST(DependencyParserTest, UnknownWordGetsNineFieldsAndTextIsEscaped)
{
    const stParserRun run = RunParser(QStringLiteral("abcdefgh<&>\n"));
    EXPECT_TRUE(
        run.output.contains(QStringLiteral("feature=\"名詞,固有名詞,組織,*,*,*,*,*,*\">abcdefgh</tok>")));
    EXPECT_TRUE(run.output.contains(QStringLiteral(">&lt;&amp;&gt;</tok>")));
}

TEST(DependencyParserTest, UnknownOptionIsAnError)
{
    const stParserRun run = RunParser(QStringLiteral("押す\n"), {"--unknown"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_FALSE(run.errors.isEmpty());
}

} // namespace
