/*
 * Writes unit functions and their logic lines as XML elements and reads them back. WriteFunction
 * puts out the function's attributes, then its header, its logic lines, and last the outline
 * number, name, children and plain content lines. Reading first walks the Function element once to
 * collect the child ids and the nodes of header, name and code symbol, then fills the function
 * from them and from its Line children. Child ids are resolved through the holder, so the records
 * have to be in it before that reading starts. The numbers of a line pass through value ranges and
 * its texts are cut to fixed lengths.
 */
#include "docfile/FunctionElement.h"

#include "docfile/Base64.h"
#include "docfile/CFunctionHolderScan.h"
#include "docfile/CSharedTexts.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/XmlCharacters.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/FunctionNameRules.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

constexpr int kContentsSplit = 1024;
// The line count comes from the file; room is made for at most this many at once.
constexpr size_t kLinesReservedAtMost = 1024;
constexpr const char *kOldFormatBinId = "0x00ffffffffffffffffffffffffffffff";
constexpr const char *kTrue = "TRUE";

void WriteContentsElement(CXmlTextWriter &writer, const char *tag, const QString &text,
                          const CZupFunction &function, bool withObject)
{
    writer.StartElement(tag);
    SetIntAttribute(writer, "ModifiedWhenZoom", function.ModifiedWhenZoom, false);
    SetIntAttribute(writer, "LineNum", function.LineNum, true);
    writer.Text(text);
    WriteFontTable(writer, "Font", function.ContentsFont);
    // The bytes go out as Base64 because XML text cannot carry arbitrary bytes. OriginalSize has
    // to travel with them: the expansion asks for it, and ReadContents drops an object whose
    // original size is 0.
    if (withObject && !function.CompressedContents.isEmpty()) {
        writer.StartElement("Object");
        SetIntAttribute(writer, "Size", function.CompressedSize(), true);
        SetIntAttribute(writer, "OriginalSize", function.OriginalSize, true);
        writer.Text(WriteBase64Text(function.CompressedContents));
        writer.EndElement();
    }
    writer.EndElement();
}

// Up to 1024 UTF-16 units fit in the one element. A longer text, say of 1500 units, is written
// twice: its first 1024 units as FunctionContents and all 1500 as FunctionContents2. The
// compressed object goes only with the element that holds the whole text, so it is not stored
// twice.
void WriteFunctionContents(CXmlTextWriter &writer, const CZupFunction &function)
{
    if (function.Contents.size() <= kContentsSplit) {
        WriteContentsElement(writer, "FunctionContents", function.Contents, function, true);
        return;
    }
    WriteContentsElement(writer, "FunctionContents", function.Contents.left(kContentsSplit), function, false);
    WriteContentsElement(writer, "FunctionContents2", function.Contents, function, true);
}

bool IsEmptyWorkItem(const stWorkItem &item)
{
    return item.Current == 0 && item.Under == 0 && item.Total == 0 && item.ShowCurrent == 0;
}

