#pragma once

#include "model/stPrintSettings.h"

#include <QString>

// What the print-items sheet edits: copies of the document's print settings,
// of its title and of the print-target choice, taken over together on OK.
struct stPrintSheetCopy
{
    stPrintSettings settings;
    QString title;
    stPrintTargetChoice choice;

    bool operator==(const stPrintSheetCopy &other) const = default;
};
