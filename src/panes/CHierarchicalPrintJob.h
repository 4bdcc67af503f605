#pragma once

#include "model/CPlacementFlags.h"
#include "panes/CPrintPageGrid.h"
#include "panes/CPrintSectionJob.h"
#include "panes/HierarchyPrintLayout.h"

#include <QFont>
#include <QPoint>
#include <QRect>

#include <climits>
#include <cstdint>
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
    // false when there is nothing to print. The diagram is laid out when its pages are counted.
    bool PreparePrint(const CZupFunction *activeFunction);

    void SetLayoutProgress(LayoutProgress progress) override;
    // Lays the diagram out and cuts it into pages; 0 when the layout was stopped.
    int CountPages() override;
    void Prepare() override {}
    void DrawPage(QPainter &painter, int page) override;

    // The body rectangle of every page and the boxes at the scale, before any page offset.
    QRect Body() const { return m_body; }
    const std::vector<QRect> &ScaledBoxes() const { return m_scaled; }
    const std::vector<QPoint> &Pages() const { return m_pages; }
    const std::vector<HierarchyPrintLayout::stPrintBox> &Boxes() const { return m_boxes; }
    int Scale() const { return m_scale; }
    // What the page (from 1) draws: each entry is a box's index times kPartsPerBox plus its
    // PagePart, in drawing order. Only the parts that reach into the page are listed.
    const std::vector<size_t> &PageParts(int page) const;

    // The parts of a box: the box itself, the line down to it from its parent's bar, and, on
    // the parent's first child, the parent's line down and its bar over all its children.
    enum PagePart : size_t { BoxPart = 0, DropPart = 1, ParentLinkPart = 2 };
    static constexpr size_t kPartsPerBox = 3;

  private:
    // The bends of the connector from a parent's bottom centre to a child's top centre, unscaled.
    struct stConnector
    {
        QPoint parentBottom;
        QPoint parentBend;
        QPoint childBend;
        QPoint childTop;
    };

    // Per parent box: its first child with a unit function and the span of those children's
    // centres, unscaled, which its bar covers.
    struct stLink
    {
        size_t first = SIZE_MAX;
        int left = INT_MAX;
        int right = INT_MIN;
    };

    // Lays out a copy of the start item's subtree; false when it is gone or the layout was stopped.
    bool LayOut();
    bool LayoutGoesOn(qint64 done) const;
    void ComputePages();
    // False when the progress stopped it.
    bool CollectPageParts(const CPrintPageGrid &grid);
    stConnector ConnectorOf(const HierarchyPrintLayout::stPrintBox &entry) const;
    void DrawPart(QPainter &painter, size_t index, PagePart part, QPoint offset);
    bool IsProvisionalPlacement(const CAbstractIndexItem &item);
    void DrawBox(QPainter &painter, const QRect &box, const HierarchyPrintLayout::stPrintBox &entry);
    void DrawText(QPainter &painter, const QString &text, bool outlineNumber, const QRect &box) const;
    void DrawDashedLine(QPainter &painter, QPoint from, QPoint to, int dash, int gap) const;
    stCharFormat ZoomedFormat(const stCharFormat &format) const;

    CDocumentData &m_document;
    QPaintDevice &m_device;
    QRect m_printable;
    // The start item's place and the levels laid out.
    std::vector<uint32_t> m_start;
    int m_level = 0;
    int m_limit = HierarchyPrintLayout::kNoLevelLimit;
    LayoutProgress m_progress;
    qint64 m_steps = 0;
    std::unique_ptr<CAbstractIndexItem> m_copy;
    HierarchyPrintLayout::stSizes m_sizes;
    std::vector<HierarchyPrintLayout::stPrintBox> m_boxes;
    std::vector<QRect> m_scaled;
    std::vector<QPoint> m_pages;
    std::vector<std::vector<size_t>> m_pageParts;
    std::vector<stLink> m_links;
    CPlacementFlags m_placements;
    QRect m_drawing;
    QRect m_body;
    int m_zoom = 100;
    int m_scale = 1;
    bool m_counted = false;
};

// Prints the hierarchical index on the printer (a PDF file in tests); false
// when there is nothing to print.
bool PrintHierarchicalIndex(CDocumentData &document, QPrinter &printer, const CZupFunction *activeFunction);