void WriteWorkItems(CXmlTextWriter &writer, const stWorkNum &work)
{
    writer.StartElement("WorkNum");
    SetIntAttribute(writer, "Unit", work.Unit, true);
    SetIntAttribute(writer, "TypeNo", work.TypeNo, true);
    SetAttribute(writer, "Type", work.Type, true);
    SetAttribute(writer, "Sign", work.Sign, true);
    SetDoubleAttribute(writer, "Child", work.Child);
    SetDoubleAttribute(writer, "Work", work.Work);
    SetDoubleAttribute(writer, "Total", work.Total);
    SetDoubleAttribute(writer, "ShowWork", work.ShowWork);
    // Only the empty items at the end are left out, because the items are read back by position.
    // With figures in items 0 and 2 alone, last stops at 2 and the empty item 1 is written too,
    // holding its place. When all are empty, last reaches -1 and no item is written.
    int last = int(work.Items.size()) - 1;
    while (last >= 0 && IsEmptyWorkItem(work.Items[size_t(last)]))
        --last;
    for (int i = 0; i <= last; ++i) {
        const stWorkItem &item = work.Items[size_t(i)];
        writer.StartElement("WorkItem");
        SetDoubleAttribute(writer, "Current", item.Current);
        SetDoubleAttribute(writer, "Under", item.Under);
        SetDoubleAttribute(writer, "Total", item.Total);
        SetDoubleAttribute(writer, "ShowCurrent", item.ShowCurrent);
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadContents(pugi::xml_node contents, CZupFunction &function)
{
    // The ranges are looked up once, on the first call, and those named for FunctionContents serve
    // a FunctionContents2 node as well.
    static const stValueRange &zoomRange = FindValueRange("FunctionContents", "ModifiedWhenZoom");
    static const stValueRange &lineNumRange = FindValueRange("FunctionContents", "LineNum");
    static const stValueRange &originalSizeRange = FindValueRange("Object", "OriginalSize");
    const auto [modifiedWhenZoom, lineNum] =
        GetXmlAttributeValues<2>(contents, {"ModifiedWhenZoom", "LineNum"});
    // Reduced to 0 or 1: a 3 in the file is held as 1.
    function.ModifiedWhenZoom = TakeTextInRange(zoomRange, modifiedWhenZoom) > 0 ? 1 : 0;
    function.LineNum = uint16_t(TakeTextInRange(lineNumRange, lineNum));
    function.Contents = GetXmlNodeText(contents);
    ReadFullFontTable(contents, function.ContentsFont, "Font");
    // Cleared before the object is looked for, so that each early return below leaves a function
    // with its plain text only, and not with compressed bytes from an earlier reading.
    function.CompressedContents.clear();
    function.OriginalSize = 0;
    const pugi::xml_node object = FindFirstDescendant(contents, "Object");
    if (!object)
        return;
    QByteArray compressed = DecodeBase64Text(GetXmlNodeTextView(object));
    // Kept as written; the decompression checks it before use.
    const int64_t originalSize = GetRangedXmlAttribute(object, originalSizeRange);
    // The bytes and their original size are taken together or not at all, since neither can be
    // used without the other.
    if (compressed.isEmpty() || originalSize == 0)
        return;
    function.CompressedContents = std::move(compressed);
    function.OriginalSize = originalSize;
}

// The ranges of the effort block's figures, in the order of its attributes.
struct stWorkRanges
{
    // These are references into the range table, bound when the struct is constructed.
    // ReadWorkItems keeps one static instance, so the ten lookups by name run once and not for
    // each function.
    const stValueRange &unit = FindValueRange("WorkNum", "Unit");
    const stValueRange &typeNo = FindValueRange("WorkNum", "TypeNo");
    const stValueRange &child = FindValueRange("WorkNum", "Child");
    const stValueRange &work = FindValueRange("WorkNum", "Work");
    const stValueRange &total = FindValueRange("WorkNum", "Total");
    const stValueRange &showWork = FindValueRange("WorkNum", "ShowWork");
    const stValueRange &current = FindValueRange("WorkItem", "Current");
    const stValueRange &under = FindValueRange("WorkItem", "Under");
    // WorkNum and WorkItem each have a Total attribute; the two are looked up separately, under
    // the name of their own element.
    const stValueRange &itemTotal = FindValueRange("WorkItem", "Total");
    const stValueRange &showCurrent = FindValueRange("WorkItem", "ShowCurrent");
};

// The range is applied to the text's value first and the narrowing to float comes after, so the
// figure is held with float precision.
float ReadEffortFigure(const stValueRange &range, std::string_view value)
{
    return float(TakeFractionTextInRange(range, value));
}

void ReadWorkItems(pugi::xml_node element, stWorkNum &work)
{
    static const stWorkRanges ranges;
    // Names and bindings pair up by position alone. A name added or moved on one side only would
    // send the values after it into the wrong fields without any error from the compiler when the
    // count still fits.
    const auto [unit, typeNo, type, sign, child, workValue, total, showWork] = GetXmlAttributeValues<8>(
        element, {"Unit", "TypeNo", "Type", "Sign", "Child", "Work", "Total", "ShowWork"});
    work.Unit = uint8_t(TakeTextInRange(ranges.unit, unit));
    work.TypeNo = uint8_t(TakeTextInRange(ranges.typeNo, typeNo));
    work.Type = CutText(XmlTextToString(type), FunctionDefaults::TypeLength);
    work.Sign = CutText(XmlTextToString(sign), FunctionDefaults::SignLength);
    work.Child = ReadEffortFigure(ranges.child, child);
    work.Work = ReadEffortFigure(ranges.work, workValue);
    work.Total = ReadEffortFigure(ranges.total, total);
    work.ShowWork = ReadEffortFigure(ranges.showWork, showWork);
    // Without children there are no items, and no walk is needed to find none.
    if (!element.first_child())
        return;
    const CXmlDescendants lookup(element, {"WorkItem"});
    const std::vector<pugi::xml_node> &items = lookup.All("WorkItem");
    // The smaller count wins. Items beyond the room in work.Items are ignored, and when the file
    // holds fewer, the entries after them keep the values they had.
    const size_t count = std::min(items.size(), work.Items.size());
    for (size_t i = 0; i < count; ++i) {
        const auto [current, under, itemTotal, showCurrent] =
            GetXmlAttributeValues<4>(items[i], {"Current", "Under", "Total", "ShowCurrent"});
        stWorkItem &item = work.Items[i];
        item.Current = ReadEffortFigure(ranges.current, current);
        item.Under = ReadEffortFigure(ranges.under, under);
        item.Total = ReadEffortFigure(ranges.itemTotal, itemTotal);
        item.ShowCurrent = ReadEffortFigure(ranges.showCurrent, showCurrent);
    }
}

// A part without text is written as a bare element whose one use is to hold the place of the parts
// after it. Its format is not written, and on reading it gets the canonical one.
void WriteInputStr(CXmlTextWriter &writer, const stLinePart &part)
{
    writer.StartElement("InputStr");
    writer.Text(part.Text);
    if (!part.Text.isEmpty())
        WriteFontTable(writer, "Font", part.Format);
    writer.EndElement();
}

// The descendants of a "Line" element that its reading uses, found in one walk
// without allocating: the first twelve "InputStr", the first "Memo", the first
// three "URL".
struct LineChildren
{
    std::array<pugi::xml_node, LineLimits::PartCount> parts;
    // Only the first partCount entries of parts hold nodes, and likewise the first linkCount
    // entries of links; the entries after them are null nodes.
    size_t partCount = 0;
    pugi::xml_node memo;
    std::array<pugi::xml_node, LineLimits::LinkCount> links;
    size_t linkCount = 0;
};

// The place of an element in the walk decides its index: the first InputStr found becomes part 0,
// the next part 1. An element that comes when its array is full is passed over, so a thirteenth
// InputStr is dropped and not written past the end.
LineChildren CollectLineChildren(pugi::xml_node lineElement)
{
    LineChildren found;
    ForEachDescendantElement(lineElement, [&found](pugi::xml_node node) {
        const char *name = node.name();
        if (IsTag(name, "InputStr")) {
            if (found.partCount < found.parts.size())
                found.parts[found.partCount++] = node;
        } else if (IsTag(name, "URL")) {
            if (found.linkCount < found.links.size())
                found.links[found.linkCount++] = node;
        } else if (!found.memo && IsTag(name, "Memo")) {
            found.memo = node;
        }
    });
    return found;
}

// Expects a line that already holds the file line prototype: parts from partCount on are not
// touched here, and neither is the format of a part without children.
void ReadInputStrXml(const LineChildren &children, stLogicLine &line, CSharedTexts &texts)
{
    for (size_t i = 0; i < children.partCount; ++i) {
        stLinePart &part = line.Parts[i];
        part.Text = CutText(texts.Text(GetXmlNodeTextView(children.parts[i])), LineLimits::PartLength);
        // Without children the part holds no font table, and its format stays
        // the canonical one of the file line.
        if (children.parts[i].first_child())
            ReadFullFontTable(children.parts[i], part.Format, "Font");
    }
}

// A line as a file without any of its attributes or children gives it: an Fn
// line whose parts have no text and the canonical format.
const stLogicLine &FileLinePrototype()
{
    // Built on the first call and then shared. Each line read starts as a copy of it, so the
    // twelve formats are not worked out again for each line, and the reading has to set only what
    // the file gives.
    static const stLogicLine prototype = [] {
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        for (stLinePart &part : line.Parts)
            part.Format = CanonicalCharFormat();
        return line;
    }();
    return prototype;
}

// A file that writes the quantifier flag apart holds only the user's marks in
// the mask; an older one held the flag in the bits of attributes 14 and 15 too,
// which the quantifier refresh sorts out.
void SortFileMarks(stLogicLine &line, std::optional<int32_t> quantifierMark)
{
    // An attribute written as 0 counts as present: Mark then stays whole, and bits of attributes
    // 14 and 15 in it are the user's own marks.
    if (quantifierMark) {
        line.QuantifierMark = *quantifierMark & MarkBits::Quantifier;
        return;
    }
    // The shared bits are moved and not copied. They have to be saved before the next statement
    // clears them in Mark, or UnsortedMarks would end up 0 for each older file. The other bits of
    // Mark stay as read.
    line.UnsortedMarks = line.Mark & MarkBits::Quantifier;
    line.Mark &= ~MarkBits::Quantifier;
}

// Particles and verbs never hold ";": older files used it where a blank belongs.
void CleanParticleParts(stLogicLine &line)
{
    // The indexes count from 0, so {1, 3} names the second and fourth part, and the list for a For
    // line takes every second part up to the twelfth. The loop at the end uses them unchecked, so
    // an index added here has to stay below LineLimits::PartCount.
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
        // Lines of other kinds keep their semicolons.
        return;
    }
    for (int index : *parts)
        line.Parts[size_t(index)].Text.replace(QLatin1Char(';'), QLatin1Char(' '));
}

// Splits at "\n" and drops each "\r", so "a\r\nb" becomes the lines "a" and "b". A text that ends
// in a break gives an empty last line, and an empty text gives a single empty one, because the
// loop tests for the end only after writing.
void WriteExplanation(CXmlTextWriter &writer, const QString &contents)
{
    writer.StartElement("Explanation");
    qsizetype start = 0;
    while (true) {
        const qsizetype end = contents.indexOf(QLatin1Char('\n'), start);
        // A length of -1 makes mid take everything up to the end of the text, which is what the
        // last line needs when no further break is found.
        QString line = contents.mid(start, end < 0 ? -1 : end - start);
        line.remove(QLatin1Char('\r'));
        AppendTextElement(writer, "Line", line);
        if (end < 0)
            break;
        start = end + 1;
    }
    writer.EndElement();
}

// A window size of 0 or less (files of earlier versions hold -1 for it) would
// open a column or row without room; it reads as the default size.
int32_t ReadWindowSize(std::string_view value, const stValueRange &range)
{
    return int32_t(TakeTextInRange(range, value));
}

// The ranges of a logic line's numbers.
struct stLineRanges
{
    const stValueRange &constNo = FindValueRange("Line", "ConstNo");
    const stValueRange &dataNum = FindValueRange("Line", "DataNum");
    const stValueRange &provisional = FindValueRange("Line", "ProvisionalPlacement");
    const stValueRange &top = FindValueRange("Line", "Top");
    const stValueRange &next = FindValueRange("Line", "Next");
    const stValueRange &home = FindValueRange("Line", "Home");
    const stValueRange &home2 = FindValueRange("Line", "Home2");
    const stValueRange &end = FindValueRange("Line", "End");
    const stValueRange &auVerbFlg = FindValueRange("Line", "AuVerbFlg");
    const stValueRange &auVerbId = FindValueRange("Line", "AuVerbID");
    const stValueRange &mark = FindValueRange("Line", "Mark");
    const stValueRange &quantifierMark = FindValueRange("Line", "QuantifierMark");
    const stValueRange &sttAttribute = FindValueRange("Line", "SttAttribute");
    const stValueRange &selectMark = FindValueRange("Line", "SelectMark");
    // This spelling is part of the file format: WriteLogicLine writes the attribute under it and
    // ReadIntoFileLine looks for the same one. Changing it in one place would lose the value, and
    // changing it everywhere would lose it from files already saved.
    const stValueRange &signalKind = FindValueRange("Line", "SiganlKind");
};

// The ranges of a unit function's ticks and line count.
struct stFunctionRanges
{
    const stValueRange &lexicographical = FindValueRange("Function", "CloseInLexicographical");
    const stValueRange &hierarchical = FindValueRange("Function", "CloseInHierarchicalIndex");
    const stValueRange &diagram = FindValueRange("Function", "CloseInStructureDiagram");
    const stValueRange &checkMark = FindValueRange("Function", "FunctionCheckMark");
    // On the Function element, Line is an attribute holding a count; the child elements of the
    // same name are the logic lines themselves.
    const stValueRange &lineCount = FindValueRange("Function", "Line");
};

} // namespace

