#pragma once

#include "analysis/stExpandedLine.h"

#include <QString>

class CFunctionHolder;
class CZupFunction;

// Appends the function's lines with every Fn line followed at once by the
// expanded lines of its callee; a missing callee adds nothing. A callee is
// expanded once per call, so the list stops growing at MaxExpandedLines rows:
// the result is then false and the list must not be used. Callers check for
// Fn cycles first. Polls the inspection's cancellation after each function.
bool CollectInspectionLines(ExpandedLines &lines, const CZupFunction &function,
                            const CFunctionHolder &holder);
// Appends the function's own lines in order, without expansion.
void CollectOwnLines(ExpandedLines &lines, const CZupFunction &function);
// Says that the expansion from the start function passed the limit.
QString ExpansionLimitMessage(const CZupFunction &start);
