/*
 * Models the constructs of a unit function that contain other statements, as nodes of a tree whose
 * branches are sequences. A block answers a question by asking its sequences and adding what its
 * own header contributes, and the sequences in turn ask the entities they hold. If and switch keep
 * one sequence per alternative, while loop, while and for share a base class with a single body.
 * Callers pass the running state, such as context, steps, budget and counter, by reference through
 * the whole tree.
 */
#pragma once

#include "analysis/CInspectionParserSequence.h"

#include <array>

// A construct that owns sequences.
class CInspectionParserBlock : public CInspectionParserEntity
{
  public:
    // Some direct member of the block's sequences is effective.
    virtual bool HasEffectiveStatement() const = 0;
};

// The four parts of a condition: member, its particle, state, its particle.
struct stConditionParts
{
    // The order of the four fields matters: the switch fills them by position in ArmCondition(),
    // and since all are strings, a swapped pair would still compile.
    QString member;
    QString memberParticle;
    QString state;
    QString stateParticle;

    QString Condition() const;
    // What holds when the condition fails: used for the else part, the elsw part, and a while or
    // for whose body is skipped.
    QString Negated() const;
    // Exactly one of member and state is written.
    bool HalfWritten() const { return member.isEmpty() != state.isEmpty(); }
};

// Two alternatives under one condition. The else part is handled like the then part, only with the
// negated condition and the index of the else line.
class CInspectionParserIf : public CInspectionParserBlock
{
  public:
    // Takes over both sequences. Neither pointer may be null, because the methods read through
    // them without a test; an else part without statements is passed as an empty sequence.
    CInspectionParserIf(const stConstructPlace &ifPlace, uint32_t elseRow, uint32_t elseIndex,
                        const stConditionParts &condition, SequencePointer thenPart,
                        SequencePointer elsePart);

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override;
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const override;
    uint32_t GetLine() const override { return m_ifPlace.row; }
    // True as soon as one of the two parts has an effective member.
    bool HasEffectiveStatement() const override;
    QString GetIfText() const;
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
    void CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const override;
    void CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const override;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const override;

  private:
    // The condition, and its negation at the else line; null when it does not read as valid.
    const StepSource &ConditionSource() const;
    const StepSource &ElseSource() const;

    CLazy<StepSource> m_conditionSource;
    CLazy<StepSource> m_elseSource;
    // Also supplies the function for the else line, which is stored as a bare row and index.
    stConstructPlace m_ifPlace;
    uint32_t m_elseRow;
    uint32_t m_elseIndex;
    stConditionParts m_condition;
    SequencePointer m_thenPart;
    SequencePointer m_elsePart;
};

// One case of a switch: its state (with particle), its line and its body.
struct stInspectionCaseArm
{
    // May be empty: the arm is kept and InspectSyntax() reports it, instead of the arm being
    // dropped.
    QString state;
    QString stateParticle;
    stConstructPlace place;
    // Must not be null, even for a case without statements, since the switch reads through it
    // without a test.
    SequencePointer body;
};

// Several alternatives on one member. An arm assumes its own state; the elsw part assumes that
// none of the arms' states holds, which makes its paths longer by one item per arm.
class CInspectionParserSwitch : public CInspectionParserBlock
{
  public:
    // Takes over the arms with their bodies, and the elsw sequence, which must not be null either.
    CInspectionParserSwitch(const stConstructPlace &switchPlace, uint32_t elswRow, uint32_t elswIndex,
                            const QString &member, const QString &memberParticle,
                            std::vector<stInspectionCaseArm> arms, SequencePointer elswPart);

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override;
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const override;
    uint32_t GetLine() const override { return m_switchPlace.row; }
    bool HasEffectiveStatement() const override;
    QString GetSwitchText() const;
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
    void CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const override;
    void CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const override;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const override;

  private:
    // Per arm: its case step, and the negated step the elsw part assumes (null
    // when the arm adds none: invalid, negated or a state already negated).
    struct stArmSources
    {
        StepSource caseStep;
        StepSource elswStep;
    };
    const std::vector<stArmSources> &ArmSources() const;

    CLazy<std::vector<stArmSources>> m_armSources;
    stConditionParts ArmCondition(const stInspectionCaseArm &arm) const;
    // Used both for the context of the elsw part and for its whole paths, so the two collections
    // assume the same negations.
    CorrespondenceItems NegatedArms() const;

    stConstructPlace m_switchPlace;
    uint32_t m_elswRow;
    uint32_t m_elswIndex;
    // Common to all arms. An empty member is stored as it is and reported by InspectSyntax().
    QString m_member;
    QString m_memberParticle;
    // Paths, negated items and findings follow the order of this list.
    std::vector<stInspectionCaseArm> m_arms;
    SequencePointer m_elswPart;
};

