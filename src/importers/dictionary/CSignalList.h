#pragma once

#include "importers/dictionary/FunctionRange.h"

#include <QString>

#include <cstdint>
#include <vector>

class CFunctionHolder;
class CZupFunction;

// One signal line (an if or Do line) of a unit function as the signal
// selection lists it.
struct stSignal
{
    CZupFunction *function = nullptr; // not owned
    int32_t selected = 0;
    int32_t line = 0;
    QString number; // the primary outline number followed by "."
    QString blockName;
    QString signalName;
    QString kind; // "入力", "出力" or empty
};

// The signals of the ticked unit functions of a range, their selection, and
// the selection stored back into the logic lines.
class CSignalList
{
  public:
    // Rebuilds the rows from the unit functions whose check mark is set; a
    // signal with the same number, kind and name as an earlier row is left out.
    void Collect(CZupFunction &current, CZupFunction *root, FunctionRange range,
                 const CFunctionHolder *holder = nullptr);
    const std::vector<stSignal> &Rows() const { return m_rows; }
    void SetSelected(qsizetype row, bool selected);
    // Selects or deselects every row, or the start row (row 0 for -1) and the
    // rows after it that belong to its unit function or a descendant, up to the
    // first that does not. Below the root every following row belongs.
    void SetSelection(bool select, bool allRows, qsizetype startRow);
    // The selected rows in order.
    std::vector<stSignal> Selected() const;
    // Writes each row's selection into its logic line's select mark.
    void StoreSelectMarks() const;

  private:
    void AddFunctionSignals(CZupFunction &function);

    std::vector<stSignal> m_rows;
};
