#include "model/CFunctionHolder.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFunctionIndex.h"
#include "model/CIndexItemCommands.h"
#include "model/CTreeExtent.h"
#include "model/FunctionNameRules.h"
#include "model/stUniqueLabelSettings.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <bit>
#include <string>
#include <string_view>
#include <utility>

namespace {
constexpr std::mt19937::result_type kIdSeed = 5489;

// The labels a row may name a unit function by: an unplaced one's "+" number; a
// placed one's primary outline number and the list of all its outline numbers.
QStringList LabelsOf(const CZupFunction &function)
{
    if (function.OutlinePositions.empty())
        return {function.GetLabel()};
    QString primary = FormatOutlineNumber(function.PrimaryOutlinePosition);
    if (function.OutlinePositions.size() == 1)
        return {primary};
    return {primary, function.FormatOutlinePositions()};
}

bool IsFnLine(const stLogicLine &line)
{
    return line.ConstNo == LineKind::Fn;
}

// A call line, tested in the order that reads least: the callee id opens the
// record and is 0 on nearly every other line, so the kind further in is read
// only for lines that name a callee.
bool NamesCallee(const stLogicLine &line)
{
    return line.FunctionDescriptor != 0 && line.ConstNo == LineKind::Fn;
}

// The callee ids of one function's call lines as a refresh found them. Logic
// lines are the bulk of a document, records of about a kilobyte each, and
// reading them all at every refresh costs more the further the document
// outgrows the caches. The entry keeps a copy of the function's line list,
// which shares its storage; every change to the lines makes the list take
// storage of its own first, so lines still at the shared storage are the
// lines the ids were read from.
struct CachedCalls
{
    bool Follows(const CZupFunction &function) const
    {
        return record == &function && lines.constData() == function.Lines.constData() &&
               lines.size() == function.Lines.size();
    }

    void Take(const CZupFunction &function)
    {
        record = &function;
        lines = function.Lines;
        callees.clear();
        for (const stLogicLine &line : std::as_const(lines)) {
            if (NamesCallee(line))
                callees.push_back({line.FunctionDescriptor, 0});
        }
        numbersStamp = 0;
    }

    struct Callee
    {
        uint64_t id;
        size_t number; // in the index of numbersStamp
    };

    const CZupFunction *record = nullptr;
    QList<stLogicLine> lines;
    std::vector<Callee> callees;
    // The records stamp of the index that numbered the callees; 0 for none.
    uint64_t numbersStamp = 0;
};

// One place of a function in the walk from the root, met again on its own
// path or not: its path is the parent's path and its position there.
struct Visit
{
    size_t function;
    size_t parent; // the parent's visit; none for the root
    uint32_t position;
    uint32_t depth; // the length of the path

    bool operator==(const Visit &other) const = default;
};

// Flat copies of what the walks of a refresh read from the records, and what
// they find, by the records' numbers in the refresh's index. Records lie
// scattered over the heap, each over several cache lines, so on a large
// document a walk that read them at every place in the tree would wait on
// memory more than it works: the records are read once, in number order, the
// walks run over these arrays, and the findings go back in number order.
struct CRefreshTables
{
    // The records stamp of the index that numbered the tables; 0 for none.
    uint64_t numbersStamp = 0;
    // Read from the records. The children lists as the last refresh found
    // them are kept, each beside a copy that shares the record's list: a list
    // still at that storage is unchanged, and its numbers are taken over.
    CTreeExtent::ChildLists children;
    CTreeExtent::ChildLists formerChildren;
    std::vector<QList<CZupFunction *>> childrenRead;
    // True when every children list and primary parent is the one the last
    // refresh under the same index left: the tree is then the same.
    bool treeKept = false;
    std::vector<CZupFunction *> primaryParentRecord;
    std::vector<size_t> primaryParent; // kNone for none
    std::vector<uint8_t> nodeFlags;
    std::vector<float> work;
    std::vector<uint8_t> hasRequirements;
    std::vector<uint8_t> hasEffectiveRequirements;
    bool anyRequirements = false;
    std::vector<int32_t> callCount;
    // What the records held of the findings before the refresh, so that the
    // findings go back only to the records where they changed: an unchanged
    // record is then neither read nor written a second time.
    struct Findings
    {
        int32_t callCount;
        int32_t placementCount;
        int32_t unplacedNumber;
        uint8_t onCycle;
        float childWork;
        float totalWork;
        size_t positionCount;
        std::set<OutlinePath>::const_iterator firstPosition;
        const uint32_t *primaryPosition;
        size_t primaryLength;
    };
    std::vector<Findings> former;

    // Working arrays of the primary parents.
    std::vector<size_t> order;
    std::vector<size_t> stack;
    std::vector<size_t> firstParent;
    std::vector<size_t> firstParentOrder;
    std::vector<uint8_t> keepsPrimaryParent;

