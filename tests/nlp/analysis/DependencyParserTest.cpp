/*
 * Runs the dependency parser as a separate process and checks what it gives back. RunParser feeds
 * text through standard input, ReadCaboChaOutput turns the output into sentences of chunks, and
 * DescribeLinks or DescribeLine flatten these into strings that can be compared with the tables.
 * Two tests carry on through BuildChunkSequences and BuildLogicFromChunks to the logic text, where
 * a wrong chunk or link would change the meaning. The last three look at the raw output, the exit
 * code or the error text. Every run starts a new process, so no test depends on another.
 */
#include "model/ConstructionTable.h"
#include "nlp/analysis/CChunkSequence.h"
#include "nlp/analysis/ConditionActionSentences.h"
#include "nlp/analysis/NlaTestFiles.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <iostream>

namespace {

// Everything one run leaves behind, kept after the process object is gone.
struct stParserRun
{
    int exitCode = -1;
    QString output;
    QString errors;
};

// The parser under test; another one (an earlier build, say) can be named in
// ZUP_DEPPARSER_UNDER_TEST to count how many of its links the grammar agrees with.
QString ParserUnderTest()
{
    return qEnvironmentVariable("ZUP_DEPPARSER_UNDER_TEST", ZupDependencyParser());
}

// Arguments given by a caller replace the default and are not added to it, so a test with options
// of its own has to repeat -f 3 to get the XML form that ReadCaboChaOutput reads.
stParserRun RunParser(const QString &input, const QStringList &arguments = {"-f", "3"})
{
    QProcess process;
    process.start(ParserUnderTest(), arguments);
    process.write(input.toUtf8());
    // Tells the parser that its input has ended; without it the parser could wait for more text
    // until the time limit below. QProcess still writes out what is buffered before it closes the
    // channel.
    process.closeWriteChannel();
    // No event loop runs here, so this call does the writing and reading as well as the waiting,
    // for at most 60 seconds. A timeout is recorded as a failure, but the function goes on and
    // returns what has been read so far, because EXPECT does not leave it.
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// "chunk→link" for each chunk of the sentence.
QString DescribeLinks(const CaboChaSentence &sentence)
{
    // A link is the index of another chunk of the same sentence, counted from 0, and -1 marks the
    // root: 赤いボタンを押す reads 赤い→1 ボタンを→2 押す→-1.
    QStringList chunks;
    for (const stCaboChaChunk &chunk : sentence.Chunks)
        chunks.append(chunk.GetText() + QStringLiteral("→") + QString::number(chunk.Link));
    return chunks.join(u' ');
}

TEST(DependencyParserTest, ChunksAndLinksOfPlainSentences)
{
    // A chunk need not link to its neighbour: in 電源は赤いランプを点灯する。 the chunk 赤い goes with ランプを at 2,
    // but 電源は passes over both to 点灯する。 at 3.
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
    // All rows go through one run, and the results are matched to them by position. The blank line
    // after each sentence must not come back as a sentence of its own, which the comparison of the
    // counts below makes sure of.
    QString input;
    for (const auto &[sentence, links] : cases)
        input += QString::fromUtf16(sentence) + QStringLiteral("\n\n");
    const stParserRun run = RunParser(input);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    // An empty optional has to stop the test here, as the lines below dereference it.
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size(cases));
    // A chunk may depend only on a later one. CChunkSequence reads any other link as none, and the
    // chunk would lose its place in the sentence.
    EXPECT_TRUE(LinksPointForward(*read));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(DescribeLinks(read->at(i)), QString::fromUtf16(cases[i].second));
}

// Requirement sentences of the kinds users write, each chunk with the chunk it depends on
// as the grammar of the sentence reads; the sentences of one line are parted by " | ".
constexpr std::pair<const char16_t *, const char16_t *> kRequirementSentences[] = {
    {u"赤、青、黄のランプが点灯した場合、ブザーを鳴らす。",
     u"赤、→1 青、→2 黄の→3 ランプが→4 点灯した→5 場合、→7 ブザーを→7 鳴らす。→-1"},
    {u"温度、湿度、気圧を測定し、画面に表示する。",
     u"温度、→1 湿度、→2 気圧を→3 測定し、→5 画面に→5 表示する。→-1"},
    {u"温度と湿度を測定する。", u"温度と→1 湿度を→2 測定する。→-1"},
    {u"電圧や電流が異常な場合、電源を遮断する。",
     u"電圧や→1 電流が→2 異常な→3 場合、→5 電源を→5 遮断する。→-1"},
    {u"赤・青・黄の順にランプを点灯する。", u"赤・→1 青・→2 黄の→3 順に→5 ランプを→5 点灯する。→-1"},
    {u"モータ1とモータ2を同時に停止する。", u"モータ1と→1 モータ2を→3 同時に→3 停止する。→-1"},
    {u"ボタンを押すと、ランプが点灯する。", u"ボタンを→1 押すと、→3 ランプが→3 点灯する。→-1"},
    {u"ボタンを押すとき、ブザーを鳴らす。", u"ボタンを→1 押すとき、→3 ブザーを→3 鳴らす。→-1"},
    {u"ドアが開いているとき、モータを停止する。", u"ドアが→1 開いているとき、→3 モータを→3 停止する。→-1"},
    {u"スイッチを押せば、ランプが点灯する。", u"スイッチを→1 押せば、→3 ランプが→3 点灯する。→-1"},
    {u"温度が上限を超えれば、ヒータを停止する。", u"温度が→2 上限を→2 超えれば、→4 ヒータを→4 停止する。→-1"},
    {u"温度が上限値以下であれば、運転を継続する。",
     u"温度が→1 上限値以下であれば、→3 運転を→3 継続する。→-1"},
    {u"電源をオンにし、初期化を行い、待機状態に移行する。",
     u"電源を→2 オンに→2 し、→4 初期化を→4 行い、→6 待機状態に→6 移行する。→-1"},
    {u"異常を検出したとき、ブザーを鳴らし、ランプを点滅させる。",
     u"異常を→1 検出したとき、→3 ブザーを→3 鳴らし、→5 ランプを→5 点滅させる。→-1"},
    {u"受信したデータを保存し、応答を送信する。", u"受信した→1 データを→2 保存し、→4 応答を→4 送信する。→-1"},
    {u"温度が高く、湿度が低い場合、換気扇を停止する。",
     u"温度が→1 高く、→3 湿度が→3 低い→4 場合、→6 換気扇を→6 停止する。→-1"},
    {u"データを受信した後、チェックサムを確認する。",
     u"データを→1 受信した後、→3 チェックサムを→3 確認する。→-1"},
    {u"電源投入後、各センサの状態を確認する。", u"電源投入後、→3 各センサの→2 状態を→3 確認する。→-1"},
    {u"入力された値を画面に表示する。", u"入力された→1 値を→3 画面に→3 表示する。→-1"},
    {u"操作パネルのボタンが押されたとき、選択された項目を実行する。",
     u"操作パネルの→1 ボタンが→2 押されたとき、→5 選択された→4 項目を→5 実行する。→-1"},
    {u"電源電圧が低下したことを検出した場合、システムを停止する。",
     u"電源電圧が→1 低下したことを→2 検出した→3 場合、→5 システムを→5 停止する。→-1"},
    {u"電源は、起動時に自己診断を実行する。", u"電源は、→3 起動時に→3 自己診断を→3 実行する。→-1"},
    {u"本装置は温度が高い場合、ファンを回す。", u"本装置は→5 温度が→2 高い→3 場合、→5 ファンを→5 回す。→-1"},
    {u"温度が30度以上の場合、ファンを回す。", u"温度が→1 30度以上の→2 場合、→4 ファンを→4 回す。→-1"},
    {u"3秒以上ボタンを押した場合、電源を切る。",
     u"3秒以上→2 ボタンを→2 押した→3 場合、→5 電源を→5 切る。→-1"},
    {u"残量が10%未満になった場合、警告を表示する。",
     u"残量が→2 10%未満に→2 なった→3 場合、→5 警告を→5 表示する。→-1"},
    {u"ランプを3回点滅させる。", u"ランプを→2 3回→2 点滅させる。→-1"},
    {u"エラーが発生しない場合、処理を継続する。", u"エラーが→1 発生しない→2 場合、→4 処理を→4 継続する。→-1"},
    {u"扉が閉じていない場合は、運転を開始しない。",
     u"扉が→1 閉じていない→2 場合は、→4 運転を→4 開始しない。→-1"},
    {u"エラーコードが0でない場合、エラー処理を行う。",
     u"エラーコードが→1 0でない→2 場合、→4 エラー処理を→4 行う。→-1"},
    {u"受信データにエラーがあれば、再送を要求する。",
     u"受信データに→2 エラーが→2 あれば、→4 再送を→4 要求する。→-1"},
    {u"センサの値が閾値を超えない間、ポンプを動作させる。",
     u"センサの→1 値が→3 閾値を→3 超えない→4 間、→6 ポンプを→6 動作させる。→-1"},
    {u"ランプを点灯しない。", u"ランプを→1 点灯しない。→-1"},
    {u"タイマが満了するまで、待機する。", u"タイマが→1 満了するまで、→2 待機する。→-1"},
    {u"表示部に「完了」と表示する。", u"表示部に→2 「完了」と→2 表示する。→-1"},
    {u"温度，湿度，気圧を測定し，画面に表示する．",
     u"温度，→1 湿度，→2 気圧を→3 測定し，→5 画面に→5 表示する．→-1"},
    {u"扉が開いた場合，モータを停止する．ランプを点灯する．",
     u"扉が→1 開いた→2 場合，→4 モータを→4 停止する．→-1 | ランプを→1 点灯する．→-1"},
    {u"温度､湿度を測定する｡", u"温度､→1 湿度を→2 測定する｡→-1"},
    // Items joined by a conjunction: each item on the next one, the conjunction too.
    {u"温度、湿度及び気圧を測定する。", u"温度、→1 湿度→3 及び→3 気圧を→4 測定する。→-1"},
    {u"温度または湿度が異常な場合、警報を鳴らす。",
     u"温度→2 または→2 湿度が→3 異常な→4 場合、→6 警報を→6 鳴らす。→-1"},
    {u"電源及び通信の状態を表示する。", u"電源→2 及び→2 通信の→3 状態を→4 表示する。→-1"},
    {u"データを受信し、またはタイマが満了した場合、処理を開始する。",
     u"データを→1 受信し、→4 または→4 タイマが→4 満了した→5 場合、→7 処理を→7 開始する。→-1"},
    // What half-width parentheses hold is a note on the word before them.
    {u"センサ(温度を測る)の値を表示する。", u"センサ(温度を測る)の→1 値を→2 表示する。→-1"},
    {u"値(単位はmm)を表示する。", u"値(単位はmm)を→1 表示する。→-1"},
    {u"ブザー(音量は最大)を鳴らす。", u"ブザー(音量は最大)を→1 鳴らす。→-1"},
    {u"温度(℃)が上限(80℃)を超えた場合、ファン(FAN1)を回す。",
     u"温度(℃)が→2 上限(80℃)を→2 超えた→3 場合、→5 ファン(FAN1)を→5 回す。→-1"},
    {u"温度センサ(TS1)及び湿度センサ(HS1)の値を記録する。",
     u"温度センサ(TS1)→2 及び→2 湿度センサ(HS1)の→3 値を→4 記録する。→-1"},
    // The subject of a relative clause on its predicate.
    {u"利用者が入力した値を保存する。", u"利用者が→1 入力した→2 値を→3 保存する。→-1"},
    {u"センサが検出した異常を通知する。", u"センサが→1 検出した→2 異常を→3 通知する。→-1"},
    {u"温度の高い部屋を冷却する。", u"温度の→1 高い→2 部屋を→3 冷却する。→-1"},
    {u"電源の入っていない装置を停止する。", u"電源の→1 入っていない→2 装置を→3 停止する。→-1"},
    // "かつ" between clauses on the next predicate, between words on the next word.
    {u"温度が高く、かつ湿度が低い場合、換気扇を停止する。",
     u"温度が→1 高く、→4 かつ→4 湿度が→4 低い→5 場合、→7 換気扇を→7 停止する。→-1"},
    {u"安全かつ確実に停止する。", u"安全→2 かつ→2 確実に→3 停止する。→-1"},
    {u"扉が閉じていて、かつ電源が入っている場合、運転を開始する。",
     u"扉が→1 閉じていて、→4 かつ→4 電源が→4 入っている→5 場合、→7 運転を→7 開始する。→-1"},
};

// Sentences whose conditions the parser once hung or cut wrongly: "XがYのとき", "〜くなる",
// chained actions in "〜で", "〜てから" and "〜ず" and before a relative clause, an object set
// off by a comma, quoted names, loan words before "する", unit prefixes, Latin words, and
// counters before "連続で", "以内", "ごとに" and "以上".
constexpr std::pair<const char16_t *, const char16_t *> kConditionSentences[] = {
    {u"運転モードが自動のとき、ランプを点灯する。",
     u"運転モードが→1 自動の→2 とき、→4 ランプを→4 点灯する。→-1"},
    {u"回線状態が異常のとき、再接続を試みる。",
     u"回線状態が→1 異常の→2 とき、→4 再接続を→4 試みる。→-1"},
    {u"圧力が低かった場合、バルブを閉じる。",
     u"圧力が→1 低かった→2 場合、→4 バルブを→4 閉じる。→-1"},
    {u"入力値が範囲外であった場合、警告を表示する。",
     u"入力値が→1 範囲外であった→2 場合、→4 警告を→4 表示する。→-1"},
    {u"水位が高くなると、ポンプを止める。",
     u"水位が→1 高くなると、→3 ポンプを→3 止める。→-1"},
    {u"室温が低くなったとき、暖房を入れる。",
     u"室温が→1 低くなったとき、→3 暖房を→3 入れる。→-1"},
    {u"異常を検出した場合、ログを読んで、原因を表示する。",
     u"異常を→1 検出した→2 場合、→4 ログを→4 読んで、→6 原因を→6 表示する。→-1"},
    {u"コマンドを受信した場合、値を読み込んで、応答を送る。",
     u"コマンドを→1 受信した→2 場合、→4 値を→4 読み込んで、→6 応答を→6 送る。→-1"},
    {u"ボタンが押された場合、ブザーを鳴らしてから、扉を開く。",
     u"ボタンが→1 押された→2 場合、→4 ブザーを→4 鳴らしてから、→6 扉を→6 開く。→-1"},
    {u"エラーが発生した場合、再試行せず、処理を終了する。",
     u"エラーが→1 発生した→2 場合、→3 再試行せず、→5 処理を→5 終了する。→-1"},
    {u"ボタンを押している間、ランプを点灯する。",
     u"ボタンを→1 押している→2 間、→4 ランプを→4 点灯する。→-1"},
    {u"パルスを受けるたびに、カウンタを増やす。",
     u"パルスを→1 受けるたびに、→3 カウンタを→3 増やす。→-1"},
    {u"電源が入っている限り、監視を続ける。",
     u"電源が→1 入っている限り、→3 監視を→3 続ける。→-1"},
    {u"ファイルを保存する際、バックアップを作成する。",
     u"ファイルを→1 保存する際、→3 バックアップを→3 作成する。→-1"},
    {u"「通信中」表示を消す。",
     u"「通信中」表示を→1 消す。→-1"},
    {u"運転が停止した場合、「運転中」ランプを消灯する。",
     u"運転が→1 停止した→2 場合、→4 「運転中」ランプを→4 消灯する。→-1"},
    {u"異常を検出した場合、ブザーを鳴らし、記録したデータを送信する。",
     u"異常を→1 検出した→2 場合、→4 ブザーを→4 鳴らし、→7 記録した→6 データを→7 送信する。→-1"},
    {u"センサを初期化し、取得した値を保存する。",
     u"センサを→1 初期化し、→4 取得した→3 値を→4 保存する。→-1"},
    {u"ヒータの出力を、室温に応じて調整する。",
     u"ヒータの→1 出力を、→4 室温に→3 応じて→4 調整する。→-1"},
    {u"モータの回転数を、負荷に合わせて変更する。",
     u"モータの→1 回転数を、→4 負荷に→3 合わせて→4 変更する。→-1"},
    {u"利用者がログインした場合、メニューを表示する。",
     u"利用者が→1 ログインした→2 場合、→4 メニューを→4 表示する。→-1"},
    {u"通信データを暗号化して、送信する。",
     u"通信データを→1 暗号化して、→2 送信する。→-1"},
    {u"カウンタをリセットする。",
     u"カウンタを→1 リセットする。→-1"},
    {u"状態を確認できる場合、運転を開始する。",
     u"状態を→1 確認できる→2 場合、→4 運転を→4 開始する。→-1"},
    {u"200ミリ秒ごとに、温度を測定する。",
     u"200ミリ秒ごとに、→2 温度を→2 測定する。→-1"},
    {u"印刷中、カバーをロックする。",
     u"印刷中、→2 カバーを→2 ロックする。→-1"},
    {u"画面に「Low Battery」と表示する。",
     u"画面に→2 「Low Battery」と→2 表示する。→-1"},
    {u"ランプを2回連続で点滅させる。",
     u"ランプを→2 2回連続で→2 点滅させる。→-1"},
    {u"3回連続でエラーが発生した場合、警報を鳴らす。",
     u"3回連続で→2 エラーが→2 発生した→3 場合、→5 警報を→5 鳴らす。→-1"},
    {u"ボタンを5秒以内に押した場合、ランプを点灯する。",
     u"ボタンを→2 5秒以内に→2 押した→3 場合、→5 ランプを→5 点灯する。→-1"},
    {u"10分ごとに温度を記録する。",
     u"10分ごとに→2 温度を→2 記録する。→-1"},
    {u"認証に3回以上失敗した場合、アカウントをロックする。",
     u"認証に→2 3回以上→2 失敗した→3 場合、→5 アカウントを→5 ロックする。→-1"},
};

// "chunk→link" of every chunk of every sentence of a line, the sentences parted by "|".
QStringList DescribeLine(const CaboChaSentenceList &sentences)
{
    // The bar becomes an entry of its own between two sentences, just as splitting the expected
    // text at its spaces yields it. Links count from 0 again in each sentence, so the bar also
    // shows which sentence an index belongs to.
    QStringList described;
    for (const CaboChaSentence &sentence : sentences) {
        if (!described.isEmpty())
            described.append(QStringLiteral("|"));
        described.append(DescribeLinks(sentence).split(u' '));
    }
    return described;
}

// Runs the parser over each line and compares its links with the grammar's; prints how many agree.
template <size_t N>
void ExpectLinksOfTheGrammar(const std::pair<const char16_t *, const char16_t *> (&sentences)[N])
{
    // Both counts feed only the line printed at the end; whether the test passes is decided by the
    // checks inside the loop.
    int right = 0;
    int total = 0;
    for (const auto &[line, links] : sentences) {
        // One run for each line, so that all sentences read back belong to this entry, also where
        // a full stop parts the line in two, as in 扉が開いた場合，モータを停止する．ランプを点灯する．
        const stParserRun run = RunParser(QString::fromUtf16(line) + u'\n');
        const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
        // Leaves only this function, but with it the remaining lines go unchecked and the tally is
        // not printed.
        ASSERT_TRUE(read);
        EXPECT_TRUE(LinksPointForward(*read));
        // A chunk that holds a space is cut as well: 「Low Battery」と→2 becomes two entries and adds
        // two to the total. Both sides are cut alike, so the positions still match.
        const QStringList expected = QString::fromUtf16(links).split(u' ');
        const QStringList actual = DescribeLine(*read);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // The bar is no link and stays out of the total.
            if (expected[i] == u"|")
                continue;
            ++total;
            // value() gives an empty string past the end, so a missing chunk counts as wrong and
            // nothing is read out of range. Entries are matched by position, so one chunk too many
            // or too few can make the ones after it count as wrong too.
            right += actual.value(i) == expected[i];
        }
        // Compares the line as a whole, which also catches entries beyond the expected ones, as
        // the loop does not visit those.
        EXPECT_EQ(actual.join(u' '), QString::fromUtf16(links));
    }
    std::cout << "[ links ] " << right << " of " << total << " links as the grammar reads them\n";
}

