#pragma once

#include "output/CPrintCanvas.h"
#include "output/CPrintEngine.h"
#include "panes/CPrintSectionJob.h"

#include <memory>

class CPainterPrintCanvas;
class QPaintDevice;

// One target of the print engine as a section of a document print run: the
// job is prepared without warnings and laid out once, when its pages are
// counted, on an engine of its own, so that its pages can be drawn in any
// order while other sections hold their own layouts. The texts are measured
// on the device of the counting whatever device a page is drawn on.
class CEnginePrintSection : public CPrintSectionJob
{
  public:
    // engine: the engine whose settings and sources the section's own engine takes;
    // drawing: the printable area of a page in the device's units, from (0, 0).
    CEnginePrintSection(const CPrintEngine &engine, int jobKind, QPaintDevice &device,
                        const stPrintRect &drawing);
    ~CEnginePrintSection() override;

    void SetLayoutProgress(LayoutProgress progress) override;
    int CountPages() override;
    void Prepare() override;
    void DrawPage(QPainter &painter, int page) override;

  private:
    CPrintEngine m_engine;
    int m_kind;
    stPrintRect m_drawing;
    // One canvas for the counting and every page, so that the fonts and the
    // widths of the texts are looked up once per section, not once per page.
    std::unique_ptr<CPainterPrintCanvas> m_canvas;
    bool m_laidOut = false;
};