    // Found by the walk.
    std::vector<Visit> visits;
    // The walk of the last refresh and its primary visits. While the index
    // stays, the positions in the records are the paths of that walk: a
    // function whose visits all lie in the part that this walk repeats keeps
    // its positions, known without reading a path. positionsStamp is the
    // index's stamp once a refresh wrote every record's positions; 0 for none.
    std::vector<Visit> formerVisits;
    std::vector<size_t> formerPrimaryVisit;
    uint64_t positionsStamp = 0;
    size_t repeatedVisits = 0;      // the length of the walk's part that repeats the last one
    std::vector<uint8_t> pathsKept; // by function: its visits all lie in that part
    std::vector<int32_t> placements;
    std::vector<uint8_t> onCycle;
    std::vector<uint8_t> onPath;
    std::vector<uint8_t> rolledUp;
    std::vector<float> childWork;
    std::vector<float> totalWork;
    std::vector<size_t> primaryVisit;
    // The visits of function n are visitsByFunction[firstVisit[n]] up to
    // visitsByFunction[firstVisit[n + 1]], in the order of the walk.
    std::vector<size_t> firstVisit;
    std::vector<size_t> visitsByFunction;
    std::vector<size_t> nextVisit;
};

// The working memory of the refresh, kept from one refresh to the next: on a
// large document, arrays allocated afresh every time come straight from the
// system, and each refresh would pay for touching new pages. The holders are
// refreshed on one thread, the user interface's; a worker that measured a tree
// would have its own.
struct CRefreshMemory
{
    CFunctionIndex index;
    // The records-changed stamp of the holder that the index was built for;
    // no holder has stamp 0.
    uint64_t indexedStamp = 0;
    CTreeExtent extent;
    // The last refresh's measure: the stamp and root it measured, and the
    // limit it found passed.
    uint64_t measuredStamp = 0;
    size_t measuredRoot = CFunctionIndex::kNone;
    TreeLimit measuredLimit = TreeLimit::None;
    // By the functions' numbers in the index.
    std::vector<CachedCalls> calls;
    CRefreshTables tables;
};

CRefreshMemory &RefreshMemory()
{
    thread_local CRefreshMemory memory;
    return memory;
}

constexpr size_t kNone = CFunctionIndex::kNone;
// The passes over the records ask for the memory they will read a few
// records ahead of their turn, so that many records are on their way from
// memory at once instead of one after the other: first the record's fields,
// then, once the record is at hand, what those fields point to.
constexpr size_t kFieldsAhead = 16;
constexpr size_t kTargetsAhead = 8;
constexpr size_t kFurtherTargetsAhead = 4;

// Inlined by force: the compiler takes a function that does nothing but ask
// for memory as one without effects, and drops its calls.
#define ZUP_PREFETCHING [[gnu::always_inline]] inline

ZUP_PREFETCHING void Prefetch(const void *address)
{
    __builtin_prefetch(address);
}

constexpr size_t kCacheLine = 64;

// Every cache line from the first field's start to the last field's end, each
// asked for once: requests beyond what memory can have in flight stall the
// pass instead of speeding it up.
template <typename First, typename Last>
ZUP_PREFETCHING void PrefetchSpan(const First &first, const Last &last)
{
    const auto end = reinterpret_cast<uintptr_t>(&last) + sizeof last;
    for (auto line = reinterpret_cast<uintptr_t>(&first) & ~uintptr_t(kCacheLine - 1); line < end;
         line += kCacheLine)
        Prefetch(reinterpret_cast<const void *>(line));
}

// The fields of a record that the refresh reads, in the order they stand.
ZUP_PREFETCHING void PrefetchFields(const CZupFunction &function)
{
    PrefetchSpan(function.WorkNum.Child, function.WorkNum.Total);
    PrefetchSpan(function.Requirements, function.EffectiveRequirements);
    PrefetchSpan(function.LineCount, function.PrimaryParent);
    PrefetchSpan(function.CloseInLexicographical, function.UnplacedNumber);
}

// Ahead of reading the records: the fields, then the calls kept for them.
ZUP_PREFETCHING void ReadAhead(const std::vector<CZupFunction *> &functions,
                               const std::vector<CachedCalls> &calls, size_t number)
{
    if (number + kFieldsAhead < functions.size())
        PrefetchFields(*functions[number + kFieldsAhead]);
    if (number + kTargetsAhead < calls.size())
        Prefetch(calls[number + kTargetsAhead].callees.data());
}

// Ahead of comparing the findings: the first outline position and the
// primary one, then the first position's numbers, of the functions whose
// paths are to be read.
ZUP_PREFETCHING void CompareAhead(const CRefreshTables &tables, size_t number)
{
    const std::vector<CRefreshTables::Findings> &former = tables.former;
    const size_t target = number + kTargetsAhead;
    if (target < former.size() && !tables.pathsKept[target]) {
        const CRefreshTables::Findings &findings = former[target];
        if (findings.positionCount != 0)
            Prefetch(&*findings.firstPosition);
        Prefetch(findings.primaryPosition);
    }
    const size_t further = number + kFurtherTargetsAhead;
    if (further < former.size() && !tables.pathsKept[further]) {
        const CRefreshTables::Findings &findings = former[further];
        if (findings.positionCount != 0)
            Prefetch(findings.firstPosition->data());
    }
}

bool IsSameList(const QList<CZupFunction *> &read, const QList<CZupFunction *> &list)
{
    return read.size() == list.size() && (list.isEmpty() || read.constData() == list.constData());
}

// Appends the function's children by number; children that are no records of
// the holder any more leave its list. A list that is the one the last
// refresh numbered under the same index keeps its numbers.
// True when the list was the one numbered before.
bool ReadChildren(const CFunctionIndex &index, CZupFunction &function, size_t number, CRefreshTables &tables,
                  bool numbersKept)
{
    CTreeExtent::ChildLists &lists = tables.children;
    lists.firstChild.push_back(lists.children.size());
    QList<CZupFunction *> &read = tables.childrenRead[number];
    if (numbersKept && IsSameList(read, function.Children)) {
        const CTreeExtent::ChildLists &former = tables.formerChildren;
        lists.children.insert(lists.children.end(), former.children.begin() + former.firstChild[number],
                              former.children.begin() + former.firstChild[number + 1]);
        return true;
    }
    bool missing = false;
    for (const CZupFunction *child : std::as_const(function.Children)) {
        const size_t childNumber = index.NumberOf(child);
        if (childNumber == kNone)
            missing = true;
        else
            lists.children.push_back(childNumber);
    }
    if (missing) {
        // Removing finds the first entry to remove before it detaches the list.
        function.Children.removeIf(
            [&index](const CZupFunction *child) { return index.NumberOf(child) == kNone; });
    }
    read = function.Children;
    return false;
}

// The primary parent's number, kept from the last refresh where the record
// still names the parent that refresh left it.
// True when the record names the parent the last refresh left it.
bool ReadPrimaryParent(const CFunctionIndex &index, const CZupFunction &function, size_t number,
                       CRefreshTables &tables, bool numbersKept)
{
    CZupFunction *parent = function.PrimaryParent;
    if (numbersKept && tables.primaryParentRecord[number] == parent)
        return true;
    tables.primaryParentRecord[number] = parent;
    tables.primaryParent[number] = parent ? index.NumberOf(parent) : kNone;
    return false;
}

// Reads the calls of the function's lines (again only where they changed),
// counts them in the callees' entries and deletes the lines whose callee is
// gone. Lines are the bulk of a document, so this goes with the one reading
// of the record.
void CountCalls(const CFunctionIndex &index, uint64_t indexStamp, CZupFunction &function, CachedCalls &calls,
                std::vector<int32_t> &callCount)
{
    if (!calls.Follows(function))
        calls.Take(function);
    if (calls.numbersStamp != indexStamp) {
        bool dangling = false;
        for (CachedCalls::Callee &callee : calls.callees) {
            callee.number = index.NumberOfId(callee.id);
            dangling = dangling || callee.number == kNone;
        }
        if (dangling) {
            function.Lines.removeIf([&index](const stLogicLine &line) {
                return NamesCallee(line) && !index.FindById(line.FunctionDescriptor);
            });
            calls.Take(function);
            for (CachedCalls::Callee &callee : calls.callees)
                callee.number = index.NumberOfId(callee.id);
        }
        calls.numbersStamp = indexStamp;
    }
    for (const CachedCalls::Callee &callee : calls.callees)
        ++callCount[callee.number];
    if (function.LineCount != function.Lines.size())
        function.LineCount = function.Lines.size();
}

// The path of a visit, from the positions of the visits above it.
void VisitPath(const std::vector<Visit> &visits, size_t visit, OutlinePath &path)
{
    path.resize(visits[visit].depth);
    for (; visits[visit].parent != kNone; visit = visits[visit].parent)
        path[visits[visit].depth - 1] = visits[visit].position;
}

// Compares without building the visit's path, which most often is the one
// the function already has.
bool IsVisitPath(const std::vector<Visit> &visits, size_t visit, const uint32_t *path, size_t length)
{
    if (length != visits[visit].depth)
        return false;
    for (; visits[visit].parent != kNone; visit = visits[visit].parent) {
        if (path[visits[visit].depth - 1] != visits[visit].position)
            return false;
    }
    return true;
}

bool IsVisitPath(const std::vector<Visit> &visits, size_t visit, const OutlinePath &path)
{
    return IsVisitPath(visits, visit, path.data(), path.size());
}

// The new positions are laid over the old ones in order: the walk met them in
// ascending order, and a position that the function keeps costs no allocation,
// which clearing the set and filling it again would cost at every place.
void UpdatePositions(CZupFunction &function, const CRefreshTables &tables, size_t number, OutlinePath &path)
{
    const std::vector<Visit> &visits = tables.visits;
    std::set<OutlinePath> &positions = function.OutlinePositions;
    auto next = positions.begin();
    for (size_t i = tables.firstVisit[number]; i < tables.firstVisit[number + 1]; ++i) {
        const size_t visit = tables.visitsByFunction[i];
        if (next != positions.end() && IsVisitPath(visits, visit, *next)) {
            ++next;
            continue;
        }
        VisitPath(visits, visit, path);
        while (next != positions.end() && *next < path)
            next = positions.erase(next);
        if (next != positions.end() && *next == path)
            ++next;
        else
            positions.insert(next, path);
    }
    positions.erase(next, positions.end());
    const size_t primary = tables.primaryVisit[number];
    if (primary == kNone)
        function.PrimaryOutlinePosition.clear();
    else if (!IsVisitPath(visits, primary, function.PrimaryOutlinePosition))
        VisitPath(visits, primary, function.PrimaryOutlinePosition);
}

// Walks every place of the tree from the root, as the index tree unrolls it:
// a function met again on its own path is a place without children there. It
// counts the places, marks the functions on cycles, finds each function's
// primary place (the first reached through primary parents only) and rolls
// the efforts up, each function taking the sums of its last place.
void WalkPlacements(CRefreshTables &tables, size_t root)
{
    const size_t count = tables.nodeFlags.size();
    std::swap(tables.visits, tables.formerVisits);
    std::swap(tables.primaryVisit, tables.formerPrimaryVisit);
    tables.visits.clear();
    tables.placements.assign(count, 0);
    tables.onCycle.assign(count, 0);
    tables.onPath.assign(count, 0);
    tables.rolledUp.assign(count, 0);
    tables.childWork.assign(count, 0);
    tables.totalWork.assign(count, 0);
    tables.primaryVisit.assign(count, kNone);
    if (root == kNone)
        return;
    const CTreeExtent::ChildLists &lists = tables.children;
    struct Frame
    {
        size_t function;
        size_t next; // place of the next child in the children lists
        size_t visit;
        bool primary;
        float childWork;
    };
    std::vector<Frame> frames;
    const auto enter = [&](size_t function, size_t parent, uint32_t position, bool primary) {
        const size_t visit = tables.visits.size();
        const uint32_t depth = parent == kNone ? 0 : tables.visits[parent].depth + 1;
        tables.visits.push_back({function, parent, position, depth});
        if (tables.onPath[function]) {
            tables.onCycle[function] = 1;
            return;
        }
        tables.onPath[function] = 1;
        ++tables.placements[function];
        if (primary && tables.primaryVisit[function] == kNone)
            tables.primaryVisit[function] = visit;
        frames.push_back({function, lists.firstChild[function], visit, primary, 0});
    };
    enter(root, kNone, 0, true);
    while (!frames.empty()) {
        Frame &frame = frames.back();
        const size_t function = frame.function;
        if (frame.next < lists.firstChild[function + 1]) {
            const auto position = static_cast<uint32_t>(frame.next - lists.firstChild[function] + 1);
            const size_t child = lists.children[frame.next++];
            enter(child, frame.visit, position, frame.primary && tables.primaryParent[child] == function);
            continue;
        }
        const float childWork = frame.childWork;
        frames.pop_back();
        tables.onPath[function] = 0;
        const float total = childWork + tables.work[function];
        tables.childWork[function] = childWork;
        tables.totalWork[function] = total;
        tables.rolledUp[function] = 1;
        if (!frames.empty())
            frames.back().childWork += total;
    }
}

// Groups the visits by function, keeping the order of the walk within each.
void GroupVisits(CRefreshTables &tables)
{
    const size_t count = tables.nodeFlags.size();
    tables.firstVisit.assign(count + 1, 0);
    for (const Visit &visit : tables.visits)
        ++tables.firstVisit[visit.function + 1];
    for (size_t number = 0; number < count; ++number)
        tables.firstVisit[number + 1] += tables.firstVisit[number];
    tables.visitsByFunction.resize(tables.visits.size());
    std::vector<size_t> &next = tables.nextVisit;
    next.assign(tables.firstVisit.begin(), tables.firstVisit.end() - 1);
    for (size_t visit = 0; visit < tables.visits.size(); ++visit)
        tables.visitsByFunction[next[tables.visits[visit].function]++] = visit;
}

// Each inherits the ids of the functions above it on every path; the
// functions on the current path that hold ids of their own are stacked.
void InheritDown(const std::vector<CZupFunction *> &functions, CRefreshTables &tables, size_t number,
                 std::vector<size_t> &holders)
{
    if (tables.onPath[number])
        return;
    tables.onPath[number] = 1;
    CZupFunction *function = functions[number];
    for (size_t holder : holders)
        function->EffectiveRequirements.insert(functions[holder]->Requirements.begin(),
                                               functions[holder]->Requirements.end());
    const bool holds = tables.hasRequirements[number] != 0;
    if (holds)
        holders.push_back(number);
    const CTreeExtent::ChildLists &lists = tables.children;
    for (size_t next = lists.firstChild[number]; next < lists.firstChild[number + 1]; ++next)
        InheritDown(functions, tables, lists.children[next], holders);
    if (holds)
        holders.pop_back();
    tables.onPath[number] = 0;
}

// Returns the function's own ids and what it collected from its descendants.
std::set<QString> InheritUp(const std::vector<CZupFunction *> &functions, CRefreshTables &tables,
                            size_t number)
{
    if (tables.onPath[number])
        return {};
    tables.onPath[number] = 1;
    std::set<QString> collected;
    const CTreeExtent::ChildLists &lists = tables.children;
    for (size_t next = lists.firstChild[number]; next < lists.firstChild[number + 1]; ++next)
        collected.merge(InheritUp(functions, tables, lists.children[next]));
    tables.onPath[number] = 0;
    CZupFunction *function = functions[number];
    if (!collected.empty())
        function->EffectiveRequirements.insert(collected.begin(), collected.end());
    collected.insert(function->Requirements.begin(), function->Requirements.end());
    return collected;
}
// The steps of the refresh, in order: the records are read once, the walks
// run over the tables, and what they found is written back once.
void ReadRecords(const CFunctionIndex &index, uint64_t indexStamp, CRefreshTables &tables,
                 std::vector<CachedCalls> &calls)
{
    const std::vector<CZupFunction *> &functions = index.InIdOrder();
    const size_t count = functions.size();
    const bool numbersKept = tables.numbersStamp == indexStamp;
    std::swap(tables.children, tables.formerChildren);
    tables.children.firstChild.clear();
    tables.children.children.clear();
    tables.childrenRead.resize(count);
    tables.primaryParentRecord.resize(count);
    tables.primaryParent.resize(count);
    tables.nodeFlags.resize(count);
    tables.work.resize(count);
    tables.hasRequirements.resize(count);
    tables.hasEffectiveRequirements.resize(count);
    tables.callCount.assign(count, 0);
    tables.former.resize(count);
    tables.anyRequirements = false;
    tables.treeKept = numbersKept;
    calls.resize(count);
    for (size_t number = 0; number < count; ++number) {
        ReadAhead(functions, calls, number);
        CZupFunction &function = *functions[number];
        tables.treeKept = ReadChildren(index, function, number, tables, numbersKept) && tables.treeKept;
        tables.treeKept = ReadPrimaryParent(index, function, number, tables, numbersKept) && tables.treeKept;
        tables.nodeFlags[number] = CAbstractIndexItem::NodeFlagsOf(function);
        tables.work[number] = function.WorkNum.Work;
        tables.hasRequirements[number] = !function.Requirements.empty();
        tables.hasEffectiveRequirements[number] = !function.EffectiveRequirements.empty();
        tables.anyRequirements = tables.anyRequirements || tables.hasRequirements[number];
        tables.former[number] = {function.CallCount,
                                 function.PlacementCount,
                                 function.UnplacedNumber,
                                 function.OnCycle,
                                 function.WorkNum.Child,
                                 function.WorkNum.Total,
                                 function.OutlinePositions.size(),
                                 function.OutlinePositions.cbegin(),
                                 function.PrimaryOutlinePosition.data(),
                                 function.PrimaryOutlinePosition.size()};
        CountCalls(index, indexStamp, function, calls[number], tables.callCount);
    }
    tables.children.firstChild.push_back(tables.children.children.size());
    tables.numbersStamp = indexStamp;
}

// Each function's place in a walk from the root, then the unreached ones,
// by the function's number in the index.
void TreeOrder(CRefreshTables &tables, size_t root)
{
    const CTreeExtent::ChildLists &lists = tables.children;
    std::vector<size_t> &order = tables.order;
    order.assign(tables.nodeFlags.size(), kNone);
    size_t next = 0;
    std::vector<size_t> &stack = tables.stack;
    stack.clear();
    if (root != kNone)
        stack.push_back(root);
    while (!stack.empty()) {
        const size_t function = stack.back();
        stack.pop_back();
        size_t &place = order[function];
        if (place != kNone)
            continue;
        place = next++;
        for (size_t child = lists.firstChild[function + 1]; child-- > lists.firstChild[function];)
            stack.push_back(lists.children[child]);
    }
    for (size_t &place : order) {
        if (place == kNone)
            place = next++;
    }
}

void RecomputePrimaryParents(const CFunctionIndex &index, CRefreshTables &tables, size_t root)
{
    // A function that needs a new primary parent takes the parent met first
    // when the tree is walked from the root, so its first place stays primary.
    TreeOrder(tables, root);
    const size_t count = tables.nodeFlags.size();
    const CTreeExtent::ChildLists &lists = tables.children;
    tables.firstParent.assign(count, kNone);
    tables.firstParentOrder.assign(count, kNone);
    tables.keepsPrimaryParent.assign(count, 0);
    for (size_t parent = 0; parent < count; ++parent) {
        const size_t parentOrder = tables.order[parent];
        for (size_t next = lists.firstChild[parent]; next < lists.firstChild[parent + 1]; ++next) {
            const size_t child = lists.children[next];
            if (tables.primaryParent[child] == parent)
                tables.keepsPrimaryParent[child] = 1;
            if (parentOrder < tables.firstParentOrder[child]) {
                tables.firstParent[child] = parent;
                tables.firstParentOrder[child] = parentOrder;
            }
        }
    }
    const std::vector<CZupFunction *> &functions = index.InIdOrder();
    for (size_t number = 0; number < count; ++number) {
        if (tables.keepsPrimaryParent[number])
            continue;
        const size_t parent = tables.firstParent[number];
        CZupFunction *record = parent == kNone ? nullptr : functions[parent];
        tables.primaryParent[number] = parent;
        if (tables.primaryParentRecord[number] == record)
            continue;
        tables.primaryParentRecord[number] = record;
        functions[number]->PrimaryParent = record;
    }
}

void PropagateRequirements(const CFunctionIndex &index, CRefreshTables &tables,
                           const stEnvironmentSettings &settings)
{
    // Without any ids there is nothing to inherit: the findings only empty
    // what a former refresh filled.
    if (!tables.anyRequirements)
        return;
    const std::vector<CZupFunction *> &functions = index.InIdOrder();
    for (CZupFunction *function : functions)
        function->EffectiveRequirements = function->Requirements;
    const size_t root = tables.visits.empty() ? kNone : tables.visits.front().function;
    if (root == kNone)
        return;
    if (settings.InheritRequirementsDown) {
        std::vector<size_t> holders;
        InheritDown(functions, tables, root, holders);
    }
    if (settings.InheritRequirementsUp)
        InheritUp(functions, tables, root);
}

// True when the positions that the function held before are the paths of
// its visits, the primary one included, compared without reading the record.
bool KeepsPositions(const CRefreshTables &tables, size_t number)
{
    const CRefreshTables::Findings &former = tables.former[number];
    const std::vector<Visit> &visits = tables.visits;
    if (former.positionCount != tables.firstVisit[number + 1] - tables.firstVisit[number])
        return false;
    if (tables.pathsKept[number])
        return true;
    auto position = former.firstPosition;
    for (size_t i = tables.firstVisit[number]; i < tables.firstVisit[number + 1]; ++i) {
        // Stepping past the last one would read a node that nothing needs.
        if (i != tables.firstVisit[number])
            ++position;
        if (!IsVisitPath(visits, tables.visitsByFunction[i], *position))
            return false;
    }
    const size_t primary = tables.primaryVisit[number];
    if (primary == kNone)
        return former.primaryLength == 0;
    return IsVisitPath(visits, primary, former.primaryPosition, former.primaryLength);
}

bool KeepsFindings(const CRefreshTables &tables, size_t number, int32_t unplacedNumber)
{
    const CRefreshTables::Findings &former = tables.former[number];
    if (former.callCount != tables.callCount[number] || former.placementCount != tables.placements[number] ||
        former.onCycle != tables.onCycle[number] || former.unplacedNumber != unplacedNumber)
        return false;
    // Compared as stored, so that a sum written anew is kept to the bit.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    if (tables.rolledUp[number] && (bits(former.childWork) != bits(tables.childWork[number]) ||
                                    bits(former.totalWork) != bits(tables.totalWork[number])))
        return false;
    if (!tables.anyRequirements && tables.hasEffectiveRequirements[number])
        return false;
    return KeepsPositions(tables, number);
}

