#pragma once

#include <pugixml.hpp>

class CFunctionHolder;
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
// Reads the element into a record the holder has created with the element's
// id; children and callees are looked up in the holder.
void ReadFunction(CXmlSerializer &serializer, pugi::xml_node functionElement, CZupFunction &function,
                  CFunctionHolder &holder);

void WriteFunctionHeader(CXmlSerializer &serializer, pugi::xml_node functionElement,
                         const CZupFunction &function);
void ReadFunctionHeaderXml(pugi::xml_node header, CZupFunction &function);

void WriteLogicLine(CXmlSerializer &serializer, CXmlTextWriter &writer, const stLogicLine &line);
void ReadLogicLine(pugi::xml_node lineElement, stLogicLine &line);
// The same into a line that is still as a file without attributes gives it.
void ReadIntoFileLine(pugi::xml_node lineElement, stLogicLine &line);
