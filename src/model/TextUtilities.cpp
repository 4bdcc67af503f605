/*
 * Turns raw text into the forms that names, file names, messages and fixed-size fields need, and
 * measures how alike two names are. The functions keep no state between calls apart from constant
 * character sets. Comparisons work on whole code points made by CharactersOf, while the cutting
 * functions count UTF-16 units or UTF-8 bytes and step around surrogate pairs. BuildOutputFileName
 * does not call MakeSafeFileName, so characters a file name cannot hold must be replaced
 * beforehand.
 */
#include "model/TextUtilities.h"

#include <QDir>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// A Linux file name holds at most 255 bytes; a proposed name keeps room for its extension.
constexpr qsizetype kMaxFileNameBytes = 255 - 8;
constexpr uint32_t kFullAgreement = 100;
constexpr QChar kReplacement = u'_';
constexpr char16_t kFirstPrintable = 0x20;
// Messages with more texts than this to fill take their views from the heap.
constexpr qsizetype kUsualPlaceholders = 8;
const QString kDocumentExtension = QStringLiteral(".zup");

bool IsLenientBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

void ChopTrailingDotsAndSpaces(QString &text)
{
    while (!text.isEmpty() && (text.back() == u'.' || text.back() == u' '))
        text.chop(1);
}

void ChopSuffix(QString &text, const QString &suffix)
{
    if (text.endsWith(suffix))
        text.chop(suffix.size());
}

} // namespace

QString JoinStringSet(const std::set<QString> &texts)
{
    const QStringList list(texts.begin(), texts.end());
    return list.join(QStringLiteral(", "));
}

namespace {

// The characters of a text, a surrogate pair as one: a kanji beyond the basic plane is one
// character to the user, not two halves that other such kanji share.
std::u32string CharactersOf(const QString &text)
{
    std::u32string characters;
    characters.reserve(size_t(text.size()));
    for (const char32_t c : text.toUcs4())
        characters.push_back(c);
    return characters;
}

// Not symmetric: each character of b counts if a has it anywhere, so a = "ab" with b = "aaa" gives
// 3, and the swapped call gives 1.
int SharedCharacterCount(const std::u32string &a, const std::u32string &b)
{
    return static_cast<int>(
        std::count_if(b.begin(), b.end(), [&a](char32_t c) { return a.find(c) != std::u32string::npos; }));
}

int CharacterDistance(const std::u32string &a, const std::u32string &b)
{
    // Two rows of the distance table are enough: previous[j] is the cost of turning the first i -
    // 1 characters of a into the first j of b. It starts as j insertions into an empty text.
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap left the finished row in previous. With an empty a the loop never ran and the
    // answer is b.size().
    return previous[b.size()];
}

} // namespace

qsizetype CharacterCount(QStringView text)
{
    // Starts from the unit count and takes one off for each low half that follows its high half;
    // an unpaired half still counts as one.
    qsizetype count = text.size();
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
            --count;
    }
    return count;
}

int CommonCharacterCount(const QString &a, const QString &b)
{
    return SharedCharacterCount(CharactersOf(a), CharactersOf(b));
}

int EditDistance(const QString &a, const QString &b)
{
    return CharacterDistance(CharactersOf(a), CharactersOf(b));
}

uint32_t ComputeTextSimilarity(const QString &a, const QString &b)
{
    const std::u32string first = CharactersOf(a);
    const std::u32string second = CharactersOf(b);
    const int longer = static_cast<int>(std::max(first.size(), second.size()));
    // Leaving here also keeps the division below from dividing by zero.
    if (longer == 0)
        return kFullAgreement;
    // Names that share too little give 0 without the cost of the distance table. "abcd" and "abxd"
    // share 3 of 4, are one substitution apart and give (4 - 1) * 100 / 4 = 75.
    if (2 * SharedCharacterCount(first, second) < longer)
        return 0;
    const int distance = CharacterDistance(first, second);
    return static_cast<uint32_t>((longer - distance) * static_cast<int>(kFullAgreement) / longer);
}

