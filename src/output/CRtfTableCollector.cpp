#include "output/CRtfTableCollector.h"

#include "docfile/SafeSave.h"
#include "model/stLogicLine.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <array>

namespace {

constexpr QByteArrayView kDefaultHeader = "\\rtf1\\ansi\\ansicpg932\\deff0\\deflang1033\\deflangfe1041";
constexpr QByteArrayView kDefaultBody = "\\viewkind4\\uc1\\pard\\par";
constexpr QByteArrayView kBodyWord = "viewkind4";
constexpr QByteArrayView kParagraphWord = "pard";
// The groups that open a document before its text: tables, style sheet, information.
constexpr std::array<QByteArrayView, 8> kHeaderDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info", "listtable", "listoverridetable", "rsidtbl", "revtbl"};
constexpr QByteArrayView kHeadingFontWords = "\\fnil\\fprq1\\fcharset128 ";
constexpr QByteArrayView kBlack = "\\red0\\green0\\blue0";
constexpr int kHeadingHalfPoints = 21;
constexpr QByteArrayView kSectionStart = "{\\pard\\plain ";
// Font and colour numbers longer than this are no reference to a table entry.
constexpr qsizetype kMaxNumberDigits = 9;
// A "\binN" count of more digits runs past the end of any text.
constexpr qsizetype kMaxBinaryDigits = 18;

constexpr std::array<QByteArrayView, 7> kWholeHeaderWords = {"rtf1", "ansi",     "mac",     "pc",
                                                             "pca",  "fromtext", "fromhtml"};
constexpr std::array<QByteArrayView, 14> kNumberedHeaderWords = {
    "ansicpg",   "uc",        "u",         "upr",     "ud",      "deff",      "adeff",
    "stshfdbch", "stshfloch", "stshfhich", "stshfbi", "deflang", "deflangfe", "adeflang"};
constexpr std::array<QByteArrayView, 16> kWholeColorWords = {
    "cmaindarkone",   "cmainlightone", "cmaindarktwo",   "cmainlighttwo", "caccentone", "caccenttwo",
    "caccentthree",   "caccentfour",   "caccentfive",    "caccentsix",    "chyperlink", "cfollowedhyperlink",
    "cbackgroundone", "ctextone",      "cbackgroundtwo", "ctexttwo"};
constexpr std::array<QByteArrayView, 5> kColorWordPrefixes = {"red", "gree", "blue", "ctint", "cshade"};

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One item of an RTF text: a control word (name and number), a control
// symbol such as "*", or a plain character.
struct stRtfItem
{
    enum class Kind { Word, Symbol, Character, End };
    Kind kind = Kind::End;
    QByteArrayView name;
    QByteArrayView number;
    char character = 0;
    qsizetype begin = 0;
};

class RtfScanner
{
  public:
    explicit RtfScanner(QByteArrayView text) : m_text(text) {}

    stRtfItem Next()
    {
        stRtfItem item;
        item.begin = m_pos;
        if (m_pos >= m_text.size())
            return item;
        const char c = m_text[m_pos];
        if (c != '\\' || m_pos + 1 >= m_text.size()) {
            ++m_pos;
            item.kind = stRtfItem::Kind::Character;
            item.character = c;
            return item;
        }
        ++m_pos;
        if (!IsLetter(m_text[m_pos])) {
            item.kind = stRtfItem::Kind::Symbol;
            item.character = m_text[m_pos];
            ++m_pos;
            if (item.character == '\'')
                m_pos = std::min(m_text.size(), m_pos + 2);
            return item;
        }
        const qsizetype nameStart = m_pos;
        while (m_pos < m_text.size() && IsLetter(m_text[m_pos]))
            ++m_pos;
        item.name = m_text.sliced(nameStart, m_pos - nameStart);
        const qsizetype numberStart = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '-')
            ++m_pos;
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            ++m_pos;
        item.number = m_text.sliced(numberStart, m_pos - numberStart);
        if (m_pos < m_text.size() && m_text[m_pos] == ' ')
            ++m_pos;
        item.kind = stRtfItem::Kind::Word;
        SkipBinaryData(item);
        return item;
    }

