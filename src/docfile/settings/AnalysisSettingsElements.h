#pragma once

#include "model/stTableMakerSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// The last choices of the analyses: "Similar" and "SimilarGlobal", the
// similar-name search's two records; "DecisionTable", the decision-table
// maker's; "TestSpecification", the test-specification generator's file. A
// missing element changes nothing. A file name read from a document is only a
// proposal: every export shows it in a file dialog before it writes.

void WriteSimilar(CXmlTextWriter &writer, const char *tag, const stSimilarNameSettings &settings);
void ReadSimilar(pugi::xml_node environment, const char *tag, stSimilarNameSettings &settings);

void WriteDecisionTable(CXmlTextWriter &writer, const stTableMakerSettings &settings);
void ReadDecisionTable(pugi::xml_node environment, stTableMakerSettings &settings);

// Only the file name of the record is kept.
void WriteTestSpecification(CXmlTextWriter &writer, const stTableMakerSettings &settings);
void ReadTestSpecification(pugi::xml_node environment, stTableMakerSettings &settings);

// The entries of the environment's item table.
void WriteSimilarItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadSimilarItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteSimilarGlobalItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadSimilarGlobalItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteDecisionTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadDecisionTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteTestSpecificationItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadTestSpecificationItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
