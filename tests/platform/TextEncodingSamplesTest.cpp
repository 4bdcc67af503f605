/*
 * Runs a table of sample texts through the encoding decision and checks what comes back against
 * what each row allows. A row's text is turned into bytes in the row's encoding, and Decide gets
 * only those bytes and a home encoding, never the encoding's name; the text it returns is then
 * compared with the row's own. The same bytes also go to uchardet, whose answer is decoded and
 * judged by the same comparison. Both results are counted per encoding for a printed table, and
 * these counts do not decide whether the test passes.
 */
#include "platform/core/CodePage.h"
#include "platform/core/TextEncoding.h"
#include "support/EncodedText.h"

#include <QByteArray>
#include <QString>

#include <uchardet/uchardet.h>

#include <cstdio>
#include <map>
#include <string>

#include <gtest/gtest.h>

using TextEncoding::Decide;
using TextEncoding::Home;
using TextEncoding::Outcome;

namespace {

// What a row lets the decision do, the same for both home encodings. Read demands the exact text,
// Refused any outcome but a reading, and NotMisread takes either a refusal or the exact text.
// MayBeMisread, as for 停止 in GBK, puts no demand on the decision at all, so such a row shows only
// in the printed tables.
enum class Expect {
    // Read as written.
    Read,
    // Refused, whatever the reason named.
    Refused,
    // Read as written or refused: kanji without a kana, some of them rare, which Chinese or
    // Korean text makes as well.
    NotMisread,
    // Short Chinese or Korean texts whose Japanese reading is as plausible (common kanji, or
    // half-width katakana among letters) and that uchardet does not take for theirs either, or
    // whose every reading is as implausible, which a UTF-8 format reads as UTF-8: still read,
    // and counted so in the printed table.
    MayBeMisread,
};

// One text, the encoding it is written in and what is expected of it. The text is kept as UTF-16
// and not as ready bytes, so the same words can stand in several rows under different encodings,
// as 速度 does for EUC-JP, GBK and BIG5.
struct stSample
{
    // Also the key under which the row is counted, so rows of one encoding need not stand
    // together, but two spellings of one name would give two lines in the table.
    const char *encoding;
    // Ends at its first null character, since no length is kept beside it; a sample cannot hold a
    // null inside.
    const char16_t *text;
    Expect expect;
};

// Texts as users bring them: UTF-8 and UTF-16 of many scripts and signs, the Japanese code
// pages and ISO-2022-JP, the Chinese and Korean ones and Western 8-bit text. Short texts,
// where one encoding's bytes most easily pass for another's, are the point, and whole
// sentences, where a reading must hold over many characters.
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

