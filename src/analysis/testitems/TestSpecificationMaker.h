#pragma once

#include "analysis/decision/stTableMakerOutcome.h"
#include "analysis/testitems/stTestItem.h"

#include <QString>
#include <QStringList>

class CDocumentData;

// One test item for every action line reachable from the root, as one CSV table. The
// file is touched only when the walk succeeded, and replaced as a whole.
stTableMakerOutcome MakeTestSpecification(const CDocumentData &data, const QString &path);

QStringList MakeTestSpecificationHeader();
QStringList FormatTestItemRow(const stTestItem &item, int number);
