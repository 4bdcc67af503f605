#pragma once

#include <QString>

class CFunctionHolder;
class CZupFunction;
class ConstructionTable;

// The plain text form of one logic line as the logic column shows it: the
// line's indentation in spaces, then its keyword and its parts with their
// brackets, on one line. The callee of an Fn line is looked up in the given
// holder, so a line of a stored version is described by the document it
// belongs to. Empty for an index beyond the function's lines.
QString GetLineText(const CZupFunction &function, qsizetype lineIndex, const CFunctionHolder &holder,
                    const ConstructionTable &constructs);