    // Where the next item begins.
    qsizetype Position() const { return m_pos; }
    // Whether the last item was "\\binN" with fewer than N bytes left.
    bool DataCut() const { return m_dataCut; }

  private:
    // "\binN" is followed by N bytes of data that are no RTF: braces and backslashes
    // among them open, close and start nothing.
    void SkipBinaryData(const stRtfItem &item)
    {
        if (item.name != "bin" || item.number.isEmpty() || !IsDigit(item.number.front()))
            return;
        const qsizetype rest = m_text.size() - m_pos;
        bool ok = item.number.size() <= kMaxBinaryDigits;
        const qlonglong count = ok ? item.number.toLongLong(&ok) : 0;
        m_dataCut = !ok || count > rest;
        m_pos += m_dataCut ? rest : qsizetype(count);
    }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    bool m_dataCut = false;
};

// Where the control word or symbol at the backslash ends, the data of "\binN" included.
qsizetype RtfControlEnd(QByteArrayView text, qsizetype backslash)
{
    RtfScanner scanner(text.sliced(backslash));
    scanner.Next();
    return backslash + scanner.Position();
}

bool HasNumber(const stRtfItem &item)
{
    return !item.number.isEmpty() && IsDigit(item.number.back());
}

QByteArray WordText(const stRtfItem &item)
{
    return item.name.toByteArray() + item.number.toByteArray();
}

bool IsHeaderWord(const stRtfItem &item)
{
    const QByteArray word = WordText(item);
    if (std::find(kWholeHeaderWords.begin(), kWholeHeaderWords.end(), QByteArrayView(word)) !=
        kWholeHeaderWords.end())
        return true;
    return HasNumber(item) && IsDigit(item.number.front()) &&
           std::find(kNumberedHeaderWords.begin(), kNumberedHeaderWords.end(), item.name) !=
               kNumberedHeaderWords.end();
}

bool IsColorWord(const stRtfItem &item)
{
    const QByteArray word = WordText(item);
    if (std::find(kWholeColorWords.begin(), kWholeColorWords.end(), QByteArrayView(word)) !=
        kWholeColorWords.end())
        return true;
    return std::any_of(kColorWordPrefixes.begin(), kColorWordPrefixes.end(),
                       [&word](QByteArrayView prefix) { return word.startsWith(prefix); });
}

// The tokens of a text, each from the backslash that starts a control word or
// symbol up to the next one; text before the first backslash is a token too.
// An escaped backslash stays inside its token.
QList<QByteArrayView> SplitTokens(QByteArrayView text)
{
    QList<QByteArrayView> tokens;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\')
            continue;
        if (i > start)
            tokens.append(text.sliced(start, i - start));
        start = i;
        // The character after the backslash, and the data of "\binN", belong to this token.
        i = std::max(i + 1, RtfControlEnd(text, i) - 1);
    }
    if (start < text.size())
        tokens.append(text.sliced(start));
    return tokens;
}

// The number that follows the prefix at once, or -1; the rest of the token after the digits.
int NumberAfter(QByteArrayView token, QByteArrayView prefix, QByteArrayView &rest)
{
    if (!token.startsWith(prefix))
        return -1;
    qsizetype end = prefix.size();
    while (end < token.size() && IsDigit(token[end]))
        ++end;
    const qsizetype digits = end - prefix.size();
    if (digits == 0 || digits > kMaxNumberDigits)
        return -1;
    rest = token.sliced(end);
    return token.sliced(prefix.size(), digits).toInt();
}

QByteArray Renumbered(QByteArrayView token, const QList<int> &fontMap, const QList<int> &colorMap)
{
    QByteArrayView rest;
    const int font = NumberAfter(token, "\\f", rest);
    if (font >= 0)
        return "\\f" + QByteArray::number(fontMap.value(font, 0)) + rest.toByteArray();
    for (const QByteArrayView prefix : {QByteArrayView("\\cf"), QByteArrayView("\\highlight")}) {
        const int color = NumberAfter(token, prefix, rest);
        if (color > 0)
            return prefix.toByteArray() + QByteArray::number(colorMap.value(color - 1, 0)) +
                   rest.toByteArray();
    }
    return token.toByteArray();
}

