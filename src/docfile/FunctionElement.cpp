#include "docfile/FunctionElement.h"

#include "docfile/Base64.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"

#include <cstring>

namespace {

constexpr int kContentsSplit = 1024;
constexpr const char *kOldFormatBinId = "0x00ffffffffffffffffffffffffffffff";
constexpr const char *kTrue = "TRUE";

void WriteContentsElement(pugi::xml_node header, const char *tag, const QString &text,
                          const CZupFunction &function, bool withObject)
{
    pugi::xml_node contents = AppendTextElement(header, tag, text);
    SetIntAttribute(contents, "ModifiedWhenZoom", function.ModifiedWhenZoom, false);
    SetIntAttribute(contents, "LineNum", function.LineNum, true);
    WriteFontTable(contents, "Font", function.ContentsFont);
    if (!withObject || function.CompressedContents.isEmpty())
        return;
    const std::string base64 = WriteBase64Text(function.CompressedContents);
    pugi::xml_node object = contents.append_child("Object");
    object.append_child(pugi::node_pcdata).set_value(base64.data(), base64.size());
    SetIntAttribute(object, "Size", function.CompressedSize(), true);
    SetIntAttribute(object, "OriginalSize", function.OriginalSize, true);
}

void WriteFunctionContents(pugi::xml_node header, const CZupFunction &function)
{
    if (function.Contents.size() <= kContentsSplit) {
        WriteContentsElement(header, "FunctionContents", function.Contents, function, true);
        return;
    }
    WriteContentsElement(header, "FunctionContents", function.Contents.left(kContentsSplit), function, false);
    WriteContentsElement(header, "FunctionContents2", function.Contents, function, true);
}

bool IsEmptyWorkItem(const stWorkItem &item)
{
    return item.Current == 0 && item.Under == 0 && item.Total == 0 && item.ShowCurrent == 0;
}

void WriteWorkItems(pugi::xml_node header, const stWorkNum &work)
{
    pugi::xml_node element = AppendElement(header, "WorkNum");
    SetIntAttribute(element, "Unit", work.Unit, true);
    SetIntAttribute(element, "TypeNo", work.TypeNo, true);
    SetAttribute(element, "Type", work.Type, true);
    SetAttribute(element, "Sign", work.Sign, true);
    SetDoubleAttribute(element, "Child", work.Child);
    SetDoubleAttribute(element, "Work", work.Work);
    SetDoubleAttribute(element, "Total", work.Total);
    SetDoubleAttribute(element, "ShowWork", work.ShowWork);
    int last = int(work.Items.size()) - 1;
    while (last >= 0 && IsEmptyWorkItem(work.Items[size_t(last)]))
        --last;
    for (int i = 0; i <= last; ++i) {
        const stWorkItem &item = work.Items[size_t(i)];
        pugi::xml_node itemElement = AppendElement(element, "WorkItem");
        SetDoubleAttribute(itemElement, "Current", item.Current);
        SetDoubleAttribute(itemElement, "Under", item.Under);
        SetDoubleAttribute(itemElement, "Total", item.Total);
        SetDoubleAttribute(itemElement, "ShowCurrent", item.ShowCurrent);
    }
}

void ReadContents(pugi::xml_node contents, CZupFunction &function)
{
    function.ModifiedWhenZoom = GetXmlIntAttribute(contents, "ModifiedWhenZoom", 0) > 0 ? 1 : 0;
    function.LineNum = uint16_t(GetXmlIntAttribute(contents, "LineNum", 0));
    function.Contents = GetXmlNodeText(contents);
    ReadFullFontTable(contents, function.ContentsFont, "Font");
    function.CompressedContents.clear();
    function.OriginalSize = 0;
    const pugi::xml_node object = FindFirstDescendant(contents, "Object");
    if (!object)
        return;
    QByteArray compressed = DecodeBase64Text(GetXmlNodeTextView(object));
    const int32_t originalSize = GetXmlIntAttribute(object, "OriginalSize", 0);
    if (compressed.isEmpty() || originalSize <= 0)
        return;
    function.CompressedContents = std::move(compressed);
    function.OriginalSize = originalSize;
}

void ReadWorkItems(pugi::xml_node element, stWorkNum &work)
{
    work.Unit = uint8_t(GetXmlIntAttribute(element, "Unit", 0));
    work.TypeNo = uint8_t(GetXmlIntAttribute(element, "TypeNo", 0));
    work.Type = CutText(GetXmlAttributeText(element, "Type"), FunctionDefaults::TypeLength);
    work.Sign = CutText(GetXmlAttributeText(element, "Sign"), FunctionDefaults::SignLength);
    work.Child = float(GetXmlDoubleAttribute(element, "Child", 0));
    work.Work = float(GetXmlDoubleAttribute(element, "Work", 0));
    work.Total = float(GetXmlDoubleAttribute(element, "Total", 0));
    work.ShowWork = float(GetXmlDoubleAttribute(element, "ShowWork", 0));
    const CXmlDescendants lookup(element, {"WorkItem"});
    const std::vector<pugi::xml_node> &items = lookup.All("WorkItem");
    const size_t count = std::min(items.size(), work.Items.size());
    for (size_t i = 0; i < count; ++i) {
        stWorkItem &item = work.Items[i];
        item.Current = float(GetXmlDoubleAttribute(items[i], "Current", 0));
        item.Under = float(GetXmlDoubleAttribute(items[i], "Under", 0));
        item.Total = float(GetXmlDoubleAttribute(items[i], "Total", 0));
        item.ShowCurrent = float(GetXmlDoubleAttribute(items[i], "ShowCurrent", 0));
    }
}

void WriteInputStr(pugi::xml_node lineElement, const stLinePart &part)
{
    pugi::xml_node element = AppendTextElement(lineElement, "InputStr", part.Text);
    if (!part.Text.isEmpty())
        WriteFontTable(element, "Font", part.Format);
}

void ReadInputStrXml(const std::vector<pugi::xml_node> &elements, stLogicLine &line)
{
    const size_t count = std::min(elements.size(), line.Parts.size());
    for (size_t i = 0; i < count; ++i) {
        stLinePart &part = line.Parts[i];
        part.Text = CutText(GetXmlNodeText(elements[i]), LineLimits::PartLength);
        ReadFullFontTable(elements[i], part.Format, "Font");
    }
}

// Particles and verbs never hold ";": older files used it where a blank belongs.
void CleanParticleParts(stLogicLine &line)
{
    static const std::vector<int> fourPart = {1, 3};
    static const std::vector<int> twoPart = {1};
    static const std::vector<int> forParts = {1, 3, 5, 7, 9, 11};
    const std::vector<int> *parts = nullptr;
    switch (line.ConstNo) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
        parts = &fourPart;
        break;
    case LineKind::Switch:
    case LineKind::Case:
        parts = &twoPart;
        break;
    case LineKind::For:
        parts = &forParts;
        break;
    default:
        return;
    }
    for (int index : *parts)
        line.Parts[size_t(index)].Text.replace(QLatin1Char(';'), QLatin1Char(' '));
}

