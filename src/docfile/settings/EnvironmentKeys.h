#pragma once

#include <pugixml.hpp>

struct stEnvironmentSettings;

// The environment keys: the structure-diagram values and the document's plain
// switches, numbers and remembered file names, as attributes and child
// elements of "Environment", written after every settings element.

void WriteEnvironmentKeys(pugi::xml_node environment, const stEnvironmentSettings &settings);
// Reads the keys from the first "Environment" below the document; a key that
// is missing takes its reader default. With fullRead false (the settings of
// another document are taken over) the file names that belong to one
// document only are left as they are.
void ReadEnvironmentKeys(pugi::xml_node document, stEnvironmentSettings &settings, bool fullRead);