    // Whole sentences, signal names and CSV rows of engineering requirements.
    {"EUC-KR", u"입력 전압이 낮으면 경보를 출력한다", Expect::Refused},
    {"EUC-KR", u"입력 전압이 낮으면 경보", Expect::Refused},
    {"EUC-KR", u"엔진 회전수가 기준값을 넘으면 연료 분사를 중지한다", Expect::Refused},
    {"EUC-KR", u"신호명,초기값,단위", Expect::Refused},
    {"EUC-KR", u"브레이크 페달,해제,없음", Expect::Refused},
    {"EUC-KR", u"차량 속도가 10 km/h 이하일 때 문을 잠근다", Expect::Refused},
    {"EUC-KR", u"온도 센서 고장 시 기본값을 사용한다", Expect::Refused},
    {"EUC-KR", u"배터리 전압 감시", Expect::Refused},
    {"EUC-KR", u"운전석 도어 열림 신호", Expect::Refused},
    {"EUC-KR", u"경고등 점등 조건", Expect::Refused},
    {"EUC-KR", u"시스템 초기화 후 자기 진단을 수행한다", Expect::Refused},
    {"EUC-KR", u"냉각수 온도,섭씨,120", Expect::Refused},
    {"EUC-KR", u"모터 구동 전류가 한계를 넘으면 출력을 제한한다", Expect::Refused},
    {"EUC-KR", u"점화 스위치가 꺼지면 모든 출력을 정지한다", Expect::Refused},
    {"EUC-KR", u"비상 정지 버튼이 눌리면 즉시 모터를 멈춘다", Expect::Refused},
    {"EUC-KR", u"연료 잔량이 10% 미만이면 경고를 표시한다", Expect::Refused},
    {"EUC-KR", u"통신 오류가 3회 연속 발생하면 재시도를 중단한다", Expect::Refused},
    {"EUC-KR", u"타이머가 만료되면 상태를 대기로 바꾼다", Expect::Refused},
    {"EUC-KR", u"차속,0,km/h\n엔진회전수,0,rpm", Expect::Refused},
    {"EUC-KR", u"신호명,설명\n점화,점화 스위치 상태\n도어,도어 잠금 상태", Expect::Refused},
    {"EUC-KR", u"경보 해제", Expect::Refused},
    {"EUC-KR", u"압력 센서 이상", Expect::Refused},
    {"EUC-KR", u"출력 전류 제한", Expect::Refused},
    {"EUC-KR", u"전원 투입 시 초기 상태는 정지이다", Expect::Refused},
    {"EUC-KR", u"사용자가 설정 값을 변경하면 저장한다", Expect::Refused},
    {"EUC-KR", u"입력 신호가 유효하지 않으면 이전 값을 유지한다", Expect::Refused},
    {"EUC-KR", u"주행 모드,일반,스포츠,절약", Expect::Refused},
    {"EUC-KR", u"요구사항 번호,내용,우선순위", Expect::Refused},
    {"EUC-KR", u"제어 주기는 10 ms로 한다", Expect::Refused},
    {"EUC-KR", u"히터 동작 조건", Expect::Refused},
    {"EUC-KR", u"창문 모터 과부하 보호", Expect::Refused},
    {"EUC-KR", u"와이퍼 속도 단계", Expect::Refused},
    {"EUC-KR", u"충전 상태 표시", Expect::Refused},
    {"EUC-KR", u"조향각 센서 보정", Expect::Refused},
    {"EUC-KR", u"변속기 온도가 높으면 출력을 낮춘다", Expect::Refused},
    {"EUC-KR", u"이 기능은 차량이 정차 중일 때만 동작한다", Expect::Refused},
    {"GBK", u"输入电压过低时输出报警信号", Expect::Refused},
    {"GBK", u"发动机转速超过设定值时停止喷油", Expect::Refused},
    {"GBK", u"信号名,初始值,单位", Expect::Refused},
    {"GBK", u"车速低于每小时10公里时锁止车门", Expect::Refused},
    {"GBK", u"温度传感器故障时使用默认值", Expect::Refused},
    {"GBK", u"电池电压监视", Expect::Refused},
    {"GBK", u"驾驶员侧车门打开信号", Expect::Refused},
    {"GBK", u"系统初始化后执行自诊断", Expect::Refused},
    {"GBK", u"冷却液温度,摄氏度,120", Expect::Refused},
    {"GBK", u"电机驱动电流超过限值时限制输出", Expect::Refused},
    {"GBK", u"刹车踏板,松开,无", Expect::Refused},
    {"GBK", u"点火开关关闭时停止所有输出", Expect::Refused},
    {"GBK", u"按下紧急停止按钮后立即停止电机", Expect::Refused},
    {"GBK", u"燃油余量低于10%时显示警告", Expect::Refused},
    {"GBK", u"通信错误连续发生3次时停止重试", Expect::Refused},
    {"GBK", u"定时器到期后将状态改为待机", Expect::Refused},
    {"GBK", u"车速,0,km/h\n发动机转速,0,rpm", Expect::Refused},
    {"GBK", u"报警解除", Expect::Refused},
    {"GBK", u"压力传感器异常", Expect::Refused},
    {"GBK", u"上电时初始状态为停止", Expect::Refused},
    {"GBK", u"用户更改设定值时保存", Expect::Refused},
    {"GBK", u"输入信号无效时保持上一个值", Expect::Refused},
    {"GBK", u"需求编号,内容,优先级", Expect::Refused},
    {"GBK", u"控制周期为10毫秒", Expect::Refused},
    {"GBK", u"加热器动作条件", Expect::Refused},
    {"GBK", u"车窗电机过载保护", Expect::Refused},
    {"GBK", u"雨刮器速度档位", Expect::Refused},
    {"GBK", u"充电状态显示", Expect::Refused},
    {"GBK", u"转向角传感器校准", Expect::Refused},
    {"GBK", u"变速箱温度过高时降低输出", Expect::Refused},
    {"GBK", u"本功能仅在车辆停止时工作", Expect::Refused},
    {"BIG5", u"輸入電壓過低時輸出警報信號", Expect::Refused},
    {"BIG5", u"引擎轉速超過設定值時停止噴油", Expect::Refused},
    {"BIG5", u"信號名稱,初始值,單位", Expect::Refused},
    {"BIG5", u"車速低於每小時10公里時鎖上車門", Expect::Refused},
    {"BIG5", u"溫度感測器故障時使用預設值", Expect::Refused},
    {"BIG5", u"電池電壓監控", Expect::Refused},
    {"BIG5", u"系統初始化後執行自我診斷", Expect::Refused},
    {"BIG5", u"冷卻水溫度,攝氏,120", Expect::Refused},
    {"BIG5", u"煞車踏板,放開,無", Expect::Refused},
    {"BIG5", u"點火開關關閉時停止所有輸出", Expect::Refused},
    {"BIG5", u"按下緊急停止按鈕後立即停止馬達", Expect::Refused},
    {"BIG5", u"燃油剩餘量低於10%時顯示警告", Expect::Refused},
    {"BIG5", u"通訊錯誤連續發生3次時停止重試", Expect::Refused},
    {"BIG5", u"計時器到期後將狀態改為待機", Expect::Refused},
    {"BIG5", u"車速,0,km/h\n引擎轉速,0,rpm", Expect::Refused},
    {"BIG5", u"警報解除", Expect::Refused},
    {"BIG5", u"壓力感測器異常", Expect::Refused},
    {"BIG5", u"開機時初始狀態為停止", Expect::Refused},
    {"BIG5", u"使用者變更設定值時儲存", Expect::Refused},
    {"BIG5", u"輸入信號無效時保持前一個值", Expect::Refused},
    {"BIG5", u"需求編號,內容,優先順序", Expect::Refused},
    {"BIG5", u"控制週期為10毫秒", Expect::Refused},
    {"BIG5", u"車窗馬達過載保護", Expect::Refused},
    {"BIG5", u"本功能僅在車輛停止時動作", Expect::Refused},
    {"WINDOWS-1252", u"ŠKODA Žilina", Expect::Refused},
    {"WINDOWS-1252", u"Šroub,Žárovka", Expect::Refused},
    {"WINDOWS-1252", u"Temp’s high,ok", Expect::Refused},
    {"WINDOWS-1252", u"Motor’s speed exceeds the limit", Expect::Refused},
    {"WINDOWS-1252", u"Relé de seguridad: señal “activa”", Expect::Refused},
    {"WINDOWS-1252", u"Geschwindigkeit > 50 km/h – Tür verriegeln", Expect::Refused},
    {"WINDOWS-1252", u"Niveau d’huile bas", Expect::Refused},
    {"WINDOWS-1252", u"Dušan Šimek,Žatec,3", Expect::Refused},
    {"WINDOWS-1252", u"Šibenik", Expect::Refused},
    {"WINDOWS-1252", u"Žilina,Košice", Expect::Refused},
    {"WINDOWS-1252", u"The driver’s door shall unlock when the vehicle stops", Expect::Refused},
    {"WINDOWS-1252", u"Signal,Description\nIGN,Ignition switch – on/off", Expect::Refused},
    {"WINDOWS-1252", u"“Low battery” warning shall be shown", Expect::Refused},
    {"WINDOWS-1252", u"If the pump doesn’t start, retry…", Expect::Refused},
    {"WINDOWS-1252", u"Le moteur s’arrête si la température dépasse 120 °C", Expect::Refused},
    {"WINDOWS-1252", u"Œil de bœuf", Expect::Refused},
    {"WINDOWS-1252", u"Förderband „Start“ drücken", Expect::Refused},
    {"WINDOWS-1252", u"Ventilateur – vitesse 2", Expect::Refused},
    {"WINDOWS-1252", u"Žádost,Šablona", Expect::Refused},
    {"WINDOWS-1252", u"Tomáš Novák", Expect::Refused},
    {"WINDOWS-1252", u"Pressure’s limit: 5 bar", Expect::Refused},
    {"ISO-8859-1", u"Température élevée, arrêt du moteur", Expect::Refused},
    {"ISO-8859-1", u"Signal,Größe,Einheit", Expect::Refused},
    {"ISO-8859-1", u"Öldruck zu niedrig", Expect::Refused},
    {"ISO-8859-1", u"Die Tür wird bei 15 km/h verriegelt", Expect::Refused},
    {"ISO-8859-1", u"Señal de freno,sí,no", Expect::Refused},
    {"ISO-8859-1", u"Pressão do óleo baixa", Expect::Refused},
    {"ISO-8859-1", u"Kühlmitteltemperatur,°C,120", Expect::Refused},
    {"ISO-8859-1", u"Fenêtre côté conducteur", Expect::Refused},
    {"ISO-8859-1", u"Überlastschutz des Fenstermotors", Expect::Refused},
    {"ISO-8859-1", u"Réservoir < 10 % : afficher l'alerte", Expect::Refused},
    {"ISO-8859-1", u"Zündung aus: alle Ausgänge abschalten", Expect::Refused},
    {"ISO-8859-1", u"Velocidad máxima: 120 km/h", Expect::Refused},
    {"ISO-2022-JP", u"信号名,初期値", Expect::Read},
    {"ISO-2022-JP", u"入力電圧が低いとき警報を出力する", Expect::Read},
    {"ISO-2022-JP", u"温度センサー故障時は既定値を使う", Expect::Read},
    {"ISO-2022-JP", u"エンジン回転数,0,rpm", Expect::Read},
    {"ISO-2022-JP", u"開始\n停止", Expect::Read},
    {"ISO-2022-JP", u"車速が10km/h以下のときドアをロックする", Expect::Read},
    {"ISO-2022-JP", u"信号名,説明\nIGN,イグニッション状態\nDOOR,ドアロック状態", Expect::Read},
    {"ISO-2022-JP", u"非常停止ボタンが押されたら直ちにモーターを止める", Expect::Read},
    {"ISO-2022-JP", u"通信異常が3回続いたら再送を中止する", Expect::Read},
    {"ISO-2022-JP", u"要求番号,内容,優先度", Expect::Read},
    {"ISO-2022-JP", u"冗長系 / 閾値", Expect::Read},
    {"ISO-2022-JP", u"齟齬", Expect::Read},
    {"ISO-2022-JP", u"温度,速度,圧力", Expect::Read},
    {"ISO-2022-JP", u"制御周期は10msとする", Expect::Read},
    {"ISO-2022-JP", u"電源投入時の初期状態は停止とする", Expect::Read},
    {"CP932", u"温度,高い", Expect::Read},
    {"CP932", u"入力電圧が低いとき警報を出力する", Expect::Read},
    {"CP932", u"信号名,初期値,単位", Expect::Read},
    {"CP932", u"温度,速度,圧力", Expect::Read},
    {"CP932", u"ｴﾝｼﾞﾝ回転数,0,rpm", Expect::Read},
    {"CP932", u"車速が10km/h以下のときドアをロックする", Expect::Read},
    {"CP932", u"故障診断", Expect::Read},
    {"CP932", u"電源電圧監視", Expect::Read},
    {"CP932", u"非常停止ボタンが押されたら直ちにモーターを止める", Expect::Read},
    {"CP932", u"通信異常が3回続いたら再送を中止する", Expect::Read},
    {"CP932", u"要求番号,内容,優先度", Expect::Read},
    {"CP932", u"制御周期は10msとする", Expect::Read},
    {"CP932", u"信号名,説明\nIGN,イグニッション状態\nDOOR,ドアロック状態", Expect::Read},
    {"CP932", u"燃料残量が10%未満なら警告を表示する", Expect::Read},
    {"CP932", u"ﾋｰﾀ動作条件", Expect::Read},
    {"CP932", u"窓ﾓｰﾀ過負荷保護", Expect::Read},
    {"CP932", u"冷却水温度,摂氏,120", Expect::Read},
    {"CP932", u"ブレーキペダル,解放,なし", Expect::Read},
    {"CP932", u"ワイパー速度段階", Expect::Read},
    {"CP932", u"充電状態表示", Expect::Read},
    {"CP932", u"操舵角センサー補正", Expect::Read},
    {"CP932", u"③ 出力電流を制限する", Expect::Read},
    {"CP932", u"電源投入時の初期状態は停止とする", Expect::Read},
    {"EUC-JP", u"入力電圧が低いとき警報を出力する", Expect::Read},
    {"EUC-JP", u"信号名,初期値,単位", Expect::Read},
    {"EUC-JP", u"温度,速度,圧力", Expect::Read},
    {"EUC-JP", u"故障診断", Expect::Read},
    {"EUC-JP", u"電源電圧監視", Expect::Read},
    {"EUC-JP", u"冷却水温度,摂氏,120", Expect::Read},
    {"EUC-JP", u"非常停止ボタンが押されたら直ちにモーターを止める", Expect::Read},
    {"EUC-JP", u"通信異常が3回続いたら再送を中止する", Expect::Read},
    {"EUC-JP", u"要求番号,内容,優先度", Expect::Read},
    {"EUC-JP", u"制御周期は10msとする", Expect::Read},
    {"EUC-JP", u"車速,0,km/h\nエンジン回転数,0,rpm", Expect::Read},
    {"EUC-JP", u"燃料残量が10%未満なら警告を表示する", Expect::Read},
    {"EUC-JP", u"ブレーキペダル,解放,なし", Expect::Read},
    {"EUC-JP", u"電源投入時の初期状態は停止とする", Expect::Read},
    {"EUC-JP", u"操舵角センサー補正", Expect::Read},
    {"UTF-8", u"입력 전압이 낮으면 경보를 출력한다", Expect::Read},
    {"UTF-8", u"输入电压过低时输出报警信号", Expect::Read},
    {"UTF-8", u"輸入電壓過低時輸出警報信號", Expect::Read},
    {"UTF-8", u"ŠKODA Žilina", Expect::Read},
    {"UTF-8", u"The driver’s door shall unlock when the vehicle stops", Expect::Read},
    {"UTF-8", u"冗長系 / 閾値", Expect::Read},
    {"UTF-8", u"齟齬", Expect::Read},
    {"UTF-8", u"신호명,초기값,단위\n차속,0,km/h", Expect::Read},
    {"UTF-8", u"Température élevée, arrêt du moteur", Expect::Read},
    {"UTF-8", u"Kühlmitteltemperatur,°C,120", Expect::Read},
    {"UTF-16", u"入力電圧が低いとき警報を出力する", Expect::Read},
    {"UTF-16LE", u"信号名,初期値,単位\n車速,0,km/h", Expect::Read},
    {"UTF-16BE", u"温度,速度,圧力", Expect::Read},
    {"UTF-16", u"입력 전압이 낮으면 경보", Expect::Read},
    {"EUC-KR", u"정지", Expect::Refused},
    {"EUC-KR", u"경보 출력,1,없음", Expect::Refused},
    {"EUC-KR", u"속도 제한 기능은 운전자가 해제할 수 있다", Expect::Refused},
    {"EUC-KR", u"배터리 전압이 9 V 미만이면 시동을 금지한다", Expect::Refused},
    {"EUC-KR", u"상태,대기,동작,정지", Expect::Refused},
    {"GBK", u"停止", Expect::MayBeMisread},
    {"GBK", u"报警输出,1,无", Expect::Refused},
    {"GBK", u"驾驶员可以解除限速功能", Expect::Refused},
    {"GBK", u"电池电压低于9 V时禁止启动", Expect::Refused},
    {"GBK", u"状态,待机,运行,停止", Expect::Refused},
    {"BIG5", u"停止", Expect::Refused},
    {"BIG5", u"警報輸出,1,無", Expect::Refused},
    {"BIG5", u"駕駛可以解除限速功能", Expect::Refused},
    {"BIG5", u"電池電壓低於9 V時禁止啟動", Expect::Refused},
    {"BIG5", u"狀態,待機,運轉,停止", Expect::Refused},
    {"WINDOWS-1252", u"Don’t open the hood while the engine’s running", Expect::Refused},
    {"WINDOWS-1252", u"Šifra,Naziv\n1,Žuta lampica", Expect::Refused},
    {"WINDOWS-1252", u"Lamp “ON” – 2 s", Expect::Refused},
    {"ISO-8859-1", u"Ação de emergência", Expect::Refused},
    {"ISO-8859-1", u"Capteur de pression défectueux", Expect::Refused},
    {"ISO-8859-1", u"Résumé,Priorité\nREQ-1,élevée", Expect::Refused},
    {"ISO-2022-JP", u"ワイパー速度段階", Expect::Read},
    {"ISO-2022-JP", u"点火スイッチがオフになったら全出力を止める", Expect::Read},
    {"CP932", u"齟齬がある場合は報告する", Expect::Read},
    {"CP932", u"閾値を超えたら冗長系に切り替える", Expect::Read},
    {"EUC-JP", u"閾値を超えたら冗長系に切り替える", Expect::Read},
    {"EUC-JP", u"齟齬がある場合は報告する", Expect::Read},
    {"UTF-8", u"요구사항 번호,내용,우선순위", Expect::Read},
    {"UTF-8", u"需求编号,内容,优先级", Expect::Read},
    {"UTF-8", u"Œil de bœuf – “Start”", Expect::Read},
    {"UTF-16", u"ŠKODA Žilina", Expect::Read},
    {"UTF-16", u"输入电压过低时输出报警信号", Expect::Read},
    {"UTF-16LE", u"Température élevée", Expect::Read},
    {"EUC-KR", u"엔진 회전수,분당,3000", Expect::Refused},
    {"EUC-KR", u"브레이크 압력,킬로파스칼,0", Expect::Refused},
    {"EUC-KR", u"와이퍼 속도 단계", Expect::Refused},
    {"EUC-KR", u"변속기 오일 온도,섭씨,90", Expect::Refused},
    {"GBK", u"发动机转速,每分钟,3000", Expect::Refused},
    {"GBK", u"刹车灯,点亮,无", Expect::Refused},
    {"GBK", u"冷却液温度传感器", Expect::Refused},
    {"BIG5", u"發動機轉速,每分鐘,3000", Expect::Refused},
    {"BIG5", u"煞車燈,點亮,無", Expect::Refused},
    {"BIG5", u"冷卻液溫度感測器", Expect::Refused},
    {"CP932", u"冷却液温度,摂氏,90", Expect::Read},
    {"EUC-JP", u"冷却液温度,摂氏,90", Expect::Read},
    {"CP932", u"変速機油温,制動灯,点灯", Expect::Read},
    {"EUC-JP", u"変速機油温,制動灯,点灯", Expect::Read},
    {"EUC-JP", u"電池電圧監視", Expect::Read},
    {"CP932", u"齟齬", Expect::NotMisread},
    {"EUC-JP", u"冗長系 / 閾値", Expect::NotMisread},
    {"CP932", u"冗長系 / 閾値", Expect::NotMisread},
};