void WriteExplanation(pugi::xml_node functionElement, const QString &contents)
{
    pugi::xml_node explanation = AppendElement(functionElement, "Explanation");
    qsizetype start = 0;
    while (true) {
        const qsizetype end = contents.indexOf(QLatin1Char('\n'), start);
        QString line = contents.mid(start, end < 0 ? -1 : end - start);
        line.remove(QLatin1Char('\r'));
        AppendTextElement(explanation, "Line", line);
        if (end < 0)
            return;
        start = end + 1;
    }
}

// The logic lines are the "Line" children of the function element; the
// "Line" elements of its "Explanation" are the content's text lines.
std::vector<pugi::xml_node> LogicLineElements(pugi::xml_node functionElement)
{
    std::vector<pugi::xml_node> lines;
    for (pugi::xml_node child : functionElement.children("Line"))
        lines.push_back(child);
    return lines;
}

} // namespace

void WriteFunctionHeader(CXmlSerializer &serializer, pugi::xml_node functionElement,
                         const CZupFunction &function)
{
    pugi::xml_node header = AppendElement(functionElement, "Header");
    if (serializer.IsOldFormat()) {
        pugi::xml_node idName = AppendTextElement(header, "IdName", function.Name);
        SetAttribute(idName, "ID", QLatin1Char('#') + function.GetLabel(), false);
        SetIntAttribute(idName, "IDLevel", 1, false);
        idName.append_attribute("BinID").set_value(kOldFormatBinId);
    }
    WriteFunctionContents(header, function);
    WriteWorkItems(header, function.WorkNum);
    if (!function.Requirements.empty())
        AppendTextElement(header, "Request", *function.Requirements.begin());
    for (const QString &id : function.Requirements)
        AppendTextElement(header, "Requirement", id);
    AppendTextElement(header, "UniqueLabel", function.UniqueLabel);
    AppendTextElement(header, "UnNecessaryReasoning",
                      QString::fromLatin1(function.UnNecessaryReasoning ? kTrue : "FALSE"));
    AppendTextElement(header, "Reasoning", function.Reasoning);
    // Always written: a missing size reads as the default, so 0 would not survive.
    SetIntAttribute(header, "FunctionHeight", function.FunctionHeight, false);
    SetIntAttribute(header, "InputWidth", function.InputWidth, false);
    SetIntAttribute(header, "FunctionWidth", function.FunctionWidth, false);
    SetIntAttribute(header, "OutputWidth", function.OutputWidth, false);
}

