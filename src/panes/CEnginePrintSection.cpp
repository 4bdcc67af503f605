/*
 * Adapts one job of the print engine to the section interface: counting prepares and lays out the
 * job, and drawing reuses that layout through the same canvas.
 */
#include "panes/CEnginePrintSection.h"

#include "panes/CPainterPrintCanvas.h"

#include <QPainter>

#include <utility>

CEnginePrintSection::CEnginePrintSection(const CPrintEngine &engine, int jobKind, QPaintDevice &device,
                                         const stPrintRect &drawing)
    : m_engine(engine), m_kind(jobKind), m_drawing(drawing),
      m_canvas(std::make_unique<CPainterPrintCanvas>(device, nullptr))
{
}

CEnginePrintSection::~CEnginePrintSection() = default;

void CEnginePrintSection::SetLayoutProgress(LayoutProgress progress)
{
    m_engine.SetLayoutProgress(std::move(progress));
}

int CEnginePrintSection::CountPages()
{
    m_laidOut = false;
    if (!m_engine.PrepareJob(m_kind, false))
        return 0;
    // The call with drawing off returns the page count, which is kept as the section's result.
    const int pages = m_engine.PrintPage(*m_canvas, m_drawing, 1, false);
    m_laidOut = true;
    return pages;
}

// A failed preparation leaves m_laidOut false, so this tries again.
void CEnginePrintSection::Prepare()
{
    if (!m_laidOut)
        CountPages();
}

void CEnginePrintSection::DrawPage(QPainter &painter, int page)
{
    // The painter is lent for this one page, so the canvas keeps no pointer to it afterwards.
    m_canvas->SetPainter(&painter);
    m_engine.PrintPage(*m_canvas, m_drawing, page, true);
    m_canvas->SetPainter(nullptr);
}