void WriteFunctionHeader(CXmlSerializer &serializer, CXmlTextWriter &writer, const CZupFunction &function)
{
    writer.StartElement("Header");
    // Always written: a missing size reads as the default, so 0 would not survive.
    SetIntAttribute(writer, "FunctionHeight", function.FunctionHeight, false);
    SetIntAttribute(writer, "InputWidth", function.InputWidth, false);
    SetIntAttribute(writer, "FunctionWidth", function.FunctionWidth, false);
    SetIntAttribute(writer, "OutputWidth", function.OutputWidth, false);
    // The old format adds an IdName element with the label after a "#" and the same fixed BinID
    // for each function. ReadFunctionHeaderXml takes only the element's text from it, as the
    // function's name.
    if (serializer.IsOldFormat()) {
        writer.StartElement("IdName");
        SetAttribute(writer, "ID", QLatin1Char('#') + function.GetLabel(), false);
        SetIntAttribute(writer, "IDLevel", 1, false);
        writer.Attribute("BinID", std::string_view(kOldFormatBinId));
        writer.Text(function.Name);
        writer.EndElement();
    }
    WriteFunctionContents(writer, function);
    WriteWorkItems(writer, function.WorkNum);
    // Request holds the first requirement alone, and the loop after it writes all of them, the
    // first included. For A and B the file holds Request A, Requirement A and Requirement B; the
    // reader puts all three into one set, which ends up with A and B.
    if (!function.Requirements.empty())
        AppendTextElement(writer, "Request", *function.Requirements.begin());
    for (const QString &id : function.Requirements)
        AppendTextElement(writer, "Requirement", id);
    AppendTextElement(writer, "UniqueLabel", function.UniqueLabel);
    AppendTextElement(writer, "UnNecessaryReasoning",
                      QString::fromLatin1(function.UnNecessaryReasoning ? kTrue : "FALSE"));
    AppendTextElement(writer, "Reasoning", function.Reasoning);
    writer.EndElement();
}

