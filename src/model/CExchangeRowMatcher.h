#pragma once

#include "model/CFunctionHolder.h"

#include <QString>

#include <unordered_map>

class CZupFunction;

// Finds the unit function that a data row of an exchange file (attributes,
// traceability) names by its label. The label may carry the apostrophe that
// keeps a spreadsheet from reading 1.10 as the number 1.1. A row whose label
// names no unit function, and a row naming a unit function that an earlier row
// named already (what a spreadsheet leaves of 1.10 and 1.1), are reported in
// the results pane and give none.
class CExchangeRowMatcher
{
  public:
    explicit CExchangeRowMatcher(CFunctionHolder &holder);

    // The unit function of the row numbered row (from 1) whose first cell is labelCell.
    CZupFunction *Find(const QString &labelCell, int row);

    static QString LabelOf(const QString &labelCell);

  private:
    CFunctionHolder::LabelMap m_labels;
    // The row that named each unit function found so far.
    std::unordered_map<const CZupFunction *, int> m_namedIn;
};
