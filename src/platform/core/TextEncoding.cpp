#include "platform/core/TextEncoding.h"

#include "platform/core/ChineseKoreanOpinion.h"
#include "platform/core/CodePage.h"
#include "platform/core/TextLikelihood.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace TextEncoding {
namespace {

constexpr char16_t kUtf16Name[] = u"UTF-16";
constexpr char16_t kUtf32Name[] = u"UTF-32";
constexpr char16_t kAsciiName[] = u"US-ASCII";

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

stDecision Read(QString text, const QString &encoding)
{
    return {Outcome::Read, std::move(text), encoding, 0, QString()};
}

stDecision Refuse(Outcome outcome, const QString &encoding, qsizetype line)
{
    return {outcome, QString(), encoding, line, QString()};
}

stDecision RefuseMixed(const QString &encoding, qsizetype line, const QString &before)
{
    return {Outcome::Mixed, QString(), encoding, line, before};
}

qsizetype LineAt(QByteArrayView bytes, qsizetype offset)
{
    return bytes.first(offset).count('\n') + 1;
}

bool IsBeyondAscii(char byte)
{
    return byte & 0x80;
}

qsizetype FirstNonAsciiLine(QByteArrayView bytes)
{
    const auto beyond = std::find_if(bytes.begin(), bytes.end(), IsBeyondAscii);
    return LineAt(bytes, beyond - bytes.begin());
}

bool IsAscii(QByteArrayView bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) || c == '\0'; });
}

// Characters a reading makes of bytes that are no text in its encoding: C1 controls, which
// EUC-JP reads its stray bytes 0x80 to 0x8D as, and the private-use characters of the code
// pages' user-defined areas, which letters of ISO-8859-1 ("öß" of "Größe") fall into.
bool HoldsCharactersOfNoText(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x80 && c.unicode() < 0xA0) || c.category() == QChar::Other_PrivateUse;
    });
}

// The whole bytes in the encoding, or the line where they stop being text in it.
stDecision DecodeAs(QByteArrayView bytes, const char *iconvName, const QString &shownName)
{
    const CodePage::Decoded decoded = CodePage::DecodeStrict(bytes, iconvName);
    if (!decoded.known)
        return Refuse(Outcome::Foreign, shownName, FirstNonAsciiLine(bytes));
    if (decoded.firstBadByte >= 0)
        return Refuse(Outcome::Broken, shownName, decoded.text.count(u'\n') + 1);
    return Read(decoded.text, shownName);
}

std::optional<stDecision> ByMark(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return DecodeAs(bytes.sliced(3), "UTF-8", QString::fromUtf16(kUtf8Name));
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
        bytes.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return Refuse(Outcome::Foreign, QString::fromUtf16(kUtf32Name), 1);
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeAs(bytes.sliced(2), "UTF-16LE", QString::fromUtf16(kUtf16Name));
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeAs(bytes.sliced(2), "UTF-16BE", QString::fromUtf16(kUtf16Name));
    return std::nullopt;
}

// The iconv name of an encoding as files declare it; the Japanese code pages under their
// many names are read as CP932 and EUC-JP, which hold the others.
QByteArray IconvName(QByteArrayView declared)
{
    const QByteArray name = declared.trimmed().toByteArray().toLower();
    static const QList<QByteArray> shiftJis = {"shift_jis",  "shift-jis",   "sjis",  "x-sjis", "ms_kanji",
                                               "csshiftjis", "windows-31j", "cp932", "ms932"};
    if (shiftJis.contains(name) || name.startsWith("ibm-943") || name.startsWith("ibm943"))
        return "CP932";
    if (name == "euc-jp" || name == "eucjp" || name == "x-euc-jp" || name.startsWith("ibm-33722"))
        return "EUC-JP";
    if (name.startsWith("ibm-5348"))
        return "WINDOWS-1252";
    return name;
}

// An encoding in which ASCII stays ASCII; the others (UTF-16, EBCDIC) cannot be declared
// in an ASCII line.
bool KeepsAscii(const char *iconvName)
{
    static constexpr char kProbe[] = "Az09 {}\"\n";
    const CodePage::Decoded decoded = CodePage::DecodeStrict(kProbe, iconvName);
    return decoded.known && decoded.firstBadByte < 0 && decoded.text == QLatin1String(kProbe);
}

stDecision ByDeclaration(QByteArrayView bytes, QByteArrayView declared)
{
    const QString shown = QString::fromLatin1(declared.trimmed());
    if (IsAscii(bytes))
        return Read(QString::fromLatin1(bytes), shown);
    const QByteArray name = IconvName(declared);
    if (!KeepsAscii(name.constData()))
        return Refuse(Outcome::Foreign, shown, FirstNonAsciiLine(bytes));
    return DecodeAs(bytes, name.constData(), shown);
}

