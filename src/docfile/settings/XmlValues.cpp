/*
 * Converts between the text of XML attributes and elements and the numbers and strings of the
 * settings. On reading, a small integer takes a short path and other integer text goes to the
 * shared lenient parser, while 64-bit ids and fractions have parsers of their own. On writing,
 * numbers are formatted in a stack buffer and added to the start tag the writer has open, so
 * attributes must come before any text or child element. The search helpers walk descendants at
 * any depth, not just direct children.
 */
#include "docfile/settings/XmlValues.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/XmlCharacters.h"
#include "docfile/settings/CXmlDescendants.h"
#include "model/TextUtilities.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Room for the sign and digits of a 32-bit number, which needs eleven characters at most without
// leading zeros.
constexpr size_t kWidenedDigits = 64;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips leading blanks and one sign; returns true for a minus.
bool TakeSign(std::string_view &text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The view belongs to the caller, which goes on reading right after the sign.
    text.remove_prefix(i);
    return negative;
}

// Up to nine digits fit an int32_t whatever they are.
constexpr size_t kPlainDigitsAtMost = 9;

// Most values are a few plain digits, perhaps after a minus: those are read at
// once, the same as the lenient parser reads them; nullopt for any other text.
std::optional<int32_t> ParsePlainInt(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // A lone minus has become empty here and is left to the lenient parser. Nine digits give at
    // most 999999999, below the int32_t limit of 2147483647, so neither the loop nor the negation
    // can overflow.
    if (text.empty() || text.size() > kPlainDigitsAtMost)
        return std::nullopt;
    int32_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace

int32_t ParseXmlInt(std::string_view text)
{
    if (const std::optional<int32_t> plain = ParsePlainInt(text))
        return *plain;
    // The text is ASCII wherever it matters, so it is widened on the stack and
    // handed to the one lenient parser; digits past the buffer only saturate.
    size_t start = 0;
    // Blanks are dropped before the copy, so that a long run of them cannot fill the buffer ahead
    // of the digits.
    while (start < text.size() && IsXmlBlank(text[start]))
        ++start;
    std::array<char16_t, kWidenedDigits> widened{};
    const size_t count = std::min(text.size() - start, widened.size());
    // The cast to unsigned char keeps a byte above 0x7F from being sign-extended where char is
    // signed: 0xE3 would otherwise widen to 0xFFE3.
    for (size_t i = 0; i < count; ++i)
        widened[i] = char16_t(static_cast<unsigned char>(text[start + i]));
    return ParseLenientInt(QStringView(widened.data(), qsizetype(count)));
}

uint64_t ParseXmlUInt64(std::string_view text)
{
    const bool negative = TakeSign(text);
    constexpr uint64_t max = std::numeric_limits<uint64_t>::max();
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            break;
        const uint64_t digit = uint64_t(c - '0');
        // Tested before the multiplication, which would wrap. With value 1844674407370955161 a
        // digit 5 still fits and gives the maximum exactly, while a digit 6 lowers the bound to
        // 1844674407370955160 and saturates. The maximum is returned as it is, even after a minus.
        if (value > (max - digit) / 10)
            return max;
        value = value * 10 + digit;
    }
    // Unsigned subtraction wraps, so "-1" reads as 18446744073709551615.
    return negative ? 0 - value : value;
}

double ParseXmlDouble(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    // std::from_chars accepts a minus but no plus, so a plus is skipped by hand.
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // Characters after the number are no error: "1.5pt" gives 1.5. A number outside the range of
    // double does set an error and gives 0.
    return result.ec == std::errc() ? value : 0.0;
}

QString CutText(QString text, int length)
{
    if (text.size() <= length)
        return text;
    return CutToField(text, length);
}

void SetAttribute(CXmlTextWriter &writer, std::string_view name, const QString &text, bool skipEmpty)
{
    if (skipEmpty && text.isEmpty())
        return;
    writer.Attribute(name, text);
}

