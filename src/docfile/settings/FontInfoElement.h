#pragma once

#include <QStringList>

#include <pugixml.hpp>

class CDocumentData;

// "FontInfo": the six document fonts and the recently used font faces;
// "OutputView": the font of the results pane.

void WriteFontInfo(pugi::xml_node environment, const CDocumentData &data, const QStringList &recentFaces);
// Leaves the fonts and the face list unchanged when the element is missing.
void ReadFontInfo(pugi::xml_node environment, CDocumentData &data, QStringList &recentFaces);

void WriteOutputView(pugi::xml_node environment, const CDocumentData &data);
void ReadOutputView(pugi::xml_node environment, CDocumentData &data);
