#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

class ConstructionTable;

// The one-line text form of a logic line, without indentation or line end;
// empty for kinds without a text form, which read back as a blank line.
QString LogicLineToText(const stLogicLine &line);

// The logic text of the lines: each text form followed by a line feed.
QString LogicLinesToText(const QList<stLogicLine> &lines);

struct JamaLogicLines
{
    QList<stLogicLine> lines;
    // The text from the first line that could not be read to the end; empty when
    // every line was read.
    QString unread;
};

// Reads a logic text into logic-line records, with indentation from the nesting
// and the constructs' indent widths. Fn lines come back with callee id 0.
JamaLogicLines LogicTextToLines(const QString &text, const ConstructionTable &constructs);

// The index of the first line whose text form would not read back as that line,
// or -1 when every line reads back.
qsizetype FirstUnreadableLogicLine(const QList<stLogicLine> &lines);
