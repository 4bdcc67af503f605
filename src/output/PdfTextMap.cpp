#include "output/PdfTextMap.h"

#include "docfile/SafeSave.h"
#include "model/stLogicLine.h"
#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/FontMapping.h"

#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Radicals of the supplement block that have no compatibility decomposition,
// with the ideograph CJK fonts draw them as.
constexpr std::pair<char16_t, char16_t> kSupplementRadicals[] = {
    {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E85, 0x4EBB}, {0x2E89, 0x5202}, {0x2E8B, 0x353E},
    {0x2E8E, 0x5140}, {0x2E8F, 0x5C23}, {0x2E90, 0x5C22}, {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A},
    {0x2E94, 0x5F51}, {0x2E95, 0x5F50}, {0x2E96, 0x5FC4}, {0x2E98, 0x624C}, {0x2E99, 0x6535},
    {0x2E9B, 0x65E1}, {0x2E9E, 0x6B7A}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35}, {0x2EA3, 0x706C},
    {0x2EA4, 0x722B}, {0x2EA6, 0x4E2C}, {0x2EA8, 0x72AD}, {0x2EAB, 0x7F52}, {0x2EAD, 0x793B},
    {0x2EAF, 0x7CF9}, {0x2EB0, 0x7E9F}, {0x2EB1, 0x7F53}, {0x2EB2, 0x7F52}, {0x2EB3, 0x34C1},
    {0x2EB9, 0x8002}, {0x2EBA, 0x8080}, {0x2EBE, 0x8279}, {0x2EBF, 0x8279}, {0x2EC2, 0x8864},
    {0x2EC3, 0x8980}, {0x2EC4, 0x897F}, {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC8, 0x8BA0},
    {0x2EC9, 0x8D1D}, {0x2ECB, 0x8F66}, {0x2ECC, 0x8FB6}, {0x2ECD, 0x8FB6}, {0x2ECE, 0x8FB6},
    {0x2ED0, 0x9485}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8},
    {0x2ED6, 0x961D}, {0x2ED8, 0x9752}, {0x2ED9, 0x97E6}, {0x2EDA, 0x9875}, {0x2EDB, 0x98CE},
    {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF}, {0x2EDF, 0x98E0}, {0x2EE0, 0x9963}, {0x2EE2, 0x9A6C},
    {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F}, {0x2EE7, 0x5364},
    {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589}, {0x2EEC, 0x9F50},
    {0x2EED, 0x6B6F}, {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99}, {0x2EF1, 0x9F9C},
    {0x2EF2, 0x4E80},
};

constexpr char16_t kFirstRadical = 0x2E80;
constexpr char16_t kLastRadical = 0x2FDF;

constexpr char16_t kFirstBlankControl = u'\t';
constexpr char16_t kLastBlankControl = u'\r';

// The characters outside the Japanese code page that the print face draws
// with the glyph of one character of the code page, with that character: the
// writer would name "・" after "‧", "～" after "〜" and "戸" after "戶". A glyph
// that two characters of the code page share names neither.
QHash<char16_t, char16_t> CodePageLookalikes()
{
    const QRawFont font = QRawFont::fromFont(QFont(DisplayFontFamily(GetDefaultFontFace())));
    QHash<char16_t, char16_t> lookalikes;
    if (!font.isValid())
        return lookalikes;
    const auto glyphsOf = [&font](const QString &characters) {
        QList<quint32> glyphs(characters.size(), 0);
        int count = int(glyphs.size());
        if (!font.glyphIndexesForChars(characters.constData(), int(characters.size()), glyphs.data(), &count))
            glyphs.fill(0);
        return glyphs;
    };
    constexpr char16_t kAmbiguous = 0;
    const QString codePage = CodePage::Cp932Characters();
    const QList<quint32> codePageGlyphs = glyphsOf(codePage);
    QHash<quint32, char16_t> byGlyph;
    std::vector<bool> inCodePage(0x10000, false);
    for (qsizetype i = 0; i < codePage.size(); ++i) {
        inCodePage[codePage[i].unicode()] = true;
        if (codePageGlyphs[i] != 0)
            byGlyph[codePageGlyphs[i]] =
                byGlyph.contains(codePageGlyphs[i]) ? kAmbiguous : codePage[i].unicode();
    }
    QString others;
    for (char32_t c = 0; c < 0x10000; ++c)
        if (!inCodePage[c] && !QChar::isSurrogate(c))
            others.append(QChar(c));
    const QList<quint32> otherGlyphs = glyphsOf(others);
    for (qsizetype i = 0; i < others.size(); ++i) {
        const char16_t shared = byGlyph.value(otherGlyphs[i], kAmbiguous);
        if (otherGlyphs[i] != 0 && shared != kAmbiguous)
            lookalikes.insert(others[i].unicode(), shared);
    }
    return lookalikes;
}

