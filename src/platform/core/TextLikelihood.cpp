#include "platform/core/TextLikelihood.h"

#include "platform/core/CodePage.h"

#include <QByteArray>
#include <QChar>
#include <QSet>
#include <QString>

#include <algorithm>
#include <bitset>
#include <initializer_list>
#include <utility>

namespace TextLikelihood {
namespace {

// The kanji of the first level of JIS X 0208, the ones everyday Japanese text uses.
constexpr char32_t kFirstKanji = 0x4E00;
constexpr char32_t kLastKanji = 0x9FFF;
using KanjiSet = std::bitset<kLastKanji - kFirstKanji + 1>;

const KanjiSet &FirstLevelKanji()
{
    static const KanjiSet set = [] {
        // CP932 holds them from 0x889F to 0x9872, in order.
        QByteArray codes;
        for (int code = 0x889F; code <= 0x9872; ++code) {
            const int trail = code & 0xFF;
            if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                continue;
            codes.append(char(code >> 8));
            codes.append(char(trail));
        }
        KanjiSet kanji;
        for (const QChar c : CodePage::FromCp932(codes)) {
            if (c.unicode() >= kFirstKanji && c.unicode() <= kLastKanji)
                kanji.set(c.unicode() - kFirstKanji);
        }
        return kanji;
    }();
    return set;
}

// The kanji of CP932's NEC-selected IBM extension (0xED40 to 0xEEFC) and IBM extension
// (0xFA40 to 0xFC4B): characters of Japanese names ("髙", "﨑") that Japanese spreadsheets
// write in them, and that Chinese or Korean text hardly makes.
const QSet<char16_t> &ExtensionKanji()
{
    static const QSet<char16_t> set = [] {
        QByteArray codes;
        for (const auto &[first, last] : {std::pair{0xED40, 0xEEFC}, std::pair{0xFA40, 0xFC4B}}) {
            for (int code = first; code <= last; ++code) {
                const int trail = code & 0xFF;
                if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
                    continue;
                codes.append(char(code >> 8));
                codes.append(char(trail));
            }
        }
        QSet<char16_t> kanji;
        for (const QChar c : CodePage::FromCp932(codes)) {
            if (QChar::script(c.unicode()) == QChar::Script_Han)
                kanji.insert(c.unicode());
        }
        return kanji;
    }();
    return set;
}

// The kanji that the everyday list of 2010 added, many of them of the second level ("曖", "彙").
bool IsAddedEverydayKanji(char32_t c)
{
    static const QString kanji = QStringLiteral(
        "挨曖宛嵐畏萎椅彙茨咽淫唄鬱怨媛艶旺岡臆俺苛牙瓦楷潰諧崖蓋骸柿顎葛釜鎌韓玩伎亀毀畿臼嗅巾僅錦惧串窟熊詣"
        "憬稽隙桁拳鍵舷股虎錮勾梗喉乞傲駒頃痕沙挫采塞埼柵刹拶斬恣摯餌鹿叱嫉腫呪袖羞蹴憧拭尻芯腎須裾凄醒脊戚煎"
        "羨腺詮箋膳狙遡曽爽痩踪捉遜汰唾堆戴誰旦綻緻酎貼嘲捗椎爪鶴諦溺塡妬賭藤瞳栃頓貪丼那奈梨謎鍋匂虹捻罵剝箸"
        "氾汎阪斑眉膝肘阜訃蔽餅璧蔑哺蜂貌頰睦勃昧枕蜜冥麺冶弥闇喩湧妖瘍沃拉辣藍璃慄侶瞭瑠呂賂弄籠麓脇");
    return c <= 0xFFFF && kanji.contains(QChar(char16_t(c)));
}

// The kanji Japanese schools teach in the first six years, the commonest of everyday text.
bool IsSchoolKanji(char32_t c)
{
    static const QString kanji = QStringLiteral(
        "一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森人水正生青夕石赤千川"
        "先早草足村大男竹中虫町天田土二日入年白八百文木本名目立力林六引羽雲園遠何科夏家歌画回会海絵外角楽活間"
        "丸岩顔汽記帰弓牛魚京強教近兄形計元言原戸古午後語工公広交光考行高黄合谷国黒今才細作算止市矢姉思紙寺自"
        "時室社弱首秋週春書少場色食心新親図数西声星晴切雪船線前組走多太体台地池知茶昼長鳥朝直通弟店点電刀冬当"
        "東答頭同道読内南肉馬売買麦半番父風分聞米歩母方北毎妹万明鳴毛門夜野友用曜来里理話悪安暗医委意育員院飲"
        "運泳駅央横屋温化荷開界階寒感漢館岸起期客究急級宮球去橋業曲局銀区苦具君係軽血決研県庫湖向幸港号根祭皿"
        "仕死使始指歯詩次事持式実写者主守取酒受州拾終習集住重宿所暑助昭消商章勝乗植申身神真深進世整昔全相送想"
        "息速族他打対待代第題炭短談着注柱丁帳調追定庭笛鉄転都度投豆島湯登等動童農波配倍箱畑発反坂板皮悲美鼻筆"
        "氷表秒病品負部服福物平返勉放味命面問役薬由油有遊予羊洋葉陽様落流旅両緑礼列練路和愛案以衣位茨印英栄媛"
        "塩岡億加果貨課芽賀改械害街各覚潟完官管関観願岐希季旗器機議求泣給挙漁共協鏡競極熊訓軍郡群径景芸欠結建"
        "健験固功好香候康佐差菜最埼材崎昨札刷察参産散残氏司試児治滋辞鹿失借種周祝順初松笑唱焼照城縄臣信井成省"
        "清静席積折節説浅戦選然争倉巣束側続卒孫帯隊達単置仲沖兆低底的典伝徒努灯働特徳栃奈梨熱念敗梅博阪飯飛必"
        "票標不夫付府阜富副兵別辺変便包法望牧末満未民無約勇要養浴利陸良料量輪類令冷例連老労録圧囲移因永営衛易"
        "益液演応往桜可仮価河過快解格確額刊幹慣眼紀基寄規喜技義逆久旧救居許境均禁句型経潔件険検限現減故個護効"
        "厚耕航鉱構興講告混査再災妻採際在財罪殺雑酸賛士支史志枝師資飼示似識質舎謝授修述術準序招証象賞条状常情"
        "織職制性政勢精製税責績接設絶祖素総造像増則測属率損貸態団断築貯張停提程適統堂銅導得毒独任燃能破犯判版"
        "比肥非費備評貧布婦武復複仏粉編弁保墓報豊防貿暴脈務夢迷綿輸余容略留領歴胃異遺域宇映延沿恩我灰拡革閣割"
        "株干巻看簡危机揮貴疑吸供胸郷勤筋系敬警劇激穴券絹権憲源厳己呼誤后孝皇紅降鋼刻穀骨困砂座済裁策冊蚕至私"
        "姿視詞誌磁射捨尺若樹収宗就衆従縦縮熟純処署諸除承将傷障蒸針仁垂推寸盛聖誠舌宣専泉洗染銭善奏窓創装層操"
        "蔵臓存尊退宅担探誕段暖値宙忠著庁頂腸潮賃痛敵展討党糖届難乳認納脳派拝背肺俳班晩否批秘俵腹奮並陛閉片補"
        "暮宝訪亡忘棒枚幕密盟模訳郵優預幼欲翌乱卵覧裏律臨朗論");
    return c <= 0xFFFF && kanji.contains(QChar(char16_t(c)));
}

// The commonest characters of Korean, simplified Chinese and traditional Chinese text, and
// the encodings that carry them.
struct stCommonForeignScript
{
    const char *iconvName;
    const char16_t *characters;
};

const stCommonForeignScript kCommonForeignScripts[] = {
    {"EUC-KR",
     u"가각간강개거건것게결경계고공과관교구국권그금기길김나난남내너넘네년녕노농뉴는니닌다단달담답당대더덕던"
     u"데도독돌동두둘뒤드든들등디따때떤또뜻라락란람랑래량러럼렇레려력련렬령례로록론료루류률르른를름리린림립"
     u"마막만많말망매머먹메며면명모목몸못무문물미민바박반받발밤방배백버번법변별병보복본볼봉부북분불비빌빛사"
     u"산살삼상새생서석선설성세센소속손송수숙순술스슬습승시식신실심십싸아안알암압앞애야약양어억언얼엄업없었"
     u"에엔여역연열염영예오온올옷와완왔왕외요욕용우운울움원월위유육윤으은을음응의이익인일임입있자작잔잘장재"
     u"저적전절점접정제조족존종좋주준줄중즉증지직진질집차착참창채책처천철청체초촌총최추축출충취측치친칠크타"
     u"탁태택터테템토통투트특튼파판팔패편평포표품프피필하학한할함합항해핵했행향허험혁현혈협형호혹혼화확환활"
     u"황회획효후훈휘휴흐흑흔희히"},
    {"GB2312",
     u"一七万三上下不与专且世业东两个中为主么义之乐九也书了争事二于五些交产京亲人什今从他代令以们件任众会传"
     u"似但位住体何作你使便保信倒候做停像儿元先光克党入全八公六共关兵其内再写军决冷准几出分切则利别到制前剑"
     u"力办功加务动包化北区十千半华单南即却历原去又及友双反发取受变口只叫可台史司吃各合同名后向听告员呢周命"
     u"和品哪商喜器四回因团国在地场坐城域基士声处外多大天太夫失头女她好如始委子字学孩它安完官定宝实家容对导"
     u"将小少就尽局展山工己已市布师带常干平年并广应府度建开式弟张强当形影往很得微德心必志快怎怕思性总息情想"
     u"意感成我或战房所手才打找技把报拉拿持指按据接提收改放政教数文斯新方无日早时明是更曾最月有服望期未本术"
     u"机杀权李条来极林果校样根格次止正此步武死段母每比毛民气水求江没治法活派流济海深清温源满火点然爱父片版"
     u"物特王现理甚生用由电界留白百的目直相看真眼着知石研示社神离种科程究空立站笑第等简算管精系红级组终经结"
     u"给统编网置美老者而联能脸自至色花若英落虽行表被西要见观视觉解言计认让议记讲许论设识话该语说请读谁调谈"
     u"象资走起越跟路身车转轻边达过运近还这进远连通速造道那部都里重量金钮钱长门问间队际院随难集青非面革音领"
     u"题风飞首香马高黄黑"},
    {"BIG5",
     u"一七三上下不且世並中主之九也了事二五些交京人什今他代令以件任似但位住何作你使來便保信個們倒候做停傳像"
     u"元先光克兒入內全兩八公六共兵其再冷出分切別利到制則前劍力功加動務包化北區十千半南即卻原去又及友反取受"
     u"口只叫可台史司吃各合同名向告呢周命和品員哪商問喜單四回因國團在地坐城域基報場士外多大天太夫失女她好如"
     u"始委子字孩學它安完官定家容實寫寶將專對導小少就局展山工己已市布師帶常干平年幾府度廣建式弟張強形影往很"
     u"後得從微德心必志快怎怕思性息情想意愛感應成我或戰房所手才打找技把拉拿持指接提據收改放政教數文斯新方於"
     u"日早明是時更書曾最會月有服望期未本李東林果校根格條業極樂樣機權次止正此步武歷死段殺母每比毛民氣水求江"
     u"決沒治法活派流海深清源準溫滿濟火為無然爭父片版物特王現理甚生產用由界留當發白百的盡目直相看真眼眾知石"
     u"研示社神科程種究空立站笑第等算管精系紅級終組結給統經網編總美義老者而聯聲聽能臉自至與色花若英華萬落著"
     u"處行術表被裡西要見視親覺觀解言計記設許話該認語說誰調談請論講識議讀變讓象資走起越跟路身車軍輕轉辦近這"
     u"通速造連進運過道達遠還邊那部都重量金錢長門開間關院隊際隨集雖雙離難電青非面革音領頭題風飛首香馬體高麼"
     u"黃黑點黨"},
};

bool InRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// Symbols of Japanese text: those of JIS X 0208 and of the NEC extension that users type.
bool IsJapaneseSymbol(char32_t c)
{
    static constexpr char32_t kLatinSymbols[] = {0xA7, 0xA8, 0xB0, 0xB1, 0xB4, 0xB6, 0xD7, 0xF7};
    if (std::find(std::begin(kLatinSymbols), std::end(kLatinSymbols), c) != std::end(kLatinSymbols))
        return true;
    return InRange(c, 0x2010, 0x203B) || InRange(c, 0x2100, 0x22FF) || InRange(c, 0x2460, 0x2473) ||
           InRange(c, 0x2500, 0x254B) || InRange(c, 0x25A0, 0x25EF) || InRange(c, 0x2600, 0x266F) ||
           InRange(c, 0x3231, 0x33FF);
}

// The Greek and Cyrillic letters of JIS X 0208, which Japanese engineering text uses for
// quantities and units ("Ω", "α").
bool IsJisGreekOrCyrillic(char32_t c)
{
    return InRange(c, 0x0391, 0x03A9) || InRange(c, 0x03B1, 0x03C9) || InRange(c, 0x0410, 0x044F) ||
           c == 0x0401 || c == 0x0451;
}

bool IsKana(char32_t c)
{
    return InRange(c, 0x3041, 0x3096) || InRange(c, 0x30A1, 0x30FE) || InRange(c, 0xFF66, 0xFF9D);
}

bool IsKanji(char32_t c)
{
    return InRange(c, kFirstKanji, kLastKanji) || InRange(c, 0xF900, 0xFAFF);
}

// Characters that real Japanese text holds, besides ASCII and half-width katakana.
bool IsLikelyJapanese(char32_t c)
{
    if ((c <= 0xFFFF && ExtensionKanji().contains(char16_t(c))) || IsAddedEverydayKanji(c))
        return true;
    if (InRange(c, kFirstKanji, kLastKanji))
        return FirstLevelKanji().test(c - kFirstKanji);
    return InRange(c, 0x3000, 0x301F) || InRange(c, 0x3041, 0x3096) || InRange(c, 0x309B, 0x309E) ||
           InRange(c, 0x30A1, 0x30FE) || InRange(c, 0xFF01, 0xFF5E) || InRange(c, 0xFFE0, 0xFFE5) ||
           IsJapaneseSymbol(c) || IsJisGreekOrCyrillic(c);
}

// Half-width katakana, from "｡" to "ﾟ".
enum HalfWidth : char16_t {
    kHalfWidthFirst = 0xFF61,
    kFullStop = kHalfWidthFirst,
    kOpeningBracket = 0xFF62,
    kClosingBracket = 0xFF63,
    kListComma = 0xFF64,
    kMiddleDot = 0xFF65,
    kWo = 0xFF66,
    kSmallA = 0xFF67,
    kSmallO = 0xFF6B,
    kSmallYa = 0xFF6C,
    kSmallYo = 0xFF6E,
    kSmallTsu = 0xFF6F,
    kLongVowel = 0xFF70,
    kI = 0xFF72,
    kU = 0xFF73,
    kKa = 0xFF76,
    kKi = 0xFF77,
    kKu = 0xFF78,
    kShi = 0xFF7C,
    kSu = 0xFF7D,
    kChi = 0xFF81,
    kTsu = 0xFF82,
    kTe = 0xFF83,
    kTo = 0xFF84,
    kNi = 0xFF86,
    kHa = 0xFF8A,
    kHi = 0xFF8B,
    kFu = 0xFF8C,
    kHo = 0xFF8E,
    kMi = 0xFF90,
    kRi = 0xFF98,
    kN = 0xFF9D,
    kVoiced = 0xFF9E,
    kSemiVoiced = 0xFF9F,
    kHalfWidthLast = kSemiVoiced,
};

bool IsHalfWidthKana(char16_t c)
{
    return c >= kHalfWidthFirst && c <= kHalfWidthLast;
}

bool IsSmallKana(char16_t c)
{
    return InRange(c, kSmallA, kSmallTsu);
}

bool IsPunctuationKana(char16_t c)
{
    return InRange(c, kHalfWidthFirst, kMiddleDot);
}

// Small kana, sound marks, the long-vowel mark and "ﾝ" only ever follow another kana; a
// full stop, a comma or a middle dot follows a word and a closing bracket an opening one.
bool CannotStartWord(char16_t c)
{
    return IsSmallKana(c) || c == kVoiced || c == kSemiVoiced || c == kLongVowel || c == kN ||
           c == kFullStop || c == kListComma || c == kMiddleDot || c == kClosingBracket;
}

bool IsIn(char16_t c, std::initializer_list<char16_t> set)
{
    return std::find(set.begin(), set.end(), c) != set.end();
}

// Whether a kana may follow another inside a word: sound marks only after the kana that
// take them, "ｬｭｮ" after the kana of the i row (and "ﾃ", "ﾌ" of loanwords), "ｧｨｩｪｫ" after
// the kana loanwords put them after, "ｯ" and "ｰ" after a kana that is pronounced as a
// syllable of its own, and no word goes on after a middle dot or a bracket it closed.
bool CanFollow(char16_t previous, char16_t c)
{
    const bool afterSyllable = !IsSmallKana(previous) && !IsPunctuationKana(previous) &&
                               previous != kLongVowel && previous != kN && previous != kWo;
    if (c == kVoiced)
        return previous == kU || InRange(previous, kKa, kTo) || InRange(previous, kHa, kHo);
    if (c == kSemiVoiced)
        return InRange(previous, kHa, kHo);
    if (InRange(c, kSmallYa, kSmallYo))
        return IsIn(previous, {kKi, kShi, kChi, kNi, kHi, kMi, kRi, kTe, kFu, kVoiced, kSemiVoiced});
    if (InRange(c, kSmallA, kSmallO))
        return IsIn(previous, {kI, kU, kKu, kShi, kSu, kChi, kTsu, kTe, kTo, kFu, kVoiced});
    if (c == kSmallTsu)
        return afterSyllable || previous == kVoiced || previous == kSemiVoiced ||
               InRange(previous, kSmallYa, kSmallYo);
    if (c == kLongVowel)
        return afterSyllable || IsSmallKana(previous) || previous == kVoiced || previous == kSemiVoiced;
    if (c == kOpeningBracket)
        return IsPunctuationKana(previous);
    return !IsIn(previous, {kMiddleDot, kOpeningBracket}) || !IsPunctuationKana(c);
}

bool IsLineEnd(QStringView text, qsizetype at)
{
    return at == text.size() || text[at] == u'\n' || text[at] == u'\r';
}

// "､" and "･", which are EUC-JP's lead bytes of hiragana and katakana read as CP932.
bool IsListMark(char16_t c)
{
    return c == kListComma || c == kMiddleDot;
}

bool IsFullWidth(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() && text[at].unicode() >= 0x80 && !IsHalfWidthKana(text[at].unicode());
}

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiLetterAt(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() && IsAsciiLetter(text[at].unicode());
}

qsizetype KanaRunEnd(QStringView text, qsizetype at)
{
    while (at < text.size() && IsHalfWidthKana(text[at].unicode()))
        ++at;
    return at;
}

// A text whose only characters beyond ASCII are single half-width katakana among other
// characters: what a Latin sign or letter alone makes when ISO-8859-1 is read as CP932
// ("ﾀ" of "À VENDRE", "ﾗ" of "10 × 20 cm", "ｽ" of "½ kg").
bool HoldsOnlyLoneKana(QStringView text)
{
    bool lone = false;
    bool otherText = false;
    for (qsizetype at = 0; at < text.size();) {
        const char16_t unit = text[at].unicode();
        if (unit < 0x80) {
            otherText = otherText || !QChar::isSpace(unit);
            ++at;
            continue;
        }
        const qsizetype end = KanaRunEnd(text, at);
        if (end - at != 1)
            return false;
        lone = true;
        at = end;
    }
    return lone && otherText;
}

// A run of half-width katakana that text in another encoding makes when read as CP932: one
// sign glued to a full-width character (UTF-8), one sign inside a Latin word (an upper-case
// ISO-8859-1 letter, as the "Ä" of "Änderung"), kana in an order no word spells (EUC-JP
// kanji), or list marks every other character (EUC-JP kana).
int UnlikelyKanaRun(QStringView text, qsizetype from, qsizetype to)
{
    const bool alone = to - from == 1;
    const bool afterFullWidth = IsFullWidth(text, from - 1);
    const bool inLatinWord = IsAsciiLetterAt(text, from - 1) || IsAsciiLetterAt(text, to);
    int unlikely = 0;
    if (CannotStartWord(text[from].unicode()) ||
        (alone && (afterFullWidth || IsFullWidth(text, to) || inLatinWord)))
        ++unlikely;
    for (qsizetype at = from + 1; at < to; ++at) {
        if (!CanFollow(text[at - 1].unicode(), text[at].unicode()))
            ++unlikely;
    }
    if (!alone && (IsIn(text[to - 1].unicode(), {kMiddleDot, kOpeningBracket}) ||
                   (text[to - 1].unicode() == kListComma && IsLineEnd(text, to))))
        ++unlikely;
    const QStringView run = text.sliced(from, to - from);
    const qsizetype closing = run.indexOf(QChar(kClosingBracket), 1);
    if (closing > 0 && !run.first(closing).contains(QChar(kOpeningBracket)))
        ++unlikely;
    for (qsizetype at = from; at + 2 < to; ++at) {
        if (IsListMark(text[at].unicode()) && IsListMark(text[at + 2].unicode()))
            ++unlikely;
    }
    return unlikely;
}

// Scripts as a writer mixes them: ASCII and the signs every script shares belong to none,
// kanji and both kana to one.
QChar::Script ScriptOf(char32_t c)
{
    const QChar::Script script = QChar::script(c);
    if (script == QChar::Script_Hiragana || script == QChar::Script_Katakana)
        return QChar::Script_Han;
    if (script == QChar::Script_Inherited)
        return QChar::Script_Common;
    return script;
}

bool IsWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Modifier letters and combining marks, which are written after a letter.
bool FollowsALetter(char32_t c)
{
    return QChar::isMark(c) || InRange(c, 0x02B0, 0x02FF) || QChar::category(c) == QChar::Letter_Modifier;
}

// A script alone in a word of its own: any letter but Latin up to "ÿ", the Japanese ones and
// Greek, whose letters stand alone for quantities and units ("R1 = 10 Ω", "α,β,γ").
bool StandsOutAlone(char32_t c)
{
    const QChar::Script script = ScriptOf(c);
    return script != QChar::Script_Han && script != QChar::Script_Common && script != QChar::Script_Greek &&
           (script != QChar::Script_Latin || c > 0xFF);
}

// A kana that only follows a syllable or ends one: a sound mark, the long vowel, a small
// kana, "ﾝ", or punctuation.
bool IsSyllableMark(char16_t c)
{
    return c == kVoiced || c == kSemiVoiced || c == kLongVowel || c == kN || IsSmallKana(c) ||
           IsPunctuationKana(c);
}

// The character at a position, a surrogate pair as one.
char32_t CodePointAt(QStringView text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode()))
        return QChar::surrogateToUcs4(unit, text[at + 1].unicode());
    return unit;
}

