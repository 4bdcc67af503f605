#pragma once

#include "analysis/CInspectionPath.h"

#include <QHashFunctions>

#include <unordered_map>

class CInspectionResult;

// The within-path checks: redundancy, contradiction and semantic relations.
// It keeps the path it checked last, so that a path sharing leading steps
// with it is checked only from where they part. The rule lists are read once:
// nothing changes them while an inspection runs.
class CWithinPathChecker
{
  public:
    CWithinPathChecker(CInspectionResult &result, bool redundancy, bool contradiction,
                       bool semanticRelations);
    ~CWithinPathChecker();

    void Check(const CInspectionPath &path);
    // Takes the path as the one checked last, without checking it.
    void Follow(const CInspectionPath &path) { Sync(path); }
    void CheckT0(const CInspectionPathT0 &path);

    // A member literal and a state literal read from a rule.
    struct stRuleLiteral
    {
        stQuantifiedMember member;
        stLiteral state;
    };

  private:
    struct stItem
    {
        bool isStep = true;
        bool strong = false;
        bool certain = true;
        const stPathStepSource *source = nullptr;
        const CInspectionPathConclusion *conclusion = nullptr;
    };
    struct stRelation;
    struct stProgress;
    struct stEntry;
    struct stRules;

    uint32_t Sync(const CInspectionPath &path);
    void Push(const CInspectionPathSteps::stNode *node);
    stItem ItemAt(uint32_t position) const;
    bool ClearedBetween(uint32_t q, uint32_t r, const stItem &later) const;
    void CheckPair(const stItem &q, const stItem &r, bool t0) const;
    void CheckContradiction(const stItem &q, const stItem &r, bool t0) const;
    void CheckRelations(const std::vector<stItem> &items, const stItem &conclusion) const;
    void Report(int kind, const stItem &earlier, const stItem &later) const;

    CInspectionResult &m_result;
    bool m_redundancy;
    bool m_contradiction;
    bool m_semanticRelations;
    std::unique_ptr<stRules> m_rules;
    CInspectionPathSteps m_previous; // keeps the nodes of the chain alive
    std::vector<stEntry> m_chain;
    std::unordered_map<QString, std::vector<uint32_t>> m_positions;
};
