/*
 * Saves and loads three records of display settings, each as one XML element that holds plain
 * attributes and, for the index panes, font tables. The writers leave out most zero values, and
 * the readers resolve a missing attribute through the range table, so both sides have to agree on
 * what a missing attribute means. A reader whose element is present assigns all the fields its
 * writer stores; without the element it returns before touching the record. The functions ending
 * in "Item" adapt these pairs to the environment's item table by picking the record from the
 * serializer's data.
 */
#include "docfile/settings/DisplaySettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// Last argument of SetIntAttribute: true leaves an attribute out when its value is 0, false writes
// it as "0". Leaving it out loses nothing only where the reader turns a missing attribute into 0
// again, so check the range entry's default before choosing this for a new field.
constexpr bool kSkipZero = true;
constexpr bool kAlways = false;

} // namespace

// The sizes read a non-zero default when missing, so they are always written:
// a hidden column's width 0 then survives a save and a load.
void WriteHeaderIOSettings(CXmlTextWriter &writer, const stHeaderIOSettings &settings)
{
    writer.StartElement("HeaderIOSettings");
    SetIntAttribute(writer, "Input", settings.Input, kSkipZero);
    SetIntAttribute(writer, "Output", settings.Output, kSkipZero);
    SetIntAttribute(writer, "SameInoutSize", settings.SameInoutSize, kSkipZero);
    SetIntAttribute(writer, "ColorNo1", settings.ColorNo1, kSkipZero);
    SetIntAttribute(writer, "ColorNo2", settings.ColorNo2, kSkipZero);
    SetIntAttribute(writer, "Color1", settings.Color1, kSkipZero);
    SetIntAttribute(writer, "Color2", settings.Color2, kSkipZero);
    SetIntAttribute(writer, "HorizontalSizeShared", settings.HorizontalSizeShared, kSkipZero);
    SetIntAttribute(writer, "VerticalSizeShared", settings.VerticalSizeShared, kSkipZero);
    // From here on a 0 is written out. An InputWidth of 0 becomes InputWidth="0"; were it left
    // out, the reader would see a missing attribute and give the column its default width.
    SetIntAttribute(writer, "FunctionHeight", settings.FunctionHeight, kAlways);
    SetIntAttribute(writer, "InputWidth", settings.InputWidth, kAlways);
    SetIntAttribute(writer, "FunctionWidth", settings.FunctionWidth, kAlways);
    SetIntAttribute(writer, "OutputWidth", settings.OutputWidth, kAlways);
    writer.EndElement();
}

// Searches below the given node, so the caller passes the "Environment" element and not
// "HeaderIOSettings" itself. Fields are overwritten even when their attribute is missing.
void ReadHeaderIOSettings(pugi::xml_node environment, stHeaderIOSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "HeaderIOSettings");
    if (!element)
        return;
    // Binds the element and the table name so that a field needs only its attribute name. The name
    // selects a range entry, and that entry alone tells GetRangedXmlAttribute what to read, so a
    // new field needs an entry too. The capture copies only a light node handle.
    const auto ranged = [element](const char *name) {
        return GetRangedXmlAttribute(element, FindValueRange("HeaderIOSettings", name));
    };
    settings.Input = int32_t(ranged("Input"));
    settings.Output = int32_t(ranged("Output"));
    settings.SameInoutSize = int32_t(ranged("SameInoutSize"));
    // The casts to 8 bits keep the low byte, so the range has to stay within 0 to 255: a 256 would
    // turn into 0.
    settings.ColorNo1 = uint8_t(ranged("ColorNo1"));
    settings.ColorNo2 = uint8_t(ranged("ColorNo2"));
    settings.Color1 = uint32_t(ranged("Color1"));
    settings.Color2 = uint32_t(ranged("Color2"));
    settings.HorizontalSizeShared = int32_t(ranged("HorizontalSizeShared"));
    settings.VerticalSizeShared = int32_t(ranged("VerticalSizeShared"));
    settings.FunctionHeight = int32_t(ranged("FunctionHeight"));
    settings.InputWidth = int32_t(ranged("InputWidth"));
    settings.FunctionWidth = int32_t(ranged("FunctionWidth"));
    settings.OutputWidth = int32_t(ranged("OutputWidth"));
}

