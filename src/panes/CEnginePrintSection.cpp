#include "panes/CEnginePrintSection.h"

#include "output/CPrintEngine.h"
#include "panes/CPainterPrintCanvas.h"

#include <QPainter>

CEnginePrintSection::CEnginePrintSection(CPrintEngine &engine, int jobKind, QPaintDevice &device,
                                         const stPrintRect &drawing)
    : m_engine(engine), m_kind(jobKind), m_device(device), m_drawing(drawing)
{
}

int CEnginePrintSection::CountPages()
{
    if (!m_engine.PrepareJob(m_kind, false))
        return 0;
    CPainterPrintCanvas canvas(m_device, nullptr);
    return m_engine.PrintPage(canvas, m_drawing, 1, false);
}

void CEnginePrintSection::Prepare()
{
    CountPages();
}

void CEnginePrintSection::DrawPage(QPainter &painter, int page)
{
    CPainterPrintCanvas canvas(*painter.device(), &painter);
    m_engine.PrintPage(canvas, m_drawing, page, true);
}
