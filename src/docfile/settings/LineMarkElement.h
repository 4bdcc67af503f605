#pragma once

#include "model/stTivraNames.h"

#include <pugixml.hpp>

class CXmlSerializer;

// "TivraTable": the sixteen line-mark attributes and their eight groups, in
// Japanese and English, with each attribute's colour, shape and group. Every
// name is written, also an empty one; a reader sets only the slots the file
// has elements for.

void WriteTivraTable(pugi::xml_node environment, const stTivraNames &names);
void ReadTivraTable(pugi::xml_node environment, stTivraNames &names);

// The entries of the environment's item table.
void WriteTivraTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadTivraTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