// Encodes a sample the way its row says. The length shows how different the same kind of text
// becomes: ﾓｰﾀ is three bytes in CP932, six in EUC-JP and nine in UTF-8, which is why short
// half-width katakana gives the decision so little to go by in CP932.
QByteArray BytesOf(const stSample &sample)
{
    const QString text = QString::fromUtf16(sample.text);
    // CP932 goes through the program's own converter, the other encodings through the test
    // support. The comparison is exact, so a row that spelled the name in lower case would take
    // the other path.
    if (QByteArrayView(sample.encoding) == "CP932")
        return CodePage::ToCp932(text).bytes;
    return EncodedText(text, sample.encoding);
}

// One string for a decision, for the printed table and for failure messages: the text if it was
// read, else the encoding the refusal names. A refusal that names none shows as (refused: -), so
// it cannot be taken for an empty text.
QString Shown(const TextEncoding::stDecision &decision)
{
    if (decision.outcome == Outcome::Read)
        return decision.text;
    return QStringLiteral("(refused: %1)")
        .arg(decision.encoding.isEmpty() ? QStringLiteral("-") : decision.encoding);
}

// How an answer compares with the text as written. The values serve as the second index of
// stTally::counts, 0 for Right, 1 for Refused and 2 for Misread, so their order has to match the
// columns that PrintTallies writes; a value put in between would shift the counts under the wrong
// headings.
enum class Verdict {
    Right,
    Refused,
    Misread,
};

