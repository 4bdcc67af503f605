/*
 * Checks how Decide turns raw bytes into text or refuses them, given the format's home encoding
 * and sometimes a declared name. Most tests walk a table: the bytes come from literals, from
 * CodePage::ToCp932 or from EncodedText, go through Decide, and the returned stDecision is
 * compared field by field. The tests share no state, so they can run in any order. Their tables
 * pull against each other, though: the same byte must be read as katakana in one text and refused
 * as a Western letter in another. A change in Decide that mends one row therefore has to be tried
 * against all of them.
 */
#include "platform/core/TextEncoding.h"

#include "platform/core/CodePage.h"
#include "support/EncodedText.h"

#include <QList>

#include <gtest/gtest.h>

using TextEncoding::Decide;
using TextEncoding::Home;
using TextEncoding::Outcome;

namespace {

// One row of the first table: the input, the declaration that comes with it and the four parts of
// the decision expected. The texts are plain pointers that the loop turns into QString just before
// comparing.
struct Case
{
    const char *what;
    // A literal given here directly ends at its first zero byte, so input that holds zero bytes,
    // as UTF-16 does, has to go through Bytes with its length.
    QByteArray bytes;
    // The declared encoding name, with "" where the bytes come without one and must speak for
    // themselves.
    const char *declared;
    Outcome outcome;
    // The text expected without its byte order mark and with its line ends kept. A refusal carries
    // no text, so its row has u"", which compares equal to a null QString as well.
    const char16_t *text;
    // The name expected in the decision. A declared name comes back as it was declared: CA B2
    // yields "Shift_JIS" when that was declared and kCp932Name when nothing was.
    const char16_t *encoding;
    // Counted from 1 for the line a refusal points at, and 0 when the bytes were read.
    qsizetype line;
};

// The size counts every byte of the literal but not the terminator the language adds.
// "\0A\0=\x95\x8B\0\n" is 8: four UTF-16 BE units of two bytes each. A size too large would read
// past the literal, one too small would cut a unit in half.
QByteArray Bytes(const char *bytes, qsizetype size)
{
    return QByteArray(bytes, size);
}

} // namespace