// "ModifyColor" reads 10 when missing, so it is always written: black (0) survives.
void WriteFAreaTable(CXmlTextWriter &writer, const stLogicViewSettings &settings)
{
    writer.StartElement("FAreaTable");
    SetIntAttribute(writer, "IfLineDisp", settings.IfLineDisp, kSkipZero);
    SetIntAttribute(writer, "IfLineSameColor", settings.IfLineSameColor, kSkipZero);
    SetIntAttribute(writer, "IfLineColor1", settings.IfLineColor1, kSkipZero);
    SetIntAttribute(writer, "IfLineColor2", settings.IfLineColor2, kSkipZero);
    SetIntAttribute(writer, "IfLineColor3", settings.IfLineColor3, kSkipZero);
    SetIntAttribute(writer, "RecycleColor", settings.RecycleColor, kSkipZero);
    SetIntAttribute(writer, "ModifyColor", settings.ModifyColor, kAlways);
    SetIntAttribute(writer, "IsDispRegisterMember", settings.IsDispRegisterMember, kSkipZero);
    SetIntAttribute(writer, "IsDispRegisterStatus", settings.IsDispRegisterStatus, kSkipZero);
    SetIntAttribute(writer, "IsDispLineNum", settings.IsDispLineNum, kSkipZero);
    writer.EndElement();
}

// Mirrors WriteFAreaTable field by field. A field added to one of them has to be added to the
// other under the same name, or it falls back to its default on each load.
void ReadFAreaTable(pugi::xml_node environment, stLogicViewSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "FAreaTable");
    if (!element)
        return;
    // Same scheme as in ReadHeaderIOSettings, with the entries of "FAreaTable".
    const auto ranged = [element](const char *name) {
        return GetRangedXmlAttribute(element, FindValueRange("FAreaTable", name));
    };
    settings.IfLineDisp = int32_t(ranged("IfLineDisp"));
    settings.IfLineSameColor = int32_t(ranged("IfLineSameColor"));
    settings.IfLineColor1 = uint8_t(ranged("IfLineColor1"));
    settings.IfLineColor2 = uint8_t(ranged("IfLineColor2"));
    settings.IfLineColor3 = uint8_t(ranged("IfLineColor3"));
    settings.RecycleColor = uint8_t(ranged("RecycleColor"));
    // A missing attribute gives the non-zero default here, while a stored "0" is a present value
    // and goes through the range check.
    settings.ModifyColor = uint8_t(ranged("ModifyColor"));
    settings.IsDispRegisterMember = int32_t(ranged("IsDispRegisterMember"));
    settings.IsDispRegisterStatus = int32_t(ranged("IsDispRegisterStatus"));
    settings.IsDispLineNum = int32_t(ranged("IsDispLineNum"));
}

// Attributes come first and the font tables last, because XML accepts attributes only while the
// start tag is open.
void WriteIndexViewTable(CXmlTextWriter &writer, const stHierarchicalIndexSettings &settings)
{
    writer.StartElement("IndexViewTable");
    // These two flags are written even when off, so the file tells an explicit 0 from a missing
    // attribute.
    SetIntAttribute(writer, "LexIsDispReuseID", settings.LexIsDispReuseID, kAlways);
    SetIntAttribute(writer, "LexIsDispShortenIdFirstPunctuation", settings.LexIsDispShortenIdFirstPunctuation,
                    kAlways);
    // A box size of 0 means "not given" and is left out; IndexBoxValue turns the missing attribute
    // back into 0, so the meaning survives a save and a load.
    SetIntAttribute(writer, "HieBoxSizeX", settings.HieBoxSizeX, kSkipZero);
    SetIntAttribute(writer, "HieBoxSizeY", settings.HieBoxSizeY, kSkipZero);
    SetIntAttribute(writer, "HieBoxIntvX", settings.HieBoxIntvX, kSkipZero);
    SetIntAttribute(writer, "HieBoxIntvY", settings.HieBoxIntvY, kSkipZero);
    SetIntAttribute(writer, "HieIDAlign", settings.HieIDAlign, kSkipZero);
    SetIntAttribute(writer, "HieFuncAlign", settings.HieFuncAlign, kSkipZero);
    SetIntAttribute(writer, "HieColorDescOn", settings.HieColorDescOn, kSkipZero);
    SetIntAttribute(writer, "HieColorDescOff", settings.HieColorDescOff, kSkipZero);
    SetIntAttribute(writer, "HieColorReuse", settings.HieColorReuse, kSkipZero);
    SetIntAttribute(writer, "HieColorReuseRef", settings.HieColorReuseRef, kSkipZero);
    SetIntAttribute(writer, "LexIsDispShortenID", settings.LexIsDispShortenID, kSkipZero);
    SetIntAttribute(writer, "HierZoomVal", settings.HierZoomVal, kSkipZero);
    SetIntAttribute(writer, "HierZoomWindowAdj", settings.HierZoomWindowAdj, kSkipZero);
    WriteFontTable(writer, "LexFont", settings.LexFont);
    WriteFontTable(writer, "HieFont", settings.HieFont);
    WriteFontTable(writer, "HieIDFont", settings.HieIDFont);
    writer.EndElement();
}

