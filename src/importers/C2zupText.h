#pragma once

#include "importers/CC2zupXfer.h"

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// Marker searches over a cleaned source text that pass over literals.
namespace C2zupText {

inline constexpr qsizetype kNone = 0x7FFFFFF;

// A character that may stand in a C identifier, letters beyond ASCII included.
inline bool IsIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// First occurrence of the marker at or after from and before limit, outside literals; kNone when none.
qsizetype FindOutside(QStringView text, const CLiteralRanges &literals, QStringView marker, qsizetype from,
                      qsizetype limit);
qsizetype FindOutside(QStringView text, const CLiteralRanges &literals, QChar marker, qsizetype from,
                      qsizetype limit);
// First character of the set at or after from and before limit, outside literals; kNone when none.
qsizetype FindFirstOfOutside(QStringView text, const CLiteralRanges &literals, QStringView markers,
                             qsizetype from, qsizetype limit);
// Last occurrence of the character at or after low and before high, outside literals; -1 when none.
qsizetype FindLastOutside(QStringView text, const CLiteralRanges &literals, QChar marker, qsizetype low,
                          qsizetype high);
// Every "{" outside literals with the "}" that closes it (kNone when none does), by "{".
std::vector<std::pair<qsizetype, qsizetype>> MatchBraces(QStringView text, const CLiteralRanges &literals);
// The "}" that closes the "{" at the position; kNone when none does.
qsizetype ClosingBrace(const std::vector<std::pair<qsizetype, qsizetype>> &braces, qsizetype open);
// Start of the word that ends just before the "(" at the position.
qsizetype FindWordStart(QStringView text, qsizetype paren);
// A text made fit to stand between the brackets of a logic line.
QString CleanLogicText(QStringView text);

} // namespace C2zupText
