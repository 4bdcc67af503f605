#include "docfile/settings/DisplaySettingsElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// Read when missing.
constexpr int32_t kAbsentFunctionHeight = 100;
constexpr int32_t kAbsentInputWidth = 100;
constexpr int32_t kAbsentFunctionWidth = 200;
constexpr int32_t kAbsentOutputWidth = 100;
constexpr int32_t kAbsentModifyColor = 10;
constexpr int32_t kAbsentLexIsDispReuseID = 1;

constexpr bool kSkipZero = true;
constexpr bool kAlways = false;

} // namespace

// The sizes read a non-zero default when missing, so they are always written:
// a hidden column's width 0 then survives a save and a load.
void WriteHeaderIOSettings(pugi::xml_node environment, const stHeaderIOSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "HeaderIOSettings");
    SetIntAttribute(element, "Input", settings.Input, kSkipZero);
    SetIntAttribute(element, "Output", settings.Output, kSkipZero);
    SetIntAttribute(element, "SameInoutSize", settings.SameInoutSize, kSkipZero);
    SetIntAttribute(element, "ColorNo1", settings.ColorNo1, kSkipZero);
    SetIntAttribute(element, "ColorNo2", settings.ColorNo2, kSkipZero);
    SetIntAttribute(element, "Color1", settings.Color1, kSkipZero);
    SetIntAttribute(element, "Color2", settings.Color2, kSkipZero);
    SetIntAttribute(element, "HorizontalSizeShared", settings.HorizontalSizeShared, kSkipZero);
    SetIntAttribute(element, "VerticalSizeShared", settings.VerticalSizeShared, kSkipZero);
    SetIntAttribute(element, "FunctionHeight", settings.FunctionHeight, kAlways);
    SetIntAttribute(element, "InputWidth", settings.InputWidth, kAlways);
    SetIntAttribute(element, "FunctionWidth", settings.FunctionWidth, kAlways);
    SetIntAttribute(element, "OutputWidth", settings.OutputWidth, kAlways);
}

void ReadHeaderIOSettings(pugi::xml_node environment, stHeaderIOSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "HeaderIOSettings");
    if (!element)
        return;
    settings.Input = GetXmlIntAttribute(element, "Input", 0);
    settings.Output = GetXmlIntAttribute(element, "Output", 0);
    settings.SameInoutSize = GetXmlIntAttribute(element, "SameInoutSize", 0);
    settings.ColorNo1 = uint8_t(GetXmlIntAttribute(element, "ColorNo1", 0));
    settings.ColorNo2 = uint8_t(GetXmlIntAttribute(element, "ColorNo2", 0));
    settings.Color1 = uint32_t(GetXmlIntAttribute(element, "Color1", 0));
    settings.Color2 = uint32_t(GetXmlIntAttribute(element, "Color2", 0));
    settings.HorizontalSizeShared = GetXmlIntAttribute(element, "HorizontalSizeShared", 0);
    settings.VerticalSizeShared = GetXmlIntAttribute(element, "VerticalSizeShared", 0);
    settings.FunctionHeight = GetXmlIntAttribute(element, "FunctionHeight", kAbsentFunctionHeight);
    settings.InputWidth = GetXmlIntAttribute(element, "InputWidth", kAbsentInputWidth);
    settings.FunctionWidth = GetXmlIntAttribute(element, "FunctionWidth", kAbsentFunctionWidth);
    settings.OutputWidth = GetXmlIntAttribute(element, "OutputWidth", kAbsentOutputWidth);
}

// "ModifyColor" reads 10 when missing, so it is always written: black (0) survives.
void WriteFAreaTable(pugi::xml_node environment, const stLogicViewSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "FAreaTable");
    SetIntAttribute(element, "IfLineDisp", settings.IfLineDisp, kSkipZero);
    SetIntAttribute(element, "IfLineSameColor", settings.IfLineSameColor, kSkipZero);
    SetIntAttribute(element, "IfLineColor1", settings.IfLineColor1, kSkipZero);
    SetIntAttribute(element, "IfLineColor2", settings.IfLineColor2, kSkipZero);
    SetIntAttribute(element, "IfLineColor3", settings.IfLineColor3, kSkipZero);
    SetIntAttribute(element, "RecycleColor", settings.RecycleColor, kSkipZero);
    SetIntAttribute(element, "ModifyColor", settings.ModifyColor, kAlways);
    SetIntAttribute(element, "IsDispRegisterMember", settings.IsDispRegisterMember, kSkipZero);
    SetIntAttribute(element, "IsDispRegisterStatus", settings.IsDispRegisterStatus, kSkipZero);
    SetIntAttribute(element, "IsDispLineNum", settings.IsDispLineNum, kSkipZero);
}

void ReadFAreaTable(pugi::xml_node environment, stLogicViewSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "FAreaTable");
    if (!element)
        return;
    settings.IfLineDisp = GetXmlIntAttribute(element, "IfLineDisp", 0);
    settings.IfLineSameColor = GetXmlIntAttribute(element, "IfLineSameColor", 0);
    settings.IfLineColor1 = uint8_t(GetXmlIntAttribute(element, "IfLineColor1", 0));
    settings.IfLineColor2 = uint8_t(GetXmlIntAttribute(element, "IfLineColor2", 0));
    settings.IfLineColor3 = uint8_t(GetXmlIntAttribute(element, "IfLineColor3", 0));
    settings.RecycleColor = uint8_t(GetXmlIntAttribute(element, "RecycleColor", 0));
    settings.ModifyColor = uint8_t(GetXmlIntAttribute(element, "ModifyColor", kAbsentModifyColor));
    settings.IsDispRegisterMember = GetXmlIntAttribute(element, "IsDispRegisterMember", 0);
    settings.IsDispRegisterStatus = GetXmlIntAttribute(element, "IsDispRegisterStatus", 0);
    settings.IsDispLineNum = GetXmlIntAttribute(element, "IsDispLineNum", 0);
}