qsizetype ParseGroup(QByteArrayView rtf, qsizetype start, int depth, stRtfGroup &group, bool &ok)
{
    group.start = start;
    qsizetype i = start + 1;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '\\') {
            RtfScanner scanner(rtf.sliced(i));
            scanner.Next();
            if (scanner.DataCut()) {
                ok = false;
                return rtf.size();
            }
            i += scanner.Position();
            continue;
        }
        if (c == '{') {
            if (depth + 1 >= CRtfTableCollector::kMaxDepth) {
                ok = false;
                return rtf.size();
            }
            stRtfGroup child;
            i = ParseGroup(rtf, i, depth + 1, child, ok);
            if (!ok)
                return rtf.size();
            group.children.push_back(std::move(child));
            continue;
        }
        if (c == '}') {
            group.length = i - start + 1;
            group.closed = true;
            return i + 1;
        }
        ++i;
    }
    group.length = rtf.size() - start;
    return rtf.size();
}

// The end of the group's inside: its closing brace, or the end of an unclosed group.
qsizetype InsideEnd(const stRtfGroup &group)
{
    const qsizetype end = group.start + group.length;
    return group.closed ? end - 1 : end;
}

struct stTextRun
{
    qsizetype begin;
    qsizetype end;
};

// The group's own text: the runs between its child groups.
QList<stTextRun> OwnRuns(QByteArrayView rtf, const stRtfGroup &group)
{
    QList<stTextRun> runs;
    qsizetype begin = group.start;
    for (const stRtfGroup &child : group.children) {
        runs.append({begin, child.start});
        begin = child.start + child.length;
    }
    runs.append({begin, group.start + group.length});
    return runs;
}

// Where the first control word with the text stands in the runs, or -1.
qsizetype FindWord(QByteArrayView rtf, const QList<stTextRun> &runs, QByteArrayView word)
{
    for (const stTextRun &run : runs) {
        RtfScanner scanner(rtf.sliced(run.begin, run.end - run.begin));
        for (stRtfItem item = scanner.Next(); item.kind != stRtfItem::Kind::End; item = scanner.Next()) {
            if (item.kind == stRtfItem::Kind::Word && WordText(item) == word)
                return run.begin + item.begin;
        }
    }
    return -1;
}

// Whether a group of the document group belongs to its header: a table, the style
// sheet, the information or an ignorable destination such as the generator's name.
bool IsRtfHeaderGroup(QByteArrayView rtf, const stRtfGroup &group)
{
    RtfScanner scanner(rtf.sliced(group.start + 1, group.length - 1));
    const stRtfItem first = scanner.Next();
    if (first.kind == stRtfItem::Kind::Symbol)
        return first.character == '*';
    return first.kind == stRtfItem::Kind::Word &&
           std::find(kHeaderDestinations.begin(), kHeaderDestinations.end(), first.name) !=
               kHeaderDestinations.end();
}

