#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// How plausible a reading of outside bytes is as text a person wrote: the number of its
// characters that such text would hardly hold. The encoding decision weighs each reading
// by it; a wrong reading of the bytes shows in characters no writer puts side by side.
namespace TextLikelihood {

// Against Japanese (or ASCII) text: rare kanji, characters beyond Japanese and symbols,
// and runs of half-width katakana that no word spells.
int UnlikelyInJapanese(QStringView text);

// Against text of any language as UTF-8 carries it: words whose letters come from two
// scripts, marks and modifier letters that follow no letter, a lone letter of a script the
// text uses nowhere else, and letters of several alphabets other than Latin in one text,
// which is what bytes of the Japanese code pages make when they happen to be valid UTF-8.
int UnlikelyInUtf8(QStringView text);

// Whether a run of six or more half-width katakana holds at most one sound mark, long vowel,
// small kana, "ﾝ" or punctuation: kanji in EUC-JP read as CP932 make such runs ("温度計" as
// "ｲｹﾅﾙｷﾗ", "名古屋" as "ﾌｾｸﾅｲｰ"), loanwords of that length hardly do.
bool HoldsKanaRunLikeKanji(QStringView text);
// The half-width katakana of the text.
qsizetype HalfWidthKanaCount(QStringView text);

// Whether every character beyond ASCII, two at least, is one of the 1,026 kanji taught in
// Japanese schools' first six years ("電源", "開始").
bool IsSchoolKanjiWords(QStringView text);
// The school kanji of text, or -1 where a character beyond ASCII is none.
qsizetype SchoolKanjiOnlyCount(QStringView text);

// How many of the kanji of the text are among those 1,026 or those the everyday list of 2010
// added ("曖昧").
qsizetype CommonKanjiCount(QStringView text);
// Whether a line of the text holds four kanji or more, fewer than half of them common so.
bool HoldsUncommonKanjiLine(QStringView text);

// The encoding (EUC-KR, GB2312 or BIG5) in which the bytes read whole as two or more of the
// commonest characters of Korean or Chinese text and ASCII; empty where none does.
QString CommonForeignReading(QByteArrayView bytes);
// The encoding in which the bytes read whole with three or more of those commonest characters,
// and three in seven of the characters beyond ASCII: where the Japanese reading is uncommon
// kanji alone, Korean and Chinese lines of technical terms ("냉각수 온도", "刹车踏板").
QString MostlyCommonForeignReading(QByteArrayView bytes);

struct stScripts
{
    // Hiragana and katakana, half-width included.
    qsizetype kana = 0;
    qsizetype kanji = 0;
    // Every character beyond ASCII.
    qsizetype beyondAscii = 0;
};
stScripts JapaneseScripts(QStringView text);

} // namespace TextLikelihood