TEST(DependencyParserTest, LinksOfRequirementSentencesFollowTheGrammar)
{
    ExpectLinksOfTheGrammar(kRequirementSentences);
}

// Kept apart from the first table so that each has a tally of its own and a failed ASSERT in one
// does not skip the other.
TEST(DependencyParserTest, LinksAroundConditionsFollowTheGrammar)
{
    ExpectLinksOfTheGrammar(kConditionSentences);
}

// A sentence ends at its full stop, also where the next one follows on the same line.
TEST(DependencyParserTest, FullStopEndsASentenceWithinALine)
{
    // The literal is broken inside 押された only in the source. The parser gets one line with two
    // sentences and a second line with one, which makes 3.
    const stParserRun run = RunParser(QStringLiteral("投入金額が価格以上の場合、商品を確定する。ボタンが押さ"
                                                     "れたとき、ランプを点灯する。\n温度が高い。\n"));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    EXPECT_TRUE(LinksPointForward(*read));
    EXPECT_EQ(DescribeLinks(read->at(0)), u"投入金額が→1 価格以上の→2 場合、→4 商品を→4 確定する。→-1");
    // Indices start again at 0 after the full stop, although the sentence follows on the same
    // line.
    EXPECT_EQ(DescribeLinks(read->at(1)), u"ボタンが→1 押されたとき、→3 ランプを→3 点灯する。→-1");
    EXPECT_EQ(DescribeLinks(read->at(2)), u"温度が→1 高い。→-1");
}

