/*
 * Builds XML as bytes at the end of one buffer: Room makes space, the caller writes into it and
 * then moves m_used forward. Open elements form a stack, and the newest start tag lacks its
 * closing bracket until text, a child, raw markup or EndElement completes it. Attributes therefore
 * come before content, and EndElement and non-empty Text need an element that is still open. With
 * a device, EndElement and Raw pass on large blocks, and the caller ends with Finish to send the
 * remainder.
 */
#include "docfile/CXmlTextWriter.h"

#include "docfile/XmlCharacters.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr size_t kFlushSize = 256 * 1024;
// The longest form one UTF-16 code unit takes in the text: an escape ("&quot;")
// or three bytes of UTF-8 (a surrogate pair takes four bytes for two units).
constexpr size_t kMostBytesPerUnit = 6;
// Long texts are written a piece at a time, so that the room made for the
// longest form stays small.
constexpr size_t kPieceUnits = 4096;

// Bit 1: escaped in texts; bit 2: escaped in attribute values.
constexpr uint8_t kInText = 1;
constexpr uint8_t kInAttribute = 2;

constexpr std::array<uint8_t, 256> MakeSpecialTable()
{
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[size_t(c)] = kInText | kInAttribute;
    // Runs after the loop above and narrows its marks: in texts these three stand as they are,
    // while in an attribute value a parser would read them as spaces, so there they are escaped.
    for (char c : {'\t', '\n', '\r'})
        table[size_t(c)] = kInAttribute;
    for (char c : {'&', '<', '>'})
        table[size_t(c)] = kInText | kInAttribute;
    // Attribute values are wrapped in double quotes, so a bare quote would end the value early; in
    // texts it has no special meaning.
    table[size_t('"')] = kInAttribute;
    return table;
}

constexpr std::array<uint8_t, 256> kSpecial = MakeSpecialTable();

// U+FFFD in UTF-8.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

char *WriteReplacement(char *out)
{
    std::memcpy(out, kReplacementUtf8.data(), kReplacementUtf8.size());
    return out + kReplacementUtf8.size();
}

// The escaped form of a character the table marks; a control character that XML 1.0
// forbids, even as a reference, is written as U+FFFD.
char *WriteEscape(char *out, unsigned char c)
{
    if (IsXmlForbiddenUnit(c))
        return WriteReplacement(out);
    std::string_view escape;
    switch (c) {
    case '&':
        escape = "&amp;";
        break;
    case '<':
        escape = "&lt;";
        break;
    case '>':
        escape = "&gt;";
        break;
    case '"':
        escape = "&quot;";
        break;
    default:
        *out++ = '&';
        *out++ = '#';
        // Forbidden characters have left above, so tab, line feed and carriage return get here: 9
        // gives "&#9;", 13 gives "&#13;", and two digits are enough.
        if (c >= 10)
            *out++ = char('0' + c / 10);
        *out++ = char('0' + c % 10);
        *out++ = ';';
        return out;
    }
    std::memcpy(out, escape.data(), escape.size());
    return out + escape.size();
}

// UTF-8 as QString::toUtf8 gives it, escaped on the way: a surrogate without its
// partner, U+FFFE and U+FFFF become U+FFFD.
char *WriteEscapedUtf8(char *out, QStringView text, uint8_t mask)
{
    const char16_t *in = text.utf16();
    const char16_t *const end = in + text.size();
    while (in < end) {
        const char32_t u = *in++;
        if (u < 0x80) {
            if (kSpecial[u] & mask)
                out = WriteEscape(out, static_cast<unsigned char>(u));
            else
                *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (IsXmlForbiddenUnit(char16_t(u))) {
            out = WriteReplacement(out);
        } else if (!QChar::isSurrogate(u)) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && in < end && QChar::isLowSurrogate(*in)) {
            // Takes the low half from the input as well: D83D and DE00 join to U+1F600, written as
            // F0 9F 98 80.
            const char32_t c = QChar::surrogateToUcs4(char16_t(u), *in++);
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            out = WriteReplacement(out);
        }
    }
    return out;
}

// U+FFFE or U+FFFF begins at byte i of the UTF-8.
bool IsNonCharacterAt(std::string_view utf8, size_t i)
{
    return i + 2 < utf8.size() && utf8[i] == '\xEF' && utf8[i + 1] == '\xBF' &&
           (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF');
}

} // namespace

CXmlTextWriter::CXmlTextWriter(QIODevice *device) : m_device(device) {}

void CXmlTextWriter::Grow(size_t bytes)
{
    // Doubling keeps the number of copies small when many short pieces are added. The bytes may
    // move, so a pointer from an earlier Room is no longer valid afterwards.
    m_buffer.resize(std::max(2 * m_buffer.size(), m_used + bytes));
}

// The tag is kept as a view, not copied, so its characters must live until the matching EndElement
// has written them again.
void CXmlTextWriter::StartElement(std::string_view tag)
{
    CloseStartTag();
    if (!m_open.empty())
        m_open.back().hasContent = true;
    Put('<');
    Put(tag);
    m_open.push_back({tag, false});
    m_startTagOpen = true;
}

