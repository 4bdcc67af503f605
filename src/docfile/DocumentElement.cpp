/*
 * Turns the document data into a "Document" element and back. Writing goes through the parts in a
 * fixed order, for the current state or, given a version record, for a stored version. For
 * reading, FindDocumentFunctions locates the unit functions, ExceededTreeLimitOfDocument can
 * measure them, and ReadDocumentBody reads them first and the other parts afterwards. The result
 * of the first step is handed to the other two, so they agree on which form of unit functions the
 * file has.
 */
#include "docfile/DocumentElement.h"

#include "docfile/CFunctionHolderScan.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/FunctionHolderElement.h"
#include "docfile/MemberNameElement.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/DocumentStateElements.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

#include <algorithm>

namespace {

void WriteOpenedView(CXmlSerializer &serializer, CXmlTextWriter &writer, const stDocumentHeader &header)
{
    // The count is limited to the capacity before it is used to index openedViews. "Num" gets the
    // limited value, so it matches the View elements written: a count of -1 gives 0 and no views.
    const int64_t count =
        std::clamp<int64_t>(header.openedViewCount, 0, stDocumentHeader::kOpenedViewCapacity);
    writer.StartElement("OpenedView");
    SetIntAttribute(writer, "Num", count, true);
    for (int64_t i = 0; i < count; ++i) {
        const stOpenedView &view = header.openedViews[size_t(i)];
        writer.StartElement("View");
        SetUInt64Attribute(writer, "FunctionDescriptor", serializer.FileId(view.FunctionDescriptor));
        SetIntAttribute(writer, "IsSelected", view.IsSelected, true);
        writer.EndElement();
    }
    writer.EndElement();
}

void WriteUniqueLabel(CXmlTextWriter &writer, const stUniqueLabelSettings &labels)
{
    writer.StartElement("UniqueLabel");
    AppendTextElement(writer, "MethodData", QString::number(labels.method));
    AppendTextElement(writer, "PrefixData", labels.prefix);
    for (const QString &label : labels.extinctLabels)
        AppendTextElement(writer, "NotUseUniqueLabel", label);
    writer.EndElement();
}

void WriteVersionAttributes(CXmlTextWriter &writer, const stVersionRecord &version, int number)
{
    // The number comes from the caller, not from the version record.
    SetIntAttribute(writer, "Version", number, false);
    SetAttribute(writer, "Author", version.author, true);
    SetAttribute(writer, "Time", version.time, true);
    SetIntAttribute(writer, "Major", version.major, true);
    SetIntAttribute(writer, "Minor", version.minor, true);
}

void ReadHeaderRecord(pugi::xml_node document, const CXmlDescendants &lookup, stDocumentHeader &header)
{
    header.Major = uint16_t(GetRangedXmlAttribute(document, FindValueRange("Document", "Major")));
    header.Minor = uint16_t(GetRangedXmlAttribute(document, FindValueRange("Document", "Minor")));
    header.Version = uint16_t(CXmlSerializer::StoredVersionNumber(document));
    header.Time = CutText(GetXmlAttributeText(document, "Time"), stDocumentHeader::kTimeCapacity);
    header.Author = CutText(GetXmlAttributeText(document, "Author"), stDocumentHeader::kAuthorCapacity);
    // Unlike the values above, the comment is an element of its own, so it comes from the lookup
    // instead of an attribute.
    header.Comment = CutText(GetXmlNodeText(lookup.First("Comment")), stDocumentHeader::kCommentCapacity);
}

void ReadViews(const CXmlDescendants &lookup, stDocumentHeader &header)
{
    const std::vector<pugi::xml_node> &views = lookup.All("View");
    // Counts the View elements themselves and leaves "Num" unread; elements past the capacity are
    // ignored.
    const size_t count = std::min(views.size(), size_t(stDocumentHeader::kOpenedViewCapacity));
    header.openedViewCount = int64_t(count);
    for (size_t i = 0; i < count; ++i) {
        header.openedViews[i].FunctionDescriptor = GetFileFunctionId(views[i], "FunctionDescriptor");
        header.openedViews[i].IsSelected =
            int32_t(GetRangedXmlAttribute(views[i], FindValueRange("View", "IsSelected")));
    }
}

void ReadUniqueLabel(const CXmlDescendants &lookup, stUniqueLabelSettings &labels)
{
    labels.method = int32_t(TakeTextInRange(FindValueRange("UniqueLabel", "MethodData"),
                                            GetXmlNodeTextView(lookup.First("MethodData"))));
    labels.prefix = CleanSingleLine(GetXmlNodeText(lookup.First("PrefixData")));
    // Emptied first, as the labels below are added one at a time and those of an earlier state
    // would otherwise remain.
    labels.extinctLabels.clear();
    for (pugi::xml_node label : lookup.All("NotUseUniqueLabel"))
        labels.extinctLabels.insert(CleanSingleLine(GetXmlNodeText(label)));
}

} // namespace