// True when the function's visits and its primary one lie in the part of the
// walk that repeats the last refresh's, which wrote their paths: an ordinary
// edit leaves the tree, and then no path is read.
bool RepeatsFormerVisits(const CRefreshTables &tables, size_t number)
{
    const size_t first = tables.firstVisit[number];
    const size_t end = tables.firstVisit[number + 1];
    if (tables.former[number].positionCount != end - first)
        return false;
    // Grouped in the order of the walk: the last visit is the furthest.
    if (end != first && tables.visitsByFunction[end - 1] >= tables.repeatedVisits)
        return false;
    const size_t primary = tables.primaryVisit[number];
    return number < tables.formerPrimaryVisit.size() && primary == tables.formerPrimaryVisit[number] &&
           (primary == kNone || primary < tables.repeatedVisits);
}

// Marks the functions whose paths are the ones the records hold from the
// last refresh, where the records hold that refresh's paths.
void FindKeptPaths(CRefreshTables &tables, bool pathsOfLastWalk)
{
    tables.repeatedVisits = 0;
    if (pathsOfLastWalk) {
        const auto repeated = std::mismatch(tables.visits.begin(), tables.visits.end(),
                                            tables.formerVisits.begin(), tables.formerVisits.end());
        tables.repeatedVisits = static_cast<size_t>(repeated.first - tables.visits.begin());
    }
    const size_t count = tables.former.size();
    tables.pathsKept.resize(count);
    for (size_t number = 0; number < count; ++number)
        tables.pathsKept[number] = tables.repeatedVisits != 0 && RepeatsFormerVisits(tables, number);
}

