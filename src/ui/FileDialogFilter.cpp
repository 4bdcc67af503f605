/*
 * Converts a catalogue filter text into the form Qt's file dialogs take.
 */
#include "ui/FileDialogFilter.h"

QStringList NameFiltersFromFilter(QStringView filter)
{
    const auto parts = filter.split(u'|');
    QStringList filters;
    // Steps by pairs; "Text|*.txt;*.csv||" splits into four parts, gives "Text (*.txt *.csv)" and
    // skips the empty second pair. A last part without a partner is dropped.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        const QString description = parts[index].trimmed().toString();
        QString patterns = parts[index + 1].trimmed().toString();
        patterns.replace(u';', u' ');
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        filters.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return filters;
}