void WriteDocumentBody(CXmlSerializer &serializer, CXmlTextWriter &writer, const stVersionRecord *version,
                       int number)
{
    CDocumentData &data = serializer.Data();
    writer.StartElement("Document");
    SetAttribute(writer, "Title", data.header.Title, true);
    if (version)
        WriteVersionAttributes(writer, *version, number);
    WriteOpenedView(serializer, writer, data.header);
    // A copy, because two of its ids are replaced by their file ids while the open document must
    // keep its own.
    stIndexViewInfo indexViewInfo = data.header.indexViewInfo;
    indexViewInfo.HierClickedInternalID = uint32_t(serializer.FileId(indexViewInfo.HierClickedInternalID));
    indexViewInfo.LexiSelectInternalID = uint32_t(serializer.FileId(indexViewInfo.LexiSelectInternalID));
    WriteIndexViewInfo(writer, indexViewInfo);
    writer.StartElement("Functions");
    SetIntAttribute(writer, "FuncHeaderFormHeight", data.FuncHeaderFormHeight, true);
    // The old format gets the unit functions here and again under "FunctionHolder" below;
    // otherwise "Functions" carries just its attribute.
    if (serializer.IsOldFormat())
        WriteFunctionHolder(serializer, writer, data.functionHolder);
    writer.EndElement();
    WriteMemberNameRegister(writer, data.memberNames);
    writer.StartElement("DeletedList");
    writer.EndElement();
    writer.StartElement("FunctionHolder");
    WriteFunctionHolder(serializer, writer, data.functionHolder);
    writer.EndElement();
    WriteUniqueLabel(writer, data.uniqueLabels);
    WriteEnvironment(serializer, writer);
    WriteMemoText(writer, data.memoText, data.memoFont);
    if (version)
        AppendTextElement(writer, "Comment", version->comment);
    writer.EndElement();
}

bool HasFunctions(pugi::xml_node document)
{
    return bool(FindFirstDescendant(document, "Functions"));
}

stDocumentFunctions FindDocumentFunctions(pugi::xml_node document, CChunkedParse *chunks)
{
    // Each looked up by a walk that stops where it is found: both lie ahead
    // of the unit functions, which make up most of a document.
    stDocumentFunctions found;
    // Without "Functions" both members stay empty, which the measuring and the reading take as
    // nothing to do.
    found.functions = FindFirstDescendant(document, "Functions");
    if (!found.functions)
        return found;
    const pugi::xml_node holder = FindFirstDescendant(document, "FunctionHolder");
    // A holder selects the scan; without one the scan stays empty, and the unit functions are
    // taken from "Functions" by their parent ids.
    if (holder && chunks)
        found.scan.emplace(holder, *chunks);
    else if (holder)
        found.scan.emplace(holder);
    return found;
}

TreeLimit ExceededTreeLimitOfDocument(const stDocumentFunctions &functions)
{
    // No limit can be passed, because ReadDocumentBody reads nothing in this case.
    if (!functions.functions)
        return TreeLimit::None;
    // The same choice as in ReadDocumentBody, so the limit is measured on the form that would be
    // read.
    return functions.scan ? ExceededTreeLimitOfFunctionHolder(*functions.scan)
                          : ExceededTreeLimitOfFunctionsWithParentIds(functions.functions);
}

stFunctionIdFault ReadDocumentBody(CXmlSerializer &serializer, pugi::xml_node document,
                                   stDocumentFunctions &found)
{
    const pugi::xml_node functions = found.functions;
    // An empty fault also stands for success, so a caller that must tell the two apart can ask
    // HasFunctions.
    if (!functions)
        return {};
    // Read now but stored only once the unit functions are accepted, so a refused file leaves the
    // count and the height as they were.
    const int64_t functionCount = GetRangedXmlAttribute(functions, FindValueRange("Functions", "Num"));
    const int64_t headerFormHeight =
        GetRangedXmlAttribute(functions, FindValueRange("Functions", "FuncHeaderFormHeight"));
    CDocumentData &data = serializer.Data();
    // The unit functions come first: a file refused for them leaves the rest
    // untouched. Their reading takes the elements of the current form out of
    // the tree, so the rest is looked up only afterwards.
    if (stFunctionIdFault fault = found.scan ? ReadFunctionHolder(*found.scan, data.functionHolder)
                                             : ReadFunctionsWithParentIds(functions, data.functionHolder))
        return fault;
    // The list names each element that the steps below take from the lookup, so a step that needs
    // another one has to add it here.
    const CXmlDescendants lookup(document,
                                 {"Comment", "View", "IndexViewInfo", "MemberNameRegister", "MethodData",
                                  "PrefixData", "NotUseUniqueLabel", "Environment", "IDTable", "MemoText"});
    ReadHeaderRecord(document, lookup, data.header);
    ReadViews(lookup, data.header);
    ReadIndexViewInfo(lookup.First("IndexViewInfo"), data.header.indexViewInfo);
    data.functionCount = uint16_t(functionCount);
    data.FuncHeaderFormHeight = int32_t(headerFormHeight);
    // Emptied even when the file has no "MemberNameRegister", so that the names of an earlier
    // state do not stay behind.
    data.memberNames.clear();
    if (const pugi::xml_node memberNameRegister = lookup.First("MemberNameRegister"))
        data.memberNames = ReadMemberNameRegister(memberNameRegister);
    ReadUniqueLabel(lookup, data.uniqueLabels);
    ReadEnvironment(serializer, {document, lookup.First("Environment"), lookup.First("IDTable"),
                                 lookup.First("MemoText")});
    data.memoText = ReadMemoText(lookup.First("MemoText"));
    return {};
}

void ReadEnvironmentOfDocument(CXmlSerializer &serializer, pugi::xml_node document)
{
    // The setting lives in the serializer, so it is put back to true for later reads, whatever it
    // was before.
    serializer.SetFullRead(false);
    ReadEnvironment(serializer, FindEnvironmentElements(document));
    serializer.SetFullRead(true);
}