namespace {

qsizetype Utf8Width(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The longest start of the name whose UTF-8 form fits a file name, never half a pair.
void CutToFileNameBytes(QString &name)
{
    // A character is measured before it is accepted: 82 kanji of 3 bytes make 246, the next would
    // make 249 and pass 247, so the name ends before it.
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < name.size();) {
        const bool pair = name[at].isHighSurrogate() && at + 1 < name.size() && name[at + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(name[at], name[at + 1]) : name[at].unicode();
        bytes += Utf8Width(c);
        if (bytes > kMaxFileNameBytes) {
            name.truncate(at);
            return;
        }
        at += pair ? 2 : 1;
    }
}

} // namespace

// Leading dots are removed but reserved characters replaced, so "..a/b. " becomes "a_b".
QString MakeSafeFileName(const QString &text)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString name = text;
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    for (QChar &c : name) {
        if (reserved.contains(c) || c.unicode() < kFirstPrintable)
            c = kReplacement;
    }
    // The cut comes before the trailing dots and spaces go, since it can itself bring one to the
    // end. A text of dots alone ends up empty, which the caller has to expect.
    CutToFileNameBytes(name);
    ChopTrailingDotsAndSpaces(name);
    return name;
}

QString BuildOutputFileName(const QString &documentPath, const QString &name, const QString &extension)
{
    const QString dottedExtension = extension.isEmpty() ? QString() : u'.' + extension;
    if (documentPath.isEmpty()) {
        // Without a name the result is the directory with its slash and no extension.
        const QString base = QDir::currentPath() + u'/';
        return name.isEmpty() ? base : base + name + dottedExtension;
    }
    // "spec.zup" with the name "list" and the extension "csv" gives "spec list.csv". The suffixes
    // are compared case-sensitively.
    QString base = documentPath;
    ChopSuffix(base, kDocumentExtension);
    if (!extension.isEmpty())
        ChopSuffix(base, dottedExtension);
    if (!name.isEmpty())
        base += u' ' + name;
    return base + dottedExtension;
}

namespace {

// Line breaks (the C1 next-line and Unicode's line and paragraph separators too) and tabs.
bool BreaksSingleLine(char16_t unit)
{
    return unit == u'\n' || unit == u'\r' || unit == u'\t' || unit == u'\v' || unit == u'\f' ||
           unit == 0x85 || unit == 0x2028 || unit == 0x2029;
}

bool IsControlUnit(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

} // namespace

QString CleanSingleLine(const QString &text)
{
    // Text with nothing to clean is returned as it is, sharing its data instead of being rebuilt.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return IsControlUnit(c.unicode()) || BreaksSingleLine(c.unicode()); }))
        return text;
    QString cleaned;
    cleaned.reserve(text.size());
    bool breakPending = false;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (BreaksSingleLine(unit)) {
            // A break is only noted here and becomes a blank once a kept character follows. That
            // drops breaks at the start, where cleaned is still empty, and at the end:
            // "\nA\r\n\tB\n" becomes "A B".
            breakPending = !cleaned.isEmpty();
            continue;
        }
        // Tested after the breaks, since a line feed is a control character too and would vanish
        // here, joining two words. Skipping leaves breakPending as it was.
        if (IsControlUnit(unit))
            continue;
        if (breakPending)
            cleaned.append(u' ');
        breakPending = false;
        cleaned.append(c);
    }
    return cleaned;
}

QString ShowControlCharacters(const QString &text)
{
    constexpr char16_t kControlPictures = 0x2400;
    constexpr char16_t kDeletePicture = 0x2421;
    constexpr char16_t kNewlinePicture = 0x2424;
    QString shown = text;
    for (QChar &c : shown) {
        // 0x85 has to be matched before the general C1 range, or it would get the replacement
        // character. One unit replaces one unit, so positions in the text stay the same; a tab (9)
        // becomes U+2409.
        const char16_t unit = c.unicode();
        if (unit < 0x20)
            c = QChar(char16_t(kControlPictures + unit));
        else if (unit == 0x7F)
            c = QChar(kDeletePicture);
        else if (unit == 0x85 || unit == 0x2028 || unit == 0x2029)
            c = QChar(kNewlinePicture);
        else if (unit >= 0x80 && unit < 0xA0)
            c = QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

bool ContainsNotationSymbol(const QString &text)
{
    static const QString symbols = QStringLiteral(";<>[]{}");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return symbols.contains(c); });
}

