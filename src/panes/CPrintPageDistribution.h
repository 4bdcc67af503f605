#pragma once

#include <array>

class CPrintSectionJob;
class QPainter;

// Spreads the pages of a document print job over its sections in their fixed
// order: the first pages to the first selected section, the next ones to the
// next, each section seeing its own page numbers from 1.
class CPrintPageDistribution
{
  public:
    enum Section { IndentIndex, HierarchicalIndex, Functions, Title, Results, Notes, SectionCount };

    // The job of a section, or null when the print command did not select it.
    void SetSection(Section section, CPrintSectionJob *job);

    // A job begins: the pages are counted on its first page.
    void BeginPrinting();
    // Counts the pages now (for the print dialog's range); the job's first page then counts no more.
    int CountPages();
    // Prints the job's page (from 1); returns the job's page count, which is
    // the maximum page from then on. A page past the end prints nothing.
    int PrintPage(QPainter &painter, int page);

    int PageCount(Section section) const { return m_pageCounts[section]; }
    int TotalPages() const { return m_totalPages; }
    // The section whose pages are being counted; -1 outside a count.
    int CountingSection() const { return m_counting; }

  private:
    void CountPrintPages();

    std::array<CPrintSectionJob *, SectionCount> m_sections{};
    std::array<int, SectionCount> m_pageCounts{};
    int m_totalPages = 0;
    bool m_firstPage = false;
    // The section whose layout the jobs hold; a range may start inside any section.
    int m_prepared = -1;
    int m_counting = -1;
};
