#pragma once

#include "output/CPrintCanvas.h"
#include "panes/CPrintSectionJob.h"

#include <memory>

class CPainterPrintCanvas;
class CPrintEngine;
class QPaintDevice;

// One target of the print engine as a section of a document print run: the
// job is prepared without warnings, laid out to count and again before its
// first drawn page.
class CEnginePrintSection : public CPrintSectionJob
{
  public:
    // drawing: the printable area of a page in the device's units, from (0, 0).
    CEnginePrintSection(CPrintEngine &engine, int jobKind, QPaintDevice &device, const stPrintRect &drawing);
    ~CEnginePrintSection() override;

    void SetLayoutProgress(LayoutProgress progress) override;
    int CountPages() override;
    void Prepare() override;
    void DrawPage(QPainter &painter, int page) override;

  private:
    CPainterPrintCanvas &CanvasOn(QPaintDevice &device);

    CPrintEngine &m_engine;
    int m_kind;
    QPaintDevice &m_device;
    stPrintRect m_drawing;
    // One canvas for the counting and every page, so that the fonts and the
    // widths of the texts are looked up once per section, not once per page.
    std::unique_ptr<CPainterPrintCanvas> m_canvas;
};
