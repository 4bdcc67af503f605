#include "docfile/FunctionHolderElement.h"

#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "catalogue/QuotedValue.h"
#include "docfile/CFunctionHolderScan.h"
#include "docfile/CSharedTexts.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionElement.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CFunctionHolder.h"
#include "model/CTreeExtent.h"
#include "model/CZupFunction.h"
#include "model/FunctionWorkers.h"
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

// True when the digits of an id, read as the id reader reads them (blanks, a
// sign, digits up to the first other character), stand for more than 64 bits.
bool IdNeedsMoreThan64Bits(std::string_view text)
{
    constexpr std::string_view kLargest = "18446744073709551615";
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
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

// The first id that an earlier one repeats, or that is out of range.
stFunctionIdFault FindIdFault(const std::vector<stFileFunctionId> &ids)
{
    std::unordered_set<uint64_t> seen;
    seen.reserve(ids.size());
    for (const stFileFunctionId &id : ids) {
        if (IdNeedsMoreThan64Bits(id.text))
            return {stFunctionIdFault::Kind::OutOfRange, QString::fromUtf8(id.text)};
        if (!seen.insert(id.value).second)
            return {stFunctionIdFault::Kind::Duplicate, QString::fromUtf8(id.text)};
    }
    return {};
}

uint64_t IdOf(pugi::xml_node element)
{
    return GetFileFunctionId(element, "InternalID");
}

bool AnyIdOutOfRange(const std::vector<stFileFunctionId> &ids)
{
    return std::any_of(ids.begin(), ids.end(),
                       [](const stFileFunctionId &id) { return IdNeedsMoreThan64Bits(id.text); });
}

// The functions of a file numbered as the tree measure counts them, before
// any record exists: a function's number is its id's place in ascending order.
class CFileFunctionNumbers
{
  public:
    static constexpr size_t kNone = SIZE_MAX;

    explicit CFileFunctionNumbers(const std::vector<stFileFunctionId> &ids)
    {
        m_ids.reserve(ids.size());
        for (const stFileFunctionId &id : ids)
            m_ids.push_back(id.value);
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
        const size_t child = numbers.Find(GetFileFunctionId(node, "Descriptor"));
        if (child != CFileFunctionNumbers::kNone)
            sink(child);
    });
}

// A link of the index tree: a child of a parent, both by function number.
struct Link
{
    size_t parent;
    size_t child;
};

// The children lists from the links, each parent's children in the links' order.
CTreeExtent::ChildLists ListChildren(size_t count, const std::vector<Link> &links)
{
    CTreeExtent::ChildLists lists;
    std::vector<size_t> &first = lists.firstChild;
    first.assign(count + 1, 0);
    for (const Link &link : links)
        ++first[link.parent + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    lists.children.resize(first.back());
    // Placing a parent's children moves its entry on to the next one's start;
    // the entries are then moved back one place.
    for (const Link &link : links)
        lists.children[first[link.parent]++] = link.child;
    std::copy_backward(first.begin(), first.end() - 1, first.end());
    first.front() = 0;
    return lists;
}

// Measures the tree of the links that `emit` hands to its sink. The links are
// gathered in one walk of the elements, which costs far more than the links
// take: each is a few bytes against the element, its attribute and its tag.
template <typename Emit> TreeLimit MeasureTree(size_t count, size_t root, const Emit &emit)
{
    if (root == CFileFunctionNumbers::kNone)
        return TreeLimit::None;
    std::vector<Link> links;
    emit([&links](size_t parent, size_t child) { links.push_back({parent, child}); });
    return CTreeExtent().Measure(ListChildren(count, links), root);
}

} // namespace

QString FunctionIdFaultMessage(const stFunctionIdFault &fault)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString id = QuotedValue(fault.id);
    return fault.kind == stFunctionIdFault::Kind::OutOfRange ? catalog.FunctionIdOutOfRange(id)
                                                             : catalog.DuplicateFunctionId(id);
}

QString LogicNestingRefusal(const CFunctionHolder &holder)
{
    for (const auto &[id, function] : holder.Functions()) {
        if (LogicNestingDepth(function.Lines, [](const stLogicLine &line) { return int(line.ConstNo); }) >
            MaxLogicNesting)
            return GetMessageCatalog().LogicNestedTooDeepToOpen(function.Name, MaxLogicNesting);
    }
    return {};
}

QString LogicLengthRefusal(const CFunctionHolder &holder, const QString &path)
{
    for (const auto &[id, function] : holder.Functions()) {
        if (function.Lines.size() <= LineLimits::LinesPerFunction)
            continue;
        const CMessageCatalog &catalog = GetMessageCatalog();
        const QString refusal = catalog.LogicTooLongToOpen(function.Name, int(LineLimits::LinesPerFunction));
        return path.isEmpty() ? refusal : catalog.FileCannotOpen(path) + u'\n' + refusal;
    }
    return {};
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
    CFunctionHolderScan scan(element);
    return ReadFunctionHolder(scan, holder);
}