void ReadFunctionHeaderXml(pugi::xml_node header, CZupFunction &function)
{
    // Without a header the function stays as it was, its requirements and window sizes included.
    if (!header)
        return;
    // One walk finds the nodes for all the tags used below. A tag to be read from the header in
    // future has to be added to this list as well as looked up.
    const CXmlDescendants lookup(header,
                                 {"IdName", "FunctionContents2", "FunctionContents", "WorkNum", "Request",
                                  "Requirement", "UniqueLabel", "UnNecessaryReasoning", "Reasoning"});
    if (const pugi::xml_node idName = lookup.First("IdName"))
        function.Name = CleanFunctionName(GetXmlNodeText(idName));
    // The longer copy is preferred because FunctionContents holds only the beginning of the text
    // when both are written.
    pugi::xml_node contents = lookup.First("FunctionContents2");
    if (!contents)
        contents = lookup.First("FunctionContents");
    if (contents)
        ReadContents(contents, function);
    if (const pugi::xml_node work = lookup.First("WorkNum"))
        ReadWorkItems(work, function.WorkNum);
    // Emptied first, so the set ends up with the ids of this header and none from before. An id
    // that cleaning leaves empty is skipped.
    function.Requirements.clear();
    for (const char *tag : {"Requirement", "Request"}) {
        for (pugi::xml_node element : lookup.All(tag)) {
            QString id = CleanSingleLine(GetXmlNodeText(element));
            if (!id.isEmpty())
                function.Requirements.insert(std::move(id));
        }
    }
    function.UniqueLabel = CleanSingleLine(GetXmlNodeText(lookup.First("UniqueLabel")));
    // Only the exact word TRUE sets the flag; a missing element, "true" and "1" all give 0.
    function.UnNecessaryReasoning = GetXmlNodeTextView(lookup.First("UnNecessaryReasoning")) == kTrue ? 1 : 0;
    function.Reasoning = GetXmlNodeText(lookup.First("Reasoning"));
    const auto [height, inputWidth, functionWidth, outputWidth] =
        GetXmlAttributeValues<4>(header, {"FunctionHeight", "InputWidth", "FunctionWidth", "OutputWidth"});
    static const stValueRange &heightRange = FindValueRange("Header", "FunctionHeight");
    static const stValueRange &inputRange = FindValueRange("Header", "InputWidth");
    static const stValueRange &functionRange = FindValueRange("Header", "FunctionWidth");
    static const stValueRange &outputRange = FindValueRange("Header", "OutputWidth");
    function.FunctionHeight = ReadWindowSize(height, heightRange);
    function.InputWidth = ReadWindowSize(inputWidth, inputRange);
    function.FunctionWidth = ReadWindowSize(functionWidth, functionRange);
    function.OutputWidth = ReadWindowSize(outputWidth, outputRange);
}

