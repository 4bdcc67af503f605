#pragma once

#include "analysis/decision/TableMakerSteps.h"
#include "analysis/decision/stTableMakerOutcome.h"
#include "analysis/testitems/stTestItem.h"

#include <QString>
#include <QStringList>

class CDocumentData;

// One test item for every action line reachable from the root, as one CSV table. The
// file is touched only when the walk succeeded, and replaced as a whole. The check of the
// Fn loops and the block structure, which cannot report, runs through `away`; the progress
// hears of the walk, the rows and the writing; a stop leaves the file as it was (Cancelled).
stTableMakerOutcome MakeTestSpecification(const CDocumentData &data, const QString &path,
                                          const TableMakerProgress &progress = {},
                                          const TableMakerAway &away = {});

QStringList MakeTestSpecificationHeader();
QStringList FormatTestItemRow(const stTestItem &item, int number);