bool IsRtfBlankOrBrace(char c)
{
    return c == '{' || c == '}' || c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

struct stRtfRunContents
{
    // Where the first item stands that is neither blank nor a header word, or -1.
    qsizetype firstBodyItem = -1;
    // Whether the run holds text (characters, escapes, "\uN"), not only words.
    bool holdsText = false;
};

stRtfRunContents ReadRtfRunContents(QByteArrayView rtf, const stTextRun &run)
{
    stRtfRunContents contents;
    RtfScanner scanner(rtf.sliced(run.begin, run.end - run.begin));
    bool destination = false;
    for (stRtfItem item = scanner.Next(); item.kind != stRtfItem::Kind::End; item = scanner.Next()) {
        bool body = true;
        bool text = false;
        switch (item.kind) {
        case stRtfItem::Kind::Character:
            body = !IsRtfBlankOrBrace(item.character);
            text = body;
            break;
        case stRtfItem::Kind::Symbol:
            destination = item.character == '*';
            body = !destination;
            text = body;
            break;
        case stRtfItem::Kind::Word:
            // "\uN" is a character, though the header table takes "u" followed by digits.
            text = item.name == "u";
            body = text || !(destination || IsHeaderWord(item));
            destination = false;
            break;
        case stRtfItem::Kind::End:
            break;
        }
        if (body && contents.firstBodyItem < 0)
            contents.firstBodyItem = run.begin + item.begin;
        if (text) {
            contents.holdsText = true;
            break;
        }
    }
    return contents;
}

// Where the body starts in the document group: at its "\viewkind4" as the rich-text
// control writes it; else, as other writers leave it, after the header words and the
// header's groups, where the run that holds the first text or group of text begins;
// -1 when the document has nothing but its header.
qsizetype RtfBodyStart(QByteArrayView rtf, const stRtfGroup &document)
{
    const QList<stTextRun> runs = OwnRuns(rtf, document);
    const qsizetype viewKind = FindWord(rtf, runs, kBodyWord);
    if (viewKind >= 0)
        return viewKind;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const stRtfRunContents contents = ReadRtfRunContents(rtf, runs[i]);
        const bool last = i + 1 == runs.size();
        const stRtfGroup *next = last ? nullptr : &document.children[size_t(i)];
        const bool textGroupFollows = next && !IsRtfHeaderGroup(rtf, *next);
        if (!contents.holdsText && !textGroupFollows && !last)
            continue;
        if (contents.firstBodyItem >= 0)
            return contents.firstBodyItem;
        return textGroupFollows ? next->start : -1;
    }
    return -1;
}

// Where the heading goes: right behind the body's first "\pard" word and the blank that ends it, or -1.
qsizetype AfterFirstParagraphWord(QByteArrayView body)
{
    RtfScanner scanner(body);
    for (stRtfItem item = scanner.Next(); item.kind != stRtfItem::Kind::End; item = scanner.Next()) {
        if (item.kind == stRtfItem::Kind::Word && item.name == kParagraphWord && item.number.isEmpty())
            return scanner.Position();
    }
    return -1;
}

// How many groups the text opens and leaves open: a stored content cut short
// leaves its body unbalanced.
qsizetype UnclosedGroups(QByteArrayView text)
{
    qsizetype open = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            i = RtfControlEnd(text, i) - 1;
        else if (text[i] == '{')
            ++open;
        else if (text[i] == '}' && open > 0)
            --open;
    }
    return open;
}

QByteArray HexEscaped(QByteArrayView bytes)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out;
    for (const char byte : bytes) {
        const auto b = uint8_t(byte);
        out += "\\'";
        out += hex[b >> 4];
        out += hex[b & 0xF];
    }
    return out;
}

} // namespace

bool ParseRtfGroups(QByteArrayView rtf, stRtfGroup &document)
{
    document = stRtfGroup();
    if (rtf.isEmpty() || rtf[0] != '{')
        return false;
    bool ok = true;
    ParseGroup(rtf, 0, 0, document, ok);
    return ok;
}

void CRtfTableCollector::SetDefaults()
{
    m_header = kDefaultHeader.toByteArray();
    m_body = kDefaultBody.toByteArray();
}

void CRtfTableCollector::SetDefaultHeader()
{
    m_header = kDefaultHeader.toByteArray();
}

bool CRtfTableCollector::Collect(QByteArrayView rtf)
{
    stRtfGroup document;
    if (!ParseRtfGroups(rtf, document))
        return false;
    m_bodySeen = false;
    m_destination = false;
    // The body is found by reading the words, so that text which only spells a word
    // ("\\viewkind4" typed into a content) starts nothing.
    const qsizetype bodyStart = RtfBodyStart(rtf, document);
    CollectGroup(rtf, document, bodyStart);
    if (bodyStart >= 0)
        m_body += rtf.sliced(bodyStart, std::max(bodyStart, InsideEnd(document)) - bodyStart);
    return true;
}

