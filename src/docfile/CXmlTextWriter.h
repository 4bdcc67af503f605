#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// Writes XML text element by element, without building a tree: a start tag
// takes its attributes until the first text or child, so writers give every
// attribute of an element before its content. Texts and attribute values are
// escaped; control characters become character references so that they read
// back unchanged. With a device, the text is handed on in blocks as it grows.
class CXmlTextWriter
{
  public:
    explicit CXmlTextWriter(QIODevice *device = nullptr);

    void StartElement(std::string_view tag);
    void EndElement();
    void Attribute(std::string_view name, std::string_view utf8);
    void Attribute(std::string_view name, const QString &text);
    // A value that never needs escaping, such as a number.
    void PlainAttribute(std::string_view name, std::string_view value);
    void Text(const QString &text);
    void Text(std::string_view utf8);
    // Markup written as it stands.
    void Raw(std::string_view markup);

    // Hands the rest to the device; false when the device refused a write.
    bool Finish();
    // The text written so far when there is no device.
    const std::string &Buffer();

  private:
    void CloseStartTag();
    void StartAttribute(std::string_view name);
    void Escape(std::string_view utf8, bool attribute);
    void AppendEscaped(QStringView text, bool attribute);
    void FlushIfLarge();
    // Room for the given number of bytes after the text written so far.
    char *Room(size_t bytes)
    {
        if (m_buffer.size() - m_used < bytes) [[unlikely]]
            Grow(bytes);
        return m_buffer.data() + m_used;
    }
    void Grow(size_t bytes);
    void Put(std::string_view text)
    {
        std::memcpy(Room(text.size()), text.data(), text.size());
        m_used += text.size();
    }
    void Put(char c)
    {
        *Room(1) = c;
        ++m_used;
    }

    QIODevice *m_device;
    bool m_deviceFailed = false;
    // The text is the first m_used bytes; the rest is room already made, so
    // that a write needs no more than one check for room.
    std::string m_buffer;
    size_t m_used = 0;
    struct OpenElement
    {
        std::string_view tag;
        bool hasContent;
    };
    std::vector<OpenElement> m_open;
    bool m_startTagOpen = false;
};