void WriteLogicLine(CXmlSerializer &serializer, CXmlTextWriter &writer, const stLogicLine &line)
{
    writer.StartElement("Line");
    // The same id goes out twice, as FunctionDescriptor and as InternalID. ReadIntoFileLine takes
    // the callee from InternalID and does not look at FunctionDescriptor, so leaving out the
    // second one would cut the line from its callee.
    const uint64_t callee = serializer.FileId(line.FunctionDescriptor);
    SetUInt64Attribute(writer, "FunctionDescriptor", callee);
    SetIntAttribute(writer, "ProvisionalPlacement", line.ProvisionalPlacement, true);
    SetIntAttribute(writer, "Top", line.Top, true);
    SetIntAttribute(writer, "Next", line.Next, true);
    SetIntAttribute(writer, "ConstNo", line.ConstNo, true);
    SetIntAttribute(writer, "Home", line.Home, true);
    SetIntAttribute(writer, "Home2", line.Home2, true);
    SetIntAttribute(writer, "End", line.End, true);
    SetIntAttribute(writer, "DataNum", line.DataNum, true);
    SetIntAttribute(writer, "AuVerbFlg", line.AuVerbFlg, true);
    SetIntAttribute(writer, "AuVerbID", line.AuVerbID, true);
    // Handed over as unsigned, so a mask with its top bit set is not taken for a negative number:
    // a Mark of -1 is passed on as 4294967295.
    SetIntAttribute(writer, "Mark", uint32_t(line.Mark), true);
    // Written also as 0 beside the marks of attributes 14 and 15, whose bits
    // older files shared with the flag, so that a reader takes them as marks.
    SetIntAttribute(writer, "QuantifierMark", line.QuantifierMark,
                    line.QuantifierMark == 0 && (line.Mark & MarkBits::Quantifier) == 0);
    SetUInt64Attribute(writer, "InternalID", callee);
    SetIntAttribute(writer, "SttAttribute", line.SttAttribute, true);
    SetIntAttribute(writer, "SelectMark", line.SelectMark, true);
    SetIntAttribute(writer, "SiganlKind", line.SignalKind, true);
    // The parts up to the last one with text, found in one pass in the order
    // they lie in memory: an empty part is written once a later one has text.
    size_t written = 0;
    for (size_t i = 0; i < line.Parts.size(); ++i) {
        if (line.Parts[i].Text.isEmpty())
            continue;
        // The counter runs on from one part with text to the next. With text in parts 0 and 3, the
        // round for part 0 writes that one, and the round for part 3 writes 1, 2 and 3. Parts 4 to
        // 11 are then never written.
        for (; written <= i; ++written)
            WriteInputStr(writer, line.Parts[written]);
    }
    if (!line.Memo.isEmpty())
        AppendTextElement(writer, "Memo", line.Memo);
    // Empty links before the last one are written as empty elements, so that
    // the links keep their positions when read back in order.
    int lastLink = int(line.URL.size()) - 1;
    // With a link only at index 1, lastLink stops at 1: the empty link 0 is written before it, and
    // the one after it is left out. Without any link it reaches -1 and the loop does not run.
    while (lastLink >= 0 && line.URL[size_t(lastLink)].isEmpty())
        --lastLink;
    for (int i = 0; i <= lastLink; ++i)
        AppendTextElement(writer, "URL", line.URL[size_t(i)]);
    writer.EndElement();
}

