#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The tokens of one line of a text model file: at most kMaxMdlTokens, the rest of
// the line ignored. A quoted token runs to the next quote without escapes, a
// "[...]" token keeps its brackets, and "{" and "}" are tokens of their own.
constexpr qsizetype kMaxMdlTokens = 16;
QStringList SplitMdlLine(QStringView line);
// A value in "[...]" becomes what is inside; otherwise one leading "|" goes.
void NormalizeParamValue(QString &value);
