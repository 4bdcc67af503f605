#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <span>
#include <string_view>

// The one table of the numbers read from a document or from the settings: each
// with the range that its settings page (or its meaning) allows and the default
// it reads as when it is missing, holds no number, or lies outside that range.
// Every reader of such a number takes it through here, so that no reader
// takes a number a timer, a font or a mask cannot hold.
struct stValueRange
{
    const char *owner; // the element the attribute belongs to; "settings" for a stored setting
    const char *name;
    int64_t minimum;
    int64_t maximum;
    int64_t fallback;
};

// Every entry, for the table's own test.
std::span<const stValueRange> ValueRanges();
// The entry of that owner and name; the program asks only for entries the table has.
const stValueRange &FindValueRange(std::string_view owner, std::string_view name);
// The value when it lies within the range, else the default.
int64_t TakeInRange(const stValueRange &range, int64_t value);
// A number as text by the file's lenient rule (leading blanks, a sign, digits up to the
// first other character): the default when it is empty, starts with no digit, or lies
// outside the range.
int64_t TakeTextInRange(const stValueRange &range, std::string_view text);
// Whether the text, so read, holds a number within the range.
bool IsTextInRange(const stValueRange &range, std::string_view text);
// A decimal fraction by the file's rule, within the range's whole-number bounds: the default
// when it is empty, starts with no digit, is not finite or lies outside the range.
double TakeFractionTextInRange(const stValueRange &range, std::string_view text);
// The attribute of the entry's name on the element, so taken.
int64_t GetRangedXmlAttribute(pugi::xml_node element, const stValueRange &range);
// The stored setting of the entry's name ("settings" entries), so taken.
int64_t GetRangedSetting(std::string_view name);
