#pragma once

#include <QStringList>
#include <QStringView>

// The name filters of a file dialog from a filter text of the catalogue's
// form, "description|patterns|description|patterns||" with patterns such as
// "*.txt;*.csv": one "description (patterns)" per pair, blanks trimmed.
QStringList NameFiltersFromFilter(QStringView filter);