// UTF-16 without a mark shows in its zero bytes: the high bytes of ASCII characters.
std::optional<stDecision> Utf16ByZeros(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype at = 0; at < bytes.size(); at += 2) {
        evenZeros += bytes[at] == '\0';
        oddZeros += bytes[at + 1] == '\0';
    }
    constexpr int kDominance = 4;
    if (oddZeros > kDominance * evenZeros)
        return DecodeAs(bytes, "UTF-16LE", QString::fromUtf16(kUtf16Name));
    if (evenZeros > kDominance * oddZeros)
        return DecodeAs(bytes, "UTF-16BE", QString::fromUtf16(kUtf16Name));
    return std::nullopt;
}

// "À" to "ÿ" but "×" and "÷".
bool IsLatin1Letter(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return code >= 0xC0 && code != 0xD7 && code != 0xF7;
}

bool IsAsciiLetterAt(QByteArrayView bytes, qsizetype at)
{
    return at >= 0 && at < bytes.size() && IsAsciiLetter(static_cast<unsigned char>(bytes[at]));
}

// Bytes beyond ASCII from at to end as Latin text writes them: a sign alone, or a few letters
// together inside a word ("öß" of "Größe", "çã" of "Ação"); a double-byte kanji alone stays
// Japanese.
bool IsLatin1Run(QByteArrayView bytes, qsizetype at, qsizetype end)
{
    constexpr qsizetype kLongestLetterRun = 3;
    if (end - at == 1)
        return static_cast<unsigned char>(bytes[at]) >= 0xA0;
    const QByteArrayView run = bytes.sliced(at, end - at);
    return run.size() <= kLongestLetterRun && std::all_of(run.begin(), run.end(), IsLatin1Letter) &&
           (IsAsciiLetterAt(bytes, at - 1) || IsAsciiLetterAt(bytes, end));
}

// Latin text in ISO-8859-1 or windows-1252 among ASCII.
bool LooksLatin1(QByteArrayView bytes)
{
    bool beyondAscii = false;
    for (qsizetype at = 0; at < bytes.size();) {
        if (!IsBeyondAscii(bytes[at])) {
            ++at;
            continue;
        }
        const qsizetype end =
            std::find_if_not(bytes.begin() + at, bytes.end(), IsBeyondAscii) - bytes.begin();
        if (!IsLatin1Run(bytes, at, end))
            return false;
        beyondAscii = true;
        at = end;
    }
    return beyondAscii;
}

bool IsDigitAt(QByteArrayView bytes, qsizetype at)
{
    return at >= 0 && at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9';
}

bool IsAsciiWordByteAt(QByteArrayView bytes, qsizetype at)
{
    return IsAsciiLetterAt(bytes, at) || IsDigitAt(bytes, at);
}

// An ASCII letter or a letter of ISO-8859-1 ("é" of "Café’s").
bool IsLatinLetterAt(QByteArrayView bytes, qsizetype at)
{
    return IsAsciiLetterAt(bytes, at) || (at >= 0 && at < bytes.size() && IsLatin1Letter(bytes[at]));
}

bool IsAsciiLowerAt(QByteArrayView bytes, qsizetype at)
{
    return at >= 0 && at < bytes.size() && bytes[at] >= 'a' && bytes[at] <= 'z';
}

bool IsAsciiUpperAt(QByteArrayView bytes, qsizetype at)
{
    return at >= 0 && at < bytes.size() && bytes[at] >= 'A' && bytes[at] <= 'Z';
}

// Where a word of Latin text ends or has not begun: the text's start or end, a blank,
// a line end or punctuation.
bool IsOutsideWordAt(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at >= bytes.size())
        return true;
    const auto code = static_cast<unsigned char>(bytes[at]);
    return code < 0x80 && !IsAsciiWordByteAt(bytes, at);
}

bool IsBlankAt(QByteArrayView bytes, qsizetype at)
{
    return at >= 0 && at < bytes.size() && bytes[at] == ' ';
}