void WriteFindings(const CFunctionIndex &index, CRefreshTables &tables, bool pathsOfLastWalk)
{
    FindKeptPaths(tables, pathsOfLastWalk);
    const std::vector<CZupFunction *> &functions = index.InIdOrder();
    int32_t nextUnplaced = 1;
    OutlinePath path;
    for (size_t number = 0; number < functions.size(); ++number) {
        CompareAhead(tables, number);
        const bool placed = tables.firstVisit[number] != tables.firstVisit[number + 1];
        const int32_t unplacedNumber = placed ? 0 : nextUnplaced++;
        if (KeepsFindings(tables, number, unplacedNumber))
            continue;
        CZupFunction &function = *functions[number];
        function.CallCount = tables.callCount[number];
        function.PlacementCount = tables.placements[number];
        function.OnCycle = tables.onCycle[number];
        function.UnplacedNumber = unplacedNumber;
        if (tables.rolledUp[number]) {
            function.WorkNum.Child = tables.childWork[number];
            function.WorkNum.Total = tables.totalWork[number];
        }
        if (!tables.anyRequirements && tables.hasEffectiveRequirements[number])
            function.EffectiveRequirements.clear();
        UpdatePositions(function, tables, number, path);
    }
}

} // namespace

std::mt19937 &GetIdGenerator()
{
    static std::mt19937 generator(kIdSeed);
    return generator;
}

