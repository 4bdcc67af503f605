#pragma once

#include <pugixml.hpp>

class CXmlTextWriter;
struct stEnvironmentSettings;

// The environment keys: the structure-diagram values and the document's plain
// switches, numbers and remembered file names, as attributes and child
// elements of "Environment", written after every settings element.

// The keys held in attributes of "Environment", while its start tag is open.
void WriteEnvironmentKeyAttributes(CXmlTextWriter &writer, const stEnvironmentSettings &settings);
// The keys held in child elements of "Environment".
void WriteEnvironmentKeyElements(CXmlTextWriter &writer, const stEnvironmentSettings &settings);
// Reads the keys from the "Environment" element; a key that is missing takes
// its reader default. With fullRead false (the settings of
// another document are taken over) the file names that belong to one
// document only are left as they are.
void ReadEnvironmentKeys(pugi::xml_node environment, stEnvironmentSettings &settings, bool fullRead);
