#include "model/CFunctionHolder.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFunctionIndex.h"
#include "model/CIndexItemCommands.h"
#include "model/CTreeExtent.h"
#include "model/stUniqueLabelSettings.h"

namespace {
constexpr std::mt19937::result_type kIdSeed = 5489;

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
                callees.push_back(line.FunctionDescriptor);
        }
    }

    const CZupFunction *record = nullptr;
    QList<stLogicLine> lines;
    std::vector<uint64_t> callees;
};

// The working memory of the refresh, kept from one refresh to the next: on a
// large document, arrays allocated afresh every time come straight from the
// system, and each refresh would pay for touching new pages. The holders are
// refreshed on one thread, the user interface's; a worker that measured a tree
// would have its own.
struct CRefreshMemory
{
    CFunctionIndex index;
    CTreeExtent extent;
    // By the functions' numbers in the index.
    std::vector<CachedCalls> calls;
};

CRefreshMemory &RefreshMemory()
{
    thread_local CRefreshMemory memory;
    return memory;
}

// The functions on the current path of a walk, marked by their numbers in the
// refresh's index: marking allocates nothing, where a hash set would allocate
// and free one node at every place in the tree.
class PathMarks
{
  public:
    explicit PathMarks(const CFunctionIndex &index) : m_index(index), m_marks(index.Size(), 0) {}

    // False, marking nothing, when the function is already on the path.
    bool Enter(const CZupFunction *function)
    {
        uint8_t &mark = m_marks[m_index.NumberOf(function)];
        if (mark)
            return false;
        mark = 1;
        return true;
    }
    void Leave(const CZupFunction *function) { m_marks[m_index.NumberOf(function)] = 0; }

  private:
    const CFunctionIndex &m_index;
    std::vector<uint8_t> m_marks;
};

// The walks below follow children lists from the root, one visit per place in
// the tree; each marks the functions on the current path and takes the mark
// off again on the way back.

// Outline positions are given in a walk that meets every path in ascending
// order, so each function's new positions can be laid over its old ones in
// order: a position it keeps costs no allocation, which clearing the sets and
// filling them again would cost at every place in the tree.
class PositionUpdate
{
  public:
    explicit PositionUpdate(const CFunctionIndex &index) : m_index(index)
    {
        m_next.reserve(index.Size());
        for (CZupFunction *function : index.InIdOrder())
            m_next.push_back(function->OutlinePositions.begin());
    }

    // Called with ascending paths; old positions before the path are dropped.
    void Add(CZupFunction *function, const OutlinePath &path)
    {
        std::set<OutlinePath> &positions = function->OutlinePositions;
        auto &next = m_next[m_index.NumberOf(function)];
        while (next != positions.end() && *next < path)
            next = positions.erase(next);
        if (next != positions.end() && *next == path)
            ++next;
        else
            positions.insert(next, path);
    }

    // Drops the old positions that no path reached.
    void Finish()
    {
        const std::vector<CZupFunction *> &functions = m_index.InIdOrder();
        for (size_t number = 0; number < functions.size(); ++number)
            functions[number]->OutlinePositions.erase(m_next[number],
                                                      functions[number]->OutlinePositions.end());
    }

  private:
    const CFunctionIndex &m_index;
    std::vector<std::set<OutlinePath>::iterator> m_next;
};

void AssignPositions(CZupFunction *function, OutlinePath &path, PositionUpdate &positions, PathMarks &onPath,
                     bool primary)
{
    positions.Add(function, path);
    if (!onPath.Enter(function))
        return;
    if (primary && function->PrimaryOutlinePosition.empty())
        function->PrimaryOutlinePosition = path;
    const QList<CZupFunction *> &children = function->Children;
    for (qsizetype i = 0; i < children.size(); ++i) {
        CZupFunction *child = children[i];
        path.push_back(static_cast<uint32_t>(i + 1));
        AssignPositions(child, path, positions, onPath, primary && child->PrimaryParent == function);
        path.pop_back();
    }
    onPath.Leave(function);
}

