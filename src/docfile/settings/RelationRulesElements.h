#pragma once

#include "model/stDocumentFileSettings.h"
#include "model/stInconsistency.h"

#include <memory>
#include <pugixml.hpp>
#include <vector>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

using NonInconsistencyList = std::vector<std::unique_ptr<stNonInconsistency>>;
using InconsistencyList = std::vector<std::unique_ptr<stInconsistency>>;

// The rules of the logic checks: "InconsistencyTable" holds the same-member
// non-contradiction rules and the semantic relations, "FuzzwordTable" the
// ambiguous words and where the search looks for them.

void WriteInconsistencyTable(CXmlTextWriter &writer, const NonInconsistencyList &rules,
                             const InconsistencyList &relations);
// Empties both lists, then reads the rules and relations the element holds.
// Names are cut to 72 characters, a message to 63, and a relation keeps at
// most ten conditions and a count of at most ten.
void ReadInconsistencyTable(pugi::xml_node environment, NonInconsistencyList &rules,
                            InconsistencyList &relations);

void WriteFuzzwordTable(CXmlTextWriter &writer, const stFuzzwordSettings &settings);
// Empties the word list, then reads the element; without it the search targets stay.
void ReadFuzzwordTable(pugi::xml_node environment, stFuzzwordSettings &settings);

// The entries of the environment's item table.
void WriteInconsistencyTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadInconsistencyTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteFuzzwordTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadFuzzwordTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
