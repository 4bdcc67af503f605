#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <vector>

class CFunctionHolder;
class CSharedTexts;
class CXmlSerializer;
class CXmlTextWriter;
class CZupFunction;
struct stLogicLine;

// The "Function" element of a unit function: its "Header" (content, effort,
// requirement ids, unique label, reasoning, window sizes), its logic "Line"
// elements with their "InputStr" parts, and its own children (name, internal
// id, children, code symbol, display flags).

// Writes the "Function" element of the unit function.
void WriteFunction(CXmlSerializer &serializer, CXmlTextWriter &writer, const CZupFunction &function);
// What the reading of a unit function takes from the descendants of its
// element besides its logic lines: the first "Header", "Name" and "CodeSymbol".
struct stFunctionParts
{
    pugi::xml_node header;
    pugi::xml_node name;
    pugi::xml_node codeSymbol;
};

// Walks the element once for its parts, and appends the "Descriptor" of every
// "Child" below it, in document order, to childIds.
stFunctionParts CollectFunctionParts(pugi::xml_node functionElement, std::vector<uint64_t> &childIds);

// Reads the element into a record the holder has created with the element's
// id; children and callees are looked up in the holder.
// The texts of its lines' parts are made through `texts`.
void ReadFunction(pugi::xml_node functionElement, CZupFunction &function, CFunctionHolder &holder,
                  CSharedTexts &texts);
// The same, but for the children, with the parts that CollectFunctionParts found.
void ReadFunction(pugi::xml_node functionElement, const stFunctionParts &parts, CZupFunction &function,
                  CSharedTexts &texts);

void WriteFunctionHeader(CXmlSerializer &serializer, pugi::xml_node functionElement,
                         const CZupFunction &function);
void ReadFunctionHeaderXml(pugi::xml_node header, CZupFunction &function);

void WriteLogicLine(CXmlSerializer &serializer, CXmlTextWriter &writer, const stLogicLine &line);
void ReadLogicLine(pugi::xml_node lineElement, stLogicLine &line);
// The same into a line that is still as a file without attributes gives it.
void ReadIntoFileLine(pugi::xml_node lineElement, stLogicLine &line, CSharedTexts &texts);
