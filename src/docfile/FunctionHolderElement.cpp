#include "docfile/FunctionHolderElement.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionElement.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CFunctionHolder.h"
#include "model/CTreeExtent.h"
#include "model/CZupFunction.h"
#include "model/OutlineOrder.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_set>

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

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// True when the digits of an id, read as the id reader reads them (blanks, a
// sign, digits up to the first other character), stand for more than 64 bits.
bool IdNeedsMoreThan64Bits(std::string_view text)
{
    constexpr std::string_view kLargest = "18446744073709551615";
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    const std::string_view digits = text.substr(i, end - i);
    return digits.size() > kLargest.size() || (digits.size() == kLargest.size() && digits > kLargest);
}

// The first element whose id an earlier one has, or whose id is out of range.
stFunctionIdFault FindIdFault(const std::vector<pugi::xml_node> &elements)
{
    std::unordered_set<uint64_t> seen;
    seen.reserve(elements.size());
    for (pugi::xml_node element : elements) {
        const char *text = element.attribute("InternalID").value();
        if (IdNeedsMoreThan64Bits(text))
            return {stFunctionIdFault::Kind::OutOfRange, QString::fromUtf8(text)};
        if (!seen.insert(GetXmlUInt64Attribute(element, "InternalID")).second)
            return {stFunctionIdFault::Kind::Duplicate, QString::fromUtf8(text)};
    }
    return {};
}

bool IsFurtherPlacement(pugi::xml_node element)
{
    return GetXmlIntAttribute(element, "ReUseOriginalInternalID", 0) != 0;
}

uint64_t IdOf(pugi::xml_node element)
{
    return GetXmlUInt64Attribute(element, "InternalID");
}

bool AnyIdOutOfRange(const std::vector<pugi::xml_node> &elements)
{
    return std::any_of(elements.begin(), elements.end(), [](pugi::xml_node element) {
        return IdNeedsMoreThan64Bits(element.attribute("InternalID").value());
    });
}

// The functions of a file numbered as the tree measure counts them, before
// any record exists: a function's number is its id's place in ascending order.
class CFileFunctionNumbers
{
  public:
    static constexpr size_t kNone = SIZE_MAX;

    explicit CFileFunctionNumbers(const std::vector<pugi::xml_node> &elements)
    {
        m_ids.reserve(elements.size());
        for (pugi::xml_node element : elements)
            m_ids.push_back(IdOf(element));
        std::sort(m_ids.begin(), m_ids.end());
    }

    size_t Count() const { return m_ids.size(); }
    // Ids that cannot be told apart number no tree.
    bool TellsIdsApart() const { return std::adjacent_find(m_ids.begin(), m_ids.end()) == m_ids.end(); }

    size_t Find(uint64_t id) const
    {
        const auto found = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        return found != m_ids.end() && *found == id ? size_t(found - m_ids.begin()) : kNone;
    }

  private:
    std::vector<uint64_t> m_ids;
};

// Hands the number of every child that the reader gives a function from the
// "Child" elements below its element to the sink.
template <typename Sink>
void ForEachChild(pugi::xml_node functionElement, const CFileFunctionNumbers &numbers, const Sink &sink)
{
    ForEachDescendantElement(functionElement, [&](pugi::xml_node node) {
        if (!IsTag(node.name(), "Child"))
            return;
        const size_t child = numbers.Find(GetXmlUInt64Attribute(node, "Descriptor"));
        if (child != CFileFunctionNumbers::kNone)
            sink(child);
    });
}

// The children lists from the links, parent and child, that `emit` hands to
// its sink in the same order each time: once to count each parent's
// children, once to place them, so that no list of the links is ever held.
template <typename Emit> CTreeExtent::ChildLists ListChildren(size_t count, const Emit &emit)
{
    CTreeExtent::ChildLists lists;
    std::vector<size_t> &first = lists.firstChild;
    first.assign(count + 1, 0);
    emit([&first](size_t parent, size_t) { ++first[parent + 1]; });
    std::partial_sum(first.begin(), first.end(), first.begin());
    lists.children.resize(first.back());
    // Placing a parent's children moves its entry on to the next one's start;
    // the entries are then moved back one place.
    emit([&](size_t parent, size_t child) { lists.children[first[parent]++] = child; });
    std::copy_backward(first.begin(), first.end() - 1, first.end());
    first.front() = 0;
    return lists;
}