qsizetype Width(char32_t c)
{
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

struct stUtf8Word
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// One word: letters, digits and marks of any script, ASCII among them.
int UnlikelyInWord(QStringView text, stUtf8Word word, QSet<int> &alphabets)
{
    int unlikely = 0;
    QChar::Script first = QChar::Script_Common;
    bool ascii = false;
    bool standsOut = true;
    // Letters that no writer glues to ASCII letters: all but Latin, the Japanese ones and
    // Greek, whose letters name quantities ("Δt").
    int besideAscii = 0;
    qsizetype letters = 0;
    for (qsizetype at = word.from; at < word.to;) {
        const char32_t c = CodePointAt(text, at);
        at += Width(c);
        ++letters;
        if (c < 0x80) {
            ascii = true;
            continue;
        }
        const QChar::Script script = ScriptOf(c);
        standsOut = standsOut && StandsOutAlone(c);
        if (script != QChar::Script_Common && script != QChar::Script_Latin && script != QChar::Script_Han)
            alphabets.insert(script);
        if (script == QChar::Script_Common)
            continue;
        besideAscii +=
            script != QChar::Script_Latin && script != QChar::Script_Han && script != QChar::Script_Greek;
        if (first == QChar::Script_Common)
            first = script;
        else if (script != first)
            ++unlikely;
    }
    if (ascii)
        return unlikely + besideAscii;
    if (standsOut && (letters == 1 || first == QChar::Script_Latin))
        ++unlikely;
    return unlikely;
}

} // namespace

