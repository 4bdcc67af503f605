#pragma once

#include <QStringView>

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

} // namespace TextLikelihood
