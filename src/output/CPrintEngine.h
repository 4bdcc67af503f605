#pragma once

#include "model/stLogicLine.h"
#include "model/stPrintSettings.h"
#include "output/CPrintCanvas.h"

#include <QDateTime>
#include <QStringList>

#include <climits>
#include <functional>
#include <vector>

class CAbstractIndexItem;
class CDocumentData;
class CZupFunction;

// The kinds of print job; the document keeps the last prepared one.
enum PrintJobKind : uint16_t {
    NoPrintJob = 0,
    IndentIndexJob = 1,
    HierarchicalIndexJob = 2,
    FunctionsJob = 3,
    TitleJob = 4,
    ResultsJob = 5,
    NotesJob = 6
};

// One printed logic row, kept for the dashed guide lines of its if block.
struct stBlockConnector
{
    int kind = 0;
    int64_t Top = 0;
    QPoint start;
    QPoint end;
};

// Where a page of the results or notes begins: a line, and within a line too
// tall for one page the first character that did not fit on the page before.
struct stTextPageStart
{
    int line = 0;
    int offset = 0;
    bool operator==(const stTextPageStart &other) const = default;
};

// One printed page of one unit function: the items and the ranges on it. The
// header items, the content and the reason are counted in printed rows, so
// that a paragraph taller than the room left continues on the next page.
struct stFunctionPrintPage
{
    const CZupFunction *function = nullptr;
    uint16_t items = 0;
    int textFirst = 0;
    int textEnd = 0;
    int logicFirst = 0;
    int logicEnd = 0;
};

// Prepares and paginates the printouts of the document: the outline-number
// index, the unit functions, the title page, the results and the notes. It
// holds one job at a time; a job starter collects what is printed, the page
// operations lay it out on the first request (counting, draw off) and then
// draw single pages without walking the pages before them.
class CPrintEngine
{
  public:
    // Item bits of a unit function's printout.
    enum FunctionItem : uint16_t {
        OutlineNumberItem = 0x0001,
        NameItem = 0x0002,
        UniqueLabelItem = 0x0004,
        ContentItem = 0x0008,
        AttributeItem = 0x0010,
        AttributeCompanion = 0x0020,
        RequirementItem = 0x0040,
        OwnCostItem = 0x0080,
        DescendantCostItem = 0x0100,
        TotalCostItem = 0x0200,
        ReasonItem = 0x0400,
        LogicItem = 0x0800,
        AntecedentItem = 0x1000,
        ConsequentItem = 0x2000,
        LineNumberItem = 0x4000,
        CostItems = OwnCostItem | DescendantCostItem | TotalCostItem
    };

    explicit CPrintEngine(CDocumentData &document);

    // Where the results-pane lines and their time stamp come from; without a
    // source the results target has nothing to print.
    void SetResultsSource(std::function<QStringList()> source) { m_resultsSource = std::move(source); }
    // Told the progress of a layout (done of total steps); its false stops the layout, which
    // leaves the job with no pages. Without one a layout runs to its end.
    using LayoutProgress = std::function<bool(qint64 done, qint64 total)>;
    void SetLayoutProgress(LayoutProgress progress) { m_layoutProgress = std::move(progress); }

    void Reset();
    // Job starters: true when the target has something to print; with warn
    // set an empty target is reported to the user.
    bool PrepareIndentIndexJob(bool warn);
    bool PrepareFunctionsJob(bool warn);
    bool PrepareTitleJob(bool warn);
    bool PrepareResultsJob(bool warn);
    bool PrepareNotesJob(bool warn);
    // The starter of the kind; false for the hierarchical index and unknown kinds.
    bool PrepareJob(int kind, bool warn);
    // The empty-target warning of the kind.
    static QString EmptyJobMessage(int kind);
    int JobKind() const { return m_kind; }