// Real byte strings of every encoding users bring, read by a Windows format.
TEST(TextEncoding, DecidesEachEncodingByMarkDeclarationOrContent)
{
    // Several rows hold bytes that are sound in two encodings. CA B2 is U+02B2 in UTF-8 but ﾊｲ in
    // CP932, and E2 B3 83 41 is a Coptic letter and "A" in UTF-8 but 箋ア in CP932; both must come
    // out as CP932. Some literals are split in two because a hex escape takes in every hex digit
    // after it: "\xB0" followed directly by "C]" would become one escape, \xB0C.
    const Case cases[] = {
        {"CP932 half-width katakana that is also valid UTF-8", "\xCA\xB2", "", Outcome::Read, u"ﾊｲ",
         TextEncoding::kCp932Name, 0},
        {"CP932 Hi/Lo state names", "\xCA\xB2/\xDB\xB0/\xCF\xB2\xC5\xBD/\xD0\xBD\r\n", "", Outcome::Read,
         u"ﾊｲ/ﾛｰ/ﾏｲﾅｽ/ﾐｽ\r\n", TextEncoding::kCp932Name, 0},
        {"CP932 second-level kanji and kana that are valid UTF-8", "\xE2\xB3\x83\x41", "", Outcome::Read,
         u"箋ア", TextEncoding::kCp932Name, 0},
        {"CP932 NEC and IBM extension characters", "\x87\x40\x87\x54\xFA\x40\xED\x40", "", Outcome::Read,
         u"①Ⅰⅰ纊", TextEncoding::kCp932Name, 0},
        {"CP932 ordinary text", "\x8A\x4A\x8E\x6E\x83\x7B\x83\x5E\x83\x93", "", Outcome::Read, u"開始ボタン",
         TextEncoding::kCp932Name, 0},
        {"UTF-8 table without a mark", ",\xE6\xB8\xA9\xE5\xBA\xA6,\xE9\x80\x9F\xE5\xBA\xA6\r\n", "",
         Outcome::Read, u",温度,速度\r\n", TextEncoding::kUtf8Name, 0},
        {"UTF-8 katakana without a mark", "\xE3\x82\xBB\xE3\x83\xB3\xE3\x82\xB5\xE3\x83\xBC\xE5\x80\xA4", "",
         Outcome::Read, u"センサー値", TextEncoding::kUtf8Name, 0},
        {"UTF-8 with a mark", "\xEF\xBB\xBF\xE9\x96\x8B\xE5\xA7\x8B", "", Outcome::Read, u"開始",
         TextEncoding::kUtf8Name, 0},
        {"UTF-8 with a mark and a broken second line",
         "\xEF\xBB\xBF"
         "a\n\xE9\x96",
         "", Outcome::Broken, u"", TextEncoding::kUtf8Name, 2},
        {"EUC-JP with kana", "\xB3\xAB\xBB\xCF\n\xA5\xDC\xA5\xBF\xA5\xF3\xA4\xF2\xB2\xA1\xA4\xB9", "",
         Outcome::Read, u"開始\nボタンを押す", TextEncoding::kEucJpName, 0},
        {"EUC-JP state names", "\xB3\xAB\xBB\xCF,\xC4\xE4\xBB\xDF", "", Outcome::Read, u"開始,停止",
         TextEncoding::kEucJpName, 0},
        {"ISO-8859-1 with its declaration",
         "T [\xB0"
         "C]",
         "ISO-8859-1", Outcome::Read, u"T [°C]", u"ISO-8859-1", 0},
        {"windows-1252 with its declaration", "\x80 5 \x96 caf\xE9", "windows-1252", Outcome::Read,
         u"€ 5 – café", u"windows-1252", 0},
        {"ISO-8859-1 without its declaration",
         "Name\nT [\xB0"
         "C]",
         "", Outcome::Foreign, u"", TextEncoding::kLatin1Name, 2},
        {"Shift_JIS declared", "\xCA\xB2", "Shift_JIS", Outcome::Read, u"ﾊｲ", u"Shift_JIS", 0},
        {"an encoding iconv does not know", "a\n\xB0", "x-unknown", Outcome::Foreign, u"", u"x-unknown", 2},
        {"an unknown declaration over ASCII", "abc", "x-unknown", Outcome::Read, u"abc", u"x-unknown", 0},
        {"UTF-16 LE with a mark", Bytes("\xFF\xFE\x8B\x95\xCB\x59\x0A\x00", 8), "", Outcome::Read, u"開始\n",
         u"UTF-16", 0},
        {"UTF-16 BE with a mark", Bytes("\xFE\xFF\x95\x8B\x59\xCB", 6), "", Outcome::Read, u"開始", u"UTF-16",
         0},
        {"UTF-16 LE without a mark", Bytes("A\0=\0\x8B\x95\r\0\n\0", 10), "", Outcome::Read, u"A=開\r\n",
         u"UTF-16", 0},
        {"UTF-16 BE without a mark", Bytes("\0A\0=\x95\x8B\0\n", 8), "", Outcome::Read, u"A=開\n", u"UTF-16",
         0},
        {"zero bytes that are no UTF-16", Bytes("ab\ncd\0\0\0", 8), "", Outcome::Undecodable, u"", u"", 2},
        {"pure ASCII", "Block {\r\n}\r\n", "", Outcome::Read, u"Block {\r\n}\r\n", u"US-ASCII", 0},
        {"bytes of no encoding", "ok\n\x81\xFF\xFF\x81", "", Outcome::Undecodable, u"", u"", 2},
        {"a stray byte EUC-JP reads as a control character", "ok\n\x82", "", Outcome::Undecodable, u"", u"",
         2},
    };
    for (const Case &c : cases) {
        // The home is CP932 in every row, so the rows that expect UTF-8, EUC-JP or UTF-16 also
        // show that the home encoding does not override a better reading.
        const TextEncoding::stDecision decision = Decide(c.bytes, Home::Cp932, c.declared);
        // Adds the row's label to any failure below, as the checks themselves show values but not
        // which row they belong to.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decision.outcome, c.outcome);
        EXPECT_EQ(decision.text, QString::fromUtf16(c.text));
        EXPECT_EQ(decision.encoding, QString::fromUtf16(c.encoding));
        EXPECT_EQ(decision.line, c.line);
    }
}

