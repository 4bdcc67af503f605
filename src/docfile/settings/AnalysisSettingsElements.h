#pragma once

#include "model/stTableMakerSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// The last choices of the analyses: "Similar" and "SimilarGlobal", the
// similar-name search's two records; "DecisionTable", the decision-table
// maker's; "TestSpecification", the test-specification generator's file. A
// missing element changes nothing. A file name read from a document is only a
// proposal: every export shows it in a file dialog before it writes.

void WriteSimilar(pugi::xml_node environment, const char *tag, const stSimilarNameSettings &settings);
void ReadSimilar(pugi::xml_node environment, const char *tag, stSimilarNameSettings &settings);

void WriteDecisionTable(pugi::xml_node environment, const stTableMakerSettings &settings);
void ReadDecisionTable(pugi::xml_node environment, stTableMakerSettings &settings);

// Only the file name of the record is kept.
void WriteTestSpecification(pugi::xml_node environment, const stTableMakerSettings &settings);
void ReadTestSpecification(pugi::xml_node environment, stTableMakerSettings &settings);

// The entries of the environment's item table.
void WriteSimilarItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadSimilarItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteSimilarGlobalItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadSimilarGlobalItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteDecisionTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadDecisionTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteTestSpecificationItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                pugi::xml_node document);
void ReadTestSpecificationItem(CXmlSerializer &serializer, pugi::xml_node environment,
                               pugi::xml_node document);