void ResetIdGenerator()
{
    GetIdGenerator().seed(kIdSeed);
}

CFunctionHolder::CFunctionHolder(CDocumentData *documentData) : m_documentData(documentData)
{
    NoteRecordsChanged();
}

void CFunctionHolder::NoteRecordsChanged()
{
    // Unique over every holder of the process, so that a stamp tells the
    // holder as well as the state of its records.
    static std::atomic<uint64_t> last{0};
    m_recordsStamp = ++last;
}

CFunctionHolder::~CFunctionHolder()
{
    Clear();
}

CFunctionHolder &CFunctionHolder::operator=(CFunctionHolder &&other)
{
    if (this == &other)
        return *this;
    Clear();
    m_rootIndexItem.Reset();
    m_functions = std::move(other.m_functions);
    m_root = std::exchange(other.m_root, nullptr);
    m_exceededLimit = other.m_exceededLimit;
    // The label run points into the other document's settings and records.
    m_labelRun = LabelRun();
    other.Clear();
    other.m_rootIndexItem.Reset();
    return *this;
}

CDocumentData &CFunctionHolder::Document() const
{
    return m_documentData ? *m_documentData : GetDocumentData();
}

CZupFunction *CFunctionHolder::FindById(uint64_t id)
{
    const auto found = m_functions.find(id);
    return found == m_functions.end() ? nullptr : &found->second;
}

