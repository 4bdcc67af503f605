#pragma once

#include "analysis/stQuantifiedMember.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CZupFunction;
class CInspectionParserSequence;

// What a construct line contributes to paths: its literal, its place and its
// text. A construct makes each of these once; the steps and conclusions that
// come from it share the record, and with it the texts.
struct stPathStepSource
{
    stQuantifiedMember member;
    stLiteral state;
    uint32_t row = 0;
    const CZupFunction *function = nullptr;
    uint32_t lineIndex = 0;
    QString text;
};

using StepSource = std::shared_ptr<const stPathStepSource>;

// One step of a path: a condition the path assumes (strong) or an action done
// before its end (weak); certain when it holds on every run of the path.
struct CInspectionPathStep
{
    uint8_t strong = 0;
    uint8_t certain = 0;
    StepSource source;

    const stQuantifiedMember &Member() const { return source->member; }
    const stLiteral &State() const { return source->state; }
    uint32_t Row() const { return source->row; }
    const CZupFunction *Function() const { return source->function; }
    uint32_t LineIndex() const { return source->lineIndex; }
    const QString &Text() const { return source->text; }
};

using PathStepVector = std::vector<CInspectionPathStep>;

// The steps of a path as a list that shares its leading steps with the paths
// it was copied from: a copy costs nothing and an append adds one link, so a
// walk whose consecutive paths share long prefixes stores each step once.
class CInspectionPathSteps
{
  public:
    struct stNode
    {
        stNode(CInspectionPathStep s, std::shared_ptr<const stNode> p);
        ~stNode();

        CInspectionPathStep step;
        std::shared_ptr<const stNode> parent;
        // The nearest strong step at or before this one; null when none.
        const stNode *lastStrong = nullptr;
        uint32_t size = 0; // steps up to and including this one
    };

    CInspectionPathSteps() = default;
    explicit CInspectionPathSteps(const PathStepVector &steps);

    void Append(CInspectionPathStep step);
    void Append(const PathStepVector &steps);
    uint32_t Size() const { return m_tail ? m_tail->size : 0; }
    bool IsEmpty() const { return !m_tail; }
    const stNode *Tail() const { return m_tail.get(); }
    PathStepVector ToVector() const;
    PathStepVector StrongSteps() const;

  private:
    std::shared_ptr<const stNode> m_tail;
};

// Which sequences (or loops) enclose a row, from the outermost in: a chain
// that shares its outer part with the chains of the rows around it.
struct stEnclosingChain
{
    const void *construct = nullptr;
    std::shared_ptr<const stEnclosingChain> outer;
    uint32_t size = 0;
};

using EnclosingSet = std::shared_ptr<const stEnclosingChain>;

// The set with one more construct inside.
EnclosingSet EnclosingWith(const EnclosingSet &set, const void *construct);
// The number of constructs both sets hold.
uint32_t CommonEnclosingCount(const EnclosingSet &a, const EnclosingSet &b);

// The end of a path.
class CInspectionPathConclusion
{
  public:
    enum class Kind : uint8_t { Do, Fn, Exitlp, EmptySequence };

    CInspectionPathConclusion(Kind kind, StepSource place) : m_kind(kind), m_place(std::move(place)) {}
    virtual ~CInspectionPathConclusion() = default;

    bool IsDo() const { return m_kind == Kind::Do; }
    bool IsFn() const { return m_kind == Kind::Fn; }
    bool IsExitlp() const { return m_kind == Kind::Exitlp; }
    bool IsEmptySequence() const { return m_kind == Kind::EmptySequence; }
    bool HasStatement() const { return m_kind != Kind::EmptySequence; }
    Kind GetKind() const { return m_kind; }

    // Place and text of the concluding line; member and state for a Do only.
    const stPathStepSource &Place() const { return *m_place; }
    const StepSource &PlacePointer() const { return m_place; }
    uint32_t Row() const { return m_place->row; }

    // Filled by the between-path checks.
    EnclosingSet enclosingSequences;
    EnclosingSet enclosingLoops;

  private:
    Kind m_kind;
    StepSource m_place;
};

class CInspectionPathConclusionDo : public CInspectionPathConclusion
{
  public:
    explicit CInspectionPathConclusionDo(StepSource place)
        : CInspectionPathConclusion(Kind::Do, std::move(place))
    {
    }
};

class CInspectionPathConclusionFn : public CInspectionPathConclusion
{
  public:
    CInspectionPathConclusionFn(StepSource place, const CZupFunction *callee)
        : CInspectionPathConclusion(Kind::Fn, std::move(place)), m_callee(callee)
    {
    }
    const CZupFunction *Callee() const { return m_callee; }

  private:
    const CZupFunction *m_callee;
};

class CInspectionPathConclusionExitlp : public CInspectionPathConclusion
{
  public:
    explicit CInspectionPathConclusionExitlp(StepSource place)
        : CInspectionPathConclusion(Kind::Exitlp, std::move(place))
    {
    }
};

class CInspectionPathConclusionEmptySequence : public CInspectionPathConclusion
{
  public:
    explicit CInspectionPathConclusionEmptySequence(uint32_t firstRow);
};

using ConclusionPointer = std::shared_ptr<CInspectionPathConclusion>;
using Conclusions = std::vector<ConclusionPointer>;

class CInspectionResult;

// One way through the construct tree to one conclusion.
class CInspectionPath
{
  public:
    CInspectionPathSteps steps;
    ConclusionPointer conclusion;

    // Redundancy and contradiction within the path; the previous path is the
    // one checked just before, whose shared leading pairs are not checked again.
    void CheckWithinPath(CInspectionResult &result, bool redundancy, bool contradiction,
                         const CInspectionPath &previous) const;
    void CheckSemanticRelations(CInspectionResult &result) const;
};

// A path of the t0 walk: only the conditions tested on the way, each strong and certain.
class CInspectionPathT0
{
  public:
    PathStepVector steps;
    ConclusionPointer conclusion;

    void CheckWithinPath(CInspectionResult &result, bool redundancy, bool contradiction) const;
    void CheckSemanticRelations(CInspectionResult &result) const;
};

// Receives each enumerated path, in enumeration order.
class CInspectionConstructPathFunctor
{
  public:
    virtual ~CInspectionConstructPathFunctor() = default;
    virtual void Visit(const CInspectionPath &path) = 0;

    int pathsSeen = 0;
    uint32_t progressCount = 0;
    uint64_t total = 0;
    // An Fn line whose callee exists ends a path of its own: set where the tree holds
    // a unit function's own lines, without the callees' lines after their Fn lines.
    bool fnConcludes = false;
};