// Counts the places of each function. Meeting a function again on its own
// path marks it as lying on a cycle but is no place of its own: the count
// stays the number of places, so a shared function on a cycle stays shared.
void CountPlaces(CZupFunction *function, PathMarks &onPath)
{
    if (!onPath.Enter(function)) {
        function->OnCycle = 1;
        return;
    }
    ++function->PlacementCount;
    for (CZupFunction *child : std::as_const(function->Children))
        CountPlaces(child, onPath);
    onPath.Leave(function);
}

void InheritDown(CZupFunction *function, const std::set<QString> &inherited, PathMarks &onPath)
{
    if (!onPath.Enter(function))
        return;
    function->EffectiveRequirements.insert(inherited.begin(), inherited.end());
    std::set<QString> passed = inherited;
    passed.insert(function->Requirements.begin(), function->Requirements.end());
    for (CZupFunction *child : std::as_const(function->Children))
        InheritDown(child, passed, onPath);
    onPath.Leave(function);
}

// Returns the function's own ids and what it collected from its descendants.
std::set<QString> InheritUp(CZupFunction *function, PathMarks &onPath)
{
    if (!onPath.Enter(function))
        return {};
    std::set<QString> collected;
    for (CZupFunction *child : std::as_const(function->Children))
        collected.merge(InheritUp(child, onPath));
    onPath.Leave(function);
    function->EffectiveRequirements.insert(collected.begin(), collected.end());
    collected.insert(function->Requirements.begin(), function->Requirements.end());
    return collected;
}

float RollUpEffort(CZupFunction *function, PathMarks &onPath)
{
    if (!onPath.Enter(function))
        return 0;
    float child = 0;
    for (CZupFunction *each : std::as_const(function->Children))
        child += RollUpEffort(each, onPath);
    onPath.Leave(function);
    function->WorkNum.Child = child;
    function->WorkNum.Total = child + function->WorkNum.Work;
    return function->WorkNum.Total;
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

CFunctionHolder::CFunctionHolder(CDocumentData *documentData) : m_documentData(documentData) {}

CFunctionHolder::~CFunctionHolder()
{
    Clear();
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
        if (function.OutlinePositions.empty()) {
            if (label == function.GetLabel())
                return &function;
            continue;
        }
        if (label == FormatOutlineNumber(function.PrimaryOutlinePosition) ||
            label == function.FormatOutlinePositions())
            return &function;
    }
    return nullptr;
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
    function.Name = name;
    function.InternalID = NewInternalId();
    function.CloseInLexicographical = 0;
    function.CloseInHierarchicalIndex = 0;
    function.CloseInStructureDiagram = 0;
    function.UnNecessaryReasoning = document.environment.UnNecessaryReasoningDefault;
    function.UniqueLabel = MakeUniqueLabel(*this, document.uniqueLabels);
    const uint64_t id = function.InternalID;
    return &m_functions.emplace(id, std::move(function)).first->second;
}

CZupFunction *CFunctionHolder::CreateRawFunction(const QString &name)
{
    CZupFunction function;
    function.Name = name;
    function.InternalID = NewInternalId();
    const uint64_t id = function.InternalID;
    return &m_functions.emplace(id, std::move(function)).first->second;
}

CZupFunction *CFunctionHolder::CreateWithId(uint64_t id)
{
    const auto [position, inserted] = m_functions.try_emplace(id);
    if (inserted)
        position->second.InternalID = id;
    return &position->second;
}

