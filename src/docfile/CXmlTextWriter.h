#pragma once

#include <QString>

#include <cstdint>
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

    void StartElement(const char *tag);
    void EndElement();
    void Attribute(const char *name, std::string_view utf8);
    void Attribute(const char *name, const QString &text);
    void Text(const QString &text);
    void Text(std::string_view utf8);
    // Markup written as it stands.
    void Raw(std::string_view markup);

    // Hands the rest to the device; false when the device refused a write.
    bool Finish();
    // The text written so far when there is no device.
    const std::string &Buffer() const { return m_buffer; }

  private:
    void CloseStartTag();
    void Escape(std::string_view utf8, bool attribute);
    void FlushIfLarge();

    QIODevice *m_device;
    bool m_deviceFailed = false;
    std::string m_buffer;
    struct OpenElement
    {
        const char *tag;
        bool hasContent;
    };
    std::vector<OpenElement> m_open;
    bool m_startTagOpen = false;
};
