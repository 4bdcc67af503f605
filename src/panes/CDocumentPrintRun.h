#pragma once

#include "panes/CPrintPageDistribution.h"

#include <memory>
#include <vector>

class CDocumentData;
class CPrintEngine;
class CPrintSectionJob;
class CZupFunction;
class QPrinter;

// One print, preview or PDF run of the document: every target of the mask
// (bits 0x01 outline-number index, 0x02 hierarchical index, 0x04 unit
// functions, 0x08 title page, 0x10 results, 0x20 notes) is counted, then the
// pages of the range are drawn in the targets' fixed order. Print and preview
// run the same pages.
class CDocumentPrintRun
{
  public:
    CDocumentPrintRun(CDocumentData &document, CPrintEngine &engine, QPrinter &printer, int targets,
                      const CZupFunction *activeFunction);
    ~CDocumentPrintRun();

    // The run's pages, counted in measuring mode.
    int CountPages();
    int PageCount(CPrintPageDistribution::Section section) const { return m_distribution.PageCount(section); }
    // Draws the pages first to last (0, 0: all of them); false when nothing was printed.
    bool Print(int first = 0, int last = 0);

  private:
    QPrinter &m_printer;
    CPrintPageDistribution m_distribution;
    std::vector<std::unique_ptr<CPrintSectionJob>> m_jobs;
    bool m_counted = false;
};