// Judges the decision for the tally, whatever the row expects: a refused GBK sample counts as
// Refused here although the test wants just that. A high refused count is therefore no failure for
// the encodings whose rows ask for a refusal.
Verdict OursOn(const QByteArray &bytes, const QString &text)
{
    // Only the CP932 home is tallied, so each sample counts once and the numbers agree with the
    // decisions printed above them. A result that differs with the UTF-8 home does not show in the
    // counts.
    const TextEncoding::stDecision decision = Decide(bytes, Home::Cp932);
    if (decision.outcome != Outcome::Read)
        return Verdict::Refused;
    // The whole text must match, so one wrong character in a long sentence makes it a misreading.
    // Decoding without an error is not enough: the degree sign of "25 °C" is the byte 0xB0 in
    // ISO-8859-1, which CP932 reads as the half-width mark ｰ, giving "25 ｰC" with no bad byte.
    return decision.text == text ? Verdict::Right : Verdict::Misread;
}

// uchardet's answer, read through iconv: no answer is a refusal, an encoding that reads the
// bytes as other characters or not at all a misreading.
Verdict UchardetOn(const QByteArray &bytes, const QString &text)
{
    // The detector is a C object that nothing frees by itself; each call makes a fresh one, so
    // what it learned from one sample cannot sway the next, and deletes it before the first
    // return.
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size()));
    // Marks the end of the input, so that the detector settles on an answer from what it has. It
    // has to come after the data and before the name is asked for; these samples are short, and
    // many end before the detector would have made up its mind.
    uchardet_data_end(detector);
    // The returned name belongs to the detector, so it is copied into a QByteArray before the
    // detector is deleted. Upper case makes the comparisons below independent of how the name is
    // spelled.
    QByteArray name = QByteArray(uchardet_get_charset(detector)).toUpper();
    uchardet_delete(detector);
    // An empty name means that uchardet found no encoding. It has to be sorted out before
    // decoding, or it would be looked up as an encoding's name and could end as a misreading
    // instead of a refusal.
    if (name.isEmpty())
        return Verdict::Refused;
    // Shift_JIS is read as CP932, its Windows extension, because samples such as ①②③, ㈱ゼット and 髙橋
    // use characters that only the extension has; a right answer would otherwise count as misread.
    // UHC is another name for code page 949. Other names go on unchanged.
    name = name == "SHIFT_JIS" ? "CP932" : name == "UHC" ? "CP949" : name;
    const CodePage::Decoded decoded = CodePage::DecodeStrict(bytes, name.constData());
    // Right needs a name the decoder knows, no undecodable byte (a negative position means none)
    // and the same text. The name itself is not compared with the sample's: "café" written in
    // ISO-8859-1 counts as right if uchardet says WINDOWS-1252, since 0xE9 is é in both. A name
    // the decoder does not know counts as misread, not as refused.
    return decoded.known && decoded.firstBadByte < 0 && decoded.text == text ? Verdict::Right : Verdict::Misread;
}