// A typographic sign or letter of windows-1252 (0x80 to 0x9F) where Latin text puts it: the
// apostrophe inside or after a word ("Driver’s", "Don’t", "drivers’"), opening quotes before
// a word and closing ones after it, dashes between blanks or digits, an ellipsis after a word,
// a bullet before a blank, the ligatures "Œ" opening a word and "œ" inside one ("Œuvre",
// "cœur"), the capitals "Š" and "Ž" before a word ("ŠKODA", "Žárovka"; "Žq" of "子A" is
// none) and the small "š" and "ž" after two letters, inside or at the end of a word ("Dušan",
// "Tomáš"). CP932 reads each with the letter after it as a kanji ("Driver痴", "蛍vre",
// "階ODA"); its kanji whose second byte is a letter stand between other kanji ("開始").
bool IsTypographicSignInPlace(QByteArrayView bytes, qsizetype at)
{
    const qsizetype before = at - 1;
    const qsizetype after = at + 1;
    switch (static_cast<unsigned char>(bytes[at])) {
    case 0x92:
        return IsLatinLetterAt(bytes, before) &&
               (IsAsciiLowerAt(bytes, after) || IsOutsideWordAt(bytes, after));
    case 0x91:
    case 0x93:
        return IsOutsideWordAt(bytes, before) && IsAsciiWordByteAt(bytes, after);
    case 0x94:
        return !IsOutsideWordAt(bytes, before) && IsOutsideWordAt(bytes, after);
    case 0x96:
    case 0x97:
        return (IsBlankAt(bytes, before) && IsBlankAt(bytes, after)) ||
               (IsDigitAt(bytes, before) && IsDigitAt(bytes, after));
    case 0x85:
        return before >= 0 && !IsBlankAt(bytes, before) && IsOutsideWordAt(bytes, after);
    case 0x95:
        return (before < 0 || bytes[before] == '\n' || IsBlankAt(bytes, before)) && IsBlankAt(bytes, after);
    case 0x8C:
        return IsOutsideWordAt(bytes, before) && IsAsciiLowerAt(bytes, after);
    case 0x9C:
        return IsAsciiLetterAt(bytes, before) && IsAsciiLowerAt(bytes, after);
    case 0x8A:
    case 0x8E:
        return (IsOutsideWordAt(bytes, before) || IsLatinLetterAt(bytes, before)) &&
               IsLatinLetterAt(bytes, after) &&
               (IsAsciiLowerAt(bytes, after + 1) ||
                (IsAsciiUpperAt(bytes, after) && IsAsciiUpperAt(bytes, after + 1)));
    case 0x9A:
    case 0x9E:
        return IsLatinLetterAt(bytes, before - 1) && IsLatinLetterAt(bytes, before) &&
               (IsLatinLetterAt(bytes, after) || IsOutsideWordAt(bytes, after));
    default:
        return false;
    }
}

bool IsTypographicByte(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80 && static_cast<unsigned char>(byte) < 0xA0;
}

bool IsLatin1Byte(char byte)
{
    return static_cast<unsigned char>(byte) >= 0xA0;
}

// Latin text in windows-1252 that shows its typographic signs: every byte beyond ASCII is
// such a sign in its place or Latin text as LooksLatin1 takes it, and one at least a sign.
bool LooksWindows1252(QByteArrayView bytes)
{
    bool sign = false;
    for (qsizetype at = 0; at < bytes.size();) {
        if (IsTypographicByte(bytes[at])) {
            if (!IsTypographicSignInPlace(bytes, at))
                return false;
            sign = true;
            ++at;
            continue;
        }
        if (!IsLatin1Byte(bytes[at])) {
            ++at;
            continue;
        }
        const qsizetype end = std::find_if_not(bytes.begin() + at, bytes.end(), IsLatin1Byte) - bytes.begin();
        if (!IsLatin1Run(bytes, at, end))
            return false;
        at = end;
    }
    return sign;
}

struct Reading
{
    const char *iconvName;
    const char16_t *shownName;
};

int Unlikely(const Reading &reading, QStringView text)
{
    if (QByteArrayView(reading.iconvName) == "UTF-8")
        return TextLikelihood::UnlikelyInUtf8(text);
    return TextLikelihood::UnlikelyInJapanese(text);
}

// Valid UTF-8 that reads as somebody's text, in whatever language.
std::optional<stDecision> PlainUtf8(QByteArrayView bytes)
{
    stDecision decision = DecodeAs(bytes, "UTF-8", QString::fromUtf16(kUtf8Name));
    if (decision.outcome != Outcome::Read || HoldsCharactersOfNoText(decision.text) ||
        TextLikelihood::UnlikelyInUtf8(decision.text) > 0)
        return std::nullopt;
    return decision;
}

bool IsEucJp(const stDecision &decision)
{
    return decision.encoding == QString::fromUtf16(kEucJpName);
}

bool IsCp932(const stDecision &decision)
{
    return decision.encoding == QString::fromUtf16(kCp932Name);
}