// Where no reading is plausible text, the format's own encoding decides: "\xDE\xB1" is a sound
// mark before a kana in CP932, a letter of Thaana alone in UTF-8 and a rare kanji in EUC-JP.
TEST(TextEncoding, TheFormatsOwnEncodingWinsATieOfImplausibleReadings)
{
    // In UTF-8, DE B1 is one character, U+07B1; in CP932 it is the two characters ﾞ and ｱ. Since
    // the bytes are the same in both calls, the home argument alone accounts for the different
    // results.
    const QByteArray bytes = "\xDE\xB1";
    EXPECT_EQ(Decide(bytes, Home::Cp932).encoding, QString::fromUtf16(TextEncoding::kCp932Name));
    EXPECT_EQ(Decide(bytes, Home::Utf8).encoding, QString::fromUtf16(TextEncoding::kUtf8Name));
}

// Genuine CP932 words of half-width katakana stay CP932, also where their bytes happen to be
// valid UTF-8 or EUC-JP: alone, in a CSV line and beside kanji.
TEST(TextEncoding, HalfWidthKatakanaWordsStayCp932)
{
    // The words include small kana, voicing marks and half-width punctuation, whose bytes also lie
    // in the range A1 to DF, where one byte is one character in CP932.
    const char16_t *const words[] = {
        u"ﾃﾞｰﾀ",   u"ｾﾝｻ",   u"ｽｲｯﾁ",     u"ﾓｰﾀ",   u"ｶｳﾝﾀ",   u"ﾊﾞｯﾌｧ", u"ｲﾍﾞﾝﾄ",  u"ｽﾃｰﾄ",   u"ﾘｾｯﾄ",
        u"ｽﾄｯﾌﾟ",  u"ﾎﾞﾀﾝ",  u"ﾌﾗｸﾞ",     u"ﾓｰﾄﾞ",  u"ﾚﾍﾞﾙ",  u"ﾘﾚｰ",   u"ﾃﾞｨｽﾌﾟﾚｲ", u"ｼｰｹﾝｽ", u"ﾁｪｯｸ",
        u"ﾒｯｾｰｼﾞ", u"ﾊﾟﾗﾒｰﾀ", u"ﾊｲ",        u"ﾛｰ",    u"ﾏｲﾅｽ",   u"ﾐｽ",    u"ｳｨﾝﾄﾞｳ", u"ｷｬﾝｾﾙ", u"ｼﾞｬﾝﾌﾟ",
        u"ﾆｭｰﾄﾗﾙ", u"ﾋｭｰｽﾞ", u"ﾘｭｯｸ",     u"ﾄｲ",    u"ﾅｲ",     u"ﾏﾙ",    u"ﾒﾆｭｰ",   u"ﾋﾞｼﾞｰ",  u"ｳｪｲﾄ",
        u"ﾌｧｲﾙ",   u"ﾌｫﾙﾀﾞ", u"ｸｫｰﾂ",     u"ﾃｨｰ",   u"ｳﾞｧｲｵﾘﾝ", u"ｼﾞｪｯﾄ", u"｢ﾃﾞｰﾀ｣", u"ｱ･ｲ",    u"ﾃﾞｰﾀ､ｾﾝｻ",
        u"ﾊｲ｡ｿｳﾃﾞｽ｡", u"ｸﾞﾗﾌｨｯｸ", u"ﾊﾟｰﾃｨｼｮﾝ", u"ｽｹｼﾞｭｰﾗ", u"ｳｵｯﾁﾄﾞｯｸﾞ", u"ﾌｧｰﾑｳｪｱ", u"ｷﾞｬｯﾌﾟ",
    };
    for (const char16_t *word : words) {
        // Each word is tried in three surroundings, because the ASCII or kanji around it adds
        // evidence: the word alone gives the least, while 状態 adds two double-byte characters.
        for (const QString &text : {QString::fromUtf16(word), QStringLiteral("ID,%1\r\n").arg(word),
                                    QStringLiteral("状態,%1\r\n").arg(word)}) {
            const TextEncoding::stDecision decision = Decide(CodePage::ToCp932(text).bytes, Home::Cp932);
            // The text alone is compared, which is enough to catch a refusal too: its empty text
            // cannot equal a word. The message prints both strings, so a wrong reading shows as
            // the characters it was taken for.
            EXPECT_EQ(decision.text, text) << text.toStdString() << " read as " << decision.text.toStdString();
        }
    }
}