// The results for the samples of one encoding, for the decision and uchardet side by side. Each
// sample adds one to either side, so the three counts of one side sum to the same number as those
// of the other.
struct stTally
{
    // The first index is 0 for the program's decision and 1 for uchardet, the second a Verdict.
    // The counts have to start at zero because the test increments them right after the map has
    // made the entry.
    int counts[2][3] = {};
};

// Writes one line per encoding, with the columns in the order of the count indexes: the three
// verdicts on the decision, then the three on uchardet. The map keeps its keys sorted, so the
// lines come in the order of the names and not of the samples: BIG5 comes first, and UTF-16 before
// UTF-8, as the character 1 sorts before 8.
void PrintTallies(const std::map<std::string, stTally> &tallies)
{
    // The headings repeat by hand the order in which the loop below reads the counts; a change to
    // one needs the same change to the other.
    std::printf("| encoding | ours right | ours refused | ours misread | uchardet right | uchardet refused | "
                "uchardet misread |\n");
    for (const auto &[encoding, tally] : tallies)
        std::printf("| %s | %d | %d | %d | %d | %d | %d |\n", encoding.c_str(), tally.counts[0][0],
                    tally.counts[0][1], tally.counts[0][2], tally.counts[1][0], tally.counts[1][1],
                    tally.counts[1][2]);
}

} // namespace