stFunctionIdFault ReadFunctionHolder(CFunctionHolderScan &scan, CFunctionHolder &holder)
{
    const std::vector<pugi::xml_node> &elements = scan.Functions();
    if (stFunctionIdFault fault = FindIdFault(scan.Ids()))
        return fault;
    ClearHolder(holder);
    // The records by element, and by their ids' place in ascending order: the
    // children are found among them without a search through the holder.
    const CFileFunctionNumbers numbers(scan.Ids());
    std::vector<CZupFunction *> records;
    std::vector<CZupFunction *> byNumber(numbers.Count());
    records.reserve(elements.size());
    for (const stFileFunctionId &id : scan.Ids()) {
        records.push_back(holder.CreateWithId(id.value));
        byNumber[numbers.Find(id.value)] = records.back();
    }
    const pugi::xml_attribute rootAttribute = scan.Element().attribute("Root");
    CZupFunction *root = nullptr;
    if (*rootAttribute.value())
        root = holder.FindById(GetFileFunctionId(scan.Element(), "Root"));
    else if (!records.empty())
        root = records.front();
    holder.SetRoot(root);
    // Each function's reading writes its own record only and reads the tree,
    // which stays as it is until the batch is read: the functions of a batch
    // are read side by side, each worker making its texts on its own.
    const size_t workers = FunctionWorkerCount(elements.size());
    std::vector<CSharedTexts> texts(workers);
    const auto read = [&](size_t i, size_t worker) {
        for (const uint64_t id : scan.ChildIds(i)) {
            if (const size_t child = numbers.Find(id); child != CFileFunctionNumbers::kNone)
                records[i]->Children.append(byNumber[child]);
        }
        ReadFunction(elements[i], scan.Parts(i), *records[i], texts[worker]);
        // While the lines just read are still in the cache.
        CFunctionHolder::PurgeEmptyFnLines(*records[i]);
    };
    scan.ReadAll(workers, read);
    return {};
}

stFunctionIdFault ReadFunctionsWithParentIds(pugi::xml_node element, CFunctionHolder &holder)
{
    const std::vector<pugi::xml_node> elements = FunctionElements(element);
    std::vector<pugi::xml_node> originals;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(originals),
                 [](pugi::xml_node functionElement) { return !IsFurtherPlacement(functionElement); });
    if (stFunctionIdFault fault = FindIdFault(FileFunctionIds(originals)))
        return fault;
    ClearHolder(holder);
    for (pugi::xml_node functionElement : originals)
        holder.CreateWithId(GetFileFunctionId(functionElement, "InternalID"));
    holder.SetRoot(elements.empty() ? nullptr
                                    : holder.FindById(GetFileFunctionId(elements.front(), "InternalID")));
    CSharedTexts texts;
    for (pugi::xml_node functionElement : elements) {
        CZupFunction *function = holder.FindById(GetFileFunctionId(functionElement, "InternalID"));
        if (!function)
            continue;
        ReadFunction(functionElement, *function, holder, texts);
        if (CZupFunction *parent = holder.FindById(GetFileFunctionId(functionElement, "ParentInternalID")))
            parent->Children.append(function);
    }
    return {};
}

TreeLimit ExceededTreeLimitOfFunctionHolder(pugi::xml_node element)
{
    return ExceededTreeLimitOfFunctionHolder(CFunctionHolderScan(element));
}

TreeLimit ExceededTreeLimitOfFunctionHolder(const CFunctionHolderScan &scan)
{
    const std::vector<stFileFunctionId> &ids = scan.Ids();
    if (ids.empty() || AnyIdOutOfRange(ids))
        return TreeLimit::None;
    const CFileFunctionNumbers numbers(ids);
    if (!numbers.TellsIdsApart())
        return TreeLimit::None;
    if (numbers.Count() > TreeLimits::UnitFunctions)
        return TreeLimit::UnitFunctions;
    const pugi::xml_attribute rootAttribute = scan.Element().attribute("Root");
    const uint64_t rootId =
        *rootAttribute.value() ? GetFileFunctionId(scan.Element(), "Root") : ids.front().value;
    return MeasureTree(numbers.Count(), numbers.Find(rootId), [&](const auto &link) {
        for (size_t i = 0; i < ids.size(); ++i) {
            const size_t function = numbers.Find(ids[i].value);
            for (const uint64_t id : scan.ChildIds(i)) {
                const size_t child = numbers.Find(id);
                if (child != CFileFunctionNumbers::kNone)
                    link(function, child);
            }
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
    const std::vector<stFileFunctionId> originalIds = FileFunctionIds(originals);
    if (elements.empty() || AnyIdOutOfRange(originalIds))
        return TreeLimit::None;
    const CFileFunctionNumbers numbers(originalIds);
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
            const size_t parent = numbers.Find(GetFileFunctionId(functionElement, "ParentInternalID"));
            if (parent != CFileFunctionNumbers::kNone)
                link(parent, function);
        }
    });
}