// "．" and the half-width "｡" end a sentence as "。" does, "，" and "､" part its clauses as
// "、" does, and a full stop inside brackets ends nothing.
TEST(DependencyParserTest, FullStopsOfEveryWidthEndASentence)
{
    // One input line with four sentences, ended by ．, ｡, 。 and 。 in turn. The 。 in 「停止。」 would
    // part the last one in two if the brackets were not heeded.
    const stParserRun run = RunParser(QStringLiteral("扉が開いた場合，モータを停止する．ランプを点灯する｡"
                                                     "温度､湿度を測定する。画面に「停止。」と表示する。\n"));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 4u);
    EXPECT_TRUE(LinksPointForward(*read));
    EXPECT_EQ(DescribeLinks(read->at(0)), u"扉が→1 開いた→2 場合，→4 モータを→4 停止する．→-1");
    EXPECT_EQ(DescribeLinks(read->at(1)), u"ランプを→1 点灯する｡→-1");
    EXPECT_EQ(DescribeLinks(read->at(2)), u"温度､→1 湿度を→2 測定する。→-1");
    EXPECT_EQ(DescribeLinks(read->at(3)), u"画面に→2 「停止。」と→2 表示する。→-1");
    // The half-width stop is tagged 句点, the class of a full stop, but keeps its own form in the
    // surface and in the last three fields; it is not rewritten as 。.
    const stCaboChaToken stop = read->at(1).Chunks[1].Tokens.back();
    EXPECT_EQ(stop.Surface, u"｡");
    EXPECT_EQ(stop.Feature, u"記号,句点,*,*,*,*,｡,｡,｡");
}