void CRtfTableCollector::CollectGroup(QByteArrayView rtf, const stRtfGroup &group, qsizetype bodyStart)
{
    const QByteArrayView text = rtf.sliced(group.start, group.length);
    if (text.startsWith("{\\fonttbl")) {
        CollectFonts(rtf, group);
        return;
    }
    const QList<stTextRun> runs = OwnRuns(rtf, group);
    if (text.startsWith("{\\colortbl")) {
        for (const stTextRun &run : runs)
            CollectColors(rtf.sliced(run.begin, run.end - run.begin));
        return;
    }
    const qsizetype end = bodyStart >= 0 ? bodyStart : group.start + group.length;
    for (const stTextRun &run : runs) {
        if (m_bodySeen || run.begin >= end)
            break;
        CollectHeaderWords(rtf.sliced(run.begin, std::min(run.end, end) - run.begin));
    }
    for (const stRtfGroup &child : group.children) {
        // Groups inside the body come along with it.
        if (child.start >= end)
            break;
        CollectGroup(rtf, child, -1);
    }
}

void CRtfTableCollector::CollectHeaderWords(QByteArrayView text)
{
    RtfScanner scanner(text);
    for (stRtfItem item = scanner.Next(); item.kind != stRtfItem::Kind::End; item = scanner.Next()) {
        if (item.kind == stRtfItem::Kind::Symbol && item.character == '*') {
            m_destination = true;
            continue;
        }
        if (item.kind != stRtfItem::Kind::Word)
            continue;
        if (WordText(item) == kBodyWord) {
            m_bodySeen = true;
            return;
        }
        const bool destination = m_destination;
        m_destination = false;
        if (!destination && IsHeaderWord(item))
            m_header += '\\' + WordText(item);
    }
}

void CRtfTableCollector::CollectFonts(QByteArrayView rtf, const stRtfGroup &table)
{
    for (const stRtfGroup &font : table.children) {
        const QByteArrayView text = rtf.sliced(font.start, InsideEnd(font) - font.start);
        if (!text.startsWith("{\\f") || text.size() < 4 || !IsDigit(text[3]))
            continue;
        qsizetype begin = 3;
        while (begin < text.size() && IsDigit(text[begin]))
            ++begin;
        const qsizetype backslash = text.indexOf('\\', begin);
        if (backslash >= 0)
            begin = backslash;
        m_fonts.append(
            text.sliced(begin).first(std::min(text.size() - begin, kFontEntryCapacity)).toByteArray());
    }
}

void CRtfTableCollector::CollectColors(QByteArrayView text)
{
    RtfScanner scanner(text);
    qsizetype open = -1;
    for (stRtfItem item = scanner.Next(); item.kind != stRtfItem::Kind::End; item = scanner.Next()) {
        if (item.kind == stRtfItem::Kind::Character && item.character == ';') {
            open = -1;
            continue;
        }
        if (item.kind != stRtfItem::Kind::Word || !IsColorWord(item))
            continue;
        if (open < 0) {
            m_colors.append(QByteArray());
            open = m_colors.size() - 1;
        }
        const QByteArray word = '\\' + WordText(item);
        if (m_colors[open].size() + word.size() <= kColorEntryCapacity)
            m_colors[open] += word;
    }
}

int CRtfTableCollector::AddFont(const QByteArray &entry)
{
    const qsizetype found = m_fonts.indexOf(entry);
    if (found >= 0)
        return int(found);
    m_fonts.append(entry.first(std::min(entry.size(), kFontEntryCapacity)));
    return int(m_fonts.size() - 1);
}

int CRtfTableCollector::AddColor(const QByteArray &entry)
{
    const qsizetype found = m_colors.indexOf(entry);
    if (found >= 0)
        return int(found) + 1;
    m_colors.append(entry.first(std::min(entry.size(), kColorEntryCapacity)));
    return int(m_colors.size());
}