// EUC-JP's half-width katakana behind its single-shift byte 0x8E, which CP932 reads as
// kanji of one lead byte ("ﾓｰﾀ" as "謝鴫実"); one such kana alone stays a CP932 kanji.
constexpr qsizetype kFewestShiftedKana = 2;

// A reading whose characters beyond ASCII are all half-width katakana without the long
// vowel, the sound marks, the small "ｯ" or "ﾝ" that most katakana words show ("ﾃﾞｰﾀ",
// "ｸｫｰﾂ"): what EUC-JP kanji make in CP932 ("電源" as "ﾅﾅｸｻ").
bool IsPlainHalfWidthKanaOnly(const stDecision &decision)
{
    const qsizetype kana = TextLikelihood::HalfWidthKanaCount(decision.text);
    static const QString kWordMarks = QStringLiteral("ｰﾞﾟｯﾝ");
    return kana > 0 && kana == TextLikelihood::JapaneseScripts(decision.text).beyondAscii &&
           std::none_of(decision.text.begin(), decision.text.end(),
                        [](QChar c) { return kWordMarks.contains(c); });
}

// Where the CP932 and the EUC-JP reading are as plausible, EUC-JP's own shapes decide for it,
// and so do the commonest kanji against a CP932 reading of half-width katakana alone, whose
// words ("ﾏｲﾅｽ", "ﾃﾞｰﾀ") read in EUC-JP as rare kanji.
bool EucJpShowsItself(const stDecision &candidate, const stDecision &best)
{
    return IsEucJp(candidate) && IsCp932(best) &&
           (TextLikelihood::HalfWidthKanaCount(candidate.text) >= kFewestShiftedKana ||
            TextLikelihood::HoldsKanaRunLikeKanji(best.text) ||
            (IsPlainHalfWidthKanaOnly(best) && TextLikelihood::IsSchoolKanjiWords(candidate.text)));
}

// Whether a plausible CP932 reading may still lose to EUC-JP's.
bool MayBeEucJp(QByteArrayView bytes, const stDecision &best)
{
    return IsCp932(best) && (bytes.contains('\x8E') || TextLikelihood::HoldsKanaRunLikeKanji(best.text) ||
                             IsPlainHalfWidthKanaOnly(best));
}

// What Chinese and Korean text makes in the Japanese code pages: a reading that is no more
// than kanji without a kana, some of them rare, or one in which a quarter of the characters
// beyond ASCII, and more than one, are unlikely. GB2312 and EUC-KR share EUC-JP's byte
// ranges, so their text reads in EUC-JP as kanji alone; in CP932 a list of Japanese terms is
// often kanji alone with a rare one here and there ("曖昧語", "適宜"), so there at least half
// of the kanji must be rare. A long Japanese text with a few rare kanji or signs stays far
// below those shares; a single odd character is left to the format.
bool IsChineseOrKoreanLike(const stDecision &decision, int unlikely)
{
    if (unlikely == 0 || (!IsCp932(decision) && !IsEucJp(decision)))
        return false;
    constexpr int kUnlikelyShare = 4;
    const TextLikelihood::stScripts scripts = TextLikelihood::JapaneseScripts(decision.text);
    const bool rareKanjiOnly =
        scripts.kana == 0 && scripts.kanji >= 2 && (IsEucJp(decision) || unlikely * 2 >= scripts.kanji);
    return rareKanjiOnly || (unlikely >= 2 && unlikely * kUnlikelyShare > scripts.beyondAscii);
}

// Kanji without a kana, a line of four or more of them fewer than half taught in Japanese
// schools or added to the everyday list in 2010: what Korean and Chinese sentences make in the
// Japanese code pages ("烏少盾茅" of "报警解除"), where lists of Japanese terms use the
// commonest kanji ("電源電圧監視") or are short ("帖透").
bool IsUncommonKanjiOnly(const stDecision &decision)
{
    return (IsCp932(decision) || IsEucJp(decision)) &&
           TextLikelihood::JapaneseScripts(decision.text).kana == 0 &&
           TextLikelihood::HoldsUncommonKanjiLine(decision.text);
}

constexpr char kEscape = '\x1B';

// The character sets ISO-2022-JP's escape sequences switch to; "ESC & @", which announces the
// revision of 1990 before "ESC $ B", switches to none.
enum class JisSet {
    Ascii,
    Kanji,
    Kana,
    Same,
};

struct stJisEscape
{
    const char *sequence;
    JisSet set;
};