// The analysis takes a noun list whole into the condition or action it belongs to, and a
// sentence ended by "．" gives its own condition and action.
TEST(DependencyParserTest, NounListsAndFullWidthStopsReachTheLogicWhole)
{
    // Both sentences stand on one line and mix the two kinds of comma: 、 parts the items of a list
    // and ， the clauses. Each item has to link to the next for 赤、青、黄のランプ to arrive as one object.
    const stParserRun run = RunParser(QStringLiteral(
        "赤、青、黄のランプが点灯した場合，ブザーを鳴らす．温度、湿度、気圧を測定し，画面に表示する．\n"));
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
    ASSERT_TRUE(read);
    ConstructionTable constructs;
    constructs.BuildDefaults();
    QString logic;
    // Cases[0] is the reading as written. The texts of all groups are joined in order, so the
    // expected string also fixes how many units there are and which comes first.
    for (const stConditionActionGroup &group :
         BuildLogicFromChunks(BuildChunkSequences(*read, QStringLiteral("exist"))))
        logic += CaseToLogicText(group.Cases[0], constructs);
    // The second sentence has no condition, so its two actions stand at the margin without else or
    // endif. 測定し is turned into 測定する, while 点灯した keeps its form, and the punctuation stays as
    // typed. 画面に is no object, as に is not an object particle, so it goes into the predicate and
    // <> stays empty.
    EXPECT_EQ(logic, QStringLiteral("if <赤、青、黄のランプ>が{点灯した}場合，\n"
                                    "    Do <ブザー>を{鳴らす}．\n"
                                    "else\n"
                                    "endif\n"
                                    "Do <温度、湿度、気圧>を{測定する}，\n"
                                    "Do <>{画面に表示する}．\n"));
}

