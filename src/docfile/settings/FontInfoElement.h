#pragma once

#include <QStringList>

#include <pugixml.hpp>

class CDocumentData;
class CXmlTextWriter;

// "FontInfo": the six document fonts and the recently used font faces;
// "OutputView": the font of the results pane.

void WriteFontInfo(CXmlTextWriter &writer, const CDocumentData &data, const QStringList &recentFaces);
// Leaves the fonts and the face list unchanged when the element is missing.
void ReadFontInfo(pugi::xml_node environment, CDocumentData &data, QStringList &recentFaces);

void WriteOutputView(CXmlTextWriter &writer, const CDocumentData &data);
void ReadOutputView(pugi::xml_node environment, CDocumentData &data);