// The character printed with the glyph that the writer named after the first
// code point showing it: a radical's ideograph, a blank for the tab and
// line-end controls that fonts show with the blank glyph (printing never draws
// them), and the character of the Japanese code page that shares its glyph.
char16_t PrintedCharacter(char16_t named)
{
    if (named >= kFirstBlankControl && named <= kLastBlankControl)
        return u' ';
    // The face decides first: the Japanese one draws the radical "⼾" as "戸", which
    // the decomposition alone would turn into "戶".
    static const QHash<char16_t, char16_t> lookalikes = CodePageLookalikes();
    const auto lookalike = lookalikes.constFind(named);
    return lookalike != lookalikes.constEnd() ? *lookalike : IdeographForRadical(named);
}

QByteArray HexCode(char16_t code)
{
    return QByteArray::number(int(code), 16).toUpper().rightJustified(4, '0');
}

// The code of a destination "<XXXX>"; nullopt for any other length or digits.
std::optional<char16_t> DestinationCode(const char *token, qsizetype length)
{
    if (length != 6)
        return std::nullopt;
    bool ok = false;
    const ushort value = QByteArray(token + 1, 4).toUShort(&ok, 16);
    return ok ? std::optional<char16_t>(value) : std::nullopt;
}

// One destination "<XXXX>" starting at the '<' becomes the printed character.
void RepairDestination(char *token, qsizetype length)
{
    const std::optional<char16_t> value = DestinationCode(token, length);
    if (!value || PrintedCharacter(*value) == *value)
        return;
    const QByteArray digits = HexCode(PrintedCharacter(*value));
    std::copy(digits.begin(), digits.end(), token + 1);
}

// The destination of a range of count glyphs, which counts up from it: it
// changes only when every code of the range changes to one counting up from the first.
void RepairRangeStart(char *token, qsizetype length, int count)
{
    const std::optional<char16_t> value = DestinationCode(token, length);
    if (!value || count < 1 || int(*value) + count > 0x10000)
        return;
    const char16_t first = PrintedCharacter(*value);
    if (first == *value || int(first) + count > 0x10000)
        return;
    for (int k = 1; k < count; ++k)
        if (PrintedCharacter(char16_t(*value + k)) != char16_t(first + k))
            return;
    const QByteArray digits = HexCode(first);
    std::copy(digits.begin(), digits.end(), token + 1);
}

// The number of codes from "<low>" to "<high>"; 0 when they are no range.
int RangeCount(const QByteArray &low, const QByteArray &high)
{
    bool lowOk = false;
    bool highOk = false;
    const int first = low.mid(1, low.size() - 2).toInt(&lowOk, 16);
    const int last = high.mid(1, high.size() - 2).toInt(&highOk, 16);
    return lowOk && highOk && last >= first ? last - first + 1 : 0;
}

// Walks the tokens of one character map: in "bfchar" pairs the second code is
// the destination, in "bfrange" entries the third, or every code of an array
// there; a single destination of a range longer than one code counts up from itself.
void RepairCharacterMap(char *data, qsizetype size)
{
    enum class Section { None, Chars, Ranges } section = Section::None;
    int position = 0;
    bool inArray = false;
    int rangeCount = 0;
    QByteArray low;
    for (qsizetype i = 0; i < size;) {
        const char c = data[i];
        if (c == '<') {
            qsizetype end = i + 1;
            while (end < size && data[end] != '>')
                ++end;
            if (end >= size)
                return;
            const qsizetype length = end + 1 - i;
            const QByteArray code(data + i, length);
            if (section == Section::Chars) {
                if (position == 1)
                    RepairDestination(data + i, length);
                position = 1 - position;
            } else if (section == Section::Ranges) {
                if (inArray)
                    RepairDestination(data + i, length);
                else if (position == 0)
                    low = code;
                else if (position == 1)
                    rangeCount = RangeCount(low, code);
                else
                    RepairRangeStart(data + i, length, rangeCount);
                position = inArray ? position : (position + 1) % 3;
            }
            i = end + 1;
            continue;
        }
        if (c == '[' || c == ']') {
            inArray = c == '[';
            if (!inArray)
                position = 0;
            ++i;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            qsizetype end = i;
            while (end < size && std::isalpha(static_cast<unsigned char>(data[end])))
                ++end;
            const QByteArrayView word(data + i, end - i);
            if (word == "beginbfchar")
                section = Section::Chars;
            else if (word == "beginbfrange")
                section = Section::Ranges;
            else if (word == "endbfchar" || word == "endbfrange")
                section = Section::None;
            position = 0;
            inArray = false;
            i = end;
            continue;
        }
        ++i;
    }
}