// In 「〜場合、Aし、Bする」 every action of the sentence is the branch's, none runs always.
TEST(DependencyParserTest, ChainedActionsStayInTheirBranch)
{
    // Each sentence has its condition before the first 、 and one action after every 、, which the
    // count below depends on. A sentence added here must not use 、 for anything else, such as a
    // list of nouns.
    const char16_t *sentences[] = {
        u"温度が高い場合、ファンを回転し、ランプを点灯する。",
        u"異常を検出したとき、ブザーを鳴らし、ランプを点滅させる。",
        u"扉が開いた場合、モータを停止し、警告を表示し、ブザーを鳴らす。",
    };
    ConstructionTable constructs;
    constructs.BuildDefaults();
    for (const char16_t *sentence : sentences) {
        // Adds the sentence to the message of a failure, as the ASSERT lines below do not name it.
        SCOPED_TRACE(QString::fromUtf16(sentence).toStdString());
        const stParserRun run = RunParser(QString::fromUtf16(sentence) + u'\n');
        const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(run.output, {});
        ASSERT_TRUE(read);
        QString logic;
        for (const stConditionActionGroup &group :
             BuildLogicFromChunks(BuildChunkSequences(*read, QStringLiteral("exist"))))
            logic += CaseToLogicText(group.Cases[0], constructs);
        const QStringList lines = logic.split(u'\n', Qt::SkipEmptyParts);
        // The smallest branch with an action is if, Do, else and endif, which makes 4 lines.
        // Stopping here also keeps first() below from being called on an empty list.
        ASSERT_GE(lines.size(), 4);
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("if "))) << logic.toStdString();
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"else", "endif"})) << logic.toStdString();
        const QStringList actions = lines.mid(1, lines.size() - 3);
        // The first 、 follows the condition and each further one parts two actions, so there are
        // as many actions as commas: 2, 2 and 3 for the three sentences.
        EXPECT_EQ(actions.size(), QString::fromUtf16(sentence).count(u'、')) << logic.toStdString();
        // Four spaces mark the body of the if; an action that had slipped out of the branch would
        // start at the margin, and one nested too deep would start with more spaces.
        for (const QString &action : actions)
            EXPECT_TRUE(action.startsWith(QStringLiteral("    Do "))) << logic.toStdString();
    }
}

