/*
 * Stores and restores the view state of the index panes and the notes text. The view state is a
 * set of range-checked attributes, while the notes become Base64 text over a byte pair for each
 * UTF-16 unit. Unlike the settings readers, both readers here take their own element, not a parent
 * to search. The notes font is written here, but ReadMemoText returns only the text.
 */
#include "docfile/settings/DocumentStateElements.h"

#include "docfile/Base64.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"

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

// Fields whose attribute is missing are still assigned, which undoes the zeros left out by the
// writer if the range default is 0.
void ReadIndexViewInfo(pugi::xml_node element, stIndexViewInfo &info)
{
    if (!element)
        return;
    const auto ranged = [element](const char *name) {
        return GetRangedXmlAttribute(element, FindValueRange("IndexViewInfo", name));
    };
    info.HierHScrollPosition = int32_t(ranged("HierHScrollPosition"));
    info.HierVScrollPosition = int32_t(ranged("HierVScrollPosition"));
    // Ids are written unsigned and read so, above 2^31 too.
    info.HierClickedInternalID = uint32_t(ranged("HierClickedInternalID"));
    info.HierViewPageNum = uint16_t(ranged("HierViewPageNum"));
    info.LexiSelectInternalID = uint32_t(ranged("LexiSelectInternalID"));
    info.LexiHScrollPosition = int32_t(ranged("LexiHScrollPosition"));
    info.LexiVScrollPosition = int32_t(ranged("LexiVScrollPosition"));
}

void WriteMemoText(CXmlTextWriter &writer, const QString &notes, const stCharFormat &font)
{
    QByteArray bytes;
    bytes.reserve(notes.size() * 2);
    // Low byte first, whatever the machine's byte order: U+3042 becomes the bytes 42 30. A
    // character outside the basic plane is stored as its two surrogate units.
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
    // Rebuilds each unit from its low and high byte, so 42 30 gives U+3042 again. The casts to
    // uint8_t keep bytes from 0x80 up from being sign-extended where char is signed, which would
    // spoil the other half. The bound i + 1 drops an odd last byte: 5 bytes give 2 units.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        notes += QChar(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
    return notes;
}
