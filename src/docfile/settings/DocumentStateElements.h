#pragma once

#include "model/stIndexViewInfo.h"
#include "model/stLogicLine.h"

#include <QString>

#include <pugixml.hpp>

class CDocumentData;
class CXmlTextWriter;

// Two elements of the "Document" that keep working state rather than settings:
// "IndexViewInfo", the scroll positions and page of the index panes, and
// "MemoText", the notes text as Base64 of its UTF-16 units, with the notes font.

void WriteIndexViewInfo(CXmlTextWriter &writer, const stIndexViewInfo &info);
// Leaves the record unchanged when the element is missing.
void ReadIndexViewInfo(pugi::xml_node indexViewInfo, stIndexViewInfo &info);

void WriteMemoText(CXmlTextWriter &writer, const QString &notes, const stCharFormat &font);
// The notes text of the element; empty when there is none.
QString ReadMemoText(pugi::xml_node memoText);
