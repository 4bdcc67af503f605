#pragma once

#include "output/CRtfTableCollector.h"

#include <QByteArray>

#include <vector>

class CFunctionHolder;
class CZupFunction;

// Which unit functions a content export takes.
enum class ExportRange { Current = 0, CurrentAndDescendants = 1, All = 2 };

// The unit functions of the range in outline order: placed ones by outline
// position, then the unplaced ones by their number.
std::vector<CZupFunction *> CollectContentExportFunctions(CFunctionHolder &holder, CZupFunction *current,
                                                          ExportRange range);
// Reads the content of the unit function as its column shows it into the collector:
// the stored rich text where the column reads it, else the plain text; false, with the
// collector unchanged, when the content shows nothing.
bool CollectContent(const CZupFunction &function, CRtfTableCollector &out);
// The contents joined into one document, each under a heading of its label and name.
CRtfTableCollector BuildContentRtf(const std::vector<CZupFunction *> &functions);
