#include "docfile/FunctionHolderElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionElement.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"

#include <algorithm>

namespace {

// A "Function" inside another is part of that one, not a unit function of its own.
std::vector<pugi::xml_node> FunctionElements(pugi::xml_node element)
{
    return OutermostDescendants(element, "Function");
}

// The index tree points into the records being replaced; it is rebuilt from
// the new ones when the holder is next updated.
void ClearHolder(CFunctionHolder &holder)
{
    holder.Clear();
    holder.RootIndexItem().Reset();
}

} // namespace

std::vector<const CZupFunction *> FunctionsInOutlineOrder(const CFunctionHolder &holder)
{
    std::vector<const CZupFunction *> functions;
    for (const auto &[id, function] : holder.Functions())
        functions.push_back(&function);
    std::stable_sort(functions.begin(), functions.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    return functions;
}

void WriteFunctionHolder(CXmlSerializer &serializer, CXmlTextWriter &writer, CFunctionHolder &holder)
{
    holder.PurgeEmptyFnLines();
    // The quantifier marks and memos written follow the lines' text as it is
    // now: a memo that only explained a quantifier since removed goes with it.
    for (auto &[id, function] : holder.Functions()) {
        for (stLogicLine &line : function.Lines)
            CZupFunction::ExplainQuantifiers(line);
    }
    const CZupFunction *root = holder.GetRoot();
    if (!serializer.IsOldFormat()) {
        SetUInt64Attribute(writer, "Root", root ? root->InternalID : 0);
        for (const auto &[id, function] : holder.Functions())
            WriteFunction(serializer, writer, function);
        return;
    }
    const int64_t count = int64_t(holder.Functions().size());
    SetIntAttribute(writer, "Num", count, true);
    SetIntAttribute(writer, "MaxInternalID", count, true);
    // Without "Root" a reader of this form has no root; the renumbered one makes it readable.
    if (root)
        SetUInt64Attribute(writer, "Root", serializer.FileId(root->InternalID));
    for (const CZupFunction *function : FunctionsInOutlineOrder(holder))
        WriteFunction(serializer, writer, *function);
}

void ReadFunctionHolder(CXmlSerializer &serializer, pugi::xml_node element, CFunctionHolder &holder)
{
    ClearHolder(holder);
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    for (pugi::xml_node functionElement : elements)
        holder.CreateWithId(GetXmlUInt64Attribute(functionElement, "InternalID"));
    const pugi::xml_attribute rootAttribute = element.attribute("Root");
    CZupFunction *root = nullptr;
    if (*rootAttribute.value())
        root = holder.FindById(GetXmlUInt64Attribute(element, "Root"));
    else if (!elements.empty())
        root = holder.FindById(GetXmlUInt64Attribute(elements.front(), "InternalID"));
    holder.SetRoot(root);
    for (pugi::xml_node functionElement : elements) {
        CZupFunction *function = holder.FindById(GetXmlUInt64Attribute(functionElement, "InternalID"));
        ReadFunction(serializer, functionElement, *function, holder);
    }
    holder.PurgeEmptyFnLines();
}

void ReadFunctionsWithParentIds(CXmlSerializer &serializer, pugi::xml_node element, CFunctionHolder &holder)
{
    ClearHolder(holder);
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    for (pugi::xml_node functionElement : elements) {
        if (GetXmlIntAttribute(functionElement, "ReUseOriginalInternalID", 0) == 0)
            holder.CreateWithId(GetXmlUInt64Attribute(functionElement, "InternalID"));
    }
    holder.SetRoot(elements.empty() ? nullptr
                                    : holder.FindById(GetXmlUInt64Attribute(elements.front(), "InternalID")));
    for (pugi::xml_node functionElement : elements) {
        CZupFunction *function = holder.FindById(GetXmlUInt64Attribute(functionElement, "InternalID"));
        if (!function)
            continue;
        ReadFunction(serializer, functionElement, *function, holder);
        if (CZupFunction *parent =
                holder.FindById(GetXmlUInt64Attribute(functionElement, "ParentInternalID")))
            parent->Children.append(function);
    }
}
