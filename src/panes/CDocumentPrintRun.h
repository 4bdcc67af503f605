#pragma once

#include "panes/CPrintPageDistribution.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class CDocumentData;
class CPrintEngine;
class CPrintSectionJob;
class CZupFunction;
class QPainter;
class QPrinter;

// One print, preview or PDF run of the document: every target of the mask
// (bits 0x01 outline-number index, 0x02 hierarchical index, 0x04 unit
// functions, 0x08 title page, 0x10 results, 0x20 notes) is counted, then the
// pages of the range are drawn in the targets' fixed order. Print and preview
// run the same pages.
class CDocumentPrintRun
{
  public:
    // Told how far the run is (done of total); its false stops the run.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    CDocumentPrintRun(CDocumentData &document, CPrintEngine &engine, QPrinter &printer, int targets,
                      const CZupFunction *activeFunction);
    ~CDocumentPrintRun();

    // The counting and the drawing report to progress: the counting runs through the first half
    // of its total, the pages through the second (a paginated run: the counting through all of it).
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Whether the progress stopped the run.
    bool Stopped() const { return m_stopped; }

    // The run's pages, counted in measuring mode; 0 when stopped.
    int CountPages();
    int PageCount(CPrintPageDistribution::Section section) const { return m_distribution.PageCount(section); }
    // Draws the pages first to last (0, 0: all of them); false when nothing was printed or
    // the run was stopped.
    bool Print(int first = 0, int last = 0);

    // Counts the pages with the whole progress given to the counting, for a run whose pages are
    // then drawn one at a time (a preview); 0 when stopped. Each section keeps its layout.
    int Paginate();
    // Draws one page (from 1) of the counted run, whatever pages were drawn before; nothing
    // before the count or after a stop.
    void DrawPage(QPainter &painter, int page);

  private:
    // The run's share done (0 to 1); false once stopped.
    bool Report(double share);
    // The run's share done once the page (from 0) of those drawn is done to the part given.
    double DrawnShare(double page, double part) const;
    // A layout of a section, as a share of the step it belongs to.
    bool ReportLayout(qint64 done, qint64 total);
    // The layouts of the sections report to the run while on.
    void ReportLayouts(bool on);

    QPrinter &m_printer;
    Progress m_progress;
    bool m_stopped = false;
    // The sections of the run in their order, which the counting runs through.
    std::vector<int> m_sections;
    // While pages are drawn: the page being drawn (from 0) and the pages to draw.
    int m_drawnPage = -1;
    int m_pagesToDraw = 0;
    CPrintPageDistribution m_distribution;
    std::vector<std::unique_ptr<CPrintSectionJob>> m_jobs;
    bool m_counted = false;
    // The share of the progress the counting runs through; the pages drawn take the rest.
    double m_countingShare = 0.5;
};