int UnlikelyInJapanese(QStringView text)
{
    const bool loneKanaAreSigns = HoldsOnlyLoneKana(text);
    int unlikely = 0;
    for (qsizetype at = 0; at < text.size();) {
        const char16_t unit = text[at].unicode();
        if (unit < 0x80) {
            ++at;
            continue;
        }
        if (IsHalfWidthKana(unit)) {
            const qsizetype end = KanaRunEnd(text, at);
            unlikely += loneKanaAreSigns ? 1 : UnlikelyKanaRun(text, at, end);
            at = end;
            continue;
        }
        const bool pair = QChar::isHighSurrogate(unit) && at + 1 < text.size() &&
                          QChar::isLowSurrogate(text[at + 1].unicode());
        if (pair || !IsLikelyJapanese(unit))
            ++unlikely;
        at += pair ? 2 : 1;
    }
    return unlikely;
}

int UnlikelyInUtf8(QStringView text)
{
    int unlikely = 0;
    QSet<int> alphabets;
    for (qsizetype at = 0; at < text.size();) {
        const char32_t c = CodePointAt(text, at);
        if (!IsWordCharacter(c)) {
            unlikely += QChar::category(c) == QChar::Other_NotAssigned || FollowsALetter(c);
            at += Width(c);
            continue;
        }
        stUtf8Word word{at, at};
        if (FollowsALetter(c))
            ++unlikely;
        while (word.to < text.size()) {
            const char32_t next = CodePointAt(text, word.to);
            if (!IsWordCharacter(next))
                break;
            word.to += Width(next);
        }
        unlikely += UnlikelyInWord(text, word, alphabets);
        at = word.to;
    }
    return unlikely + std::max<int>(0, int(alphabets.size()) - 1);
}

