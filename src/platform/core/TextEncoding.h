#pragma once

#include <QByteArrayView>
#include <QString>

// The one decision on the encoding of text that comes in from outside: a byte-order mark
// decides first (UTF-8, UTF-16), then an encoding the format declares, then the content.
// By content, valid UTF-8 that reads as text of some language is UTF-8; otherwise each
// reading the bytes allow (UTF-8, CP932, EUC-JP, UTF-16 by its zero bytes) is weighed by
// how plausible it is (UTF-8 as any text, the code pages as Japanese or ASCII text); the
// reading with the fewest unlikely characters wins, and where readings tie the format's own
// encoding does, but where EUC-JP's own shapes show (half-width katakana behind its
// single-shift byte, kanji that CP932 would read as a long run of plain half-width kana).
// Text in ISO-8859-1 that no reading takes is refused as such, and so is Latin text that
// shows windows-1252's typographic signs or its letters "Š", "Ž", "Œ" in their places (the
// apostrophe of "Driver’s", which CP932 would read with the letter after it as a kanji),
// and a text whose best reading is kanji without a kana, some of them rare: Chinese or
// Korean text. ISO-2022-JP is read by its escape sequences. A text read in a Japanese code
// page is checked line by line: a line of windows-1252 signs or letters, or a line without
// kana that a detector of Chinese and Korean text (uchardet) takes for theirs, is refused.
namespace TextEncoding {

// The encoding a format is written in by the tools that make it.
enum class Home {
    // The Windows formats: models, state tables, CSV files, specification and logic texts.
    Cp932,
    Utf8,
};

enum class Outcome {
    Read,
    // The text is in an encoding the program does not read (named by encoding).
    Foreign,
    // The bytes from line on are no text in the encoding named by encoding, which a
    // byte-order mark or a declaration chose.
    Broken,
    // No reading takes the bytes of line (neither UTF-8 nor CP932); encoding is empty.
    Undecodable,
    // The text of line reads in encoding only as kanji without a kana, some of them rare,
    // which Chinese or Korean text makes as well.
    Ambiguous,
    // Line reads in encoding, the lines before it in before: the file mixes two encodings.
    Mixed,
};

struct stDecision
{
    Outcome outcome = Outcome::Read;
    QString text;
    // The encoding read, or the one seen or expected where the text was refused.
    QString encoding;
    // Where the text was refused: the 1-based line concerned.
    qsizetype line = 0;
    // Where the file mixes encodings: the encoding of the lines before line.
    QString before;
};

// Names used in decisions and messages.
inline constexpr char16_t kCp932Name[] = u"Shift_JIS (CP932)";
inline constexpr char16_t kUtf8Name[] = u"UTF-8";
inline constexpr char16_t kEucJpName[] = u"EUC-JP";
inline constexpr char16_t kLatin1Name[] = u"ISO-8859-1 (windows-1252)";
inline constexpr char16_t kIso2022JpName[] = u"ISO-2022-JP";

// declared is the encoding the file names for itself (a model's SavedCharacterEncoding),
// empty where the format has none.
stDecision Decide(QByteArrayView bytes, Home home, QByteArrayView declared = {});

} // namespace TextEncoding
