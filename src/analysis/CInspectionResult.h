#pragma once

#include "analysis/CInspectionMessage.h"
#include "analysis/CInspectionParserSequence.h"

#include <set>

class CInspectionOutput;

// The result of one stage of an inspection: its paths and its findings. A
// finding is written to the output when it is first added; an equal one added
// later is dropped, so each is written and counted once.
class CInspectionResult
{
  public:
    explicit CInspectionResult(CInspectionOutput &output) : m_output(output) {}

    void AddMessage(MessagePointer message);
    uint32_t CountRedundancyMessages() const;
    uint32_t CountInconsistencyMessages() const;
    uint32_t CountSemanticRelationMessages() const;
    std::size_t MessageCount() const { return m_messages.size(); }

    // One path per conclusion, Fn calls included, each with all its steps; one walk
    // makes them all, so consecutive paths share their leading steps.
    void ConstructPaths(SequencePointer tree);
    // Every enumerated path, reduced to its strong steps.
    void CollectStrongPaths(SequencePointer tree);
    // The within-path checks of every path, in order; each path is checked from
    // where it parts from the one before.
    void InspectIntraPath(bool redundancy, bool contradiction, bool semanticRelations);
    // Compares the paths pairwise.
    void InspectInterPath(const CInspectionParserSequence &tree, bool redundancy, bool contradiction);

    // The t0 paths of the tree, Fn calls not concluding.
    void WalkPathsT0(const CInspectionParserSequence &tree);
    void InspectIntraPathT0(bool redundancy, bool contradiction, bool semanticRelations);
    void InspectInterPathT0(const CInspectionParserSequence &tree, bool redundancy, bool contradiction);

    CInspectionOutput &Output() const { return m_output; }

    std::vector<CInspectionPath> paths;
    std::vector<CInspectionPathT0> t0Paths;

  private:
    struct stMessageOrder
    {
        bool operator()(const MessagePointer &a, const MessagePointer &b) const;
    };

    uint32_t CountIf(bool (CInspectionMessage::*test)() const) const;

    CInspectionOutput &m_output;
    std::set<MessagePointer, stMessageOrder> m_messages;
};

// The document-wide walk: every path is checked as it is enumerated; only the
// previous path is kept.
void InspectPathsWithConclusions(CInspectionResult &result, SequencePointer tree, bool redundancy,
                                 bool contradiction, bool semanticRelations);
