#pragma once

#include <QString>
#include <QStringList>

// A unit function keeps its content's plain text with CR LF between lines, as
// the content column gives it and the document file stores it. Every writer of
// content passes its text through WithContentLineEnds, so that showing a
// content never changes it; readers split with SplitContentLines, which also takes
// a text from a file written elsewhere, whatever its line ends.
QString WithContentLineEnds(const QString &text);
// The lines of a content between its line ends (CR LF, LF or CR); a text
// ending in a line end has an empty last line, an empty text one empty line.
QStringList SplitContentLines(const QString &text);
