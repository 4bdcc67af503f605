#pragma once

#include "docfile/settings/CXmlDescendants.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <set>
#include <string_view>

class CXmlTextWriter;

// Value encodings of the document file: how integers, ids, floating-point
// numbers and texts become attributes and element texts, and how they are read
// back. Numbers are written in the C locale; reading follows the lenient rules
// stored files rely on (leading blanks, a sign, digits up to the first other
// character, saturation instead of failure).

// The blanks a number may start with: space, tab, line breaks, vertical tab and form feed.
inline bool IsXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Integer text as the document file reads it: a text without digits gives 0,
// a value beyond 32 bits gives the nearest limit.
int32_t ParseXmlInt(std::string_view text);
// Unsigned 64-bit decimal: a minus sign negates modulo 2^64, overflow gives the largest value.
uint64_t ParseXmlUInt64(std::string_view text);
// Decimal fraction; a text that is not a number gives 0.
double ParseXmlDouble(std::string_view text);

// The first `length` UTF-16 units of the text; a surrogate pair is never split.
// A text within the length is handed back as it is, without a copy.
QString CutText(QString text, int length);

// Writers. The attribute writers add to the start tag the writer has open.
void SetAttribute(CXmlTextWriter &writer, std::string_view name, const QString &text, bool skipEmpty);
void SetIntAttribute(CXmlTextWriter &writer, std::string_view name, int64_t value, bool skipZero);
void SetUInt64Attribute(CXmlTextWriter &writer, std::string_view name, uint64_t value);
// "%f" with six decimals; nothing for 0.0.
void SetDoubleAttribute(CXmlTextWriter &writer, std::string_view name, double value);
// A whole element holding the text; an empty text gives an empty element.
void AppendTextElement(CXmlTextWriter &writer, std::string_view tag, const QString &text);

// Readers.
// The values of the named attributes of the element, found in one pass over
// its attributes rather than one search per name: the first of a repeated name
// counts, as in a search by name, and a missing attribute gives an empty value.
template <size_t N>
std::array<std::string_view, N> GetXmlAttributeValues(pugi::xml_node element,
                                                      const std::array<const char *, N> &names)
{
    std::array<std::string_view, N> values{};
    std::array<bool, N> found{};
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const char *name = attribute.name();
        for (size_t i = 0; i < N; ++i) {
            if (!found[i] && IsTag(name, names[i])) {
                found[i] = true;
                values[i] = attribute.value();
                break;
            }
        }
    }
    return values;
}
// The number of an attribute value; the default when the value is empty, as for a missing attribute.
int32_t XmlIntOr(std::string_view value, int32_t defaultValue);
double XmlDoubleOr(std::string_view value, double defaultValue);
QString GetXmlAttributeText(pugi::xml_node element, const char *name);
// The default when the attribute is missing or empty.
int32_t GetXmlIntAttribute(pugi::xml_node element, const char *name, int32_t defaultValue);
uint64_t GetXmlUInt64Attribute(pugi::xml_node element, const char *name);
double GetXmlDoubleAttribute(pugi::xml_node element, const char *name, double defaultValue);
// The value of the element's first child when that child is text; else empty.
std::string_view GetXmlNodeTextView(pugi::xml_node element);
QString GetXmlNodeText(pugi::xml_node element);
// The text of the index-th descendant named tag, in document order; empty when there are fewer.
QString GetXmlChildText(pugi::xml_node element, const char *tag, int index);
// Inserts the text of every descendant named tag into the set.
void ReadXmlTextList(pugi::xml_node element, const char *tag, std::set<QString> &texts);

// The first descendant of the element named tag, in document order; a null node when none.
pugi::xml_node FindFirstDescendant(pugi::xml_node element, const char *tag);
