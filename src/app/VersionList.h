#pragma once

#include <array>

class QTreeWidget;
struct stVersionHistory;

// The report-style lists of stored versions in the version dialogs: one row per
// stored version, newest first, with the columns version, date, author and
// comment. The "selection mark" of a list is its selected row, -1 for none.

using VersionColumnWidths = std::array<int, 4>;

QTreeWidget *NewVersionListControl(int controlId);
// Replaces the list's columns and rows by those of the history.
void FillVersionList(QTreeWidget *list, const stVersionHistory &history, const VersionColumnWidths &widths);
// Removes every row and column.
void ClearVersionList(QTreeWidget *list);
int SelectionMark(const QTreeWidget *list);
void SetSelectionMark(QTreeWidget *list, int row);
// The history index that a row shows.
int HistoryIndexOfRow(const stVersionHistory &history, int row);
