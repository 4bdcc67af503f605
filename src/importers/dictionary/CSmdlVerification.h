#pragma once

#include "importers/dictionary/CSignalList.h"

#include <QString>

#include <vector>

// Writes the inspection-expression file of the selected signals. Expressions
// are known for two blocks only; for any other selection nothing is written
// and the user is told so.
class CSmdlVerification
{
  public:
    enum class Outcome { Written, NoExpression, CannotCreate };

    // Shows a message for every outcome but Written; an existing file is
    // replaced only by a complete new one.
    Outcome WriteInspectionExpressions(const QString &path, const std::vector<stSignal> &selected) const;
};