// Texts of every kind users bring, each read as it was written or refused, never taken as
// other characters: Western and Japanese UTF-8 without a mark, CP932, EUC-JP, and ISO-8859-1
// or windows-1252, which the program does not read.
TEST(TextEncoding, EachOutsideTextIsReadAsWrittenOrRefused)
{
    // A text, the encoding it is written in before Decide sees it, and the outcome due. The
    // encoding is used to make the bytes and is not compared with the one Decide reports.
    struct Sample
    {
        const char16_t *text;
        const char *encoding;
        // Has to hold for both homes, so a sample whose result rightly depends on the home does
        // not belong in this table.
        Outcome outcome;
    };
    // Neighbouring characters matter as much as the bytes themselves. B1 alone is the CP932 sample
    // "ｱ" and is read, while B1 before "5 %" is the ISO-8859-1 sample "±5 %" and is refused as
    // Foreign. The windows-1252 sample has 80 for "€" as its one byte beyond ASCII and ends as
    // Undecodable, not Foreign.
    const Sample samples[] = {
        {u"café crème", "UTF-8", Outcome::Read},
        {u"À VENDRE", "UTF-8", Outcome::Read},
        {u"10 × 20 cm", "UTF-8", Outcome::Read},
        {u"Größe: 25 °C", "UTF-8", Outcome::Read},
        {u"naïve résumé, “quoted” – done", "UTF-8", Outcome::Read},
        {u"São Paulo; Zürich; Köln", "UTF-8", Outcome::Read},
        {u"Привет, мир", "UTF-8", Outcome::Read},
        {u"Δt = 10 ms, π ≈ 3.14", "UTF-8", Outcome::Read},
        {u"Ελληνικά", "UTF-8", Outcome::Read},
        {u"°", "UTF-8", Outcome::Read},
        {u"é", "UTF-8", Outcome::Read},
        {u"温度センサー値,速度", "UTF-8", Outcome::Read},
        {u"ﾃｽﾄ ﾃﾞｰﾀ", "UTF-8", Outcome::Read},
        {u"東京\n大阪\n名古屋", "UTF-8", Outcome::Read},
        {u"開始ボタンを押す", "CP932", Outcome::Read},
        {u"ﾊｲ/ﾛｰ/ﾏｲﾅｽ/ﾐｽ", "CP932", Outcome::Read},
        {u"ﾃｽﾄ_ID", "CP932", Outcome::Read},
        {u"温度ｾﾝｻ値 T1", "CP932", Outcome::Read},
        {u"東京\n大阪\n名古屋\n横浜", "CP932", Outcome::Read},
        {u"①Ⅰ ｹｰｽ", "CP932", Outcome::Read},
        {u"ｱ", "CP932", Outcome::Read},
        {u"開始\nボタンを押す", "EUC-JP", Outcome::Read},
        {u"東京\n大阪\n名古屋\n横浜\n神戸", "EUC-JP", Outcome::Read},
        {u"温度,速度,圧力", "EUC-JP", Outcome::Read},
        {u"漢字 仮名 片仮名", "EUC-JP", Outcome::Read},
        {u"製品\n設計\n試験\n検査", "EUC-JP", Outcome::Read},
        {u"開始,停止", "EUC-JP", Outcome::Read},
        {u"帖透\n頚", "EUC-JP", Outcome::Read},
        {u"接欧\n屍生", "EUC-JP", Outcome::Read},
        {u"涌腹換\n屋", "EUC-JP", Outcome::Read},
        {u"弔\n科", "EUC-JP", Outcome::Read},
        {u"À VENDRE", "ISO-8859-1", Outcome::Foreign},
        {u"10 × 20 cm", "ISO-8859-1", Outcome::Foreign},
        {u"café", "ISO-8859-1", Outcome::Foreign},
        {u"Größe: 25 °C", "ISO-8859-1", Outcome::Foreign},
        {u"½ kg", "ISO-8859-1", Outcome::Foreign},
        {u"© 2026 Ñandú", "ISO-8859-1", Outcome::Foreign},
        {u"±5 %", "ISO-8859-1", Outcome::Foreign},
        {u"Où est la gare ?", "ISO-8859-1", Outcome::Foreign},
        {u"Preis: 5 €", "WINDOWS-1252", Outcome::Undecodable},
    };
    for (const Sample &sample : samples) {
        const QString text = QString::fromUtf16(sample.text);
        SCOPED_TRACE(text.toStdString() + " in " + sample.encoding);
        // With CP932 as home, short UTF-8 samples are the hard ones: "é" is C3 A9, which CP932
        // would read as ﾃｩ. With UTF-8 as home, the CP932 and EUC-JP samples must still be
        // recognised.
        for (const Home home : {Home::Cp932, Home::Utf8}) {
            const TextEncoding::stDecision decision = Decide(EncodedText(text, sample.encoding), home);
            EXPECT_EQ(decision.outcome, sample.outcome) << decision.text.toStdString();
            // A refusal must leave the text empty, so that a caller never receives a doubtful
            // reading beside a refusing outcome.
            EXPECT_EQ(decision.text, sample.outcome == Outcome::Read ? text : QString());
        }
    }
}

