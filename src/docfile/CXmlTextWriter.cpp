#include "docfile/CXmlTextWriter.h"

#include <QIODevice>

#include <array>

namespace {

constexpr size_t kFlushSize = 256 * 1024;

} // namespace

CXmlTextWriter::CXmlTextWriter(QIODevice *device) : m_device(device) {}

void CXmlTextWriter::StartElement(const char *tag)
{
    CloseStartTag();
    if (!m_open.empty())
        m_open.back().hasContent = true;
    m_buffer += '<';
    m_buffer += tag;
    m_open.push_back({tag, false});
    m_startTagOpen = true;
}

void CXmlTextWriter::EndElement()
{
    const OpenElement element = m_open.back();
    m_open.pop_back();
    if (m_startTagOpen && !element.hasContent) {
        m_buffer += "/>";
        m_startTagOpen = false;
    } else {
        CloseStartTag();
        m_buffer += "</";
        m_buffer += element.tag;
        m_buffer += '>';
    }
    FlushIfLarge();
}

void CXmlTextWriter::Attribute(const char *name, std::string_view utf8)
{
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += "=\"";
    Escape(utf8, true);
    m_buffer += '"';
}

void CXmlTextWriter::Attribute(const char *name, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    Attribute(name, std::string_view(utf8.constData(), size_t(utf8.size())));
}

void CXmlTextWriter::Text(const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    Text(std::string_view(utf8.constData(), size_t(utf8.size())));
}

void CXmlTextWriter::Text(std::string_view utf8)
{
    if (utf8.empty())
        return;
    CloseStartTag();
    m_open.back().hasContent = true;
    Escape(utf8, false);
}

void CXmlTextWriter::Raw(std::string_view markup)
{
    CloseStartTag();
    if (!m_open.empty())
        m_open.back().hasContent = true;
    m_buffer += markup;
    FlushIfLarge();
}

void CXmlTextWriter::CloseStartTag()
{
    if (!m_startTagOpen)
        return;
    m_buffer += '>';
    m_startTagOpen = false;
}

namespace {

// Bit 1: escaped in texts; bit 2: escaped in attribute values.
constexpr uint8_t kInText = 1;
constexpr uint8_t kInAttribute = 2;

constexpr std::array<uint8_t, 256> MakeSpecialTable()
{
    std::array<uint8_t, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[size_t(c)] = kInText | kInAttribute;
    for (char c : {'\t', '\n', '\r'})
        table[size_t(c)] = kInAttribute;
    for (char c : {'&', '<', '>'})
        table[size_t(c)] = kInText | kInAttribute;
    table[size_t('"')] = kInAttribute;
    return table;
}

constexpr std::array<uint8_t, 256> kSpecial = MakeSpecialTable();

} // namespace

void CXmlTextWriter::Escape(std::string_view utf8, bool attribute)
{
    const uint8_t mask = attribute ? kInAttribute : kInText;
    size_t plain = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (!(kSpecial[c] & mask))
            continue;
        m_buffer.append(utf8.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '&':
            m_buffer += "&amp;";
            break;
        case '<':
            m_buffer += "&lt;";
            break;
        case '>':
            m_buffer += "&gt;";
            break;
        case '"':
            m_buffer += "&quot;";
            break;
        case 0:
            // A NUL cannot stand in XML text, not even as a reference.
            break;
        default:
            m_buffer += "&#";
            m_buffer += std::to_string(c);
            m_buffer += ';';
        }
    }
    m_buffer.append(utf8.data() + plain, utf8.size() - plain);
}

void CXmlTextWriter::FlushIfLarge()
{
    if (m_device && m_buffer.size() >= kFlushSize)
        Finish();
}

bool CXmlTextWriter::Finish()
{
    if (!m_device)
        return true;
    if (!m_buffer.empty() &&
        m_device->write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
        m_deviceFailed = true;
    m_buffer.clear();
    return !m_deviceFailed;
}
