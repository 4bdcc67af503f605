#include "platform/core/CodePage.h"
#include "platform/core/TextEncoding.h"
#include "support/EncodedText.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <gtest/gtest.h>

using TextEncoding::Decide;
using TextEncoding::Home;
using TextEncoding::Outcome;

namespace {

enum class Expect {
    // Read as written.
    Read,
    // Refused, whatever the reason named.
    Refused,
};

struct stSample
{
    const char *encoding;
    const char16_t *text;
    Expect expect;
};

// Texts as users bring them: UTF-8 of many scripts and signs, the Japanese code pages, the
// Chinese and Korean ones and Western 8-bit text. Short texts, where one encoding's bytes
// most easily pass for another's, are the point.
const stSample kSamples[] = {
    {"UTF-8", u"R1 = 10 Ω", Expect::Read},
    {"UTF-8", u"α,β,γ", Expect::Read},
    {"UTF-8", u"Δt = 5 ms", Expect::Read},
    {"UTF-8", u"μ = 0.3", Expect::Read},
    {"UTF-8", u"θ [deg]", Expect::Read},
    {"UTF-8", u"σ² = 4", Expect::Read},
    {"UTF-8", u"λ/4", Expect::Read},
    {"UTF-8", u"ω = 2πf", Expect::Read},
    {"UTF-8", u"Ω", Expect::Read},
    {"UTF-8", u"β", Expect::Read},
    {"UTF-8", u"Φ 10 mm", Expect::Read},
    {"UTF-8", u"±0.5 V", Expect::Read},
    {"UTF-8", u"5 µs", Expect::Read},
    {"UTF-8", u"25 °C", Expect::Read},
    {"UTF-8", u"100 m²", Expect::Read},
    {"UTF-8", u"10⁻³", Expect::Read},
    {"UTF-8", u"½", Expect::Read},
    {"UTF-8", u"€ 20", Expect::Read},
    {"UTF-8", u"£ 5", Expect::Read},
    {"UTF-8", u"¥ 100", Expect::Read},
    {"UTF-8", u"A → B", Expect::Read},
    {"UTF-8", u"x ≤ 10", Expect::Read},
    {"UTF-8", u"a ≠ b", Expect::Read},
    {"UTF-8", u"√2", Expect::Read},
    {"UTF-8", u"∑ x", Expect::Read},
    {"UTF-8", u"∞", Expect::Read},
    {"UTF-8", u"✓ OK", Expect::Read},
    {"UTF-8", u"★", Expect::Read},
    {"UTF-8", u"☎ 内線", Expect::Read},
    {"UTF-8", u"①②③", Expect::Read},
    {"UTF-8", u"♪", Expect::Read},
    {"UTF-8", u"©2026", Expect::Read},
    {"UTF-8", u"Zup™", Expect::Read},
    {"UTF-8", u"§ 3.2", Expect::Read},
    {"UTF-8", u"• item", Expect::Read},
    {"UTF-8", u"wait…", Expect::Read},
    {"UTF-8", u"A — B", Expect::Read},
    {"UTF-8", u"「開始」", Expect::Read},
    {"UTF-8", u"温度計", Expect::Read},
    {"UTF-8", u"電源", Expect::Read},
    {"UTF-8", u"ﾓｰﾀ", Expect::Read},
    {"UTF-8", u"ｾﾝｻ", Expect::Read},
    {"UTF-8", u"モーター制御", Expect::Read},
    {"UTF-8", u"安全係数 ≥ 1.5", Expect::Read},
    {"UTF-8", u"中文测试", Expect::Read},
    {"UTF-8", u"繁體中文", Expect::Read},
    {"UTF-8", u"한국어", Expect::Read},
    {"UTF-8", u"안녕하세요", Expect::Read},
    {"UTF-8", u"Привет", Expect::Read},
    {"UTF-8", u"Москва 2026", Expect::Read},
    {"UTF-8", u"Ελληνικά", Expect::Read},
    {"UTF-8", u"שלום", Expect::Read},
    {"UTF-8", u"مرحبا", Expect::Read},
    {"UTF-8", u"สวัสดี", Expect::Read},
    {"UTF-8", u"नमस्ते", Expect::Read},
    {"UTF-8", u"日本語とEnglish", Expect::Read},
    {"UTF-8", u"Größe", Expect::Read},
    {"UTF-8", u"naïve", Expect::Read},
    {"UTF-8", u"Ærø", Expect::Read},
    {"UTF-8", u"Łódź", Expect::Read},
    {"UTF-8", u"İstanbul", Expect::Read},
    {"UTF-8", u"Ça va", Expect::Read},
    {"UTF-8", u"año", Expect::Read},
    {"UTF-8", u"🙂", Expect::Read},
    {"UTF-8", u"👍 OK", Expect::Read},
    {"UTF-8", u"Straße 5", Expect::Read},
    {"UTF-8", u"Çağ", Expect::Read},
    {"UTF-8", u"Tension U = 230 V ± 10 %", Expect::Read},
    {"UTF-8", u"Δp ≈ 3 kPa", Expect::Read},
    {"UTF-8", u"f(x) = x³", Expect::Read},

    {"CP932", u"開始ボタンを押す", Expect::Read},
    {"CP932", u"温度計", Expect::Read},
    {"CP932", u"電源", Expect::Read},
    {"CP932", u"出力", Expect::Read},
    {"CP932", u"開始", Expect::Read},
    {"CP932", u"停止", Expect::Read},
    {"CP932", u"速度センサー", Expect::Read},
    {"CP932", u"モーター", Expect::Read},
    {"CP932", u"ﾓｰﾀ", Expect::Read},
    {"CP932", u"ｾﾝｻ", Expect::Read},
    {"CP932", u"ﾃﾞｰﾀ", Expect::Read},
    {"CP932", u"ﾏｲﾅｽ", Expect::Read},
    {"CP932", u"ﾊｲ", Expect::Read},
    {"CP932", u"ﾐｽ", Expect::Read},
    {"CP932", u"ｽｲｯﾁ", Expect::Read},
    {"CP932", u"ﾀｲﾏ", Expect::Read},
    {"CP932", u"ｶｳﾝﾀ", Expect::Read},
    {"CP932", u"ﾘｾｯﾄ", Expect::Read},
    {"CP932", u"ｻｲｽﾞ", Expect::Read},
    {"CP932", u"温度ｾﾝｻ", Expect::Read},
    {"CP932", u"ID=ｶﾞｿﾘﾝ", Expect::Read},
    {"CP932", u"①②③", Expect::Read},
    {"CP932", u"ⅠⅡⅢ", Expect::Read},
    {"CP932", u"㈱ゼット", Expect::Read},
    {"CP932", u"「開始」", Expect::Read},
    {"CP932", u"±5", Expect::Read},
    {"CP932", u"〒100", Expect::Read},
    {"CP932", u"α,β,γ", Expect::Read},
    {"CP932", u"R1 = 10 Ω", Expect::Read},
    {"CP932", u"Δt = 5 ms", Expect::Read},
    {"CP932", u"速度,圧力,温度", Expect::Read},
    {"CP932", u"状態=停止中", Expect::Read},
    {"CP932", u"田中", Expect::Read},
    {"CP932", u"山田太郎", Expect::Read},
    {"CP932", u"髙橋", Expect::Read},
    {"CP932", u"﨑山", Expect::Read},
    {"CP932", u"髙橋,﨑山", Expect::Read},
    {"CP932", u"担当=髙橋", Expect::Read},
    {"CP932", u"曖昧語\n適宜\n随時", Expect::Read},

    {"EUC-JP", u"温度計", Expect::Read},
    {"EUC-JP", u"速度", Expect::Read},
    {"EUC-JP", u"圧力", Expect::Read},
    {"EUC-JP", u"電源", Expect::Read},
    {"EUC-JP", u"制御装置", Expect::Read},
    {"EUC-JP", u"信号", Expect::Read},
    {"EUC-JP", u"入力", Expect::Read},
    {"EUC-JP", u"出力", Expect::Read},
    {"EUC-JP", u"状態", Expect::Read},
    {"EUC-JP", u"設定値", Expect::Read},
    {"EUC-JP", u"開始", Expect::Read},
    {"EUC-JP", u"停止", Expect::Read},
    {"EUC-JP", u"温度センサー", Expect::Read},
    {"EUC-JP", u"開始ボタンを押す", Expect::Read},
    {"EUC-JP", u"モーターを停止する", Expect::Read},
    {"EUC-JP", u"ﾓｰﾀ", Expect::Read},
    {"EUC-JP", u"ﾃﾞｰﾀ", Expect::Read},
    {"EUC-JP", u"ｾﾝｻ", Expect::Read},
    {"EUC-JP", u"ﾏｲﾅｽ", Expect::Read},
    {"EUC-JP", u"ｽｲｯﾁ", Expect::Read},
    {"EUC-JP", u"温度ｾﾝｻ", Expect::Read},
    {"EUC-JP", u"東京\n大阪", Expect::Read},
    {"EUC-JP", u"名古屋", Expect::Read},
    {"EUC-JP", u"電圧監視", Expect::Read},
    {"EUC-JP", u"異常検出", Expect::Read},
    {"EUC-JP", u"故障診断機能", Expect::Read},
    {"EUC-JP", u"回転数", Expect::Read},
    {"EUC-JP", u"加速度", Expect::Read},
    {"EUC-JP", u"ブレーキ", Expect::Read},
    {"EUC-JP", u"エンジン回転数", Expect::Read},
    {"EUC-JP", u"田中", Expect::Read},
    {"EUC-JP", u"曖昧語", Expect::Read},
    {"EUC-JP", u"適宜", Expect::Read},
    {"EUC-JP", u"随時", Expect::Read},
    {"EUC-JP", u"曖昧語\n適宜\n随時", Expect::Read},
    {"EUC-JP", u"曖昧語,適宜,随時", Expect::Read},

    {"GBK", u"温度传感器", Expect::Refused},
    {"GBK", u"速度", Expect::Refused},
    {"GBK", u"电源", Expect::Refused},
    {"GBK", u"你好", Expect::Refused},
    {"GBK", u"中华人民共和国", Expect::Refused},
    {"GBK", u"数据", Expect::Refused},
    {"GBK", u"开始按钮", Expect::Refused},
    {"GBK", u"停止电机", Expect::Refused},
    {"GBK", u"北京", Expect::Refused},
    {"GBK", u"简体中文", Expect::Refused},
    {"GBK", u"发动机转速", Expect::Refused},
    {"GBK", u"系统设置", Expect::Refused},

    {"BIG5", u"溫度感測器", Expect::Refused},
    {"BIG5", u"速度", Expect::Refused},
    {"BIG5", u"電源", Expect::Refused},
    {"BIG5", u"你好", Expect::Refused},
    {"BIG5", u"中華民國", Expect::Refused},
    {"BIG5", u"資料", Expect::Refused},
    {"BIG5", u"開始按鈕", Expect::Refused},
    {"BIG5", u"停止馬達", Expect::Refused},
    {"BIG5", u"台北", Expect::Refused},
    {"BIG5", u"繁體中文", Expect::Refused},
    {"BIG5", u"引擎轉速", Expect::Refused},
    {"BIG5", u"系統設定", Expect::Refused},

    {"EUC-KR", u"안녕하세요", Expect::Refused},
    {"EUC-KR", u"온도 센서", Expect::Refused},
    {"EUC-KR", u"속도", Expect::Refused},
    {"EUC-KR", u"전원", Expect::Refused},
    {"EUC-KR", u"모터를 정지한다", Expect::Refused},
    {"EUC-KR", u"한국어", Expect::Refused},
    {"EUC-KR", u"서울", Expect::Refused},
    {"EUC-KR", u"대한민국", Expect::Refused},
    {"EUC-KR", u"데이터", Expect::Refused},
    {"EUC-KR", u"시작 버튼", Expect::Refused},
    {"EUC-KR", u"엔진 회전수", Expect::Refused},
    {"EUC-KR", u"시스템 설정", Expect::Refused},

    {"ISO-8859-1", u"Größe", Expect::Refused},
    {"ISO-8859-1", u"café", Expect::Refused},
    {"ISO-8859-1", u"naïve", Expect::Refused},
    {"ISO-8859-1", u"À VENDRE", Expect::Refused},
    {"ISO-8859-1", u"10 × 20 cm", Expect::Refused},
    {"ISO-8859-1", u"25 °C", Expect::Refused},
    {"ISO-8859-1", u"½ kg", Expect::Refused},
    {"ISO-8859-1", u"© 2026", Expect::Refused},
    {"ISO-8859-1", u"±5 %", Expect::Refused},
    {"ISO-8859-1", u"Où est la gare ?", Expect::Refused},
    {"ISO-8859-1", u"Ærø", Expect::Refused},
    {"ISO-8859-1", u"São Paulo", Expect::Refused},
    {"ISO-8859-1", u"señor", Expect::Refused},
    {"ISO-8859-1", u"Müller", Expect::Refused},
    {"ISO-8859-1", u"5 µs", Expect::Refused},
    {"WINDOWS-1252", u"Preis: 5 €", Expect::Refused},
    {"WINDOWS-1252", u"“quoted”", Expect::Refused},
    {"WINDOWS-1252", u"a – b", Expect::Refused},
    {"WINDOWS-1252", u"Œuvre", Expect::Refused},
    {"WINDOWS-1252", u"Sœur, cœur", Expect::Refused},
    {"WINDOWS-1252", u"Zup™", Expect::Refused},
    {"WINDOWS-1252", u"Driver’s door,open", Expect::Refused},
    {"WINDOWS-1252", u"It’s on,Don’t start", Expect::Refused},
    {"WINDOWS-1252", u"Driver’s door,open\nIt’s on,Don’t start", Expect::Refused},
    {"WINDOWS-1252", u"I’m here", Expect::Refused},
    {"WINDOWS-1252", u"drivers’ seat", Expect::Refused},
    {"WINDOWS-1252", u"‘on’ or ‘off’", Expect::Refused},
    {"WINDOWS-1252", u"“Start” pressed", Expect::Refused},
    {"WINDOWS-1252", u"10–20 mm", Expect::Refused},
    {"WINDOWS-1252", u"wait… done", Expect::Refused},
    {"WINDOWS-1252", u"Café’s menu", Expect::Refused},
    {"WINDOWS-1252", u"• Door’s lock", Expect::Refused},
};

QByteArray BytesOf(const stSample &sample)
{
    const QString text = QString::fromUtf16(sample.text);
    if (QByteArrayView(sample.encoding) == "CP932")
        return CodePage::ToCp932(text).bytes;
    return EncodedText(text, sample.encoding);
}

QString Shown(const TextEncoding::stDecision &decision)
{
    if (decision.outcome == Outcome::Read)
        return decision.text;
    return QStringLiteral("(refused: %1)")
        .arg(decision.encoding.isEmpty() ? QStringLiteral("-") : decision.encoding);
}

} // namespace