// Bytes whose only whole reading holds a control character are refused at a line of the text.
TEST(TextEncoding, AReadingRejectedForItsControlCharactersNamesALine)
{
    const QByteArray bytes = "ok\n\xC2\x90:M";
    for (const Home home : {Home::Cp932, Home::Utf8}) {
        const TextEncoding::stDecision decision = Decide(bytes, home);
        EXPECT_EQ(decision.outcome, Outcome::Undecodable);
        EXPECT_EQ(decision.line, 2);
    }
}

// Western words in ISO-8859-1 are refused as such whatever their letters beyond ASCII read as
// in CP932 or EUC-JP: half-width katakana ("Ä" of "Änderung"), kanji ("ç" of "façade"),
// characters of the user-defined area ("öß" of "Größe") or nothing at all.
TEST(TextEncoding, WesternWordsInLatin1AreRefusedAsLatin1)
{
    const char16_t *const words[] = {u"Größe",  u"Änderung", u"Übung",     u"Ölpreis", u"Ça va",
                                     u"café",   u"naïve",    u"über",      u"Straße",  u"façade",
                                     u"Müller", u"Zürich",   u"São Paulo", u"señor",   u"Köln",
                                     u"Ærø",    u"Ação",     u"ÄNDERUNG",  u"Gießen",  u"Èze"};
    for (const char16_t *word : words) {
        const QByteArray bytes = QString::fromUtf16(word).toLatin1() + "\r\n";
        for (const Home home : {Home::Cp932, Home::Utf8}) {
            const TextEncoding::stDecision decision = Decide(bytes, home);
            SCOPED_TRACE(QString::fromUtf16(word).toStdString());
            // The message prints the text of the decision, which after a wrong Read shows the
            // Japanese characters the Western letters were taken for.
            EXPECT_EQ(decision.outcome, Outcome::Foreign) << decision.text.toStdString();
            EXPECT_EQ(decision.encoding, QString::fromUtf16(TextEncoding::kLatin1Name));
            EXPECT_EQ(decision.line, 1);
        }
    }
}