bool HoldsKanaRunLikeKanji(QStringView text)
{
    constexpr qsizetype kShortestRun = 6;
    constexpr qsizetype kMostMarks = 1;
    for (qsizetype at = 0; at < text.size();) {
        if (!IsHalfWidthKana(text[at].unicode())) {
            ++at;
            continue;
        }
        const qsizetype end = KanaRunEnd(text, at);
        const qsizetype marks = std::count_if(text.begin() + at, text.begin() + end,
                                              [](QChar c) { return IsSyllableMark(c.unicode()); });
        if (end - at >= kShortestRun && marks <= kMostMarks)
            return true;
        at = end;
    }
    return false;
}

qsizetype HalfWidthKanaCount(QStringView text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return IsHalfWidthKana(c.unicode()); });
}

qsizetype SchoolKanjiOnlyCount(QStringView text)
{
    qsizetype kanji = 0;
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        if (!IsSchoolKanji(c.unicode()))
            return -1;
        ++kanji;
    }
    return kanji;
}

bool IsSchoolKanjiWords(QStringView text)
{
    return SchoolKanjiOnlyCount(text) >= 2;
}

namespace {

// The school kanji and the everyday list's additions, looked up at once.
const KanjiSet &CommonKanji()
{
    static const KanjiSet set = [] {
        KanjiSet kanji;
        for (char32_t c = kFirstKanji; c <= kLastKanji; ++c) {
            if (IsSchoolKanji(c) || IsAddedEverydayKanji(c))
                kanji.set(c - kFirstKanji);
        }
        return kanji;
    }();
    return set;
}

} // namespace