    // Page operations of the current job on the page's printable area: with
    // draw off the job is laid out (once); with draw on page `page` (from 1) is
    // drawn. Both return the job's page count.
    int PrintPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw);
    int PrintIndentIndexPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw);
    int PrintFunctionsPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw);
    int PrintTitlePage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw);
    int PrintResultsPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw);
    int PrintNotesPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw);

    // The printable area inside the margins.
    stPrintRect GetPageRect(CPrintCanvas &canvas, const stPrintRect &drawing) const;

    // Text primitives; positions are the current position and the wrap
    // position (the hanging indent and the top of the next line).
    bool DrawWrappedText(CPrintCanvas &canvas, const QString &text, QPoint &current, QPoint &wrap,
                         const stCharFormat &format, int right, int bottom, int lineHeight, bool oneLine,
                         bool draw);
    bool DrawWrappedTextUnbounded(CPrintCanvas &canvas, const QString &text, QPoint &current, QPoint &wrap,
                                  const stCharFormat &format, int right, int lineHeight, bool oneLine,
                                  bool draw);
    void DrawCellText(CPrintCanvas &canvas, const QString &text, const stCharFormat &format, int x, int top,
                      int width, int bottom);
    bool DrawStateTableMarker(CPrintCanvas &canvas, const stLogicLine &line, const stCharFormat &format,
                              QPoint &current, QPoint &wrap, int right, int bottom, int lineHeight,
                              bool draw);
    stCharFormat DrawLogicRow(CPrintCanvas &canvas, const stLogicLine &line, int x, int &y, int wrapIndent,
                              int right, int bottom, int zoom, bool oneLine, bool draw);
    void DrawBlockConnectors(CPrintCanvas &canvas, const stPrintRect &rect);
    void ClearConnectors() { m_connectors.clear(); }
    QString FormatCostLine(uint16_t items, const CZupFunction &function) const;
    // One line of results or notes; returns how many of its characters were
    // placed: pieces past the bottom are left for the next page, the first always goes.
    int PlaceTextLine(CPrintCanvas &canvas, const QString &text, const stCharFormat &format, QPoint &current,
                      QPoint &wrap, int right, bool oneLine, bool draw, int bottom = INT_MAX);

    // Unit-function printout: appends the pages of one unit function; draws one page.
    void PaginateFunction(CPrintCanvas &canvas, const stPrintTargetSettings &target,
                          const CZupFunction &function, const stPrintRect &page);
    void DrawFunctionPage(CPrintCanvas &canvas, const stPrintTargetSettings &target,
                          const stFunctionPrintPage &record, const stPrintRect &page);

    // Title page layout.
    void LayoutTitlePage(CPrintCanvas &canvas, const stPrintSettings &settings, const stPrintRect &page);
    stPrintRect LayoutTitleCell(CPrintCanvas &canvas, const stPrintSettings &settings,
                                const stPrintRect &cell, int position, bool draw);
    // The cell moved, and the settings' fonts made smaller where needed, so that the
    // position's block lies inside its row's room however long its texts are.
    stPrintRect FitTitleCell(CPrintCanvas &canvas, stPrintSettings &settings, stPrintRect cell,
                             const stPrintRect &room, int position);
    stPrintRect LayoutTitleText(CPrintCanvas &canvas, const QString &text, const stCharFormat &format,
                                const stPrintRect &inner, int position, bool draw);

    // Outline-number index: how many entries above the item of that position its parent stands; 0 without
    // one.
    int GetParentDistance(size_t index) const;

    // What the job holds (for the tests and the driver).
    const std::vector<CAbstractIndexItem *> &IndexItems() const { return m_indexItems; }
    const std::vector<const CZupFunction *> &Functions() const { return m_functions; }
    const std::vector<stFunctionPrintPage> &FunctionPages() const { return m_functionPages; }
    const std::vector<stBlockConnector> &Connectors() const { return m_connectors; }
    const std::vector<stTextPageStart> &PageStarts() const { return m_pageStarts; }
    const QStringList &NotesLines() const { return m_notesLines; }

  private:
    bool PlaceRun(CPrintCanvas &canvas, const QString &text, QPoint &current, QPoint &wrap,
                  const stCharFormat &format, int right, int bottom, int lineHeight, bool oneLine, bool draw);
    void Warn(bool warn, int kind) const;
    void StartJob(PrintJobKind kind);
    CZupFunction *CurrentFunction() const;
    CAbstractIndexItem *IndexItemOf(const CZupFunction &function) const;
    void DrawIndexEntry(CPrintCanvas &canvas, const stPrintRect &body, const stCharFormat &font, size_t index,
                        int top, int entry, int blankWidth, int lineHeight);
    void DrawContinuingConnectors(CPrintCanvas &canvas, const stPrintRect &body, size_t end, int top,
                                  int entry, int blankWidth, int lineHeight);
    void LayOutTextLines(CPrintCanvas &canvas, const stPrintRect &body, const QStringList &lines,
                         const stCharFormat &format, bool oneLine, const QString &stamp);
    int PrintTextLinesPage(CPrintCanvas &canvas, const stPrintRect &drawing, int page, bool draw,
                           const QStringList &lines, const stPrintTargetSettings &target,
                           const stCharFormat &font, const QString &stamp);
    QString ResultsStampLine() const;
    bool LayoutGoesOn(qint64 done, qint64 total) const;

    CDocumentData &m_document;
    PrintJobKind m_kind = NoPrintJob;
    int m_pageCount = 0;
    stPrintSettings m_settings;
    QStringList m_notesLines;
    QStringList m_resultsLines;
    std::vector<const CZupFunction *> m_functions;
    std::vector<CAbstractIndexItem *> m_indexItems;
    std::vector<int> m_parentDistances;
    std::vector<stTextPageStart> m_pageStarts;
    std::vector<stFunctionPrintPage> m_functionPages;
    std::vector<stBlockConnector> m_connectors;
    std::function<QStringList()> m_resultsSource;
    LayoutProgress m_layoutProgress;
};