// Japanese texts in CP932 that hold what the Western words show, half-width katakana among
// ASCII letters and characters of few readers, are still read as CP932.
TEST(TextEncoding, JapaneseTextsAmongAsciiStayCp932)
{
    // The counterpart of the Western words, to be kept in balance with them: "Änderung" starts
    // with C4, ﾄ in CP932, directly before ASCII letters and is refused, whereas "Aﾃﾞｰﾀ" and
    // "SWｦONｽﾙ" also set katakana against ASCII letters and must be read.
    const char16_t *const texts[] = {
        u"ｱｲｳ",     u"ﾃｽﾄ_ID",    u"ID=ｶﾞｿﾘﾝ",     u"開始ボタンを押す ID=3",
        u"SWｦONｽﾙ", u"ｾﾝｻA,ｾﾝｻB", u"温度ｾﾝｻ値 T1", u"ｱ",
        u"鈬",      u"Aﾃﾞｰﾀ",     u"①Ⅰ ｹｰｽ",       u"ﾊｲ/ﾛｰ",
    };
    for (const char16_t *text : texts) {
        const QString expected = QString::fromUtf16(text);
        const TextEncoding::stDecision decision = Decide(CodePage::ToCp932(expected).bytes, Home::Cp932);
        EXPECT_EQ(decision.outcome, Outcome::Read) << expected.toStdString();
        EXPECT_EQ(decision.text, expected);
        EXPECT_EQ(decision.encoding, QString::fromUtf16(TextEncoding::kCp932Name)) << expected.toStdString();
    }
}

