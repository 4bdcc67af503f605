#pragma once

#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

#include <QByteArray>

// The text of a document whose unit function "deep" holds loops nested to the depth around
// one line, as this program writes it.
inline QByteArray NestedLogicDocument(int depth)
{
    CDocumentData data;
    data.ResetToDefaults();
    CZupFunction &deep = *data.functionHolder.CreateFunction(QStringLiteral("deep"));
    stLogicLine loop;
    loop.ConstNo = LineKind::Loop;
    stLogicLine end;
    end.ConstNo = LineKind::EndLp;
    stLogicLine inner;
    inner.ConstNo = LineKind::DoNothing;
    for (int i = 0; i < depth; ++i)
        deep.Lines.append(loop);
    deep.Lines.append(inner);
    for (int i = 0; i < depth; ++i)
        deep.Lines.append(end);
    deep.LineCount = deep.Lines.size();
    return CXmlSerializer(data).DocumentText();
}
