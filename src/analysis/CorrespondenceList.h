#pragma once

#include "analysis/stCorrespondence.h"

#include <QString>

#include <functional>

class CInspectionParserSequence;

// Separators of the condition/conclusion list: 34 light or heavy box lines.
QString LightSeparator();
QString HeavySeparator();

// One line of the list: a plain line, or an item that jumps to its logic line.
struct stCorrespondenceLine
{
    QString text;
    const CZupFunction *function = nullptr;
    uint32_t index = 0;
};

enum class CorrespondenceOutcome { Written, LimitExceeded, Cancelled };

// What the all-functions list asks of the interface while it is built: the
// number of entries at the start, a turn of the event loop before each
// condition, and after each entry whether the user cancelled.
struct stCorrespondenceListHooks
{
    std::function<void(std::size_t entries)> start;
    std::function<void()> beforeCondition;
    std::function<bool(std::size_t position)> cancelledAfter;
};

struct stCorrespondenceListResult
{
    CorrespondenceOutcome outcome = CorrespondenceOutcome::Written;
    std::vector<stCorrespondenceLine> lines;
};

// Every path through the current unit function's logic, one block per path,
// handed back for the pane's buffer. A list longer than MaxExpandedLines lines
// is refused before any path is built.
stCorrespondenceListResult BuildCorrespondenceListOfFunction(const CInspectionParserSequence &root);

// The all-functions list for Do (syntax 0) or Fn (syntax 1) statements: each
// statement with the conditions and actions before it. The lines are handed
// back for the pane's buffer; nothing when the list would pass the limit or
// the user cancelled.
stCorrespondenceListResult BuildCorrespondenceListOfDocument(const CInspectionParserSequence &root,
                                                             int syntax,
                                                             const stCorrespondenceListHooks &hooks);
