#include "panes/CDocumentPrintRun.h"

#include "output/CPrintEngine.h"
#include "output/PdfTextMap.h"
#include "panes/CEnginePrintSection.h"
#include "panes/CHierarchicalPrintJob.h"

#include <QPainter>
#include <QPrinter>

namespace {

constexpr int kEngineJobs[CPrintPageDistribution::SectionCount] = {
    IndentIndexJob, HierarchicalIndexJob, FunctionsJob, TitleJob, ResultsJob, NotesJob};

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
            if (!hierarchical->PreparePrint(activeFunction))
                continue;
            job = std::move(hierarchical);
        } else {
            job = std::make_unique<CEnginePrintSection>(engine, kEngineJobs[section], printer, drawing);
        }
        m_distribution.SetSection(CPrintPageDistribution::Section(section), job.get());
        m_jobs.push_back(std::move(job));
    }
}

CDocumentPrintRun::~CDocumentPrintRun() = default;

int CDocumentPrintRun::CountPages()
{
    m_counted = true;
    return m_distribution.CountPages();
}

bool CDocumentPrintRun::Print(int first, int last)
{
    const int total = m_counted ? m_distribution.TotalPages() : CountPages();
    if (first <= 0 || first > total)
        first = 1;
    if (last <= 0 || last > total)
        last = total;
    if (total == 0 || first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            m_printer.newPage();
        m_distribution.PrintPage(painter, page);
    }
    if (!painter.end())
        return false;
    RepairPrintedPdf(m_printer);
    return true;
}
