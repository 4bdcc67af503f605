/*
 * Stores the document's fonts and the recently used face names in "FontInfo", and the results font
 * in "OutputView". Each font goes through the font table functions, which identify it by a role
 * name below its owner element, so writer and reader must use the same names. If an owner element
 * is missing, its fonts stay unchanged; if only a font's table is missing, that font is reset to
 * the canonical format.
 */
#include "docfile/settings/FontInfoElement.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// Applies to reading only. The writer stores the whole list it is given, so of six stored faces
// the first four come back.
constexpr int kRecentFacesRead = 4;

} // namespace

void WriteFontInfo(CXmlTextWriter &writer, const CDocumentData &data, const QStringList &recentFaces)
{
    writer.StartElement("FontInfo");
    WriteFontTable(writer, "AuVerbFont1", data.AuVerbFont1);
    WriteFontTable(writer, "AuVerbFont2", data.AuVerbFont2);
    WriteFontTable(writer, "StructureDiagramFont", data.StructureDiagramFont);
    WriteFontTable(writer, "ExplanationFont", data.ExplanationFont);
    WriteFontTable(writer, "LogicFont", data.LogicFont);
    WriteFontTable(writer, "ConstructionFont", data.ConstructionFont);
    for (const QString &face : recentFaces)
        AppendTextElement(writer, "FontMRU", face);
    writer.EndElement();
}

void ReadFontInfo(pugi::xml_node environment, CDocumentData &data, QStringList &recentFaces)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "FontInfo");
    if (!element)
        return;
    // Each call resets its font before looking for the table. This is needed because the writer
    // leaves out fonts that equal the canonical format.
    ReadFullFontTable(element, data.AuVerbFont1, "AuVerbFont1");
    ReadFullFontTable(element, data.AuVerbFont2, "AuVerbFont2");
    ReadFullFontTable(element, data.StructureDiagramFont, "StructureDiagramFont");
    ReadFullFontTable(element, data.ExplanationFont, "ExplanationFont");
    ReadFullFontTable(element, data.LogicFont, "LogicFont");
    // Every field is written, so every field is read: face, colour and style
    // of the construction font would otherwise be lost on reloading.
    ReadFullFontTable(element, data.ConstructionFont, "ConstructionFont");
    const CXmlDescendants lookup(element, {"FontMRU"});
    // Cleared only after the element was found. A "FontInfo" without any "FontMRU" therefore
    // yields an empty list, while a missing "FontInfo" keeps the old one.
    recentFaces.clear();
    for (pugi::xml_node face : lookup.All("FontMRU")) {
        // Tested before appending, so the loop stops on meeting a fifth face and the list never
        // grows beyond four.
        if (recentFaces.size() == kRecentFacesRead)
            break;
        recentFaces.append(GetXmlNodeText(face));
    }
}

void WriteOutputView(CXmlTextWriter &writer, const CDocumentData &data)
{
    writer.StartElement("OutputView");
    WriteFontTable(writer, "Font", data.outputFont);
    writer.EndElement();
}

// The search for "Font" starts at the "OutputView" element, so a table of that name elsewhere in
// the environment is not taken.
void ReadOutputView(pugi::xml_node environment, CDocumentData &data)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "OutputView");
    if (element)
        ReadFullFontTable(element, data.outputFont, "Font");
}