void CXmlTextWriter::EndElement()
{
    const OpenElement element = m_open.back();
    m_open.pop_back();
    // While the start tag is open nothing has been written inside the element, so the short form
    // ends it; otherwise a full end tag is needed.
    if (m_startTagOpen && !element.hasContent) {
        Put("/>");
        m_startTagOpen = false;
    } else {
        CloseStartTag();
        char *out = Room(element.tag.size() + 3);
        *out++ = '<';
        *out++ = '/';
        std::memcpy(out, element.tag.data(), element.tag.size());
        out[element.tag.size()] = '>';
        m_used += element.tag.size() + 3;
    }
    FlushIfLarge();
}

void CXmlTextWriter::StartAttribute(std::string_view name)
{
    char *out = Room(name.size() + 3);
    *out++ = ' ';
    std::memcpy(out, name.data(), name.size());
    out[name.size()] = '=';
    out[name.size() + 1] = '"';
    m_used += name.size() + 3;
}

void CXmlTextWriter::Attribute(std::string_view name, std::string_view utf8)
{
    StartAttribute(name);
    Escape(utf8, true);
    Put('"');
}

void CXmlTextWriter::Attribute(std::string_view name, const QString &text)
{
    StartAttribute(name);
    AppendEscaped(text, true);
    Put('"');
}

void CXmlTextWriter::PlainAttribute(std::string_view name, std::string_view value)
{
    StartAttribute(name);
    Put(value);
    Put('"');
}

void CXmlTextWriter::Text(const QString &text)
{
    // An empty text leaves the start tag open, so the element can still take attributes or end in
    // the short form.
    if (text.isEmpty())
        return;
    CloseStartTag();
    m_open.back().hasContent = true;
    AppendEscaped(text, false);
}

void CXmlTextWriter::Text(std::string_view utf8)
{
    if (utf8.empty())
        return;
    CloseStartTag();
    m_open.back().hasContent = true;
    Escape(utf8, false);
}

// Unlike Text, this works with no element open, so it can also write what stands before the root.
void CXmlTextWriter::Raw(std::string_view markup)
{
    CloseStartTag();
    if (!m_open.empty())
        m_open.back().hasContent = true;
    Put(markup);
    FlushIfLarge();
}

void CXmlTextWriter::CloseStartTag()
{
    if (!m_startTagOpen)
        return;
    Put('>');
    m_startTagOpen = false;
}

void CXmlTextWriter::Escape(std::string_view utf8, bool attribute)
{
    const uint8_t mask = attribute ? kInAttribute : kInText;
    while (!utf8.empty()) {
        const std::string_view piece = utf8.substr(0, kPieceUnits);
        char *const start = Room(piece.size() * kMostBytesPerUnit);
        char *out = start;
        size_t i = 0;
        for (; i < piece.size(); ++i) {
            const auto byte = static_cast<unsigned char>(piece[i]);
            if (kSpecial[byte] & mask) {
                out = WriteEscape(out, byte);
            } else if (IsNonCharacterAt(utf8, i)) {
                // The same U+FFFD whatever form the text came in.
                out = WriteReplacement(out);
                // Skips the other two bytes of the character. The check looks at the whole
                // remaining text, not just the piece, so a character starting at byte 4095 is
                // found too; i then ends at 4098.
                i += 2;
            } else {
                *out++ = piece[i];
            }
        }
        m_used += size_t(out - start);
        // A replaced character may end just past the piece.
        utf8.remove_prefix(std::max(i, piece.size()));
    }
}

void CXmlTextWriter::AppendEscaped(QStringView text, bool attribute)
{
    const uint8_t mask = attribute ? kInAttribute : kInText;
    while (!text.isEmpty()) {
        qsizetype count = std::min(text.size(), qsizetype(kPieceUnits));
        // A surrogate pair stays in one piece.
        if (count < text.size() && text[count - 1].isHighSurrogate())
            ++count;
        // Asked for once the count is final, since a pair kept whole makes the piece one unit
        // longer, 4097 instead of 4096.
        char *const start = Room(size_t(count) * kMostBytesPerUnit);
        m_used += size_t(WriteEscapedUtf8(start, text.first(count), mask) - start);
        text = text.sliced(count);
    }
}

void CXmlTextWriter::FlushIfLarge()
{
    // The result can be dropped here, because m_deviceFailed keeps a failure for the final Finish.
    if (m_device && m_used >= kFlushSize)
        Finish();
}

bool CXmlTextWriter::Finish()
{
    if (!m_device)
        return true;
    if (m_used > 0 && m_device->write(m_buffer.data(), qint64(m_used)) != qint64(m_used))
        m_deviceFailed = true;
    // The block is dropped even when the write failed; the flag stays set, so this and later calls
    // return false.
    m_used = 0;
    return !m_deviceFailed;
}

const std::string &CXmlTextWriter::Buffer()
{
    // Cuts off the spare room so that the string holds just the text; later writing makes room
    // anew.
    m_buffer.resize(m_used);
    return m_buffer;
}