namespace {

// A box size or space the hierarchical index page does not offer reads as its default, where
// the page would show it cut to its digits; a missing one stays 0, "not given", which the
// views pass over.
uint16_t IndexBoxValue(pugi::xml_node element, const char *name)
{
    // In pugixml a missing attribute yields an empty string and not null, so the dereference is
    // valid, and a present but empty attribute also counts as not given. A stored "0" is not empty
    // and goes on to the range check.
    if (*element.attribute(name).value() == '\0')
        return 0;
    return uint16_t(GetRangedXmlAttribute(element, FindValueRange("IndexViewTable", name)));
}

} // namespace

void ReadIndexViewTable(pugi::xml_node environment, stHierarchicalIndexSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "IndexViewTable");
    if (!element)
        return;
    // Returns int32_t, so the flags and zoom values below need no cast, while the narrower
    // alignment and colour fields still do.
    const auto ranged = [element](const char *name) {
        return int32_t(GetRangedXmlAttribute(element, FindValueRange("IndexViewTable", name)));
    };
    settings.LexIsDispReuseID = ranged("LexIsDispReuseID");
    // The four box fields go through IndexBoxValue and not through ranged, which would replace a
    // missing size with the default and lose the "not given" state.
    settings.HieBoxSizeX = IndexBoxValue(element, "HieBoxSizeX");
    settings.HieBoxSizeY = IndexBoxValue(element, "HieBoxSizeY");
    settings.HieBoxIntvX = IndexBoxValue(element, "HieBoxIntvX");
    settings.HieBoxIntvY = IndexBoxValue(element, "HieBoxIntvY");
    // The three names must match those passed to WriteFontTable, since they are what tells the
    // fonts of this element apart.
    ReadFullFontTable(element, settings.LexFont, "LexFont");
    ReadFullFontTable(element, settings.HieFont, "HieFont");
    ReadFullFontTable(element, settings.HieIDFont, "HieIDFont");
    settings.HieIDAlign = uint16_t(ranged("HieIDAlign"));
    settings.HieFuncAlign = uint16_t(ranged("HieFuncAlign"));
    settings.HieColorDescOn = uint8_t(ranged("HieColorDescOn"));
    settings.HieColorDescOff = uint8_t(ranged("HieColorDescOff"));
    settings.HieColorReuse = uint8_t(ranged("HieColorReuse"));
    settings.HieColorReuseRef = uint8_t(ranged("HieColorReuseRef"));
    settings.LexIsDispShortenID = ranged("LexIsDispShortenID");
    // A flag: any positive value is on.
    settings.LexIsDispShortenIdFirstPunctuation = ranged("LexIsDispShortenIdFirstPunctuation") > 0 ? 1 : 0;
    settings.HierZoomVal = ranged("HierZoomVal");
    settings.HierZoomWindowAdj = ranged("HierZoomWindowAdj");
}

// Adapters from the item table's signature to the plain functions above. Data() gives access to
// the live document, so the readers change it in place.
void WriteHeaderIOSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteHeaderIOSettings(writer, serializer.Data().headerIO);
}

// Starts from the environment node found earlier by FindEnvironmentElements; ReadEnvironment has
// already checked that it exists.
void ReadHeaderIOSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadHeaderIOSettings(elements.environment, serializer.Data().headerIO);
}

void WriteFAreaTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteFAreaTable(writer, serializer.Data().logicView);
}

// Only the logic view record is handed on, so this item cannot change other parts of the document.
void ReadFAreaTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadFAreaTable(elements.environment, serializer.Data().logicView);
}

void WriteIndexViewTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteIndexViewTable(writer, serializer.Data().indexView);
}

void ReadIndexViewTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadIndexViewTable(elements.environment, serializer.Data().indexView);
}
