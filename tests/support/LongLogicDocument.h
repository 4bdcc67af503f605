#pragma once

#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

#include <QByteArray>

// The text of a document whose unit function "long" holds the given number of blank lines,
// as this program writes it.
inline QByteArray LongLogicDocument(qsizetype lines)
{
    CDocumentData data;
    data.ResetToDefaults();
    CZupFunction &function = *data.functionHolder.CreateFunction(QStringLiteral("long"));
    stLogicLine blank;
    blank.ConstNo = LineKind::Blank;
    function.Lines.fill(blank, lines);
    function.LineCount = function.Lines.size();
    return CXmlSerializer(data).DocumentText();
}
