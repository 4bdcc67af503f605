#pragma once

#include <pugixml.hpp>
#include <vector>

class CFunctionHolder;
class CXmlSerializer;
class CXmlTextWriter;
class CZupFunction;

// The unit functions of a document: "FunctionHolder" with its "Root" and one
// "Function" element per unit function, and the older form in which the
// "Function" elements stand in "Functions" with parent ids.

// Placed unit functions by outline position, then the unplaced ones by number.
std::vector<const CZupFunction *> FunctionsInOutlineOrder(const CFunctionHolder &holder);

// Writes the unit functions into the element the writer has open: in id order
// with "Root" in the current format; in outline order with "Num",
// "MaxInternalID" and the renumbered "Root" in the older one.
void WriteFunctionHolder(CXmlSerializer &serializer, CXmlTextWriter &writer, CFunctionHolder &holder);
// Replaces the holder's content with the unit functions of a "FunctionHolder" element.
void ReadFunctionHolder(CXmlSerializer &serializer, pugi::xml_node element, CFunctionHolder &holder);
// Replaces the holder's content with the older form held in a "Functions" element.
void ReadFunctionsWithParentIds(CXmlSerializer &serializer, pugi::xml_node element, CFunctionHolder &holder);
