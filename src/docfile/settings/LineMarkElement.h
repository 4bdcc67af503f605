#pragma once

#include "model/stTivraNames.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "TivraTable": the sixteen line-mark attributes and their eight groups, in
// Japanese and English, with each attribute's colour, shape and group. Every
// name is written, also an empty one; a reader sets only the slots the file
// has elements for.

void WriteTivraTable(CXmlTextWriter &writer, const stTivraNames &names);
void ReadTivraTable(pugi::xml_node environment, stTivraNames &names);

// The entries of the environment's item table.
void WriteTivraTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadTivraTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