// The stream of object number n when it is stored uncompressed with a direct
// length: its start and size in the file; size -1 otherwise.
std::pair<qsizetype, qsizetype> PlainStream(const QByteArray &pdf, const QByteArray &number)
{
    const QByteArray header = '\n' + number + " 0 obj";
    const qsizetype object = pdf.indexOf(header);
    if (object < 0)
        return {0, -1};
    const qsizetype stream = pdf.indexOf("stream", object + header.size());
    if (stream < 0)
        return {0, -1};
    const QByteArray dictionary = pdf.mid(object + header.size(), stream - object - header.size());
    static const QRegularExpression kLength(QStringLiteral("/Length\\s+(\\d+)\\s*(\\d+\\s+R)?"));
    const QRegularExpressionMatch length = kLength.match(QString::fromLatin1(dictionary));
    if (dictionary.contains("/Filter") || !length.hasMatch() || length.hasCaptured(2))
        return {0, -1};
    qsizetype start = stream + 6;
    if (start < pdf.size() && pdf[start] == '\r')
        ++start;
    if (start < pdf.size() && pdf[start] == '\n')
        ++start;
    bool ok = false;
    const qsizetype size = length.captured(1).toLongLong(&ok);
    if (!ok || size > pdf.size() - start)
        return {0, -1};
    return {start, size};
}

// The object numbers that "/ToUnicode <n> 0 R" names.
QList<QByteArray> MapObjectNumbers(const QByteArray &pdf)
{
    static const QByteArray kKey("/ToUnicode");
    QList<QByteArray> numbers;
    for (qsizetype at = pdf.indexOf(kKey); at >= 0; at = pdf.indexOf(kKey, at + kKey.size())) {
        qsizetype i = at + kKey.size();
        while (i < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[i])))
            ++i;
        const qsizetype first = i;
        while (i < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[i])))
            ++i;
        if (i > first && pdf.mid(i, 4) == " 0 R")
            numbers.append(pdf.mid(first, i - first));
    }
    return numbers;
}

} // namespace

char16_t IdeographForRadical(char16_t character)
{
    if (character < kFirstRadical || character > kLastRadical)
        return character;
    const auto *found = std::find_if(std::begin(kSupplementRadicals), std::end(kSupplementRadicals),
                                     [character](const auto &entry) { return entry.first == character; });
    if (found != std::end(kSupplementRadicals))
        return found->second;
    const QString decomposed = QString(QChar(character)).normalized(QString::NormalizationForm_KC);
    return decomposed.size() == 1 ? decomposed[0].unicode() : character;
}

QByteArray WithIdeographTextMaps(QByteArray pdf)
{
    for (const QByteArray &number : MapObjectNumbers(pdf)) {
        const auto [start, size] = PlainStream(pdf, number);
        if (size > 0)
            RepairCharacterMap(pdf.data() + start, size);
    }
    return pdf;
}

void RepairPrintedPdf(const QPrinter &printer)
{
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty())
        return;
    const stFileContents contents = ReadRegularFile(path);
    if (contents.status != FileReadStatus::Read || !contents.bytes.contains("/ToUnicode"))
        return;
    const QByteArray repaired = WithIdeographTextMaps(contents.bytes);
    // A repair that cannot be written leaves the file as printed, which the print checks.
    QString reason;
    if (repaired != contents.bytes)
        SaveFileAtomically(
            path, [&repaired](QIODevice &file) { return file.write(repaired) == repaired.size(); }, &reason);
}
