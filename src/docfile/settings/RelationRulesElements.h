#pragma once

#include "model/stDocumentFileSettings.h"
#include "model/stInconsistency.h"

#include <memory>
#include <pugixml.hpp>
#include <vector>

class CXmlSerializer;

using NonInconsistencyList = std::vector<std::unique_ptr<stNonInconsistency>>;
using InconsistencyList = std::vector<std::unique_ptr<stInconsistency>>;

// The rules of the logic checks: "InconsistencyTable" holds the same-member
// non-contradiction rules and the semantic relations, "FuzzwordTable" the
// ambiguous words and where the search looks for them.

void WriteInconsistencyTable(pugi::xml_node environment, const NonInconsistencyList &rules,
                             const InconsistencyList &relations);
// Empties both lists, then reads the rules and relations the element holds.
// Names are cut to 72 characters, a message to 63, and a relation keeps at
// most ten conditions and a count of at most ten.
void ReadInconsistencyTable(pugi::xml_node environment, NonInconsistencyList &rules,
                            InconsistencyList &relations);

void WriteFuzzwordTable(pugi::xml_node environment, const stFuzzwordSettings &settings);
// Empties the word list, then reads the element; without it the search targets stay.
void ReadFuzzwordTable(pugi::xml_node environment, stFuzzwordSettings &settings);

// The entries of the environment's item table.
void WriteInconsistencyTableItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                 pugi::xml_node document);
void ReadInconsistencyTableItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                pugi::xml_node document);
void WriteFuzzwordTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadFuzzwordTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
