#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The small table that shows a decision table's format: the conclusion and four
// numbered conditions as headings in a row (conditions across the columns) or
// down a column (conditions down the rows), the conclusion first or last, and
// two rules of "-" cells. The headings are the catalogue's terms, so the
// picture speaks the interface language.
QStringList DecisionTableHeadings(bool conclusionFirst, const QString &conclusion, const QString &condition);
QPixmap DecisionTablePreview(bool conditionsInRow, bool conclusionFirst, const QString &conclusion,
                             const QString &condition);