// Each refusal names the line concerned and what was seen there: a line of windows-1252 among
// Shift_JIS, lines in two encodings, Korean among Japanese, kanji that read as Chinese or
// Korean too, and ISO-2022-JP read by its escapes or refused where they are broken.
TEST(TextEncoding, ARefusalNamesTheLineAndTheEncodingSeenThere)
{
    // These names are QString because the table below stores its expected values as QString,
    // unlike the char16_t pointers of the first table.
    const QString cp932 = QString::fromUtf16(TextEncoding::kCp932Name);
    const QString latin = QString::fromUtf16(TextEncoding::kLatin1Name);
    const QString jis = QString::fromUtf16(TextEncoding::kIso2022JpName);
    const QString utf8 = QString::fromUtf16(TextEncoding::kUtf8Name);
    const struct
    {
        const char *what;
        QByteArray bytes;
        Outcome outcome;
        QString text;
        // For a refusal this is the encoding seen at the line named, and an Ambiguous row still
        // names its candidate. The windows-1252 rows expect kLatin1Name, which stands for both
        // Western encodings here.
        QString encoding;
        // The first line that does not fit, counted over the whole input: two UTF-8 lines followed
        // by a Shift_JIS one give 3. It is 0 in the rows that are read.
        qsizetype line;
        // Filled for Mixed alone, with the encoding of the lines ahead of the break, while the
        // encoding field has the one that starts there. UTF-8 followed by Shift_JIS expects before
        // as UTF-8 and encoding as CP932; the reverse order swaps them.
        QString before;
    } cases[] = {
        {"ISO-2022-JP",
         EncodedText(QStringLiteral("信号名,初期値\n開始"), "ISO-2022-JP"),
         Outcome::Read,
         QStringLiteral("信号名,初期値\n開始"),
         jis,
         0,
         {}},
        {"ISO-2022-JP with NEC circled numbers and half-width katakana",
         "\x1B$B-!\x1B(B \x1B(I4]<^]\x1B(B",
         Outcome::Read,
         QStringLiteral("① ｴﾝｼﾞﾝ"),
         jis,
         0,
         {}},
        {"ISO-2022-JP cut inside a kanji", "ok\n\x1B$B?.9\x1B(B", Outcome::Broken, {}, jis, 2, {}},
        {"ISO-2022-JP switching to a set it lacks",
         "ok\n\x1B$B?.\x1B(B\n\x1B$(DAB\x1B(B",
         Outcome::Broken,
         {},
         jis,
         3,
         {}},
        {"ISO-2022-KR",
         "\x1B$)C\x0E\x3C\x33\x0F",
         Outcome::Foreign,
         {},
         QStringLiteral("ISO-2022-KR"),
         1,
         {}},
        {"a terminal's colours",
         "\x1B[31mred\x1B[0m",
         Outcome::Read,
         QStringLiteral("\x1B[31mred\x1B[0m"),
         QStringLiteral("US-ASCII"),
         0,
         {}},
        {"windows-1252 capitals Š and Ž", "\x8AKODA \x8Eilina", Outcome::Foreign, {}, latin, 1, {}},
        {"windows-1252 letters in a CSV row", "\x8Aroub,\x8E\xE1rovka", Outcome::Foreign, {}, latin, 1, {}},
        {"a windows-1252 line after Shift_JIS",
         CodePage::ToCp932(QStringLiteral("温度,高い\r\n")).bytes + "Temp\x92s high,ok\r\n",
         Outcome::Foreign,
         {},
         latin,
         2,
         {}},
        {"numbered Shift_JIS headings whose kanji also read as a Latin quote and letter",
         CodePage::ToCp932(QStringLiteral("1.10.後\r\n1.2.前\r\n1.1.最初\r\n1.1.1.下")).bytes,
         Outcome::Read,
         QStringLiteral("1.10.後\r\n1.2.前\r\n1.1.最初\r\n1.1.1.下"),
         cp932,
         0,
         {}},
        {"Shift_JIS after two UTF-8 lines",
         QStringLiteral("信号名,初期値\n温度,高い\n").toUtf8() +
             CodePage::ToCp932(QStringLiteral("速度,低い\n")).bytes,
         Outcome::Mixed,
         {},
         cp932,
         3,
         utf8},
        {"UTF-8 after a Shift_JIS line",
         CodePage::ToCp932(QStringLiteral("温度,高い\n")).bytes + QStringLiteral("速度,低い\n").toUtf8(),
         Outcome::Mixed,
         {},
         utf8,
         2,
         cp932},
        {"Korean sentence",
         EncodedText(QStringLiteral("입력 전압이 낮으면 경보"), "EUC-KR"),
         Outcome::Foreign,
         {},
         QStringLiteral("EUC-KR"),
         1,
         {}},
        {"Big5 that no Japanese code page reads",
         EncodedText(QStringLiteral("發動機轉速,每分鐘,3000"), "BIG5"),
         Outcome::Foreign,
         {},
         QStringLiteral("Big5"),
         1,
         {}},
        {"Korean line after Japanese ones",
         EncodedText(QStringLiteral("入力電圧が低いとき警報を出力する\n出力,1\n"), "EUC-JP") +
             EncodedText(QStringLiteral("엔진 회전수가 기준값을 넘으면 연료 분사를 중지한다\n"), "EUC-KR"),
         Outcome::Foreign,
         {},
         QStringLiteral("EUC-KR"),
         3,
         {}},
        {"rare kanji alone in Shift_JIS",
         CodePage::ToCp932(QStringLiteral("齟齬")).bytes,
         Outcome::Ambiguous,
         {},
         cp932,
         1,
         {}},
        {"rare kanji alone in EUC-JP",
         EncodedText(QStringLiteral("名前\n冗長系 / 閾値"), "EUC-JP"),
         Outcome::Ambiguous,
         {},
         QString::fromUtf16(TextEncoding::kEucJpName),
         2,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // No declaration is passed, so whatever a refusal names was found in the bytes.
        const TextEncoding::stDecision decision = Decide(c.bytes, Home::Cp932);
        EXPECT_EQ(decision.outcome, c.outcome) << decision.text.toStdString();
        EXPECT_EQ(decision.text, c.text);
        EXPECT_EQ(decision.encoding, c.encoding);
        EXPECT_EQ(decision.line, c.line);
        // Compared in every row, so a decision that is not Mixed must leave it empty.
        EXPECT_EQ(decision.before, c.before);
    }
}