TEST(DependencyParserTest, OneChunkEachWithItsFunctionWord)
{
    // The chunk rules count from the function word when they cut a chunk into head and tail, so
    // another choice here would move their cuts. In each of these rows it ends the chunk: は and
    // not に in 電源には, and 中 in 停止中.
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
        // The row number goes into the message because the chunk count alone would not tell which
        // word was split.
        ASSERT_EQ(chunks.size(), 1u) << i;
        EXPECT_EQ(chunks[0].FindToken(chunks[0].FuncId).Surface, QString::fromUtf16(cases[i].second));
    }
}

// The model options have to be accepted without any effect on the result: they name paths under
// /nowhere, and still the run must end with 0 and its output equal the golden file to the last
// character. ChunkSequenceTest reads the same file, so the two tests together tie the parser's
// real output to what the analysis is tested on. A change of the output format needs a new golden
// file and a look at both.
TEST(DependencyParserTest, OutputEqualsTheGoldenFile)
{
    const stParserRun run =
        RunParser(QStringLiteral("赤いボタンを押す\n"),
                  {"-f", "3", "--parser-model=/nowhere/dep.model", "--chunker-model=/nowhere/chunk.model"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, ReadNlaFixture("depparser-golden.xml"));
}

// The letters and the symbols after them come out as separate tokens. The unknown word has * in
// its last six fields, so that there are nine fields in all and code that picks one by its
// position finds it. The raw output is searched because reading the XML would undo the escaping.
TEST(DependencyParserTest, UnknownWordGetsNineFieldsAndTextIsEscaped)
{
    const stParserRun run = RunParser(QStringLiteral("abcdefgh<&>\n"));
    EXPECT_TRUE(
        run.output.contains(QStringLiteral("feature=\"名詞,固有名詞,組織,*,*,*,*,*,*\">abcdefgh</tok>")));
    EXPECT_TRUE(run.output.contains(QStringLiteral(">&lt;&amp;&gt;</tok>")));
}

// A refusal has to show in three ways: exit code 1, nothing on standard output that a caller could
// take for a result, and some text on standard error. The wording of that text is left open.
TEST(DependencyParserTest, UnknownOptionIsAnError)
{
    const stParserRun run = RunParser(QStringLiteral("押す\n"), {"--unknown"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.isEmpty());
    EXPECT_FALSE(run.errors.isEmpty());
}

} // namespace
