// Requirement sentences of the kinds users write, through the bundled dependency parser on
// MeCab and the analysis, each with the logic it must give. The logic is written one unit
// after the other (" ‖ " between units), each unit's lines joined by " / " without their
// indentation and without the else and endif lines that close it.

#include "model/ConstructionTable.h"
#include "nlp/analysis/CChunkSequence.h"
#include "nlp/analysis/ConditionActionSentences.h"
#include "support/TestPaths.h"

#include <QProcess>

#include <gtest/gtest.h>
#include <iostream>

namespace {

struct stSentenceCase
{
    const char16_t *sentence;
    const char16_t *logic;
};

// Each condition form, then the forms that once lost their condition.
constexpr stSentenceCase kSentenceCases[] = {
    // Conditions and times.
    {u"水温が上限を超えた場合、ヒータを切る。", u"if <上限>を{水温が超えた}場合、 / Do <ヒータ>を{切る}。"},
    {u"停電時、非常灯を点灯する。", u"if <停電>{exist}時、 / Do <非常灯>を{点灯する}。"},
    {u"扉を開けたとき、照明を点ける。", u"if <扉>を{開けた}とき、 / Do <照明>を{点ける}。"},
    {u"給水弁を開けば、水位が上がる。", u"if <給水弁>を{開く}ならば、 / Do <水位>が{上がる}。"},
    {u"残量がゼロならば、給紙を止める。", u"if <残量>が{ゼロ}ならば、 / Do <給紙>を{止める}。"},
    {u"カードを挿入したら、暗証番号を要求する。", u"if <カード>を{挿入し}たら、 / Do <暗証番号>を{要求する}。"},
    {u"レバーを引くと、扉が開く。", u"if <レバー>を{引く}と、 / Do <扉>が{開く}。"},
    {u"センサの信号によって、ベルトを止める。", u"if <センサの信号>{exist}によって、 / Do <ベルト>を{止める}。"},
    {u"停止要求を受けて、モータを減速する。", u"if <停止要求>を{受け}て、 / Do <モータ>を{減速する}。"},
    {u"利用者が迷わないように、案内を表示する。", u"if <利用者>が{迷わない}ように、 / Do <案内>を{表示する}。"},
    {u"部品を守るために、速度を落とす。", u"if <部品>を{守る}ために、 / Do <速度>を{落とす}。"},
    {u"初期化時において、全ランプを消す。", u"if <初期化時>{exist}において、 / Do <全ランプ>を{消す}。"},
    {u"印刷中、カバーをロックする。", u"if <印刷中>{exist}、 / Do <カバー>を{ロックする}。"},
    {u"終了した時点で、結果を保存する。", u"if <>{終了した}時点で、 / Do <結果>を{保存する}。"},
    {u"手動運転では、自動停止を無効にする。", u"if <手動運転>{exist}では、 / Do <自動停止>を{無効にする}。"},
    {u"鍵が挿さっているときのみ、始動を許可する。", u"if <鍵>が{挿さっている}ときのみ、 / Do <始動>を{許可する}。"},
    {u"過電流を検出して、回路を遮断する。", u"if <過電流>を{検出し}て、 / Do <回路>を{遮断する}。"},
    // A subject and a noun before "のとき".
    {u"運転モードが自動のとき、ランプを点灯する。", u"if <運転モード>が{自動}のとき、 / Do <ランプ>を{点灯する}。"},
    {u"回線状態が異常のとき、再接続を試みる。", u"if <回線状態>が{異常}のとき、 / Do <再接続>を{試みる}。"},
    {u"運転モードが手動の場合、ランプを消灯する。", u"if <運転モード>が{手動}の場合、 / Do <ランプ>を{消灯する}。"},
    // A past negative, adjective or copula before "場合".
    {u"応答が返らなかった場合、エラーを記録する。", u"if <応答>が{返らなかった}場合、 / Do <エラー>を{記録する}。"},
    {u"圧力が低かった場合、バルブを閉じる。", u"if <圧力>が{低かった}場合、 / Do <バルブ>を{閉じる}。"},
    {u"入力値が範囲外であった場合、警告を表示する。", u"if <入力値>が{範囲外であった}場合、 / Do <警告>を{表示する}。"},
    {u"カードを認識できなかった場合、カードを返却する。", u"if <カード>を{認識できなかった}場合、 / Do <カード>を{返却する}。"},
    {u"紙が無かったとき、給紙ランプを点滅させる。", u"if <紙>が{無かった}とき、 / Do <給紙ランプ>を{点滅させる}。"},
    // A condition right before its verb.
    {u"センサが反応した場合、記録する。", u"if <センサ>が{反応した}場合、 / Do <>{記録する}。"},
    {u"残量が少なければ、補充する。", u"if <残量>が{少ない}ならば、 / Do <>{補充する}。"},
    {u"扉が開いたら、停止する。", u"if <扉>が{開い}たら、 / Do <>{停止する}。"},
    // "〜くなる" in the condition.
    {u"水位が高くなると、ポンプを止める。", u"if <水位>が{高くなる}と、 / Do <ポンプ>を{止める}。"},
    {u"電池残量が少なくなったら、警告を出す。", u"if <電池残量>が{少なくなっ}たら、 / Do <警告>を{出す}。"},
    {u"室温が低くなったとき、暖房を入れる。", u"if <室温>が{低くなった}とき、 / Do <暖房>を{入れる}。"},
    // Chained actions in the voiced and other forms.
    {u"異常を検出した場合、ログを読んで、原因を表示する。", u"if <異常>を{検出した}場合、 / Do <ログ>を{読む}、 / Do <原因>を{表示する}。"},
    {u"エラーが発生した場合、再試行せず、処理を終了する。", u"if <エラー>が{発生した}場合、 / Do <>{再試行せず}、 / Do <処理>を{終了する}。"},
    {u"ボタンが押された場合、ブザーを鳴らしてから、扉を開く。", u"if <ボタン>が{押された}場合、 / Do <ブザー>を{鳴らす}、 / Do <扉>を{開く}。"},
    {u"コマンドを受信した場合、値を読み込んで、応答を送る。", u"if <コマンド>を{受信した}場合、 / Do <値>を{読み込む}、 / Do <応答>を{送る}。"},
    {u"荷物が届いた場合、台車で運んで、棚に置く。", u"if <荷物>が{届いた}場合、 / Do <>{台車で運ぶ}、 / Do <>{棚に置く}。"},
    // Conditions of duration, repetition and limit.
    {u"ボタンを押している間、ランプを点灯する。", u"if <ボタン>を{押している}間、 / Do <ランプ>を{点灯する}。"},
    {u"通信が続いている間は、アイコンを表示する。", u"if <通信>が{続いている}間は、 / Do <アイコン>を{表示する}。"},
    {u"パルスを受けるたびに、カウンタを増やす。", u"if <パルス>を{受ける}たびに、 / Do <カウンタ>を{増やす}。"},
    {u"電源が入っている限り、監視を続ける。", u"if <電源>が{入っている}限り、 / Do <監視>を{続ける}。"},
    {u"利用者が管理者である場合のみ、設定を変更する。", u"if <利用者>が{管理者}である場合のみ、 / Do <設定>を{変更する}。"},
    {u"ファイルを保存する際、バックアップを作成する。", u"if <ファイル>を{保存する}際、 / Do <バックアップ>を{作成する}。"},
    {u"認証に成功したときのみ、扉を開く。", u"if <>{認証に成功した}ときのみ、 / Do <扉>を{開く}。"},
    // A quoted name holding "中".
    {u"「通信中」表示を消す。", u"Do <「通信中」表示>を{消す}。"},
    {u"運転が停止した場合、「運転中」ランプを消灯する。", u"if <運転>が{停止した}場合、 / Do <「運転中」ランプ>を{消灯する}。"},
    // A chained action before a relative clause.
    {u"異常を検出した場合、ブザーを鳴らし、記録したデータを送信する。", u"if <異常>を{検出した}場合、 / Do <ブザー>を{鳴らす}、 / Do <記録したデータ>を{送信する}。"},
    // An object with a comma.
    {u"ヒータの出力を、室温に応じて調整する。", u"Do <ヒータの出力>を、{室温に応じて調整する}。"},
    // Loan words, counters and English words.
    {u"利用者がログインした場合、メニューを表示する。", u"if <利用者>が{ログインした}場合、 / Do <メニュー>を{表示する}。"},
    {u"通信データを暗号化して、送信する。", u"Do <通信データ>を{暗号化する}、 ‖ Do <>{送信する}。"},
    {u"カウンタをリセットする。", u"Do <カウンタ>を{リセットする}。"},
    {u"200ミリ秒ごとに、温度を測定する。", u"Do <温度>を{200ミリ秒ごとに、測定する}。"},
    {u"読み取りに3回連続で失敗した場合、カードを排出する。", u"if <>{読み取りに3回連続で失敗した}場合、 / Do <カード>を{排出する}。"},
    {u"画面に「Low Battery」と表示する。", u"Do <>{画面に「Low Battery」と表示する}。"},
    {u"3回連続でエラーが発生した場合、警報を鳴らす。", u"if <エラー>が{3回連続で発生した}場合、 / Do <警報>を{鳴らす}。"},
    {u"認証に3回以上失敗した場合、アカウントをロックする。", u"if <>{認証に3回以上失敗した}場合、 / Do <アカウント>を{ロックする}。"},
    {u"ボタンを5秒以内に押した場合、ランプを点灯する。", u"if <ボタン>を{5秒以内に押した}場合、 / Do <ランプ>を{点灯する}。"},
    {u"ランプを2回連続で点滅させる。", u"Do <ランプ>を{2回連続で点滅させる}。"},
};

QString RunParser(const QString &input)
{
    QProcess process;
    process.start(ZupDependencyParser(), {"-f", "3"});
    process.write(input.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString DescribeUnits(const CaboChaSentence &sentence, const ConstructionTable &constructs)
{
    QStringList units;
    for (const stConditionActionGroup &group :
         BuildLogicFromChunks(BuildChunkSequences({sentence}, QStringLiteral("exist")))) {
        QStringList lines;
        for (const QString &line : CaseToLogicText(group.Cases[0], constructs).split(u'\n', Qt::SkipEmptyParts)) {
            const QString trimmed = line.trimmed();
            if (trimmed != u"else" && trimmed != u"endif")
                lines.append(trimmed);
        }
        units.append(lines.join(QStringLiteral(" / ")));
    }
    return units.join(QStringLiteral(" ‖ "));
}

std::optional<CaboChaSentenceList> ParseSentences(const QStringList &sentences)
{
    return ReadCaboChaOutput(RunParser(sentences.join(u'\n') + u'\n'), {});
}

// However the links fall, a condition the sentence writes guards its actions: one hung on
// the object of the action, and one whose clause the rules cannot read, which keeps its text.
TEST(RequirementSentenceTableTest, WrittenConditionGuardsItsActionWhateverTheLinks)
{
    const QString sentence = QStringLiteral("扉が開いた場合、ランプを点灯する。");
    std::optional<CaboChaSentenceList> read = ParseSentences({sentence, sentence});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    CaboChaSentence &onObject = read->at(0);
    ASSERT_EQ(onObject.Chunks.size(), 5u);
    onObject.Chunks[2].Link = 3;
    CaboChaSentence &unread = read->at(1);
    unread.Chunks[1].Link = 4;
    ConstructionTable constructs;
    constructs.BuildDefaults();
    EXPECT_EQ(DescribeUnits(onObject, constructs).toStdString(),
              "if <扉>が{開いた}場合、 / Do <ランプ>を{点灯する}。");
    EXPECT_EQ(DescribeUnits(unread, constructs).toStdString(), "if <>{}場合、 / Do <扉>が{開いた} / Do <ランプ>を{点灯する}。");
}

TEST(RequirementSentenceTableTest, EachSentenceGivesItsConditionsAndActions)
{
    QString input;
    for (const stSentenceCase &c : kSentenceCases)
        input += QString::fromUtf16(c.sentence) + u'\n';
    const std::optional<CaboChaSentenceList> read = ReadCaboChaOutput(RunParser(input), {});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), std::size(kSentenceCases));
    ConstructionTable constructs;
    constructs.BuildDefaults();
    int right = 0;
    for (size_t i = 0; i < std::size(kSentenceCases); ++i) {
        const QString logic = DescribeUnits(read->at(i), constructs);
        const QString expected = QString::fromUtf16(kSentenceCases[i].logic);
        right += logic == expected;
        EXPECT_TRUE(logic == expected) << QString::fromUtf16(kSentenceCases[i].sentence).toStdString()
                                       << "\n  gives    " << logic.toStdString() << "\n  expected "
                                       << expected.toStdString();
    }
    std::cout << "[ sentences ] " << right << " of " << std::size(kSentenceCases) << " fully right\n";
}

} // namespace
