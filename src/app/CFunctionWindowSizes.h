#pragma once

#include <cstdint>

class CHeaderFormControls;
class CZup2RtfSplitter;
class CZUPView;

// The sizes of a function window's rows and columns as the header form keeps
// them: the header row's height (open, closed or fitted to the form), the
// input and output columns kept the same width, and the widths a function
// keeps for its panes.
class CFunctionWindowSizes
{
  public:
    CFunctionWindowSizes(CZUPView &view, CHeaderFormControls &controls);

    // 34 pixels at 96 logical pixels per inch, in proportion at other densities.
    static int MinimumHeaderHeight(int logicalDpi);
    int GetFullHeaderHeight() const;
    // Gives the header row the document's header height.
    void ApplyHeaderHeight();
    void ExpandHeader();
    void OnBnClickedOpenClose();
    // Keeps the header row of the active window between the minimum and the full height.
    void FitHeaderHeight();
    void SetSideColumnWidth(int side, int width);
    void BalanceSideColumns();
    void SaveColumnWidths();

  private:
    void SetOpenCloseText(bool open);
    void SetHeaderHeight(int height);
    void SetHeaderRow(int height);
    // The nested splitter of the window's logic row when it holds both side columns.
    CZup2RtfSplitter *LogicColumns() const;
    static void SetSides(CZup2RtfSplitter &columns, int side);

    CZUPView &m_view;
    CHeaderFormControls &m_controls;
    int m_bHeaderApplied = 0;
    uint8_t m_bSidesBalanced = 0;
};