void WriteIndexViewTable(pugi::xml_node environment, const stHierarchicalIndexSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "IndexViewTable");
    SetIntAttribute(element, "LexIsDispReuseID", settings.LexIsDispReuseID, kAlways);
    SetIntAttribute(element, "LexIsDispShortenIdFirstPunctuation",
                    settings.LexIsDispShortenIdFirstPunctuation, kAlways);
    WriteFontTable(element, "LexFont", settings.LexFont);
    WriteFontTable(element, "HieFont", settings.HieFont);
    WriteFontTable(element, "HieIDFont", settings.HieIDFont);
    SetIntAttribute(element, "HieBoxSizeX", settings.HieBoxSizeX, kSkipZero);
    SetIntAttribute(element, "HieBoxSizeY", settings.HieBoxSizeY, kSkipZero);
    SetIntAttribute(element, "HieBoxIntvX", settings.HieBoxIntvX, kSkipZero);
    SetIntAttribute(element, "HieBoxIntvY", settings.HieBoxIntvY, kSkipZero);
    SetIntAttribute(element, "HieIDAlign", settings.HieIDAlign, kSkipZero);
    SetIntAttribute(element, "HieFuncAlign", settings.HieFuncAlign, kSkipZero);
    SetIntAttribute(element, "HieColorDescOn", settings.HieColorDescOn, kSkipZero);
    SetIntAttribute(element, "HieColorDescOff", settings.HieColorDescOff, kSkipZero);
    SetIntAttribute(element, "HieColorReuse", settings.HieColorReuse, kSkipZero);
    SetIntAttribute(element, "HieColorReuseRef", settings.HieColorReuseRef, kSkipZero);
    SetIntAttribute(element, "LexIsDispShortenID", settings.LexIsDispShortenID, kSkipZero);
    SetIntAttribute(element, "HierZoomVal", settings.HierZoomVal, kSkipZero);
    SetIntAttribute(element, "HierZoomWindowAdj", settings.HierZoomWindowAdj, kSkipZero);
}

void ReadIndexViewTable(pugi::xml_node environment, stHierarchicalIndexSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "IndexViewTable");
    if (!element)
        return;
    settings.LexIsDispReuseID = GetXmlIntAttribute(element, "LexIsDispReuseID", kAbsentLexIsDispReuseID);
    settings.HieBoxSizeX = uint16_t(GetXmlIntAttribute(element, "HieBoxSizeX", 0));
    settings.HieBoxSizeY = uint16_t(GetXmlIntAttribute(element, "HieBoxSizeY", 0));
    settings.HieBoxIntvX = uint16_t(GetXmlIntAttribute(element, "HieBoxIntvX", 0));
    settings.HieBoxIntvY = uint16_t(GetXmlIntAttribute(element, "HieBoxIntvY", 0));
    ReadFullFontTable(element, settings.LexFont, "LexFont");
    ReadFullFontTable(element, settings.HieFont, "HieFont");
    ReadFullFontTable(element, settings.HieIDFont, "HieIDFont");
    settings.HieIDAlign = uint16_t(GetXmlIntAttribute(element, "HieIDAlign", 0));
    settings.HieFuncAlign = uint16_t(GetXmlIntAttribute(element, "HieFuncAlign", 0));
    settings.HieColorDescOn = uint8_t(GetXmlIntAttribute(element, "HieColorDescOn", 0));
    settings.HieColorDescOff = uint8_t(GetXmlIntAttribute(element, "HieColorDescOff", 0));
    settings.HieColorReuse = uint8_t(GetXmlIntAttribute(element, "HieColorReuse", 0));
    settings.HieColorReuseRef = uint8_t(GetXmlIntAttribute(element, "HieColorReuseRef", 0));
    settings.LexIsDispShortenID = GetXmlIntAttribute(element, "LexIsDispShortenID", 0);
    // A flag: any positive value is on.
    settings.LexIsDispShortenIdFirstPunctuation =
        GetXmlIntAttribute(element, "LexIsDispShortenIdFirstPunctuation", 0) > 0 ? 1 : 0;
    settings.HierZoomVal = GetXmlIntAttribute(element, "HierZoomVal", 0);
    settings.HierZoomWindowAdj = GetXmlIntAttribute(element, "HierZoomWindowAdj", 0);
}

void WriteHeaderIOSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteHeaderIOSettings(environment, serializer.Data().headerIO);
}

void ReadHeaderIOSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadHeaderIOSettings(environment, serializer.Data().headerIO);
}

void WriteFAreaTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteFAreaTable(environment, serializer.Data().logicView);
}

void ReadFAreaTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadFAreaTable(environment, serializer.Data().logicView);
}

void WriteIndexViewTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteIndexViewTable(environment, serializer.Data().indexView);
}

void ReadIndexViewTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadIndexViewTable(environment, serializer.Data().indexView);
}