void SetIntAttribute(CXmlTextWriter &writer, std::string_view name, int64_t value, bool skipZero)
{
    if (skipZero && value == 0)
        return;
    // A 64-bit number takes at most 20 characters with its sign. std::to_chars adds no terminating
    // null, so the length comes from the returned pointer.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    writer.PlainAttribute(name, std::string_view(buffer.data(), size_t(result.ptr - buffer.data())));
}

void SetUInt64Attribute(CXmlTextWriter &writer, std::string_view name, uint64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    writer.PlainAttribute(name, std::string_view(buffer.data(), size_t(result.ptr - buffer.data())));
}

void SetDoubleAttribute(CXmlTextWriter &writer, std::string_view name, double value)
{
    if (value == 0.0)
        return;
    // Fixed notation writes out every digit: the largest double has 309 before the point, which
    // makes 317 characters with sign, point and six decimals.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 6);
    writer.PlainAttribute(name, std::string_view(buffer.data(), size_t(result.ptr - buffer.data())));
}

void AppendTextElement(CXmlTextWriter &writer, std::string_view tag, const QString &text)
{
    writer.StartElement(tag);
    writer.Text(text);
    writer.EndElement();
}

QString GetXmlAttributeText(pugi::xml_node element, const char *name)
{
    return XmlTextToString(element.attribute(name).value());
}

int32_t XmlIntOr(std::string_view value, int32_t defaultValue)
{
    // Only an empty value gives the default; text without digits, such as "abc", gives 0.
    return value.empty() ? defaultValue : ParseXmlInt(value);
}

double XmlDoubleOr(std::string_view value, double defaultValue)
{
    return value.empty() ? defaultValue : ParseXmlDouble(value);
}

int32_t GetXmlIntAttribute(pugi::xml_node element, const char *name, int32_t defaultValue)
{
    return XmlIntOr(element.attribute(name).value(), defaultValue);
}

uint64_t GetXmlUInt64Attribute(pugi::xml_node element, const char *name)
{
    return ParseXmlUInt64(element.attribute(name).value());
}

double GetXmlDoubleAttribute(pugi::xml_node element, const char *name, double defaultValue)
{
    return XmlDoubleOr(element.attribute(name).value(), defaultValue);
}

std::string_view GetXmlNodeTextView(pugi::xml_node element)
{
    // A text that opens an element may be stored as the element's own value.
    if (const char *own = element.value(); *own)
        return own;
    // Only the first child counts: text that follows a child element is not found. A null element
    // has a null first child and so gives an empty view.
    const pugi::xml_node first = element.first_child();
    const pugi::xml_node_type type = first.type();
    if (type == pugi::node_pcdata || type == pugi::node_cdata)
        return first.value();
    return {};
}

QString GetXmlNodeText(pugi::xml_node element)
{
    const std::string_view text = GetXmlNodeTextView(element);
    return XmlTextToString(text);
}

QString GetXmlChildText(pugi::xml_node element, const char *tag, int index)
{
    int seen = 0;
    // The counter moves only on a matching tag, since && stops before it otherwise. For index 1
    // the first match compares 0 with 1 and goes on; the second compares 1 with 1 and ends the
    // search.
    const pugi::xml_node found = FindDescendantElement(
        element, [&](pugi::xml_node node) { return IsTag(node.name(), tag) && seen++ == index; });
    return GetXmlNodeText(found);
}

void ReadXmlTextList(pugi::xml_node element, const char *tag, std::set<QString> &texts)
{
    ForEachDescendantElement(element, [&](pugi::xml_node node) {
        // The set drops repeated texts and keeps them sorted, so document order is lost.
        if (IsTag(node.name(), tag))
            texts.insert(GetXmlNodeText(node));
    });
}

pugi::xml_node FindFirstDescendant(pugi::xml_node element, const char *tag)
{
    return FindDescendantElement(element, [tag](pugi::xml_node node) { return IsTag(node.name(), tag); });
}