QString FillPlaceholders(const QString &format, const QStringList &values)
{
    // The views point into values, which outlives the call below, so no text is copied here.
    const QVarLengthArray<QStringView, kUsualPlaceholders> views(values.begin(), values.end());
    return FillPlaceholders(format, std::span<const QStringView>(views.data(), size_t(views.size())));
}

QString FillPlaceholders(QStringView pattern, std::span<const QStringView> values)
{
    // The text between two placeholders is copied in one piece, into room made
    // once for the longest the text can be.
    qsizetype length = pattern.size();
    for (const QStringView value : values)
        length += value.size();
    if (length == 0)
        return {};
    // The buffer must not be resized while out points into it. Each value is placed at most once,
    // so length is enough, and the unused tail is cut off at the end.
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    const auto put = [&out](QStringView piece) { out = std::copy(piece.begin(), piece.end(), out); };
    size_t next = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != u'%')
            continue;
        const QChar conversion = pattern[i + 1];
        const bool percent = conversion == u'%';
        const bool filled =
            (conversion == u's' || conversion == u'd' || conversion == u'u') && next < values.size();
        // An unknown conversion, or one with no value left, stays in the run not yet copied and
        // goes out later as plain text.
        if (!percent && !filled)
            continue;
        put(pattern.sliced(copied, i - copied));
        put(percent ? QStringView(u"%") : values[next++]);
        // Steps past the conversion character too, so the second % of "%%s" cannot start a
        // placeholder and the result is "%s". Inserted values are not scanned for placeholders.
        copied = ++i + 1;
    }
    put(pattern.sliced(copied));
    text.truncate(out - text.constData());
    return text;
}

int32_t ParseLenientInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsLenientBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Stops while the number still fits 64 bits, however many digits follow. One more than
        // kMax is let through because -2147483648 needs it; without a minus the clamp below brings
        // it down to 2147483647.
        if (value > kMax + 1)
            break;
    }
    if (negative)
        return static_cast<int32_t>(std::max(-value, kMin));
    return static_cast<int32_t>(std::min(value, kMax));
}

QString CutToField(const QString &text, int capacity)
{
    if (text.size() <= capacity)
        return text;
    int length = capacity;
    // With capacity 1 and a pair in front nothing is left and the result is empty.
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

QStringList SplitIntoFields(const QString &text, int capacity)
{
    QStringList pieces;
    qsizetype at = 0;
    do {
        qsizetype length = std::min<qsizetype>(capacity, text.size() - at);
        // A piece keeps at least one unit even if that splits a pair, since a piece of length 0
        // would leave at in place and the loop would not end. For the same reason capacity must be
        // at least 1.
        if (length > 1 && at + length < text.size() && text[at + length - 1].isHighSurrogate())
            --length;
        pieces.append(text.mid(at, length));
        at += length;
    } while (at < text.size());
    return pieces;
}

QString ReplacedEverywhere(QStringView text, QChar character, QStringView replacement)
{
    QString replaced;
    // This is the exact final size: each hit trades one unit for replacement.size() units. An
    // empty replacement makes the second term negative.
    replaced.reserve(text.size() + text.count(character) * (replacement.size() - 1));
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(character); at >= 0; at = text.indexOf(character, from)) {
        replaced.append(text.sliced(from, at - from));
        replaced.append(replacement);
        // The search goes on in the source text behind the hit, so a replacement that holds the
        // character itself, as in WithCrLf, is not replaced again.
        from = at + 1;
    }
    replaced.append(text.sliced(from));
    return replaced;
}

// Expects bare line feeds: a carriage return already in front of one is kept and a second is
// added.
QString WithCrLf(QStringView text)
{
    return ReplacedEverywhere(text, u'\n', u"\r\n");
}