// Reads one line on its own. The line is reset to the prototype first, because ReadIntoFileLine
// sets only what the element gives and would otherwise leave old values standing. The shared texts
// last for this one call.
void ReadLogicLine(pugi::xml_node lineElement, stLogicLine &line)
{
    line = FileLinePrototype();
    CSharedTexts texts;
    ReadIntoFileLine(lineElement, line, texts);
}

// The line has to come in as a copy of the file line prototype. Attributes are gathered first,
// then the marks and the callee are settled from them, and the memo, links and parts follow from
// one walk over the children.
void ReadIntoFileLine(pugi::xml_node lineElement, stLogicLine &line, CSharedTexts &texts)
{
    uint64_t internalId = 0;
    uint64_t reusedId = 0;
    // Stays without a value when the attribute is missing, which SortFileMarks has to tell apart
    // from a written 0.
    std::optional<int32_t> quantifierMark;
    static const stLineRanges ranges;
    // One pass over the attributes, last to first, so that the first of a
    // repeated name wins as a lookup by name would; an empty value is missing.
    for (pugi::xml_attribute attribute = lineElement.last_attribute(); attribute;
         attribute = attribute.previous_attribute()) {
        const char *name = attribute.name();
        const std::string_view value = attribute.value();
        if (value.empty())
            continue;
        if (IsTag(name, "InternalID"))
            internalId = FileFunctionId(value);
        else if (IsTag(name, "ReuseInternalID"))
            reusedId = FileFunctionId(value);
        else if (IsTag(name, "ConstNo"))
            line.ConstNo = uint8_t(TakeTextInRange(ranges.constNo, value));
        else if (IsTag(name, "DataNum"))
            // The part count indexes the twelve parts; a larger count is cut to them.
            line.DataNum =
                uint8_t(std::min<int64_t>(TakeTextInRange(ranges.dataNum, value), LineLimits::PartCount));
        else if (IsTag(name, "ProvisionalPlacement"))
            line.ProvisionalPlacement = TakeTextInRange(ranges.provisional, value) != 0 ? 1 : 0;
        else if (IsTag(name, "Top"))
            line.Top = TakeTextInRange(ranges.top, value);
        else if (IsTag(name, "Next"))
            line.Next = TakeTextInRange(ranges.next, value);
        else if (IsTag(name, "Home"))
            line.Home = TakeTextInRange(ranges.home, value);
        else if (IsTag(name, "Home2"))
            line.Home2 = TakeTextInRange(ranges.home2, value);
        else if (IsTag(name, "End"))
            line.End = TakeTextInRange(ranges.end, value);
        else if (IsTag(name, "AuVerbFlg"))
            line.AuVerbFlg = uint8_t(TakeTextInRange(ranges.auVerbFlg, value));
        else if (IsTag(name, "AuVerbID"))
            line.AuVerbID = uint16_t(TakeTextInRange(ranges.auVerbId, value));
        else if (IsTag(name, "Mark"))
            line.Mark = int32_t(TakeTextInRange(ranges.mark, value));
        else if (IsTag(name, "QuantifierMark"))
            quantifierMark = int32_t(TakeTextInRange(ranges.quantifierMark, value));
        else if (IsTag(name, "SttAttribute"))
            line.SttAttribute = uint8_t(TakeTextInRange(ranges.sttAttribute, value));
        else if (IsTag(name, "SelectMark"))
            line.SelectMark = uint8_t(TakeTextInRange(ranges.selectMark, value));
        else if (IsTag(name, "SiganlKind"))
            line.SignalKind = uint8_t(TakeTextInRange(ranges.signalKind, value));
    }
    // Converted as soon as the attributes are in, so that code working on a line read from a file
    // meets one kind of blank line and not two.
    if (line.ConstNo == LineKind::LegacyBlank)
        line.ConstNo = LineKind::Blank;
    // Has to wait for the end of the loop: Mark and QuantifierMark can stand in either order, and
    // the sorting needs both.
    SortFileMarks(line, quantifierMark);
    // A reused id other than 0 wins wherever it stands among the attributes: ids 5 for InternalID
    // and 9 for ReuseInternalID give 9. With neither there the descriptor is 0, a line without a
    // callee.
    line.FunctionDescriptor = reusedId != 0 ? reusedId : internalId;
    const LineChildren children = CollectLineChildren(lineElement);
    if (children.memo)
        line.Memo = CutText(GetXmlNodeText(children.memo), LineLimits::MemoLength);
    for (size_t i = 0; i < children.linkCount; ++i)
        line.URL[i] = CutText(GetXmlNodeText(children.links[i]), LineLimits::LinkLength);
    ReadInputStrXml(children, line, texts);
}

