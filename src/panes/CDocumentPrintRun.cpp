/*
 * Turns the target bits into section jobs, has the distribution count their pages, then draws a
 * range in Print or single pages in DrawPage. Counting must come before drawing: Print counts by
 * itself when nobody has, while DrawPage draws nothing until it was done. Both phases report
 * through one progress callback, and its first false answer sets a stop flag that stays set for
 * the rest of the run.
 */
#include "panes/CDocumentPrintRun.h"

#include "output/CPrintEngine.h"
#include "output/PdfTextMap.h"
#include "panes/CEnginePrintSection.h"
#include "panes/CHierarchicalPrintJob.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Indexed by section number, so the order must follow the bits of the target mask: 0x05 selects
// entries 0 and 2. The hierarchical entry only keeps the places aligned, since the constructor
// builds that section from another class.
constexpr int kEngineJobs[CPrintPageDistribution::SectionCount] = {
    IndentIndexJob, HierarchicalIndexJob, FunctionsJob, TitleJob, ResultsJob, NotesJob};
constexpr qint64 kPrintRunSteps = 2000;

} // namespace

CDocumentPrintRun::CDocumentPrintRun(CDocumentData &document, CPrintEngine &engine, QPrinter &printer,
                                     int targets, const CZupFunction *activeFunction)
    : m_printer(printer)
{
    const QSize paint = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const stPrintRect drawing{0, 0, paint.width(), paint.height()};
    for (int section = 0; section < CPrintPageDistribution::SectionCount; ++section) {
        if (!(targets & (1 << section)))
            continue;
        std::unique_ptr<CPrintSectionJob> job;
        if (section == CPrintPageDistribution::HierarchicalIndex) {
            auto hierarchical =
                std::make_unique<CHierarchicalPrintJob>(document, printer, QRect(QPoint(0, 0), paint));
            // A section that cannot be prepared is left out entirely, so it takes no share of the
            // counting progress either.
            if (!hierarchical->PreparePrint(activeFunction))
                continue;
            job = std::move(hierarchical);
        } else {
            job = std::make_unique<CEnginePrintSection>(engine, kEngineJobs[section], printer, drawing);
        }
        // The distribution gets a plain pointer; m_jobs owns the job, whose address stays the same
        // when the vector grows.
        m_distribution.SetSection(CPrintPageDistribution::Section(section), job.get());
        m_jobs.push_back(std::move(job));
        m_sections.push_back(section);
    }
}

CDocumentPrintRun::~CDocumentPrintRun() = default;

bool CDocumentPrintRun::Report(double share)
{
    if (m_stopped || !m_progress)
        return !m_stopped;
    m_stopped = !m_progress(qint64(share * kPrintRunSteps), kPrintRunSteps);
    return !m_stopped;
}

// Example for counting: with three sections and a counting share of 0.5, the second section half
// laid out gives 0.5 * (1 + 0.5) / 3 = 0.25, reported as 500 of 2000.
bool CDocumentPrintRun::ReportLayout(qint64 done, qint64 total)
{
    const double part = total > 0 ? double(done) / double(total) : 0.0;
    if (m_drawnPage < 0) {
        const auto counting =
            std::find(m_sections.begin(), m_sections.end(), m_distribution.CountingSection());
        const double ordinal = counting == m_sections.end() ? 0 : double(counting - m_sections.begin());
        return Report(m_countingShare * (ordinal + part) / double(std::max<size_t>(1, m_sections.size())));
    }
    return Report(DrawnShare(m_drawnPage, part));
}

// Example: page index 1 of 4, half done, with a counting share of 0.5 gives 0.5 + 0.5 * 1.5 / 4 =
// 0.6875, reported as 1375.
double CDocumentPrintRun::DrawnShare(double page, double part) const
{
    return m_countingShare + (1.0 - m_countingShare) * (page + part) / std::max(1, m_pagesToDraw);
}

void CDocumentPrintRun::ReportLayouts(bool on)
{
    for (const std::unique_ptr<CPrintSectionJob> &job : m_jobs) {
        if (on)
            job->SetLayoutProgress([this](qint64 done, qint64 steps) { return ReportLayout(done, steps); });
        else
            job->SetLayoutProgress({});
    }
}

int CDocumentPrintRun::CountPages()
{
    m_counted = true;
    ReportLayouts(true);
    const int pages = m_distribution.CountPages();
    ReportLayouts(false);
    return m_stopped ? 0 : pages;
}

bool CDocumentPrintRun::Print(int first, int last)
{
    const int total = m_counted ? m_distribution.TotalPages() : CountPages();
    // Bounds outside the run fall back to its ends: of 10 pages, (0, 0) prints 1 to 10 and (3, 99)
    // prints 3 to 10. A reversed range such as (7, 4) ends before the printer is opened.
    if (first <= 0 || first > total)
        first = 1;
    if (last <= 0 || last > total)
        last = total;
    if (m_stopped || total == 0 || first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    ReportLayouts(true);
    m_pagesToDraw = last - first + 1;
    for (int page = first; page <= last; ++page) {
        m_drawnPage = page - first;
        if (!Report(DrawnShare(m_drawnPage, 0.0)))
            break;
        // Beginning the painter already opened the first sheet, so a break is needed only between
        // pages.
        if (page > first)
            m_printer.newPage();
        m_distribution.PrintPage(painter, page);
    }
    // A negative page makes later layout reports count as counting again.
    m_drawnPage = -1;
    ReportLayouts(false);
    // The painter ends on a stopped run too; what it printed is not a whole print.
    if (!painter.end() || m_stopped)
        return false;
    RepairPrintedPdf(m_printer);
    return true;
}

int CDocumentPrintRun::Paginate()
{
    m_countingShare = 1.0;
    return CountPages();
}

void CDocumentPrintRun::DrawPage(QPainter &painter, int page)
{
    if (!m_counted || m_stopped)
        return;
    m_distribution.PrintPage(painter, page);
}
