#pragma once

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

class CXmlTextWriter;

// Value forms the settings elements need beyond the common encodings.

// Signed 64-bit decimal read by the lenient rules of the document file: leading
// blanks, a sign, digits up to the first other character; beyond the range the
// nearest limit.
int64_t ParseXmlInt64(std::string_view text);
// The default when the attribute is missing or empty.
int64_t GetXmlInt64Attribute(pugi::xml_node element, const char *name, int64_t defaultValue);

// "%f" with six decimals, also for 0.0: for values whose reader default is not 0.
void SetDoubleAttributeAlways(CXmlTextWriter &writer, const char *name, double value);

// The rows of a row table that a reader takes: the smaller of its "Num" and the
// number of row elements present; none for a missing or negative "Num".
size_t RowCount(pugi::xml_node table, size_t rowsPresent);
