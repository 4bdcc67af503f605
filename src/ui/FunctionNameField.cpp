/*
 * Applies the single-line rule to name fields, limited to LineLimits::PartLength.
 */
#include "ui/FunctionNameField.h"

#include "model/stLogicLine.h"
#include "ui/SingleLineField.h"

void KeepFunctionNameClean(QLineEdit &field)
{
    KeepSingleLine(field, LineLimits::PartLength);
}