qsizetype CommonKanjiCount(QStringView text)
{
    const KanjiSet &common = CommonKanji();
    return std::count_if(text.begin(), text.end(), [&common](QChar c) {
        return c.unicode() >= kFirstKanji && c.unicode() <= kLastKanji &&
               common.test(c.unicode() - kFirstKanji);
    });
}

bool HoldsUncommonKanjiLine(QStringView text)
{
    constexpr qsizetype kFewestKanji = 4;
    for (const QStringView line : text.tokenize(u'\n')) {
        const qsizetype kanji = JapaneseScripts(line).kanji;
        if (kanji >= kFewestKanji && CommonKanjiCount(line) * 2 < kanji)
            return true;
    }
    return false;
}

namespace {

struct stForeignShare
{
    qsizetype common = 0;
    qsizetype beyondAscii = 0;
};

// How many characters beyond ASCII the script's reading of the bytes holds, and how many of
// them are among its commonest; nothing where the bytes do not read whole in it.
stForeignShare ForeignShare(QByteArrayView bytes, const stCommonForeignScript &script)
{
    const CodePage::Decoded decoded = CodePage::DecodeStrict(bytes, script.iconvName);
    if (!decoded.known || decoded.firstBadByte >= 0)
        return {};
    const QString common = QString::fromUtf16(script.characters);
    stForeignShare share;
    for (const QChar c : decoded.text) {
        share.beyondAscii += c.unicode() >= 0x80;
        share.common += c.unicode() >= 0x80 && common.contains(c);
    }
    return share;
}

} // namespace

QString CommonForeignReading(QByteArrayView bytes)
{
    for (const stCommonForeignScript &script : kCommonForeignScripts) {
        const stForeignShare share = ForeignShare(bytes, script);
        if (share.beyondAscii >= 2 && share.common == share.beyondAscii)
            return QString::fromLatin1(script.iconvName);
    }
    return {};
}

QString MostlyCommonForeignReading(QByteArrayView bytes)
{
    constexpr qsizetype kFewestCommon = 3;
    for (const stCommonForeignScript &script : kCommonForeignScripts) {
        const stForeignShare share = ForeignShare(bytes, script);
        if (share.common >= kFewestCommon && share.common * 7 >= share.beyondAscii * 3)
            return QString::fromLatin1(script.iconvName);
    }
    return {};
}

stScripts JapaneseScripts(QStringView text)
{
    stScripts scripts;
    for (qsizetype at = 0; at < text.size();) {
        const char32_t c = CodePointAt(text, at);
        at += Width(c);
        scripts.kana += IsKana(c);
        scripts.kanji += IsKanji(c);
        scripts.beyondAscii += c >= 0x80;
    }
    return scripts;
}

} // namespace TextLikelihood
