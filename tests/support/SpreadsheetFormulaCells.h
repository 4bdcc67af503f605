#pragma once

#include "model/CsvUtilities.h"

#include <QStringList>

// The cells of a written CSV text that a spreadsheet would take as formulas: those that
// begin with "=", "+", "-", "@", a tab or a CR and are neither a plain number nor hyphens
// alone. The program's parse would take a guarding apostrophe off, so apostrophes are
// hidden from it first.
inline QStringList SpreadsheetFormulaCells(QString text)
{
    text.replace(u'\'', u'\u2019');
    QStringList formulas;
    for (const QStringList &row : ParseCsvText(text)) {
        for (const QString &cell : row) {
            bool number = false;
            cell.toDouble(&number);
            if (!cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell[0]) && !number &&
                cell.count(u'-') != cell.size())
                formulas.append(cell);
        }
    }
    return formulas;
}
