#pragma once

#include "analysis/CInspectionPath.h"
#include "analysis/stCorrespondence.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>

class CInspectionOutput;
class CZupFunction;

// The enclosing set recorded for each row by the enclosing-set walks.
using EnclosingMap = std::unordered_map<uint32_t, EnclosingSet>;
using PathsT0 = std::vector<CInspectionPathT0>;

// A value a construct works out on first use and keeps; a tree is walked by
// one thread at a time.
template <typename T> class CLazy
{
  public:
    template <typename Make> const T &Get(Make make) const
    {
        if (!m_ready) {
            m_value = make();
            m_ready = true;
        }
        return m_value;
    }

  private:
    mutable T m_value{};
    mutable bool m_ready = false;
};

// A construct of the logic: one line (Do, Fn, exitlp, Do nothing) or a block
// that owns sequences (if, switch, loop, while, for). A tree of constructs is
// built once by the line parser and never changed; every stage of an
// inspection is one walk over it. Member and state texts are kept raw, with
// their negation marks.
class CInspectionParserEntity
{
  public:
    virtual ~CInspectionParserEntity() = default;

    // Entries of the all-functions list; the context holds what leads here and
    // may grow. The budget stops a list that grows too long.
    virtual CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                         CCorrespondenceBudget &budget) const = 0;
    // The paths of the current-function list through this construct.
    virtual CorrespondencePaths CollectCorrespondencesOfFunction() const = 0;
    // The size of that list, without building it.
    virtual stPathShape MeasureCorrespondencesOfFunction() const = 0;
    // Writes the construct's syntax findings, then those inside it; each adds 1 to the counter.
    virtual void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const {}
    virtual bool IsStatement() const { return true; }
    virtual bool IsEffective() const { return true; }
    // The row of the construct (of its opening line for a block).
    virtual uint32_t GetLine() const = 0;

    // Path stages. The conclusions of the construct, Fn calls only when asked.
    virtual void CollectConclusions(Conclusions &conclusions, bool includeFn) const {}
    // Delivers the construct's paths to the functor; leaves in the steps what
    // a later construct must assume and in the effects what the enclosing
    // block must pass on.
    virtual void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                                CInspectionConstructPathFunctor &functor) const
    {
    }
    // The same walk for one conclusion: true, with the path's steps set, once found.
    virtual bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                                PathStepVector &effects, CInspectionPath &result) const
    {
        return false;
    }
    // Records the set for the rows that can hold a conclusion.
    virtual void CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const;
    virtual void CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const;
    // The t0 paths: conditions only, no actions.
    virtual void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const {}
};

using EntityPointer = std::shared_ptr<const CInspectionParserEntity>;

// Where a construct's line stands: its row in the parsed list, its unit
// function and its index there.
struct stConstructPlace
{
    uint32_t row = 0;
    const CZupFunction *function = nullptr;
    uint32_t index = 0;
};

// A construct of one line.
class CInspectionParserSingleLine : public CInspectionParserEntity
{
  public:
    explicit CInspectionParserSingleLine(const stConstructPlace &place) : m_place(place) {}
    uint32_t GetLine() const override { return m_place.row; }
    const stConstructPlace &Place() const { return m_place; }
    // The construct as one line of text, with the keywords of the document's construct table.
    virtual QString GetStatementText() const = 0;

  protected:
    stConstructPlace m_place;
};

// Do, Transit State and Attribute lines: an action on a member.
class CInspectionParserDo : public CInspectionParserSingleLine
{
  public:
    CInspectionParserDo(const stConstructPlace &place, const QString &member, const QString &memberParticle,
                        const QString &state, const QString &stateParticle);

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override { return stPathShape::OneOpen(1); }
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const override;
    QString GetStatementText() const override;
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const override;
    // Null when the member or the state does not read as valid.
    const StepSource &Source() const;

  private:
    CLazy<StepSource> m_source;
    QString m_member;
    QString m_state;
    QString m_memberParticle;
    QString m_stateParticle;
};

// A call of another unit function; the callee is looked up when needed.
class CInspectionParserFn : public CInspectionParserSingleLine
{
  public:
    CInspectionParserFn(const stConstructPlace &place, uint64_t calleeId)
        : CInspectionParserSingleLine(place), m_calleeId(calleeId)
    {
    }

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override { return stPathShape::OneOpen(1); }
    QString GetStatementText() const override;
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const override;

  private:
    ConclusionPointer MakeConclusion() const;

    uint64_t m_calleeId;
};

class CInspectionParserExitlp : public CInspectionParserSingleLine
{
  public:
    using CInspectionParserSingleLine::CInspectionParserSingleLine;

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &,
                                                 CCorrespondenceBudget &) const override
    {
        return {};
    }
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override { return {0, 1, 0, 0}; }
    QString GetStatementText() const override;
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const override;

  private:
    ConclusionPointer MakeConclusion() const;
    CLazy<StepSource> m_source;
};

class CInspectionParserDoNothing : public CInspectionParserSingleLine
{
  public:
    using CInspectionParserSingleLine::CInspectionParserSingleLine;

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &,
                                                 CCorrespondenceBudget &) const override
    {
        return {};
    }
    CorrespondencePaths CollectCorrespondencesOfFunction() const override { return {stCorrespondencePath{}}; }
    stPathShape MeasureCorrespondencesOfFunction() const override { return stPathShape::OneOpen(0); }
    bool IsEffective() const override { return false; }
    QString GetStatementText() const override { return {}; }
};