void CRtfTableCollector::InsertHeading(const QString &label, const QString &name)
{
    const int font = AddFont(kHeadingFontWords.toByteArray() + EncodeRtfAnsi(GetDefaultFontFace()));
    const int color = AddColor(kBlack.toByteArray());
    const QByteArray words = "\\f" + QByteArray::number(font) + "\\fs" +
                             QByteArray::number(kHeadingHalfPoints) + "\\cf" + QByteArray::number(color) +
                             "\\b " + EncodeRtfAnsi(QString(label + u' ' + name)) + "\\par";
    const qsizetype at = AfterFirstParagraphWord(m_body);
    if (at >= 0) {
        m_body.insert(at, words + "\\b0\n");
        return;
    }
    // A body that never starts a paragraph: the heading is a paragraph of its own, and
    // its format stays inside its group.
    m_body.prepend("{\\pard" + words + "}\n");
}

void CRtfTableCollector::Append(const CRtfTableCollector &other, bool separated)
{
    QList<int> fontMap;
    for (const QByteArray &font : other.m_fonts)
        fontMap.append(AddFont(font));
    QList<int> colorMap;
    for (const QByteArray &color : other.m_colors)
        colorMap.append(AddColor(color));
    if (separated)
        m_body += "\\pard\\par\n";
    // The other body stands in a group of its own and starts from plain text, so that
    // neither the formats it inherits nor those it leaves open (a highlight, superscript
    // or hidden text at its end) run on into what follows.
    m_body += kSectionStart;
    for (const QByteArrayView token : SplitTokens(other.m_body))
        m_body += Renumbered(token, fontMap, colorMap);
    m_body += QByteArray(UnclosedGroups(other.m_body) + 1, '}') + '\n';
    m_header = MergeControlWords(m_header, other.m_header);
}

void CRtfTableCollector::EndParagraph()
{
    QByteArrayView body = QByteArrayView(m_body).trimmed();
    while (body.endsWith('}') && !body.endsWith("\\}"))
        body = body.chopped(1).trimmed();
    if (!body.endsWith("\\par"))
        m_body += "\\par\n";
}

QByteArray CRtfTableCollector::FileText() const
{
    QByteArray text = "{" + m_header + "\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i)
        text += "{\\f" + QByteArray::number(i) + m_fonts[i] + "}";
    text += "}\n{\\colortbl ;";
    for (const QByteArray &color : m_colors)
        text += color + ";";
    text += "}\n" + m_body + "}";
    return text;
}

bool CRtfTableCollector::WriteFile(const QString &path) const
{
    return !path.isEmpty() && WriteWholeFile(path, FileText());
}

QByteArray EncodeRtfAnsi(QStringView text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
            continue;
        }
        if (u < 0x80) {
            if (u >= 0x20)
                out += char(u);
            continue;
        }
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = text.sliced(i, pair ? 2 : 1);
        const CodePage::Encoded encoded = CodePage::ToCp932(character);
        if (encoded.replaced > 0 || encoded.bytes.isEmpty()) {
            for (const QChar unit : character)
                out += "\\u" + QByteArray::number(int16_t(unit.unicode())) + '?';
        } else if (encoded.bytes.size() == 1) {
            out += encoded.bytes; // half-width katakana
        } else {
            out += HexEscaped(encoded.bytes);
        }
        if (pair)
            ++i;
    }
    return out;
}

QByteArray MergeControlWords(QByteArrayView first, QByteArrayView second)
{
    QList<QByteArrayView> result;
    const auto words = [](QByteArrayView text) {
        QList<QByteArrayView> tokens = SplitTokens(text);
        if (!tokens.isEmpty() && !tokens.front().startsWith('\\'))
            tokens.removeFirst();
        return tokens;
    };
    const auto isCodePage = [](QByteArrayView token) {
        QByteArrayView rest;
        return NumberAfter(token, "\\ansicpg", rest) >= 0;
    };
    result = words(first);
    bool hasCodePage = std::any_of(result.begin(), result.end(), isCodePage);
    for (const QByteArrayView token : words(second)) {
        if (result.contains(token))
            continue;
        if (isCodePage(token)) {
            if (hasCodePage)
                continue;
            hasCodePage = true;
        }
        result.append(token);
    }
    QByteArray merged;
    for (const QByteArrayView token : result)
        merged += token;
    return merged;
}