template <typename Emit> TreeLimit MeasureTree(size_t count, size_t root, const Emit &emit)
{
    if (root == CFileFunctionNumbers::kNone)
        return TreeLimit::None;
    return CTreeExtent().Measure(ListChildren(count, emit), root);
}

} // namespace

QString FunctionIdFaultMessage(const stFunctionIdFault &fault)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    return fault.kind == stFunctionIdFault::Kind::OutOfRange ? catalog.FunctionIdOutOfRange(fault.id)
                                                             : catalog.DuplicateFunctionId(fault.id);
}

std::vector<const CZupFunction *> FunctionsInOutlineOrder(const CFunctionHolder &holder)
{
    std::vector<const CZupFunction *> functions;
    for (const auto &[id, function] : holder.Functions())
        functions.push_back(&function);
    SortInOutlineOrder(functions);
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

stFunctionIdFault ReadFunctionHolder(CXmlSerializer &serializer, pugi::xml_node element,
                                     CFunctionHolder &holder)
{
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    if (stFunctionIdFault fault = FindIdFault(elements))
        return fault;
    ClearHolder(holder);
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
        // The element's memory goes back while the records grow: the file's
        // tree and its records are never held whole side by side.
        functionElement.parent().remove_child(functionElement);
    }
    holder.PurgeEmptyFnLines();
    return {};
}

stFunctionIdFault ReadFunctionsWithParentIds(CXmlSerializer &serializer, pugi::xml_node element,
                                             CFunctionHolder &holder)
{
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    std::vector<pugi::xml_node> originals;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(originals),
                 [](pugi::xml_node functionElement) { return !IsFurtherPlacement(functionElement); });
    if (stFunctionIdFault fault = FindIdFault(originals))
        return fault;
    ClearHolder(holder);
    for (pugi::xml_node functionElement : originals)
        holder.CreateWithId(GetXmlUInt64Attribute(functionElement, "InternalID"));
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
    return {};
}

TreeLimit ExceededTreeLimitOfFunctionHolder(pugi::xml_node element)
{
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    if (elements.empty() || AnyIdOutOfRange(elements))
        return TreeLimit::None;
    const CFileFunctionNumbers numbers(elements);
    if (!numbers.TellsIdsApart())
        return TreeLimit::None;
    if (numbers.Count() > TreeLimits::UnitFunctions)
        return TreeLimit::UnitFunctions;
    const pugi::xml_attribute rootAttribute = element.attribute("Root");
    const uint64_t rootId =
        *rootAttribute.value() ? GetXmlUInt64Attribute(element, "Root") : IdOf(elements.front());
    return MeasureTree(numbers.Count(), numbers.Find(rootId), [&](const auto &link) {
        for (pugi::xml_node functionElement : elements) {
            const size_t function = numbers.Find(IdOf(functionElement));
            ForEachChild(functionElement, numbers, [&](size_t child) { link(function, child); });
        }
    });
}

TreeLimit ExceededTreeLimitOfFunctionsWithParentIds(pugi::xml_node element)
{
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    std::vector<pugi::xml_node> originals;
    originals.reserve(elements.size());
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(originals),
                 [](pugi::xml_node functionElement) { return !IsFurtherPlacement(functionElement); });
    if (elements.empty() || AnyIdOutOfRange(originals))
        return TreeLimit::None;
    const CFileFunctionNumbers numbers(originals);
    if (!numbers.TellsIdsApart())
        return TreeLimit::None;
    if (numbers.Count() > TreeLimits::UnitFunctions)
        return TreeLimit::UnitFunctions;
    return MeasureTree(numbers.Count(), numbers.Find(IdOf(elements.front())), [&](const auto &link) {
        for (pugi::xml_node functionElement : elements) {
            const size_t function = numbers.Find(IdOf(functionElement));
            if (function == CFileFunctionNumbers::kNone)
                continue;
            ForEachChild(functionElement, numbers, [&](size_t child) { link(function, child); });
            const size_t parent = numbers.Find(GetXmlUInt64Attribute(functionElement, "ParentInternalID"));
            if (parent != CFileFunctionNumbers::kNone)
                link(parent, function);
        }
    });
}