void CFunctionHolder::DeleteFunction(CZupFunction *function)
{
    CCoreServices *services = CCoreServices::Instance();
    if (function == m_root) {
        if (services)
            services->MessageBox(GetMessageCatalog().RootFunctionCannotBeDeleted(),
                                 CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
        return;
    }
    if (!function->UniqueLabel.isEmpty())
        Document().uniqueLabels.extinctLabels.insert(function->UniqueLabel);
    if (services)
        services->CloseFunctionWindow(function);
    m_functions.erase(function->InternalID);
    RecomputeOutline();
    RebuildIndexTree();
}

void CFunctionHolder::Clear()
{
    m_functions.clear();
    m_root = nullptr;
}

void CFunctionHolder::RecomputeOutline()
{
    // Records are neither added nor deleted below, so one index serves every step.
    CRefreshMemory &memory = RefreshMemory();
    memory.index.Rebuild(m_functions);
    const CFunctionIndex &index = memory.index;
    // Every walk below starts at the root and keeps its marks by record number, so
    // a root that is not one of this holder's records cannot be walked.
    if (m_root && index.NumberOf(m_root) == CFunctionIndex::kNone)
        m_root = nullptr;
    RemoveMissingChildren(index);
    m_exceededLimit = memory.extent.Measure(index, m_root);
    RecomputePrimaryParents(index);
    DeleteDanglingFnLinesAndCountCalls(index);
    AssignOutlinePositions(index);
    NumberUnplacedFunctions(index);
    CountPlacements(index);
    PropagateRequirements(index);
    RollUpEfforts(index);
}

void CFunctionHolder::RemoveMissingChildren(const CFunctionIndex &index)
{
    for (CZupFunction *function : index.InIdOrder()) {
        // Removing finds the first entry to remove before it detaches the list.
        function->Children.removeIf(
            [&index](const CZupFunction *child) { return index.NumberOf(child) == CFunctionIndex::kNone; });
    }
}

std::vector<size_t> CFunctionHolder::TreeOrder(const CFunctionIndex &index) const
{
    std::vector<size_t> order(index.Size(), CFunctionIndex::kNone);
    size_t next = 0;
    std::vector<const CZupFunction *> stack;
    if (m_root)
        stack.push_back(m_root);
    while (!stack.empty()) {
        const CZupFunction *function = stack.back();
        stack.pop_back();
        size_t &place = order[index.NumberOf(function)];
        if (place != CFunctionIndex::kNone)
            continue;
        place = next++;
        for (auto child = function->Children.crbegin(); child != function->Children.crend(); ++child)
            stack.push_back(*child);
    }
    for (size_t &place : order) {
        if (place == CFunctionIndex::kNone)
            place = next++;
    }
    return order;
}

void CFunctionHolder::RecomputePrimaryParents(const CFunctionIndex &index)
{
    // A function that needs a new primary parent takes the parent met first
    // when the tree is walked from the root, so its first place stays primary.
    const std::vector<size_t> order = TreeOrder(index);
    std::vector<CZupFunction *> firstParent(index.Size(), nullptr);
    std::vector<size_t> firstParentOrder(index.Size(), CFunctionIndex::kNone);
    std::vector<uint8_t> keepsPrimaryParent(index.Size(), 0);
    const std::vector<CZupFunction *> &functions = index.InIdOrder();
    for (size_t parentNumber = 0; parentNumber < functions.size(); ++parentNumber) {
        CZupFunction *parent = functions[parentNumber];
        const size_t parentOrder = order[parentNumber];
        for (const CZupFunction *child : std::as_const(parent->Children)) {
            const size_t number = index.NumberOf(child);
            if (child->PrimaryParent == parent)
                keepsPrimaryParent[number] = 1;
            if (parentOrder < firstParentOrder[number]) {
                firstParent[number] = parent;
                firstParentOrder[number] = parentOrder;
            }
        }
    }
    for (size_t number = 0; number < functions.size(); ++number) {
        if (!keepsPrimaryParent[number])
            functions[number]->PrimaryParent = firstParent[number];
    }
}

// The call counts need the same pass over every logic line as the search for
// dangling calls, and no step in between changes lines or counts; one pass
// keeps the refresh from reading the whole logic twice. Lines that did not
// change since the last refresh are not read again: their calls are kept.
void CFunctionHolder::DeleteDanglingFnLinesAndCountCalls(const CFunctionIndex &index)
{
    const std::vector<CZupFunction *> &functions = index.InIdOrder();
    for (CZupFunction *function : functions)
        function->CallCount = 0;
    std::vector<CachedCalls> &cache = RefreshMemory().calls;
    cache.resize(functions.size());
    const auto isDangling = [&index](const stLogicLine &line) {
        return NamesCallee(line) && !index.FindById(line.FunctionDescriptor);
    };
    for (size_t number = 0; number < functions.size(); ++number) {
        CZupFunction *function = functions[number];
        CachedCalls &calls = cache[number];
        if (!calls.Follows(*function))
            calls.Take(*function);
        bool dangling = false;
        for (uint64_t id : calls.callees) {
            if (CZupFunction *callee = index.FindById(id))
                ++callee->CallCount;
            else
                dangling = true;
        }
        if (dangling) {
            function->Lines.removeIf(isDangling);
            calls.Take(*function);
        }
        function->LineCount = function->Lines.size();
    }
}

void CFunctionHolder::AssignOutlinePositions(const CFunctionIndex &index)
{
    for (CZupFunction *function : index.InIdOrder())
        function->PrimaryOutlinePosition.clear();
    PositionUpdate positions(index);
    if (CZupFunction *root = WalkedRoot()) {
        OutlinePath path;
        PathMarks onPath(index);
        AssignPositions(root, path, positions, onPath, true);
    }
    positions.Finish();
}

void CFunctionHolder::NumberUnplacedFunctions(const CFunctionIndex &index)
{
    int32_t next = 1;
    for (CZupFunction *function : index.InIdOrder())
        function->UnplacedNumber = function->OutlinePositions.empty() ? next++ : 0;
}

void CFunctionHolder::CountPlacements(const CFunctionIndex &index)
{
    for (CZupFunction *function : index.InIdOrder()) {
        function->PlacementCount = 0;
        function->OnCycle = 0;
    }
    if (CZupFunction *root = WalkedRoot()) {
        PathMarks onPath(index);
        CountPlaces(root, onPath);
    }
}

void CFunctionHolder::PropagateRequirements(const CFunctionIndex &index)
{
    for (CZupFunction *function : index.InIdOrder())
        function->EffectiveRequirements = function->Requirements;
    CZupFunction *root = WalkedRoot();
    if (!root)
        return;
    const stEnvironmentSettings &settings = Document().environment;
    PathMarks onPath(index);
    if (settings.InheritRequirementsDown)
        InheritDown(root, {}, onPath);
    if (settings.InheritRequirementsUp)
        InheritUp(root, onPath);
}

void CFunctionHolder::RollUpEfforts(const CFunctionIndex &index)
{
    if (CZupFunction *root = WalkedRoot()) {
        PathMarks onPath(index);
        RollUpEffort(root, onPath);
    }
}

CZupFunction *CFunctionHolder::WalkedRoot() const
{
    return m_exceededLimit == TreeLimit::None ? m_root : nullptr;
}

void CFunctionHolder::RebuildIndexTree()
{
    if (!m_rootIndexItem.function)
        m_rootIndexItem.function = m_root;
    if (m_exceededLimit != TreeLimit::None) {
        CIndexItemCommands::EndPendingCutOrCopy();
        m_rootIndexItem.children.clear();
    } else {
        m_rootIndexItem.BuildTree({});
    }
    m_rootIndexItem.AssignPaths(true);
}

TreeLimit CFunctionHolder::ExceededTreeLimit()
{
    CRefreshMemory &memory = RefreshMemory();
    memory.index.Rebuild(m_functions);
    return memory.extent.Measure(memory.index, m_root);
}

QString CFunctionHolder::TreeLimitRefusal()
{
    return TreeLimitMessage(ExceededTreeLimit());
}

void CFunctionHolder::Update()
{
    RecomputeOutline();
    RebuildIndexTree();
}

void CFunctionHolder::UpdateViews()
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    services->UpdateAllPanes();
    if (CAbstractIndexItem *node = GetSelectedIndexItem(m_rootIndexItem))
        CAbstractIndexItem::Select(m_rootIndexItem, *node);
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
    for (auto &[id, function] : m_functions) {
        function.Lines.removeIf(
            [](const stLogicLine &line) { return IsFnLine(line) && line.FunctionDescriptor == 0; });
        function.LineCount = function.Lines.size();
    }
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
