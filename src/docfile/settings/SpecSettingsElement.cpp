#include "docfile/settings/SpecSettingsElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

void WriteSpecSettings(pugi::xml_node environment, const stSpecSettings &settings)
{
    pugi::xml_node element = AppendElement(environment, "SpecSettings");
    SetIntAttribute(element, "nCbOption", settings.nCbOption, true);
    SetIntAttribute(element, "nCbFunction", settings.nCbFunction, true);
    SetIntAttribute(element, "nRbFunction", settings.nRbFunction, true);
    SetAttribute(element, "strFileInput", settings.strFileInput, true);
    SetAttribute(element, "strFileIn", settings.strFileIn, true);
    SetAttribute(element, "strFileOut", settings.strFileOut, true);
    SetAttribute(element, "strFileExe", settings.strFileExe, true);
}

void ReadSpecSettings(pugi::xml_node environment, stSpecSettings &settings)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "SpecSettings");
    if (!element)
        return;
    settings.nCbOption = GetXmlIntAttribute(element, "nCbOption", 0);
    settings.nCbFunction = GetXmlIntAttribute(element, "nCbFunction", 0);
    settings.nRbFunction = GetXmlIntAttribute(element, "nRbFunction", 0);
    settings.strFileInput = GetXmlAttributeText(element, "strFileInput");
    settings.strFileIn = GetXmlAttributeText(element, "strFileIn");
    settings.strFileOut = GetXmlAttributeText(element, "strFileOut");
    settings.strFileExe = GetXmlAttributeText(element, "strFileExe");
}

void WriteSpecSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteSpecSettings(environment, serializer.Data().specSettings);
}

void ReadSpecSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadSpecSettings(environment, serializer.Data().specSettings);
}