void WriteFunction(CXmlSerializer &serializer, CXmlTextWriter &writer, const CZupFunction &function)
{
    // An Fn line still waiting for its callee's name calls nothing: the file
    // leaves it out, and the line stays in the document where the user left it.
    const auto written = [](const stLogicLine &line) {
        return line.ConstNo != LineKind::Fn || line.FunctionDescriptor != 0;
    };
    writer.StartElement("Function");
    // Counts with the same test that the loop below uses to write. ReadFunction stops at this
    // number, so a count that was too low would lose the last lines. Of three lines with one Fn
    // line lacking its callee, the count is 2.
    SetIntAttribute(writer, "Line", std::count_if(function.Lines.cbegin(), function.Lines.cend(), written),
                    true);
    // The ids of the function, its parent, its children and its callees all pass through FileId,
    // so that a reference in the file matches the InternalID of the function it means.
    SetUInt64Attribute(writer, "InternalID", serializer.FileId(function.InternalID));
    if (function.PrimaryParent)
        SetUInt64Attribute(writer, "PrimaryParent", serializer.FileId(function.PrimaryParent->InternalID));
    SetIntAttribute(writer, "CloseInLexicographical", function.CloseInLexicographical, true);
    SetIntAttribute(writer, "CloseInHierarchicalIndex", function.CloseInHierarchicalIndex, true);
    SetIntAttribute(writer, "CloseInStructureDiagram", function.CloseInStructureDiagram, true);
    SetIntAttribute(writer, "FunctionCheckMark", function.FunctionCheckMark, true);
    WriteFunctionHeader(serializer, writer, function);
    // The lines as the document holds them, derived state included: the model
    // keeps the quantifier marks and memos in step with the lines, and a mark the
    // user removed stays removed.
    for (const stLogicLine &line : function.Lines) {
        if (written(line))
            WriteLogicLine(serializer, writer, line);
    }
    // The primary position is used only when the function has a position in the outline at all;
    // otherwise the number is written empty. How the number looks depends on the document's
    // environment settings.
    const QString outlineNumber =
        function.OutlinePositions.empty()
            ? QString()
            : FormatOutlineNumber(function.PrimaryOutlinePosition, serializer.Data().environment);
    AppendTextElement(writer, "OutlineNumber", outlineNumber);
    AppendTextElement(writer, "Name", function.Name);
    // Written in the order of Children; ReadFunction appends them in the order it finds them, so
    // the sequence is kept.
    for (const CZupFunction *child : function.Children) {
        writer.StartElement("Child");
        SetUInt64Attribute(writer, "Descriptor", serializer.FileId(child->InternalID));
        writer.EndElement();
    }
    // The content goes out a second time here, as plain lines. ReadFunction does not take it from
    // these but from the contents element in the header.
    WriteExplanation(writer, function.Contents);
    AppendTextElement(writer, "CodeSymbol", function.CodeSymbol);
    writer.EndElement();
}

