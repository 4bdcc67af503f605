#pragma once

#include "panes/CPrintSectionJob.h"
#include "panes/HierarchyPrintLayout.h"

#include <QFont>
#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

class CAbstractIndexItem;
class CDocumentData;
class CZupFunction;
class QPaintDevice;
class QPrinter;
struct stCharFormat;

// The hierarchical index as a print section: laid out again from the
// document's index tree, independent of the screen's zoom, pages and folding,
// scaled from a font height and cut into the printer's pages, empty ones left out.
class CHierarchicalPrintJob : public CPrintSectionJob
{
  public:
    enum Range { WholeTree = 0, FunctionAndDescendants = 1, FunctionAlone = 2 };

    // The device measures and receives the pages; printable is its page's printable area.
    CHierarchicalPrintJob(CDocumentData &document, QPaintDevice &device, const QRect &printable);
    ~CHierarchicalPrintJob() override;

    // Takes the start item by the print settings' range: the active unit
    // function (when the range asks for it and there is one), else the root;
    // false when there is nothing to print.
    bool PreparePrint(const CZupFunction *activeFunction);

    int CountPages() override;
    void Prepare() override {}
    void DrawPage(QPainter &painter, int page) override;

    // The body rectangle of every page and the boxes at the scale, before any page offset.
    QRect Body() const { return m_body; }
    const std::vector<QRect> &ScaledBoxes() const { return m_scaled; }
    const std::vector<QPoint> &Pages() const { return m_pages; }
    const std::vector<HierarchyPrintLayout::stPrintBox> &Boxes() const { return m_boxes; }
    int Scale() const { return m_scale; }

  private:
    void ComputePages();
    void DrawBox(QPainter &painter, const QRect &box, const HierarchyPrintLayout::stPrintBox &entry) const;
    void DrawText(QPainter &painter, const QString &text, bool outlineNumber, const QRect &box) const;
    void DrawDashedLine(QPainter &painter, QPoint from, QPoint to, int dash, int gap) const;
    stCharFormat ZoomedFormat(const stCharFormat &format) const;

    CDocumentData &m_document;
    QPaintDevice &m_device;
    QRect m_printable;
    std::unique_ptr<CAbstractIndexItem> m_copy;
    HierarchyPrintLayout::stSizes m_sizes;
    std::vector<HierarchyPrintLayout::stPrintBox> m_boxes;
    std::vector<QRect> m_scaled;
    std::vector<QPoint> m_pages;
    QRect m_drawing;
    QRect m_body;
    int m_zoom = 100;
    int m_scale = 1;
    bool m_counted = false;
};

// Prints the hierarchical index on the printer (a PDF file in tests); false
// when there is nothing to print.
bool PrintHierarchicalIndex(CDocumentData &document, QPrinter &printer, const CZupFunction *activeFunction);