// A block with one body: loop, while and for.
class CInspectionParserSimpleBlock : public CInspectionParserBlock
{
  public:
    // The body must not be null; an empty block is passed as an empty sequence.
    CInspectionParserSimpleBlock(const stConstructPlace &place, SequencePointer body)
        : m_place(place), m_body(std::move(body))
    {
    }
    uint32_t GetLine() const override { return m_place.row; }
    // The body alone decides; nothing in the header counts as effective.
    bool HasEffectiveStatement() const override { return m_body->HasEffectiveMember(); }
    // InspectBody() shows this text with its findings, so each derived class decides how its
    // header appears in the shared checks.
    virtual QString GetHeaderText() const = 0;
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const override;
    void CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const override;
    void WalkPathsT0(PathsT0 &paths, const PathStepVector &steps, bool includeFn) const override;

  protected:
    // A clause of the header as a step; null when it does not read as valid.
    StepSource ClauseSource(const stConditionParts &clause) const;

    // The conclusion and emptiness rules of every simple block, then its body.
    void InspectBody(CInspectionOutput &output, uint32_t &counter) const;
    // Ties a header text to the function and line index of the header, ready to go in front of the
    // body's items.
    stCorrespondenceItem Item(const QString &text) const;

    stConstructPlace m_place;
    SequencePointer m_body;
};

// A body without a condition. It runs at least once, so it works directly on the caller's context
// and its actions remain visible to what follows.
class CInspectionParserLoop : public CInspectionParserSimpleBlock
{
  public:
    using CInspectionParserSimpleBlock::CInspectionParserSimpleBlock;

    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override;
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const override;
    QString GetHeaderText() const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
};

// A body under one condition that may not run at all. Its paths therefore include one that holds
// only the negated condition.
class CInspectionParserWhile : public CInspectionParserSimpleBlock
{
  public:
    CInspectionParserWhile(const stConstructPlace &place, SequencePointer body,
                           const stConditionParts &condition)
        : CInspectionParserSimpleBlock(place, std::move(body)), m_condition(condition)
    {
    }

    // Leaves the caller's context unchanged, unlike the versions of loop and for.
    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override;
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const override;
    QString GetHeaderText() const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;

  private:
    CLazy<StepSource> m_conditionSource;
    stConditionParts m_condition;
};

// Three clauses of four parts: initialisation, condition, update.
class CInspectionParserFor : public CInspectionParserSimpleBlock
{
  public:
    // The clauses have to come in the order initialisation, condition, update, because the methods
    // pick them by position.
    CInspectionParserFor(const stConstructPlace &place, SequencePointer body,
                         const std::array<stConditionParts, 3> &clauses)
        : CInspectionParserSimpleBlock(place, std::move(body)), m_clauses(clauses)
    {
    }

    // Leaves the initialisation behind in the caller's context; the condition and the body's
    // actions stay in a copy.
    CorrespondenceEntries CollectCorrespondences(CorrespondenceItems &context,
                                                 CCorrespondenceBudget &budget) const override;
    // The update appears only on paths that reach the end of the body still open.
    CorrespondencePaths CollectCorrespondencesOfFunction() const override;
    stPathShape MeasureCorrespondencesOfFunction() const override;
    void InspectSyntax(CInspectionOutput &output, uint32_t &counter) const override;
    QString GetHeaderText() const override;
    void EnumeratePaths(CInspectionPathSteps &steps, PathStepVector &effects,
                        CInspectionConstructPathFunctor &functor) const override;
    bool ConstructPaths(const CInspectionPathConclusion &conclusion, CInspectionPathSteps &steps,
                        PathStepVector &effects, CInspectionPath &result) const override;
    // Loop and while keep the base class versions of this method and the next two; for replaces
    // them.
    void CollectConclusions(Conclusions &conclusions, bool includeFn) const override;
    void CollectEnclosingSequences(EnclosingMap &map, const EnclosingSet &set) const override;
    void CollectEnclosingLoops(EnclosingMap &map, const EnclosingSet &set) const override;

  private:
    // The values 0, 1 and 2 match the positions in m_clauses, which other methods index by plain
    // number, so the order must not change.
    enum Clause { Initialisation, Condition, Update };
    const StepSource &Source(Clause clause) const;

    std::array<CLazy<StepSource>, 3> m_sources;
    // Each clause may be blank; InspectSyntax() decides which blanks are reported.
    std::array<stConditionParts, 3> m_clauses;
};