const CZupFunction *CFunctionHolder::FindById(uint64_t id) const
{
    const auto found = m_functions.find(id);
    return found == m_functions.end() ? nullptr : &found->second;
}

const CZupFunction *CFunctionHolder::Callee(const stLogicLine &line) const
{
    return IsFnLine(line) ? FindById(line.FunctionDescriptor) : nullptr;
}

CZupFunction *CFunctionHolder::FindByName(const QString &name)
{
    for (auto &[id, function] : m_functions) {
        if (function.Name == name)
            return &function;
    }
    return nullptr;
}

CZupFunction *CFunctionHolder::FindByUniqueLabel(const QString &label)
{
    for (auto &[id, function] : m_functions) {
        if (function.UniqueLabel == label)
            return &function;
    }
    return nullptr;
}

CZupFunction *CFunctionHolder::FindByLabel(const QString &label)
{
    for (auto &[id, function] : m_functions) {
        for (const QString &own : LabelsOf(function)) {
            if (label == own)
                return &function;
        }
    }
    return nullptr;
}

CFunctionHolder::LabelMap CFunctionHolder::MapLabels()
{
    LabelMap labels;
    labels.reserve(m_functions.size() * 2);
    // In id order, keeping the first: the function FindByLabel would find.
    for (auto &[id, function] : m_functions) {
        for (const QString &label : LabelsOf(function))
            labels.emplace(label, &function);
    }
    return labels;
}

void CFunctionHolder::CollectByName(const QString &name, FunctionSet &out)
{
    out.clear();
    for (auto &[id, function] : m_functions) {
        if (function.Name == name)
            out.insert(&function);
    }
}

void CFunctionHolder::CollectAllFunctions(FunctionSet &out)
{
    out.clear();
    for (auto &[id, function] : m_functions)
        out.insert(&function);
}

bool CFunctionHolder::FindDuplicateName(QString &name) const
{
    std::unordered_set<QString> seen;
    for (const auto &[id, function] : m_functions) {
        if (function.Name.isEmpty())
            continue;
        if (!seen.insert(function.Name).second) {
            name = function.Name;
            return true;
        }
    }
    return false;
}

uint64_t CFunctionHolder::NewInternalId()
{
    for (;;) {
        // The top 31 bits of each output: every candidate equally likely.
        const uint64_t candidate = GetIdGenerator()() >> 1;
        if (candidate != 0 && !m_functions.contains(candidate))
            return candidate;
    }
}

CZupFunction *CFunctionHolder::CreateFunction(const QString &name)
{
    CDocumentData &document = Document();
    CZupFunction function;
    function.Name = CleanFunctionName(name);
    function.InternalID = NewInternalId();
    function.CloseInLexicographical = 0;
    function.CloseInHierarchicalIndex = 0;
    function.CloseInStructureDiagram = 0;
    function.UnNecessaryReasoning = document.environment.UnNecessaryReasoningDefault;
    function.UniqueLabel = NextUniqueLabel(document.uniqueLabels);
    const uint64_t id = function.InternalID;
    NoteRecordsChanged();
    CZupFunction *created = &m_functions.emplace(id, std::move(function)).first->second;
    if (m_labelRun.settings == &document.uniqueLabels) {
        m_labelRun.stamp = m_recordsStamp;
        m_labelRun.last = created;
    }
    return created;
}