void ReadFunctionHeaderXml(pugi::xml_node header, CZupFunction &function)
{
    if (!header)
        return;
    const CXmlDescendants lookup(header,
                                 {"IdName", "FunctionContents2", "FunctionContents", "WorkNum", "Request",
                                  "Requirement", "UniqueLabel", "UnNecessaryReasoning", "Reasoning"});
    if (const pugi::xml_node idName = lookup.First("IdName"))
        function.Name = GetXmlNodeText(idName);
    pugi::xml_node contents = lookup.First("FunctionContents2");
    if (!contents)
        contents = lookup.First("FunctionContents");
    if (contents)
        ReadContents(contents, function);
    if (const pugi::xml_node work = lookup.First("WorkNum"))
        ReadWorkItems(work, function.WorkNum);
    function.Requirements.clear();
    for (const char *tag : {"Requirement", "Request"}) {
        for (pugi::xml_node element : lookup.All(tag)) {
            QString id = GetXmlNodeText(element);
            if (!id.isEmpty())
                function.Requirements.insert(std::move(id));
        }
    }
    function.UniqueLabel = GetXmlNodeText(lookup.First("UniqueLabel"));
    function.UnNecessaryReasoning = GetXmlNodeTextView(lookup.First("UnNecessaryReasoning")) == kTrue ? 1 : 0;
    function.Reasoning = GetXmlNodeText(lookup.First("Reasoning"));
    function.FunctionHeight = GetXmlIntAttribute(header, "FunctionHeight", FunctionDefaults::FunctionHeight);
    function.InputWidth = GetXmlIntAttribute(header, "InputWidth", FunctionDefaults::InputWidth);
    function.FunctionWidth = GetXmlIntAttribute(header, "FunctionWidth", FunctionDefaults::FunctionWidth);
    function.OutputWidth = GetXmlIntAttribute(header, "OutputWidth", FunctionDefaults::OutputWidth);
}