const stJisEscape kJisEscapes[] = {
    {"\x1B(B", JisSet::Ascii}, {"\x1B(J", JisSet::Ascii}, {"\x1B$B", JisSet::Kanji},
    {"\x1B$@", JisSet::Kanji}, {"\x1B(I", JisSet::Kana},  {"\x1B&@", JisSet::Same},
};

bool IsJisByte(char byte, char last)
{
    return byte >= 0x21 && byte <= last;
}

struct stJisAsEuc
{
    QByteArray euc;
    // The offset of the first byte that is no ISO-2022-JP; -1 where all are.
    qsizetype badAt = -1;
};

// ISO-2022-JP as the EUC-JP bytes of the same characters: kanji and kana after "ESC $ B" or
// "ESC $ @" with their high bits set, half-width katakana after "ESC ( I" (or between SO and
// SI) behind EUC-JP's 0x8E. Each line starts in ASCII, as mail readers take it.
stJisAsEuc JisAsEuc(QByteArrayView bytes)
{
    stJisAsEuc out;
    out.euc.reserve(bytes.size());
    JisSet set = JisSet::Ascii;
    for (qsizetype at = 0; at < bytes.size();) {
        const char byte = bytes[at];
        if (byte == kEscape) {
            const QByteArrayView rest = bytes.sliced(at);
            const auto escape =
                std::find_if(std::begin(kJisEscapes), std::end(kJisEscapes),
                             [rest](const stJisEscape &e) { return rest.startsWith(e.sequence); });
            if (escape == std::end(kJisEscapes)) {
                out.badAt = at;
                return out;
            }
            set = escape->set == JisSet::Same ? set : escape->set;
            at += 3;
            continue;
        }
        if (byte == '\x0E' || byte == '\x0F') {
            set = byte == '\x0E' ? JisSet::Kana : JisSet::Ascii;
            ++at;
            continue;
        }
        if (byte == '\n' || byte == '\r' || set == JisSet::Ascii) {
            set = byte == '\n' ? JisSet::Ascii : set;
            out.euc.append(byte);
            ++at;
            continue;
        }
        const qsizetype width = set == JisSet::Kana ? 1 : 2;
        const bool whole = set == JisSet::Kana ? IsJisByte(byte, 0x5F)
                                               : at + 1 < bytes.size() && IsJisByte(byte, 0x7E) &&
                                                     IsJisByte(bytes[at + 1], 0x7E);
        if (!whole) {
            out.badAt = at;
            return out;
        }
        if (set == JisSet::Kana)
            out.euc.append('\x8E');
        for (qsizetype i = 0; i < width; ++i)
            out.euc.append(char(bytes[at + i] | 0x80));
        at += width;
    }
    return out;
}

bool ContainsAny(QByteArrayView bytes, std::initializer_list<const char *> sequences)
{
    return std::any_of(sequences.begin(), sequences.end(),
                       [bytes](const char *s) { return bytes.contains(s); });
}

// Seven-bit text that switches character sets by escape sequences: ISO-2022-JP is read (with
// the NEC row of circled numbers that Windows mail writes in it, "①"); the Korean and Chinese
// forms are refused by name. Other escapes (colours of a terminal) leave the text to ASCII.
std::optional<stDecision> ByEscapes(QByteArrayView bytes)
{
    if (!bytes.contains(kEscape) || std::any_of(bytes.begin(), bytes.end(), IsBeyondAscii))
        return std::nullopt;
    if (bytes.contains("\x1B$)C"))
        return Refuse(Outcome::Foreign, QStringLiteral("ISO-2022-KR"),
                      LineAt(bytes, bytes.indexOf("\x1B$)C")));
    if (ContainsAny(bytes, {"\x1B$)A", "\x1B$)G", "\x1B$*H"}))
        return Refuse(Outcome::Foreign, QStringLiteral("ISO-2022-CN"), LineAt(bytes, bytes.indexOf(kEscape)));
    if (!ContainsAny(bytes, {"\x1B$B", "\x1B$@", "\x1B(I"}))
        return std::nullopt;
    const QString name = QString::fromUtf16(kIso2022JpName);
    const stJisAsEuc jis = JisAsEuc(bytes);
    if (jis.badAt >= 0)
        return Refuse(Outcome::Broken, name, LineAt(bytes, jis.badAt));
    // JIS X 0208 as such ("〜" stays "〜"), or as Windows mail writes it with the NEC row.
    CodePage::Decoded decoded = CodePage::DecodeStrict(jis.euc, "EUC-JP");
    if (decoded.firstBadByte >= 0)
        decoded = CodePage::DecodeStrict(jis.euc, "EUC-JP-MS");
    if (decoded.firstBadByte >= 0)
        return Refuse(Outcome::Broken, name, decoded.text.count(u'\n') + 1);
    return Read(decoded.text, name);
}

