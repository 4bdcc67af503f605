#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class CDocumentData;
class CFunctionListModel;
class CPaneSignals;
class CZupFunction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The function list pane: every unit function of the document, placed or not,
// one row each with its usage counts, sorted by any column. A row opens its
// unit function's window; New creates an unplaced unit function by name and
// Delete removes the selected ones.
class CFunctionListView : public QWidget
{
    Q_OBJECT

  public:
    enum Column { OutlineColumn, PlacementColumn, FnCallColumn, NameColumn, UniqueLabelColumn, ColumnCount };

    explicit CFunctionListView(CDocumentData &document, QWidget *parent = nullptr);

    // The pane of the frame: it follows the frame's refreshes and its active function window.
    static CFunctionListView *CreateForFrame(QWidget &frame, const CPaneSignals &paneSignals);

    // Collects, sorts and fills the list again.
    void Refresh();
    // The unit function was renamed and nothing else changed: its row alone shows the new name, and
    // moves to its place when the list is sorted by name.
    void ShowFunctionName(const CZupFunction &function);
    // Selects the unit function's row without opening any window.
    void SelectFunction(const CZupFunction *function);
    // Selected rows that lie within the listed unit functions.
    int GetSelectedCount() const;
    int SortColumn() const { return m_sortColumn; }
    bool IsSortDescending() const { return m_descending; }

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    void CreateControls();
    void OnInitDialog();
    // Every unit function of the document, in the holder's order.
    std::vector<const CZupFunction *> CollectFunctions() const;
    void SortFunctions(std::vector<const CZupFunction *> &functions);
    void SortByOutline(std::vector<const CZupFunction *> &functions) const;
    // The rows show the unit functions in their order; the same rows as before stay.
    void FillList(const std::vector<const CZupFunction *> &functions);
    void OnColumnClick(int column);
    void OnItemChanged();
    void OnNameChange();
    void OnNew();
    void OnDelete();
    void DeleteOne(int row);
    void DeleteSeveral(const std::vector<int> &rows);
    void LayoutControls(int width, int height);
    // A refresh asked for by the document: coalesced, and put off while the pane is out of
    // sight (hidden, or behind another tab of its dock area) until it comes into sight.
    void RequestRefresh();
    bool InSight() const;
    void WatchDockSighting();
    void OnDockVisibility(bool visible);
    // The pane is seen: the list shows the first time with its columns fitting their headings, and a
    // refresh put off runs.
    void ComeIntoSight();
    void ShowListFirstTime();
    void FitHeadings();
    void FitColumnsToPane();
    void RefreshIfStale();
    void SelectActiveFunction();
    // The unit function of the row, looked up again: null when it is gone since the fill.
    CZupFunction *FunctionAt(int row) const;
    // The unit functions of the rows that are still there.
    std::vector<CZupFunction *> FunctionsAt(const std::vector<int> &rows) const;
    std::vector<int> SelectedRows() const;
    // Whether the first unit function comes before the second by the sort column alone.
    bool ListsBefore(const CZupFunction &first, const CZupFunction &second) const;

    CDocumentData &m_document;
    int m_sortColumn = OutlineColumn;
    bool m_descending = false;
    bool m_selectionSync = true;
    bool m_refreshPending = false;
    bool m_stale = false;
    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_delete = nullptr;
    QTreeView *m_list = nullptr;
    CFunctionListModel *m_model = nullptr;
};
