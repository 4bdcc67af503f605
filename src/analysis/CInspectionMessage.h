#pragma once

#include "analysis/CInspectionPath.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CInspectionOutput;

// One place a finding points to.
struct stInspectionTarget
{
    QString text;
    const CZupFunction *function = nullptr;
    uint32_t lineIndex = 0xFFFFFFFFu;
    uint32_t row = 0xFFFFFFFFu;
    stQuantifiedMember member;
    stLiteral state;

    static stInspectionTarget FromSource(const stPathStepSource &source);
    // A path's conclusion: its place and text; member and state of a Do only.
    static stInspectionTarget FromConclusion(const CInspectionPathConclusion &conclusion);
};

// "[label Line n] text" jumping to the line, or "[] text" without a unit function.
void WriteInspectionTarget(CInspectionOutput &output, const CZupFunction *function, uint32_t lineIndex,
                           const QString &text);

// A finding of the redundancy, contradiction or semantic-relation checks.
// Findings are ordered so that a result keeps each one once.
class CInspectionMessage
{
  public:
    virtual ~CInspectionMessage() = default;
    virtual bool IsRedundancy() const = 0;
    virtual bool IsInconsistency() const = 0;
    virtual bool IsSemanticRelation() const = 0;
    // 0 two targets, 1 semantic relation, 2 redundant assumption.
    virtual int GetKind() const = 0;
    virtual void Write(CInspectionOutput &output) const = 0;
    // Negative, zero or positive as this finding comes before, with or after
    // the other one of the same kind.
    virtual int CompareSameKind(const CInspectionMessage &other) const = 0;
};

using MessagePointer = std::shared_ptr<CInspectionMessage>;

// Two places: a redundancy, a contradiction or a likely contradiction, within
// one path (two of its items) or between two paths (their conclusions).
class CInspectionMessageTwoTargets : public CInspectionMessage
{
  public:
    enum Kind { Redundancy = 0, Contradiction = 1, LikelyContradiction = 2 };

    CInspectionMessageTwoTargets(int kind, bool betweenPaths, stInspectionTarget later,
                                 stInspectionTarget earlier)
        : m_kind(kind), m_betweenPaths(betweenPaths), m_first(std::move(later)), m_second(std::move(earlier))
    {
    }
    bool IsRedundancy() const override { return m_kind == Redundancy; }
    bool IsInconsistency() const override { return m_kind != Redundancy; }
    bool IsSemanticRelation() const override { return false; }
    int GetKind() const override { return 0; }
    void Write(CInspectionOutput &output) const override;
    int CompareSameKind(const CInspectionMessage &other) const override;

  private:
    int m_kind;
    bool m_betweenPaths;
    stInspectionTarget m_first;
    stInspectionTarget m_second;
};

// A path whose conditions and actions hold every condition of a semantic relation.
class CInspectionMessageSemqnticRelation : public CInspectionMessage
{
  public:
    CInspectionMessageSemqnticRelation(std::vector<stInspectionTarget> targets, const QString &text)
        : m_targets(std::move(targets)), m_text(text)
    {
    }
    bool IsRedundancy() const override { return false; }
    bool IsInconsistency() const override { return false; }
    bool IsSemanticRelation() const override { return true; }
    int GetKind() const override { return 1; }
    void Write(CInspectionOutput &output) const override;
    int CompareSameKind(const CInspectionMessage &other) const override;

  private:
    std::vector<stInspectionTarget> m_targets;
    QString m_text;
};

// Two paths that reach the same conclusion under conditions that differ only
// in one complementary pair: that condition does not matter.
class CInspectionMessageRedundantAssumption : public CInspectionMessage
{
  public:
    // A and B the later and earlier conclusions, C and D the later and earlier steps of the pair.
    CInspectionMessageRedundantAssumption(stInspectionTarget a, stInspectionTarget b, stInspectionTarget c,
                                          stInspectionTarget d)
        : m_a(std::move(a)), m_b(std::move(b)), m_c(std::move(c)), m_d(std::move(d))
    {
    }
    bool IsRedundancy() const override { return true; }
    bool IsInconsistency() const override { return false; }
    bool IsSemanticRelation() const override { return false; }
    int GetKind() const override { return 2; }
    void Write(CInspectionOutput &output) const override;
    int CompareSameKind(const CInspectionMessage &other) const override;

  private:
    stInspectionTarget m_a;
    stInspectionTarget m_b;
    stInspectionTarget m_c;
    stInspectionTarget m_d;
};