// Of header, name and code symbol the first one found counts, while each Child adds an id. The ids
// are appended to childIds without clearing it, so a caller who wants this function's alone passes
// an empty vector. A part that is not found stays a null node.
stFunctionParts CollectFunctionParts(pugi::xml_node functionElement, std::vector<uint64_t> &childIds)
{
    stFunctionParts parts;
    ForEachDescendantElement(functionElement, [&](pugi::xml_node node) {
        const char *tag = node.name();
        if (IsTag(tag, "Child")) {
            childIds.push_back(GetFileFunctionId(node, "Descriptor"));
        } else if (!parts.header && IsTag(tag, "Header")) {
            parts.header = node;
        } else if (!parts.name && IsTag(tag, "Name")) {
            parts.name = node;
        } else if (!parts.codeSymbol && IsTag(tag, "CodeSymbol")) {
            parts.codeSymbol = node;
        }
    });
    return parts;
}

// Links the children and leaves the rest to the overload that takes collected parts. An id the
// holder does not know is skipped, so a child whose record is added only later would be missing
// from Children.
void ReadFunction(pugi::xml_node functionElement, CZupFunction &function, CFunctionHolder &holder,
                  CSharedTexts &texts)
{
    std::vector<uint64_t> childIds;
    const stFunctionParts parts = CollectFunctionParts(functionElement, childIds);
    for (const uint64_t id : childIds) {
        if (CZupFunction *record = holder.FindById(id))
            function.Children.append(record);
    }
    ReadFunction(functionElement, parts, function, texts);
}

void ReadFunction(pugi::xml_node functionElement, const stFunctionParts &parts, CZupFunction &function,
                  CSharedTexts &texts)
{
    // The header has to be read before the name: it may set Name from an IdName element, and the
    // Name element then replaces that unless it is empty after cleaning. In the reverse order
    // IdName would win.
    ReadFunctionHeaderXml(parts.header, function);
    QString nameText = CleanFunctionName(GetXmlNodeText(parts.name));
    if (!nameText.isEmpty())
        function.Name = std::move(nameText);
    // Cleaned before it is cut, so the length limit counts the characters that are kept.
    function.CodeSymbol =
        CutText(CleanSingleLine(GetXmlNodeText(parts.codeSymbol)), FunctionDefaults::CodeSymbolLength);
    const auto [lexicographical, hierarchical, diagram, checkMark, lineCount] =
        GetXmlAttributeValues<5>(functionElement, {"CloseInLexicographical", "CloseInHierarchicalIndex",
                                                   "CloseInStructureDiagram", "FunctionCheckMark", "Line"});
    static const stFunctionRanges ranges;
    function.CloseInLexicographical = TakeTextInRange(ranges.lexicographical, lexicographical) != 0;
    function.CloseInHierarchicalIndex = TakeTextInRange(ranges.hierarchical, hierarchical) != 0;
    function.CloseInStructureDiagram = TakeTextInRange(ranges.diagram, diagram) != 0;
    function.FunctionCheckMark = TakeTextInRange(ranges.checkMark, checkMark) != 0;

    // The logic lines are the "Line" children; the "Line" elements of
    // "Explanation" are the content's text lines and are never read as logic.
    // One line beyond the limit is enough for the reader to refuse the file.
    const size_t wanted = std::min(size_t(TakeTextInRange(ranges.lineCount, lineCount)),
                                   size_t(LineLimits::LinesPerFunction) + 1);
    // Reading ends at the stated count or when the Line children run out, whichever comes first.
    // With a count of 5 and three elements, three lines are read; with a count of 2, the third
    // element is left.
    function.Lines.clear();
    function.Lines.reserve(qsizetype(std::min(wanted, kLinesReservedAtMost)));
    for (pugi::xml_node lineElement = functionElement.child("Line");
         lineElement && size_t(function.Lines.size()) < wanted;
         lineElement = lineElement.next_sibling("Line")) {
        // The line is appended first and filled in place, which saves copying a finished one into
        // the list. The reference has to be taken anew in each round, as the next append can move
        // the list's storage.
        function.Lines.append(FileLinePrototype());
        stLogicLine &line = function.Lines.last();
        ReadIntoFileLine(lineElement, line, texts);
        // Runs after the whole line is read, since ConstNo decides which parts are cleaned and
        // their texts have to be there.
        CleanParticleParts(line);
    }
    // Takes the number of lines really read, which can be lower than the count the file states.
    function.LineCount = function.Lines.size();
}