void WriteLogicLine(CXmlSerializer &serializer, pugi::xml_node functionElement, const stLogicLine &line)
{
    pugi::xml_node element = AppendElement(functionElement, "Line");
    const uint64_t callee = serializer.FileId(line.FunctionDescriptor);
    SetUInt64Attribute(element, "FunctionDescriptor", callee);
    SetIntAttribute(element, "ProvisionalPlacement", line.ProvisionalPlacement, true);
    SetIntAttribute(element, "Top", line.Top, true);
    SetIntAttribute(element, "Next", line.Next, true);
    SetIntAttribute(element, "ConstNo", line.ConstNo, true);
    SetIntAttribute(element, "Home", line.Home, true);
    SetIntAttribute(element, "Home2", line.Home2, true);
    SetIntAttribute(element, "End", line.End, true);
    SetIntAttribute(element, "DataNum", line.DataNum, true);
    int lastPart = int(line.Parts.size()) - 1;
    while (lastPart >= 0 && line.Parts[size_t(lastPart)].Text.isEmpty())
        --lastPart;
    for (int i = 0; i <= lastPart; ++i)
        WriteInputStr(element, line.Parts[size_t(i)]);
    SetIntAttribute(element, "AuVerbFlg", line.AuVerbFlg, true);
    SetIntAttribute(element, "AuVerbID", line.AuVerbID, true);
    SetIntAttribute(element, "Mark", uint32_t(line.Mark), true);
    if (!line.Memo.isEmpty())
        AppendTextElement(element, "Memo", line.Memo);
    // Empty links before the last one are written as empty elements, so that
    // the links keep their positions when read back in order.
    int lastLink = int(line.URL.size()) - 1;
    while (lastLink >= 0 && line.URL[size_t(lastLink)].isEmpty())
        --lastLink;
    for (int i = 0; i <= lastLink; ++i)
        AppendTextElement(element, "URL", line.URL[size_t(i)]);
    SetUInt64Attribute(element, "InternalID", callee);
    SetIntAttribute(element, "SttAttribute", line.SttAttribute, true);
    SetIntAttribute(element, "SelectMark", line.SelectMark, true);
    SetIntAttribute(element, "SiganlKind", line.SignalKind, true);
}

void ReadLogicLine(pugi::xml_node lineElement, stLogicLine &line)
{
    InitLogicLine(line);
    // A part without "InputStr" or without text has no format in the file.
    for (stLinePart &part : line.Parts)
        part.Format = CanonicalCharFormat();
    line.ProvisionalPlacement = GetXmlIntAttribute(lineElement, "ProvisionalPlacement", 0) != 0 ? 1 : 0;
    line.Top = GetXmlIntAttribute(lineElement, "Top", 0);
    line.Next = GetXmlIntAttribute(lineElement, "Next", 0);
    line.ConstNo = uint8_t(GetXmlIntAttribute(lineElement, "ConstNo", LineKind::Fn));
    if (line.ConstNo == LineKind::LegacyBlank)
        line.ConstNo = LineKind::Blank;
    line.Home = GetXmlIntAttribute(lineElement, "Home", 0);
    line.Home2 = GetXmlIntAttribute(lineElement, "Home2", 0);
    line.End = GetXmlIntAttribute(lineElement, "End", 0);
    // The part count indexes the twelve parts; a larger count from a file is cut to them.
    line.DataNum =
        uint8_t(std::clamp(GetXmlIntAttribute(lineElement, "DataNum", 0), 0, LineLimits::PartCount));
    line.AuVerbFlg = uint8_t(GetXmlIntAttribute(lineElement, "AuVerbFlg", 0));
    line.AuVerbID = uint16_t(GetXmlIntAttribute(lineElement, "AuVerbID", 0));
    line.Mark = GetXmlIntAttribute(lineElement, "Mark", 0);
    const CXmlDescendants lookup(lineElement, {"InputStr", "Memo", "URL"});
    line.Memo = CutText(GetXmlNodeText(lookup.First("Memo")), LineLimits::MemoLength);
    const std::vector<pugi::xml_node> &links = lookup.All("URL");
    for (size_t i = 0; i < line.URL.size() && i < links.size(); ++i)
        line.URL[i] = CutText(GetXmlNodeText(links[i]), LineLimits::LinkLength);
    const uint64_t reused = GetXmlUInt64Attribute(lineElement, "ReuseInternalID");
    line.FunctionDescriptor = reused != 0 ? reused : GetXmlUInt64Attribute(lineElement, "InternalID");
    ReadInputStrXml(lookup.All("InputStr"), line);
    line.SttAttribute = uint8_t(GetXmlIntAttribute(lineElement, "SttAttribute", 0));
    line.SelectMark = uint8_t(GetXmlIntAttribute(lineElement, "SelectMark", 0));
    line.SignalKind = uint8_t(GetXmlIntAttribute(lineElement, "SiganlKind", 0));
}

