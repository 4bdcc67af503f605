#include "docfile/settings/DocumentStateElements.h"

#include "docfile/Base64.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"

namespace {

// Ids are written unsigned; reading them the same way keeps ids above 2^31.
uint32_t ReadId(pugi::xml_node element, const char *name)
{
    return uint32_t(GetXmlUInt64Attribute(element, name));
}

} // namespace

void WriteIndexViewInfo(pugi::xml_node document, const stIndexViewInfo &info)
{
    pugi::xml_node element = AppendElement(document, "IndexViewInfo");
    SetIntAttribute(element, "HierHScrollPosition", info.HierHScrollPosition, true);
    SetIntAttribute(element, "HierVScrollPosition", info.HierVScrollPosition, true);
    SetIntAttribute(element, "HierClickedInternalID", info.HierClickedInternalID, true);
    SetIntAttribute(element, "HierViewPageNum", info.HierViewPageNum, true);
    SetIntAttribute(element, "LexiSelectInternalID", info.LexiSelectInternalID, true);
    SetIntAttribute(element, "LexiHScrollPosition", info.LexiHScrollPosition, true);
    SetIntAttribute(element, "LexiVScrollPosition", info.LexiVScrollPosition, true);
}

void ReadIndexViewInfo(pugi::xml_node element, stIndexViewInfo &info)
{
    if (!element)
        return;
    info.HierHScrollPosition = GetXmlIntAttribute(element, "HierHScrollPosition", 0);
    info.HierVScrollPosition = GetXmlIntAttribute(element, "HierVScrollPosition", 0);
    info.HierClickedInternalID = ReadId(element, "HierClickedInternalID");
    info.HierViewPageNum = uint16_t(GetXmlIntAttribute(element, "HierViewPageNum", 0));
    info.LexiSelectInternalID = ReadId(element, "LexiSelectInternalID");
    info.LexiHScrollPosition = GetXmlIntAttribute(element, "LexiHScrollPosition", 0);
    info.LexiVScrollPosition = GetXmlIntAttribute(element, "LexiVScrollPosition", 0);
}

void WriteMemoText(pugi::xml_node document, const QString &notes, const stCharFormat &font)
{
    QByteArray bytes;
    bytes.reserve(notes.size() * 2);
    for (QChar unit : notes) {
        bytes += char(unit.unicode() & 0xFF);
        bytes += char(unit.unicode() >> 8);
    }
    const std::string base64 = WriteBase64Text(bytes);
    pugi::xml_node element = AppendElement(document, "MemoText");
    if (!base64.empty())
        element.append_child(pugi::node_pcdata).set_value(base64.data(), base64.size());
    WriteFontTable(element, "Font", font);
}

QString ReadMemoText(pugi::xml_node memoText)
{
    if (!memoText)
        return {};
    const QByteArray bytes = DecodeBase64Text(GetXmlNodeTextView(memoText));
    QString notes;
    notes.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        notes += QChar(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return notes;
}
