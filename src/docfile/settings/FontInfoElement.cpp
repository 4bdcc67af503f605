#include "docfile/settings/FontInfoElement.h"

#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

constexpr int kRecentFacesRead = 4;

} // namespace

void WriteFontInfo(pugi::xml_node environment, const CDocumentData &data, const QStringList &recentFaces)
{
    pugi::xml_node element = AppendElement(environment, "FontInfo");
    WriteFontTable(element, "AuVerbFont1", data.AuVerbFont1);
    WriteFontTable(element, "AuVerbFont2", data.AuVerbFont2);
    WriteFontTable(element, "StructureDiagramFont", data.StructureDiagramFont);
    WriteFontTable(element, "ExplanationFont", data.ExplanationFont);
    WriteFontTable(element, "LogicFont", data.LogicFont);
    WriteFontTable(element, "ConstructionFont", data.ConstructionFont);
    for (const QString &face : recentFaces)
        AppendTextElement(element, "FontMRU", face);
}

void ReadFontInfo(pugi::xml_node environment, CDocumentData &data, QStringList &recentFaces)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "FontInfo");
    if (!element)
        return;
    ReadFullFontTable(element, data.AuVerbFont1, "AuVerbFont1");
    ReadFullFontTable(element, data.AuVerbFont2, "AuVerbFont2");
    ReadFullFontTable(element, data.StructureDiagramFont, "StructureDiagramFont");
    ReadFullFontTable(element, data.ExplanationFont, "ExplanationFont");
    ReadFullFontTable(element, data.LogicFont, "LogicFont");
    // Every field is written, so every field is read: face, colour and style
    // of the construction font would otherwise be lost on reloading.
    ReadFullFontTable(element, data.ConstructionFont, "ConstructionFont");
    const CXmlDescendants lookup(element, {"FontMRU"});
    recentFaces.clear();
    for (pugi::xml_node face : lookup.All("FontMRU")) {
        if (recentFaces.size() == kRecentFacesRead)
            break;
        recentFaces.append(GetXmlNodeText(face));
    }
}

void WriteOutputView(pugi::xml_node environment, const CDocumentData &data)
{
    WriteFontTable(AppendElement(environment, "OutputView"), "Font", data.outputFont);
}

void ReadOutputView(pugi::xml_node environment, CDocumentData &data)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "OutputView");
    if (element)
        ReadFullFontTable(element, data.outputFont, "Font");
}
