/*
 * Carries the specification settings between the document data and attributes of one element.
 * Three integers pass through the shared range table on reading, while the four texts are taken as
 * they come. The item functions pick specSettings out of the serializer's document and pass it on.
 */
#include "docfile/settings/SpecSettingsElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

void WriteSpecSettings(CXmlTextWriter &writer, const stSpecSettings &settings)
{
    writer.StartElement("SpecSettings");
    SetIntAttribute(writer, "nCbOption", settings.nCbOption, true);
    SetIntAttribute(writer, "nCbFunction", settings.nCbFunction, true);
    SetIntAttribute(writer, "nRbFunction", settings.nRbFunction, true);
    SetAttribute(writer, "strFileInput", settings.strFileInput, true);
    SetAttribute(writer, "strFileIn", settings.strFileIn, true);
    SetAttribute(writer, "strFileOut", settings.strFileOut, true);
    SetAttribute(writer, "strFileExe", settings.strFileExe, true);
    writer.EndElement();
}

void ReadSpecSettings(pugi::xml_node environment, stSpecSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "SpecSettings");
    if (!element)
        return;
    // The range is looked up by element and attribute name together, so a name given here must
    // match its entry in the range table as well as the attribute written above.
    const auto ranged = [element](const char *name) {
        return int32_t(GetRangedXmlAttribute(element, FindValueRange("SpecSettings", name)));
    };
    // From here on all seven fields are assigned: once the element exists, nothing of the earlier
    // settings remains, even where single attributes are missing.
    settings.nCbOption = ranged("nCbOption");
    settings.nCbFunction = ranged("nCbFunction");
    settings.nRbFunction = ranged("nRbFunction");
    settings.strFileInput = GetXmlAttributeText(element, "strFileInput");
    settings.strFileIn = GetXmlAttributeText(element, "strFileIn");
    settings.strFileOut = GetXmlAttributeText(element, "strFileOut");
    settings.strFileExe = GetXmlAttributeText(element, "strFileExe");
}

void WriteSpecSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteSpecSettings(writer, serializer.Data().specSettings);
}

void ReadSpecSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSpecSettings(elements.environment, serializer.Data().specSettings);
}
