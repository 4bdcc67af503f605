#include "docfile/settings/DocumentStateElements.h"

#include "docfile/Base64.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"

namespace {

// Ids are written unsigned; reading them the same way keeps ids above 2^31.
uint32_t ReadId(pugi::xml_node element, const char *name)
{
    return uint32_t(GetXmlUInt64Attribute(element, name));
}

} // namespace

void WriteIndexViewInfo(CXmlTextWriter &writer, const stIndexViewInfo &info)
{
    writer.StartElement("IndexViewInfo");
    SetIntAttribute(writer, "HierHScrollPosition", info.HierHScrollPosition, true);
    SetIntAttribute(writer, "HierVScrollPosition", info.HierVScrollPosition, true);
    SetIntAttribute(writer, "HierClickedInternalID", info.HierClickedInternalID, true);
    SetIntAttribute(writer, "HierViewPageNum", info.HierViewPageNum, true);
    SetIntAttribute(writer, "LexiSelectInternalID", info.LexiSelectInternalID, true);
    SetIntAttribute(writer, "LexiHScrollPosition", info.LexiHScrollPosition, true);
    SetIntAttribute(writer, "LexiVScrollPosition", info.LexiVScrollPosition, true);
    writer.EndElement();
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

void WriteMemoText(CXmlTextWriter &writer, const QString &notes, const stCharFormat &font)
{
    QByteArray bytes;
    bytes.reserve(notes.size() * 2);
    for (QChar unit : notes) {
        bytes += char(unit.unicode() & 0xFF);
        bytes += char(unit.unicode() >> 8);
    }
    writer.StartElement("MemoText");
    writer.Text(WriteBase64Text(bytes));
    WriteFontTable(writer, "Font", font);
    writer.EndElement();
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