// Each sample is read as written or refused, in a Windows format and in a UTF-8 one; with
// ZUP_PRINT_ENCODING_TABLE set, the decisions are printed as a table.
TEST(TextEncodingSamples, EachSampleIsReadAsWrittenOrRefused)
{
    const bool print = qEnvironmentVariableIsSet("ZUP_PRINT_ENCODING_TABLE");
    for (const stSample &sample : kSamples) {
        const QString text = QString::fromUtf16(sample.text);
        SCOPED_TRACE(text.toStdString() + " in " + sample.encoding);
        const QByteArray bytes = BytesOf(sample);
        ASSERT_FALSE(bytes.isEmpty());
        for (const Home home : {Home::Cp932, Home::Utf8}) {
            const TextEncoding::stDecision decision = Decide(bytes, home);
            if (print && home == Home::Cp932)
                std::printf("| %s | %s | %s |\n", sample.encoding,
                            qPrintable(QString(text).replace(u'\n', u'/')),
                            qPrintable(Shown(decision).replace(u'\n', u'/')));
            if (sample.expect == Expect::Read)
                EXPECT_EQ(decision.text, text) << Shown(decision).toStdString();
            else
                EXPECT_NE(decision.outcome, Outcome::Read) << decision.text.toStdString();
        }
    }
}