QString CFunctionHolder::NextUniqueLabel(const stUniqueLabelSettings &settings)
{
    if (settings.method != stUniqueLabelSettings::PrefixAndNumber) {
        m_labelRun.settings = nullptr;
        return MakeUniqueLabel(*this, settings);
    }
    LabelRun &run = m_labelRun;
    const bool continues = run.stamp == m_recordsStamp && run.settings == &settings &&
                           run.prefix == settings.prefix && run.extinct == settings.extinctLabels.size();
    if (continues && run.last) {
        run.numbers.Mark(run.last->UniqueLabel);
        if (QString label = run.numbers.Take(); !label.isEmpty())
            return label;
    }
    run.settings = &settings;
    run.prefix = settings.prefix;
    run.extinct = settings.extinctLabels.size();
    run.numbers.Scan(*this, settings);
    return run.numbers.Take();
}

CZupFunction *CFunctionHolder::CreateRawFunction(const QString &name)
{
    CZupFunction function;
    function.Name = CleanFunctionName(name);
    function.InternalID = NewInternalId();
    const uint64_t id = function.InternalID;
    NoteRecordsChanged();
    return &m_functions.emplace(id, std::move(function)).first->second;
}

CZupFunction *CFunctionHolder::CreateWithId(uint64_t id)
{
    NoteRecordsChanged();
    const auto [position, inserted] = m_functions.try_emplace(id);
    if (inserted)
        position->second.InternalID = id;
    return &position->second;
}

void CFunctionHolder::DeleteFunction(CZupFunction *function)
{
    if (function == m_root) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(GetMessageCatalog().RootFunctionCannotBeDeleted(),
                                 CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
        return;
    }
    DeleteFunctions({function});
}

void CFunctionHolder::DeleteFunctions(const std::vector<CZupFunction *> &functions)
{
    CCoreServices *services = CCoreServices::Instance();
    NoteRecordsChanged();
    std::vector<uint64_t> ids;
    std::vector<QString> labels;
    ids.reserve(functions.size());
    labels.reserve(functions.size());
    for (CZupFunction *function : functions) {
        if (function == m_root)
            continue;
        if (!function->UniqueLabel.isEmpty())
            labels.push_back(function->UniqueLabel);
        if (services)
            services->CloseFunctionWindow(function);
        ids.push_back(function->InternalID);
    }
    AddExtinctLabels(labels);
    m_released.Release(TakeRecords(std::move(ids)));
    Update();
}

CFunctionHolder::FunctionMap CFunctionHolder::TakeRecords(std::vector<uint64_t> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    FunctionMap taken;
    // The fewer records move, node by node; the ids and the map are both in id order.
    if (ids.size() * 2 <= m_functions.size()) {
        for (uint64_t id : ids) {
            if (auto node = m_functions.extract(id))
                taken.insert(taken.end(), std::move(node));
        }
        return taken;
    }
    auto doomed = ids.cbegin();
    for (auto record = m_functions.begin(); record != m_functions.end();) {
        const auto next = std::next(record);
        while (doomed != ids.cend() && *doomed < record->first)
            ++doomed;
        if (doomed == ids.cend() || *doomed != record->first)
            taken.insert(taken.end(), m_functions.extract(record));
        record = next;
    }
    // What moved is what stays.
    m_functions.swap(taken);
    return taken;
}

void CFunctionHolder::AddExtinctLabels(const std::vector<QString> &labels)
{
    // The labels' texts lie scattered with their records: they are sorted as copies side
    // by side, in the code-unit order of the set, and go in as new strings beside each other.
    size_t length = 0;
    for (const QString &label : labels)
        length += size_t(label.size());
    std::u16string texts;
    texts.reserve(length);
    std::vector<std::u16string_view> copies;
    copies.reserve(labels.size());
    for (const QString &label : labels) {
        const size_t start = texts.size();
        texts.append(reinterpret_cast<const char16_t *>(label.utf16()), size_t(label.size()));
        copies.emplace_back(texts.data() + start, size_t(label.size()));
    }
    std::sort(copies.begin(), copies.end());
    std::set<QString> &extinct = Document().uniqueLabels.extinctLabels;
    auto beside = extinct.begin();
    for (std::u16string_view copy : copies)
        beside = std::next(extinct.insert(beside, QString::fromUtf16(copy.data(), qsizetype(copy.size()))));
}

void CFunctionHolder::Clear()
{
    NoteRecordsChanged();
    m_functions.clear();
    m_root = nullptr;
}

void CFunctionHolder::RecomputeOutline()
{
    ++m_outlineRefreshes;
    // Records are neither added nor deleted below, so one index serves every step.
    CRefreshMemory &memory = RefreshMemory();
    IndexRecords(memory.index, memory.indexedStamp);
    const CFunctionIndex &index = memory.index;
    // Every walk below starts at the root and keeps its marks by record number, so
    // a root that is not one of this holder's records cannot be walked.
    if (m_root && index.NumberOf(m_root) == kNone)
        m_root = nullptr;
    CRefreshTables &tables = memory.tables;
    // Until this refresh has written every record, the records' paths are
    // not known to be the ones of a walk.
    const bool pathsOfLastWalk = std::exchange(tables.positionsStamp, 0) == memory.indexedStamp;
    ReadRecords(index, memory.indexedStamp, tables, memory.calls);
    const size_t root = m_root ? index.NumberOf(m_root) : kNone;
    // Most edits change lines, not the tree: a tree that stayed as the last
    // refresh left it keeps its measure and its primary parents, which the
    // last refresh made settled.
    const bool treeKept =
        tables.treeKept && memory.measuredStamp == memory.indexedStamp && memory.measuredRoot == root;
    if (!treeKept) {
        memory.measuredLimit = memory.extent.Measure(tables.children, root);
        memory.measuredStamp = memory.indexedStamp;
        memory.measuredRoot = root;
        RecomputePrimaryParents(index, tables, root);
    }
    m_exceededLimit = memory.measuredLimit;
    WalkPlacements(tables, m_exceededLimit == TreeLimit::None ? root : kNone);
    GroupVisits(tables);
    PropagateRequirements(index, tables, Document().environment);
    WriteFindings(index, tables, pathsOfLastWalk);
    tables.positionsStamp = memory.indexedStamp;
}

