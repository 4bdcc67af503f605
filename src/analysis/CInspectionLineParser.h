#pragma once

#include "analysis/CInspectionParserBlock.h"
#include "analysis/stExpandedLine.h"

#include <set>

// Turns a line list into a tree of constructs. The block structure the logic
// editor keeps is assumed: opening and middle lines (else, case, elsw) are
// read, closing lines never checked. An if without its else line, or a switch
// without its elsw line, is incomplete: the sequence that holds it ends at its
// opening line, and the row is kept so that the syntax inspection can say so.
// Lines nested deeper than MaxLogicNesting are not parsed at all: the tree is empty, and
// NestedTooDeep tells the caller to say so.
class CInspectionLineParser
{
  public:
    struct stResult
    {
        EntityPointer construct; // null for comments, blank lines and failures
        bool ok = false;
        uint32_t count = 0;
    };

    CInspectionLineParser(ExpandedLines lines, bool reportProgress);

    // Fills the sequence from the row on; returns the rows consumed. Throws
    // CInspectionProgressExceptionAbort when a running inspection was cancelled.
    uint32_t ParseSequence(CInspectionParserSequence &sequence, uint32_t row);
    stResult ParseEntity(uint32_t row);
    // Parses the whole list from row 0.
    SequencePointer ParseAll();

    // Rows of the opening lines of incomplete ifs and switches, in row order.
    // An incomplete block that only failed because a block inside it failed at
    // the same place is left out.
    const std::set<uint32_t> &IncompleteBlocks() const { return m_incomplete; }
    const ExpandedLines &Lines() const { return m_lines; }
    bool NestedTooDeep() const { return m_nestedTooDeep; }

  private:
    stResult ParseIf(uint32_t row);
    stResult ParseSwitch(uint32_t row);
    stResult ParseSimpleBlock(uint32_t row, int kind);
    SequencePointer ParseBody(uint32_t row, uint32_t &count);
    bool HasRow(uint32_t row) const { return row < m_lines.size(); }
    int KindAt(uint32_t row) const;
    stConstructPlace PlaceAt(uint32_t row) const;
    const QString &Part(uint32_t row, int part) const;
    stConditionParts ConditionAt(uint32_t row, int firstPart) const;
    void NoteIncomplete(uint32_t row, uint32_t failedAt);

    ExpandedLines m_lines;
    bool m_reportProgress = false;
    bool m_nestedTooDeep = false;
    std::set<uint32_t> m_incomplete;
};