void WriteFunction(CXmlSerializer &serializer, pugi::xml_node functionElement, const CZupFunction &function)
{
    WriteFunctionHeader(serializer, functionElement, function);
    SetIntAttribute(functionElement, "Line", function.Lines.size(), true);
    for (const stLogicLine &line : function.Lines)
        WriteLogicLine(serializer, functionElement, line);
    const QString outlineNumber =
        function.OutlinePositions.empty()
            ? QString()
            : FormatOutlineNumber(function.PrimaryOutlinePosition, serializer.Data().environment);
    AppendTextElement(functionElement, "OutlineNumber", outlineNumber);
    AppendTextElement(functionElement, "Name", function.Name);
    SetUInt64Attribute(functionElement, "InternalID", serializer.FileId(function.InternalID));
    for (const CZupFunction *child : function.Children)
        SetUInt64Attribute(AppendElement(functionElement, "Child"), "Descriptor",
                           serializer.FileId(child->InternalID));
    if (function.PrimaryParent)
        SetUInt64Attribute(functionElement, "PrimaryParent",
                           serializer.FileId(function.PrimaryParent->InternalID));
    WriteExplanation(functionElement, function.Contents);
    AppendTextElement(functionElement, "CodeSymbol", function.CodeSymbol);
    SetIntAttribute(functionElement, "CloseInLexicographical", function.CloseInLexicographical, true);
    SetIntAttribute(functionElement, "CloseInHierarchicalIndex", function.CloseInHierarchicalIndex, true);
    SetIntAttribute(functionElement, "CloseInStructureDiagram", function.CloseInStructureDiagram, true);
    SetIntAttribute(functionElement, "FunctionCheckMark", function.FunctionCheckMark, true);
}

void ReadFunction(CXmlSerializer &, pugi::xml_node functionElement, CZupFunction &function,
                  CFunctionHolder &holder)
{
    const CXmlDescendants lookup(functionElement, {"Header", "Name", "Child", "CodeSymbol"});
    ReadFunctionHeaderXml(lookup.First("Header"), function);
    QString name = GetXmlNodeText(lookup.First("Name"));
    if (!name.isEmpty())
        function.Name = std::move(name);
    for (pugi::xml_node child : lookup.All("Child")) {
        if (CZupFunction *record = holder.FindById(GetXmlUInt64Attribute(child, "Descriptor")))
            function.Children.append(record);
    }
    function.CodeSymbol = GetXmlNodeText(lookup.First("CodeSymbol"));
    function.CloseInLexicographical = GetXmlIntAttribute(functionElement, "CloseInLexicographical", 0) != 0;
    function.CloseInHierarchicalIndex =
        GetXmlIntAttribute(functionElement, "CloseInHierarchicalIndex", 0) != 0;
    function.CloseInStructureDiagram = GetXmlIntAttribute(functionElement, "CloseInStructureDiagram", 0) != 0;
    function.FunctionCheckMark = GetXmlIntAttribute(functionElement, "FunctionCheckMark", 0) != 0;

    const std::vector<pugi::xml_node> lineElements = LogicLineElements(functionElement);
    const size_t count =
        std::min(size_t(std::max(GetXmlIntAttribute(functionElement, "Line", 0), 0)), lineElements.size());
    function.Lines.clear();
    function.Lines.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        stLogicLine &line = function.Lines.emplace_back();
        ReadLogicLine(lineElements[i], line);
        CleanParticleParts(line);
    }
    function.LineCount = int64_t(count);
}