void CFunctionHolder::RebuildIndexTree()
{
    ++m_indexTreeStamp;
    if (!m_rootIndexItem.function)
        m_rootIndexItem.function = m_root;
    if (m_exceededLimit != TreeLimit::None) {
        CIndexItemCommands::EndPendingCutOrCopy();
        m_rootIndexItem.children.clear();
        m_rootIndexItem.primaryPlacement = 1;
        return;
    }
    // The tables of the refresh just made.
    const CRefreshMemory &memory = RefreshMemory();
    const CFunctionIndex &index = memory.index;
    const stIndexTreeSource source{index.InIdOrder(), memory.tables.children, memory.tables.primaryParent,
                                   memory.tables.nodeFlags};
    const CZupFunction *root = m_rootIndexItem.function;
    m_rootIndexItem.RebuildTree(source, root ? index.NumberOf(root) : kNone);
}

void CFunctionHolder::IndexRecords(CFunctionIndex &index, uint64_t &indexedStamp)
{
    // Walking the map chases one scattered node after the other, the slowest
    // step of a refresh on a large document; after an ordinary edit the
    // records are the ones indexed before.
    if (indexedStamp == m_recordsStamp)
        return;
    index.Rebuild(m_functions);
    indexedStamp = m_recordsStamp;
}

TreeLimit CFunctionHolder::ExceededTreeLimit()
{
    CRefreshMemory &memory = RefreshMemory();
    IndexRecords(memory.index, memory.indexedStamp);
    return memory.extent.Measure(memory.index, m_root);
}

QString CFunctionHolder::TreeLimitRefusal()
{
    if (m_functions.size() > TreeLimits::UnitFunctions)
        return TreeLimitMessage(TreeLimit::UnitFunctions);
    return TreeLimitMessage(ExceededTreeLimit());
}

void CFunctionHolder::Update()
{
    // Labels may have been changed in place since the last new function.
    NoteLabelsChanged();
    RecomputeOutline();
    RebuildIndexTree();
}

void CFunctionHolder::UpdateViews()
{
    RefreshViews([](CCoreServices &services) { services.UpdateAllPanes(); });
}

void CFunctionHolder::UpdateViewsWithout(const OutlinePath &removed)
{
    RefreshViews([&removed](CCoreServices &services) { services.PlacementRemoved(removed); });
}

void CFunctionHolder::RefreshViews(const std::function<void(CCoreServices &)> &refresh)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    // The panes' refresh and the selection each refresh the open windows; once is enough.
    services->HoldWindowUpdates();
    refresh(*services);
    if (CAbstractIndexItem *node = GetSelectedIndexItem(m_rootIndexItem))
        CAbstractIndexItem::Select(m_rootIndexItem, *node);
    services->ReleaseWindowUpdates();
}

bool CFunctionHolder::DetectFnCycle(const CZupFunction *function, ConstFunctionSet onPath) const
{
    if (!function)
        return false;
    if (onPath.contains(function))
        return true;
    // Depth-first search with a finished set: a function whose callees were
    // all searched without reaching the path is never searched again, which
    // keeps the search linear where following every path would not be.
    struct Frame
    {
        const CZupFunction *function;
        qsizetype nextLine;
    };
    std::unordered_set<const CZupFunction *> finished;
    std::vector<Frame> stack{{function, 0}};
    onPath.insert(function);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.nextLine == frame.function->Lines.size()) {
            onPath.erase(frame.function);
            finished.insert(frame.function);
            stack.pop_back();
            continue;
        }
        const CZupFunction *callee = Callee(frame.function->Lines[frame.nextLine++]);
        if (!callee || finished.contains(callee))
            continue;
        if (onPath.contains(callee))
            return true;
        onPath.insert(callee);
        stack.push_back({callee, 0});
    }
    return false;
}

bool CFunctionHolder::IsReachableViaFn(const CZupFunction *from, const CZupFunction *target,
                                       ConstFunctionSet &visited) const
{
    if (!from)
        return false;
    if (from == target)
        return true;
    if (!visited.insert(from).second)
        return false;
    struct Frame
    {
        const CZupFunction *function;
        qsizetype nextLine;
    };
    std::vector<Frame> stack{{from, 0}};
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (frame.nextLine == frame.function->Lines.size()) {
            stack.pop_back();
            continue;
        }
        const CZupFunction *callee = Callee(frame.function->Lines[frame.nextLine++]);
        if (!callee)
            continue;
        if (callee == target)
            return true;
        if (visited.insert(callee).second)
            stack.push_back({callee, 0});
    }
    return false;
}

void CFunctionHolder::PurgeEmptyFnLines()
{
    for (auto &[id, function] : m_functions)
        PurgeEmptyFnLines(function);
}

void CFunctionHolder::PurgeEmptyFnLines(CZupFunction &function)
{
    function.Lines.removeIf(
        [](const stLogicLine &line) { return IsFnLine(line) && line.FunctionDescriptor == 0; });
    function.LineCount = function.Lines.size();
}

void CFunctionHolder::RefreshAuxiliaryVerbIds()
{
    constexpr int kIfVerbPart = 3;
    constexpr int kCaseVerbPart = 1;
    const std::vector<stAuxiliaryVerb> &verbs = Document().auxiliaryVerbs;
    for (auto &[id, function] : m_functions) {
        for (stLogicLine &line : function.Lines) {
            if (line.ConstNo != LineKind::If && line.ConstNo != LineKind::Case)
                continue;
            const QString &text = line.Parts[line.ConstNo == LineKind::If ? kIfVerbPart : kCaseVerbPart].Text;
            line.AuVerbID = 0;
            const auto verb = std::find_if(verbs.begin(), verbs.end(), [&text](const stAuxiliaryVerb &entry) {
                return entry.text == text;
            });
            if (verb != verbs.end())
                line.AuVerbID = verb->ID;
        }
    }
}
