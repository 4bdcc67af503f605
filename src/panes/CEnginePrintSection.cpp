#include "panes/CEnginePrintSection.h"

#include "output/CPrintEngine.h"
#include "panes/CPainterPrintCanvas.h"

#include <QPainter>

#include <utility>

CEnginePrintSection::CEnginePrintSection(CPrintEngine &engine, int jobKind, QPaintDevice &device,
                                         const stPrintRect &drawing)
    : m_engine(engine), m_kind(jobKind), m_device(device), m_drawing(drawing)
{
}

CEnginePrintSection::~CEnginePrintSection() = default;

CPainterPrintCanvas &CEnginePrintSection::CanvasOn(QPaintDevice &device)
{
    if (!m_canvas || &m_canvas->Device() != &device)
        m_canvas = std::make_unique<CPainterPrintCanvas>(device, nullptr);
    return *m_canvas;
}

void CEnginePrintSection::SetLayoutProgress(LayoutProgress progress)
{
    m_engine.SetLayoutProgress(std::move(progress));
}

int CEnginePrintSection::CountPages()
{
    if (!m_engine.PrepareJob(m_kind, false))
        return 0;
    return m_engine.PrintPage(CanvasOn(m_device), m_drawing, 1, false);
}

void CEnginePrintSection::Prepare()
{
    CountPages();
}

void CEnginePrintSection::DrawPage(QPainter &painter, int page)
{
    CPainterPrintCanvas &canvas = CanvasOn(*painter.device());
    canvas.SetPainter(&painter);
    m_engine.PrintPage(canvas, m_drawing, page, true);
    canvas.SetPainter(nullptr);
}