// Each sample is read as written or refused, in a Windows format and in a UTF-8 one; with
// ZUP_PRINT_ENCODING_TABLE set, the decisions are printed as a table, and after them how many
// samples of each encoding the decision and uchardet read right, refuse and misread.
TEST(TextEncodingSamples, EachSampleIsReadAsWrittenOrRefused)
{
    // Being set is what counts, not the value, so even an empty value or 0 turns the printing on.
    // The checks run in the same way with and without it.
    const bool print = qEnvironmentVariableIsSet("ZUP_PRINT_ENCODING_TABLE");
    std::map<std::string, stTally> tallies;
    for (const stSample &sample : kSamples) {
        const QString text = QString::fromUtf16(sample.text);
        // Names the sample in each failure reported until the end of this round. The checks below
        // are the same lines for every row, so a line number alone would not tell which text
        // failed.
        SCOPED_TRACE(text.toStdString() + " in " + sample.encoding);
        const QByteArray bytes = BytesOf(sample);
        // No row has an empty text, so no bytes would mean that the sample was not encoded, and
        // the checks below would then judge something else. This ends the whole test at that row,
        // without the closing table, whereas a failed EXPECT lets the remaining rows run.
        ASSERT_FALSE(bytes.isEmpty());
        // A row holds for both homes: what the format would normally use may help the decision,
        // but it must not turn a text that has to be read into a refusal, nor let foreign bytes
        // through as a reading.
        for (const Home home : {Home::Cp932, Home::Utf8}) {
            const TextEncoding::stDecision decision = Decide(bytes, home);
            // Only the CP932 home is printed, which gives one line per sample instead of two. Line
            // breaks become slashes to keep a sample on one line of the table: 東京 and 大阪 on two
            // lines show as 東京/大阪. The replacement works on a copy of the text, because the
            // original is still compared below.
            if (print && home == Home::Cp932)
                std::printf("| %s | %s | %s |\n", sample.encoding,
                            qPrintable(QString(text).replace(u'\n', u'/')),
                            qPrintable(Shown(decision).replace(u'\n', u'/')));
            if (sample.expect == Expect::Read) {
                // The message shows the wrong reading or, for a refusal, the encoding it named,
                // which tells the two ways to fail apart.
                EXPECT_EQ(decision.text, text) << Shown(decision).toStdString();
            } else if (sample.expect == Expect::Refused) {
                // Only a reading fails here; which kind of refusal it is does not matter. Such
                // bytes often decode without an error: in WINDOWS-1252 the apostrophe of
                // "Driver’s" is 0x92, which CP932 takes as the first half of a character, so 0x92
                // and the s after it become one kanji. The message shows what was read instead.
                EXPECT_NE(decision.outcome, Outcome::Read) << decision.text.toStdString();
            } else if (sample.expect == Expect::NotMisread && decision.outcome == Outcome::Read) {
                // Reached only if the sample was read, so a refusal passes without a check. A
                // MayBeMisread row meets none of the three conditions and goes on to the tally
                // unchecked.
                EXPECT_EQ(decision.text, text);
            }
        }
        // The first sample of an encoding creates its entry with all counts at zero, and later
        // ones find it again by name, wherever they stand in the table.
        stTally &tally = tallies[sample.encoding];
        // Counted outside the loop over the homes, so a sample adds one per side and not two.
        // UTF-16BE has a single sample, for example, so each side's three counts sum to 1 on its
        // line.
        ++tally.counts[0][int(OursOn(bytes, text))];
        // uchardet is measured for comparison only: a misreading of its own raises a count and
        // fails nothing, so a different uchardet can change the table but not the result of the
        // test.
        ++tally.counts[1][int(UchardetOn(bytes, text))];
    }
    // Printed after the loop, when all samples are counted, and so below the lines for the single
    // samples. Failed expectations do not hold it back, so the table can be used to see what a
    // change to the decision gained or lost.
    if (print)
        PrintTallies(tallies);
}
