#pragma once

#include "model/CAbstractIndexItem.h"
#include "model/CLabelNumbers.h"
#include "model/CRecordArena.h"
#include "model/CReleasedRecords.h"
#include "model/CZupFunction.h"
#include "model/TreeLimits.h"

#include <QString>

class CCoreServices;

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDocumentData;
class CFunctionIndex;
struct stUniqueLabelSettings;

// The process-wide source of new internal ids: one standard 32-bit MT19937
// engine with its default seed, so the ids of a fresh process are the same in
// every run. Tests reseed it to start from the first id again.
std::mt19937 &GetIdGenerator();
void ResetIdGenerator();

// Owns every unit function of a document, keyed by internal id, with the root
// function and the root node of the index tree. Records are held by value in
// an ordered map, so their addresses stay valid until they are deleted.
class CFunctionHolder
{
  public:
    using FunctionMap = RecordMap<CZupFunction>;
    using FunctionSet = std::set<CZupFunction *>;
    using ConstFunctionSet = std::unordered_set<const CZupFunction *>;

    // Reads the settings that creation and the refresh need from this document
    // data; without one, the open document's data is used.
    explicit CFunctionHolder(CDocumentData *documentData = nullptr);
    ~CFunctionHolder();
    CFunctionHolder(const CFunctionHolder &) = delete;
    CFunctionHolder &operator=(const CFunctionHolder &) = delete;
    // Takes the records and the root of the other holder, which is left empty; this holder
    // keeps its document data, and both index trees are left empty to be built again.
    CFunctionHolder &operator=(CFunctionHolder &&other);

    CZupFunction *FindById(uint64_t id);
    const CZupFunction *FindById(uint64_t id) const;
    CZupFunction *FindByName(const QString &name);
    CZupFunction *FindByUniqueLabel(const QString &label);
    CZupFunction *FindByLabel(const QString &label);
    // Every label FindByLabel answers to, with the unit function it finds: an
    // import that looks up a row by label makes it once and asks it per row.
    using LabelMap = std::unordered_map<QString, CZupFunction *>;
    LabelMap MapLabels();
    void CollectByName(const QString &name, FunctionSet &out);
    void CollectAllFunctions(FunctionSet &out);
    bool FindDuplicateName(QString &name) const;

    // A new unit function with the document's defaults and the next unique
    // label; a run of them looks at the labels in use once.
    CZupFunction *CreateFunction(const QString &name);
    CZupFunction *CreateRawFunction(const QString &name);
    CZupFunction *CreateWithId(uint64_t id);
    void DeleteFunction(CZupFunction *function);
    // Deletes them all (never the root) and brings the outline and the index
    // tree up to date once, rather than after each. The records leave the holder
    // at once and are destroyed later (CReleasedRecords).
    void DeleteFunctions(const std::vector<CZupFunction *> &functions);
    void Clear();

    // The refresh walks every placement of the index tree. A tree past one of
    // the tree limits is neither walked nor built: every function is left
    // unplaced and the index tree holds the root node alone.
    void RecomputeOutline();
    // How many times the outline was computed: a command refreshes it once,
    // however many records it changes.
    uint64_t OutlineRefreshCount() const { return m_outlineRefreshes; }
    void Update();
    void UpdateViews();
    // The views' update after the placement at the path was taken out of the index tree and the
    // tree was rebuilt (Update).
    void UpdateViewsWithout(const OutlinePath &removed);

    // The limit that the tree of the children lists passes now, measured
    // without building it; the reader refuses such a document and the edits
    // refuse a change that leads to one.
    TreeLimit ExceededTreeLimit();
    // The message that refuses the tree, naming the limit; empty within the limits.
    QString TreeLimitRefusal();

    bool DetectFnCycle(const CZupFunction *function, ConstFunctionSet onPath) const;
    bool IsReachableViaFn(const CZupFunction *from, const CZupFunction *target,
                          ConstFunctionSet &visited) const;
    // Drops the Fn lines that call nothing, from every function or from one.
    void PurgeEmptyFnLines();
    static void PurgeEmptyFnLines(CZupFunction &function);
    void RefreshAuxiliaryVerbIds();

    // Hands the records out for changes of any kind: the holder takes every
    // call as a change of its set of records, which the next refresh indexes anew.
    FunctionMap &Functions()
    {
        NoteRecordsChanged();
        return m_functions;
    }
    // Says that a unique label was changed in place: the next new unit
    // function looks at every label again.
    void NoteLabelsChanged() { m_labelRun.stamp = 0; }
    const FunctionMap &Functions() const { return m_functions; }
    // Changes whenever records may have been added or deleted: a pointer to a
    // record taken under a stamp still points to it while the stamp stays.
    uint64_t RecordsStamp() const { return m_recordsStamp; }
    // Deleted records not yet destroyed.
    size_t ReleasedPending() const { return m_released.Pending(); }
    CZupFunction *GetRoot() const { return m_root; }
    void SetRoot(CZupFunction *root) { m_root = root; }
    CAbstractIndexItem &RootIndexItem() { return m_rootIndexItem; }
    const CAbstractIndexItem &RootIndexItem() const { return m_rootIndexItem; }
    // Counts the rebuilds of the index tree: what a view keeps of its items is good while
    // the count stays.
    uint64_t IndexTreeStamp() const { return m_indexTreeStamp; }

  private:
    void RefreshViews(const std::function<void(CCoreServices &)> &refresh);
    uint64_t NewInternalId();
    QString NextUniqueLabel(const stUniqueLabelSettings &settings);
    // Gives the set of records a new stamp; the refresh indexes the records
    // again only under a stamp it has not indexed.
    void NoteRecordsChanged();
    // Indexes the records again unless the index was built under the present stamp.
    void IndexRecords(CFunctionIndex &index, uint64_t &indexedStamp);
    CDocumentData &Document() const;
    // Takes the records out of the map, each keeping its address.
    FunctionMap TakeRecords(std::vector<uint64_t> ids);
    // The labels join the extinct ones, sorted first so that each goes in beside the last.
    void AddExtinctLabels(const std::vector<QString> &labels);
    const CZupFunction *Callee(const stLogicLine &line) const;
    // Rebuilds the index tree from the tables of the refresh just made.
    void RebuildIndexTree();

    FunctionMap m_functions;
    CReleasedRecords m_released;
    CZupFunction *m_root = nullptr;
    CAbstractIndexItem m_rootIndexItem;
    CDocumentData *m_documentData = nullptr;
    TreeLimit m_exceededLimit = TreeLimit::None;
    uint64_t m_recordsStamp = 0;
    uint64_t m_outlineRefreshes = 0;
    uint64_t m_indexTreeStamp = 0;

    // The numbered labels of a run of new unit functions: valid while the
    // records are the ones the last creation left, under the same settings.
    struct LabelRun
    {
        uint64_t stamp = 0; // the records stamp after the last creation; 0 for none
        const stUniqueLabelSettings *settings = nullptr;
        QString prefix;
        size_t extinct = 0;
        const CZupFunction *last = nullptr;
        CLabelNumbers numbers;
    };
    LabelRun m_labelRun;
};
