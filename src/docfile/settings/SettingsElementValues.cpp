/*
 * Helpers the settings elements use to turn attribute text into 64-bit integers, to write doubles
 * and to bound table rows. An attribute's text goes from the element through the lenient parser,
 * which has no failure result: text without digits gives 0.
 */
#include "docfile/settings/SettingsElementValues.h"

#include "docfile/settings/XmlValues.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

int64_t ParseXmlInt64(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a negative number, whose range is one wider than the positive one.
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying, so the step below can't overflow. At -922337203685477580 a
        // further 8 still fits and gives exactly the minimum, while a 9 makes the bound
        // -922337203685477579 and clamps.
        if (value < (min + digit) / 10) {
            value = min;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart, so negating it would overflow; +9223372036854775808
    // becomes the maximum instead.
    return value == min ? std::numeric_limits<int64_t>::max() : -value;
}

int64_t GetXmlInt64Attribute(pugi::xml_node element, const char *name, int64_t defaultValue)
{
    const char *text = element.attribute(name).value();
    return *text ? ParseXmlInt64(text) : defaultValue;
}

void SetDoubleAttributeAlways(CXmlTextWriter &writer, const char *name, double value)
{
    // The longest fixed form, a sign, 309 digits, the point and six decimals, takes 317
    // characters, so 400 hold every finite value.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    SetAttribute(writer, name, QString::fromLatin1(buffer.data(), qsizetype(result.ptr - buffer.data())),
                 false);
}

size_t RowCount(pugi::xml_node table, size_t rowsPresent)
{
    const int32_t num = GetXmlIntAttribute(table, "Num", 0);
    return num <= 0 ? 0 : std::min(size_t(num), rowsPresent);
}