// A line without kana whose kanji are uncommon, two at least and a third of them, which is
// what Korean and Chinese sentences make in the Japanese code pages; Japanese lines seldom
// hold more than one ("温度制御").
bool IsKanjiLineForOpinion(QStringView text)
{
    constexpr qsizetype kFewestUncommon = 2;
    constexpr qsizetype kUncommonShare = 3;
    const TextLikelihood::stScripts scripts = TextLikelihood::JapaneseScripts(text);
    const qsizetype uncommon = scripts.kanji - TextLikelihood::CommonKanjiCount(text);
    return scripts.kana == 0 && uncommon >= kFewestUncommon && uncommon * kUncommonShare >= scripts.kanji;
}

bool IsHalfWidthKana(QChar c)
{
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

// Big5 read as CP932: its lead bytes are half-width katakana there, and its second bytes
// from "@" to "~" ASCII between them ("電池" as "ｹqｦﾀ"), which no katakana word spells;
// the bytes read whole in Big5 as Chinese characters.
bool IsBig5AmongHalfWidthKana(QByteArrayView bytes, const stDecision &japanese)
{
    if (!IsCp932(japanese))
        return false;
    const QString &text = japanese.text;
    bool interleaved = false;
    for (qsizetype at = 1; at + 1 < text.size() && !interleaved; ++at)
        interleaved = IsHalfWidthKana(text[at - 1]) && text[at] >= u'@' && text[at] <= u'~' &&
                      IsHalfWidthKana(text[at + 1]);
    if (!interleaved)
        return false;
    const CodePage::Decoded big5 = CodePage::DecodeStrict(bytes, "BIG5");
    if (!big5.known || big5.firstBadByte >= 0)
        return false;
    const TextLikelihood::stScripts scripts = TextLikelihood::JapaneseScripts(big5.text);
    return scripts.kanji >= 2 && scripts.kanji == scripts.beyondAscii;
}

// The Korean or Chinese encoding of bytes that a Japanese code page reads as kanji without a
// kana: a reading of the commonest characters of those languages alone, Big5 among
// half-width katakana, a reading mostly of those characters where the kanji are uncommon, or
// the opinion of uchardet, whose statistics reach whole sentences. Text with kana is Japanese.
QString ChineseOrKoreanEncoding(QByteArrayView bytes, const stDecision &japanese)
{
    if (const QString common = TextLikelihood::CommonForeignReading(bytes); !common.isEmpty())
        return common;
    if (IsBig5AmongHalfWidthKana(bytes, japanese))
        return QStringLiteral("BIG5");
    const TextLikelihood::stScripts scripts = TextLikelihood::JapaneseScripts(japanese.text);
    if (scripts.kana > 0)
        return {};
    if (IsKanjiLineForOpinion(japanese.text))
        if (const QString mostly = TextLikelihood::MostlyCommonForeignReading(bytes); !mostly.isEmpty())
            return mostly;
    // Common kanji alone ("最初", "機能概要") are Japanese headings and terms, which the
    // detector's statistics take for Chinese.
    if (scripts.kanji > 0 && TextLikelihood::CommonKanjiCount(japanese.text) == scripts.kanji)
        return {};
    return ChineseKoreanOpinion().Of(bytes);
}

// One line of a text, without its line feed.
struct stLine
{
    QByteArrayView bytes;
    qsizetype number = 0;
};

// Calls visit with each line of the bytes until it returns a decision.
template <typename Visit> std::optional<stDecision> EachLine(QByteArrayView bytes, Visit visit)
{
    qsizetype number = 1;
    for (qsizetype from = 0; from <= bytes.size(); ++number) {
        qsizetype end = bytes.indexOf('\n', from);
        end = end < 0 ? bytes.size() : end;
        const stLine line{bytes.sliced(from, end - from), number};
        from = end + 1;
        if (std::optional<stDecision> decision = visit(line))
            return decision;
    }
    return std::nullopt;
}

const char *IconvNameOf(const QString &shown)
{
    if (shown == QString::fromUtf16(kCp932Name))
        return "CP932";
    if (shown == QString::fromUtf16(kEucJpName))
        return "EUC-JP";
    if (shown == QString::fromUtf16(kUtf8Name))
        return "UTF-8";
    return nullptr;
}

// Whether the encoding reads the line whole as text whose every character is likely.
bool ReadsPlausibly(QByteArrayView line, const QString &encoding)
{
    const char *iconvName = IconvNameOf(encoding);
    if (!iconvName)
        return false;
    const stDecision decision = DecodeAs(line, iconvName, encoding);
    return decision.outcome == Outcome::Read && !HoldsCharactersOfNoText(decision.text) &&
           Unlikely({iconvName, nullptr}, decision.text) == 0;
}

// The decision of the whole bytes, and of each line alone (at most so many lines beyond ASCII).
stDecision ByWholeContent(QByteArrayView bytes, Home home);
constexpr int kMostLinesWeighed = 1000;

// Where the whole text takes no reading, each line is decided alone: the first line refused
// alone is the one concerned, and a line that reads only in another encoding than the lines
// before it shows a file that mixes two. A text whose lines all read in one encoding gives
// nothing.
std::optional<stDecision> ByLines(QByteArrayView bytes, Home home)
{
    if (bytes.contains('\0'))
        return std::nullopt;
    QString established;
    int weighed = 0;
    return EachLine(bytes, [&](const stLine &line) -> std::optional<stDecision> {
        if (IsAscii(line.bytes) || weighed >= kMostLinesWeighed)
            return std::nullopt;
        ++weighed;
        stDecision alone = ByWholeContent(line.bytes, home);
        if (alone.outcome != Outcome::Read) {
            alone.line = line.number;
            return alone;
        }
        if (established.isEmpty())
            established = alone.encoding;
        else if (alone.encoding != established && !ReadsPlausibly(line.bytes, established))
            return RefuseMixed(alone.encoding, line.number, established);
        return std::nullopt;
    });
}

// A text read in a Japanese code page keeps that reading in each line: a line of windows-1252
// signs or letters, a line of uncommon kanji without kana that uchardet takes for Korean or
// Chinese, and a line that reads as plain UTF-8 where the code page makes
// unlikely Japanese of it (unlikely counts those of the whole text) are refused by their line.
// The line feed is one byte in both code pages, so the lines of the bytes and of the text go
// together.
std::optional<stDecision> ForeignLine(QByteArrayView bytes, const stDecision &read, int unlikely, Home home)
{
    std::optional<ChineseKoreanOpinion> opinion;
    qsizetype textFrom = 0;
    bool codePageBefore = false;
    return EachLine(bytes, [&](const stLine &line) -> std::optional<stDecision> {
        qsizetype textEnd = read.text.indexOf(u'\n', textFrom);
        textEnd = textEnd < 0 ? read.text.size() : textEnd;
        const QStringView text =
            QStringView(read.text).sliced(textFrom, std::max<qsizetype>(0, textEnd - textFrom));
        textFrom = std::min(textEnd + 1, read.text.size());
        if (IsAscii(line.bytes))
            return std::nullopt;
        // A line that reads as school kanji among ASCII stays Japanese, however Latin its
        // bytes may look ("1.2.前" is also "1.2.‘O").
        if (LooksWindows1252(line.bytes) && TextLikelihood::SchoolKanjiOnlyCount(text) < 1)
            return Refuse(Outcome::Foreign, QString::fromUtf16(kLatin1Name), line.number);
        if (unlikely > 0 && line.bytes.isValidUtf8() && TextLikelihood::UnlikelyInJapanese(text) > 0 &&
            PlainUtf8(line.bytes)) {
            // The lines before are in the code page, or the text starts in UTF-8 and each line
            // alone tells where it stops.
            if (codePageBefore || !bytes.contains('\n'))
                return RefuseMixed(QString::fromUtf16(kUtf8Name), line.number, read.encoding);
            return ByLines(bytes, home)
                .value_or(RefuseMixed(QString::fromUtf16(kUtf8Name), line.number, read.encoding));
        }
        codePageBefore = true;
        if (!IsKanjiLineForOpinion(text))
            return std::nullopt;
        if (!opinion)
            opinion.emplace();
        if (const QString foreign = opinion->Of(line.bytes); !foreign.isEmpty())
            return Refuse(Outcome::Foreign, foreign, line.number);
        return std::nullopt;
    });
}

stDecision ByWholeContent(QByteArrayView bytes, Home home)
{
    if (bytes.contains('\0')) {
        if (std::optional<stDecision> utf16 = Utf16ByZeros(bytes))
            return *utf16;
        return Refuse(Outcome::Undecodable, QString(), LineAt(bytes, bytes.indexOf('\0')));
    }
    if (std::optional<stDecision> iso2022 = ByEscapes(bytes))
        return *iso2022;
    if (IsAscii(bytes))
        return Read(QString::fromLatin1(bytes), QString::fromUtf16(kAsciiName));
    if (std::optional<stDecision> utf8 = PlainUtf8(bytes))
        return *utf8;
    // Whatever a code page makes of them, the signs in their places are windows-1252's.
    if (LooksWindows1252(bytes))
        return Refuse(Outcome::Foreign, QString::fromUtf16(kLatin1Name), FirstNonAsciiLine(bytes));
    // Each reading is weighed: UTF-8 as text of any language, the Japanese code pages as
    // Japanese. Where readings are as likely, the first wins.
    const Reading cp932{"CP932", kCp932Name};
    const Reading utf8{"UTF-8", kUtf8Name};
    const Reading readings[] = {
        home == Home::Cp932 ? cp932 : utf8, home == Home::Cp932 ? utf8 : cp932, {"EUC-JP", kEucJpName}};
    std::optional<stDecision> best;
    int bestUnlikely = 0;
    for (const Reading &reading : readings) {
        // Nothing can beat a reading in which every character is likely, but EUC-JP's own shapes.
        if (best && bestUnlikely == 0 && !MayBeEucJp(bytes, *best))
            break;
        stDecision decision = DecodeAs(bytes, reading.iconvName, QString::fromUtf16(reading.shownName));
        if (decision.outcome != Outcome::Read || HoldsCharactersOfNoText(decision.text))
            continue;
        const int unlikely = Unlikely(reading, decision.text);
        if (!best || unlikely < bestUnlikely ||
            (unlikely == bestUnlikely && EucJpShowsItself(decision, *best))) {
            best = std::move(decision);
            bestUnlikely = unlikely;
        }
    }
    if ((!best || bestUnlikely > 0) && LooksLatin1(bytes))
        return Refuse(Outcome::Foreign, QString::fromUtf16(kLatin1Name), FirstNonAsciiLine(bytes));
    if (best && (IsChineseOrKoreanLike(*best, bestUnlikely) || IsUncommonKanjiOnly(*best))) {
        const QString foreign = ChineseOrKoreanEncoding(bytes, *best);
        return foreign.isEmpty() ? Refuse(Outcome::Ambiguous, best->encoding, FirstNonAsciiLine(bytes))
                                 : Refuse(Outcome::Foreign, foreign, FirstNonAsciiLine(bytes));
    }
    // Bytes that read as Korean or Chinese are taken for it, however plausible their Japanese
    // reading ("서울" as "辞随", "数据" as "方象"): refused, never misread.
    if (best && (IsCp932(*best) || IsEucJp(*best))) {
        if (const QString foreign = ChineseOrKoreanEncoding(bytes, *best); !foreign.isEmpty())
            return Refuse(Outcome::Foreign, foreign, FirstNonAsciiLine(bytes));
        if (std::optional<stDecision> line = ForeignLine(bytes, *best, bestUnlikely, home))
            return *line;
    }
    if (best)
        return *best;
    // Every reading failed or held characters of no text. Bytes that read whole as Korean or
    // Chinese are named as such; otherwise the first reading names the line where it broke,
    // or, where it read whole, the first line beyond ASCII.
    if (const QString foreign = ChineseKoreanOpinion().Of(bytes); !foreign.isEmpty())
        return Refuse(Outcome::Foreign, foreign, FirstNonAsciiLine(bytes));
    const stDecision broken = DecodeAs(bytes, readings[0].iconvName, QString());
    const qsizetype line = broken.outcome == Outcome::Read ? FirstNonAsciiLine(bytes) : broken.line;
    return Refuse(Outcome::Undecodable, QString(), line);
}

// The whole text decides; where it is refused for no reading or an unsure one, its lines
// name the line concerned, or show that the file mixes two encodings.
stDecision ByContent(QByteArrayView bytes, Home home)
{
    stDecision whole = ByWholeContent(bytes, home);
    if (whole.outcome == Outcome::Read || whole.outcome == Outcome::Broken || !bytes.contains('\n'))
        return whole;
    std::optional<stDecision> byLines = ByLines(bytes, home);
    if (!byLines)
        return whole;
    const bool unnamed = whole.outcome == Outcome::Undecodable || whole.outcome == Outcome::Ambiguous;
    return byLines->outcome == Outcome::Mixed || unnamed ? *byLines : whole;
}

} // namespace

stDecision Decide(QByteArrayView bytes, Home home, QByteArrayView declared)
{
    if (std::optional<stDecision> marked = ByMark(bytes))
        return *marked;
    if (!declared.trimmed().isEmpty())
        return ByDeclaration(bytes, declared);
    return ByContent(bytes, home);
}

} // namespace TextEncoding
