#pragma once

#include <QString>

#include <string_view>

// XML 1.0 allows tab, line feed, carriage return and every character from U+0020 on,
// except a surrogate without its partner, U+FFFE and U+FFFF; other XML tools refuse a
// document that holds any other, even as a character reference. The document writer
// writes each such character as U+FFFD, the replacement character, whatever text it
// comes from, and the reader takes such characters of older files the same way. A
// text keeps its length in UTF-16 units, so offsets stored beside it stay right.
inline constexpr char16_t kXmlReplacementCharacter = 0xFFFD;

// A UTF-16 unit that is no XML 1.0 character on its own; a surrogate is judged
// with its partner, where the whole text is seen.
constexpr bool IsXmlForbiddenUnit(char16_t unit)
{
    return (unit < 0x20 && unit != u'\t' && unit != u'\n' && unit != u'\r') || unit == 0xFFFE ||
           unit == 0xFFFF;
}

// The text with each character XML 1.0 forbids made U+FFFD.
QString ReplaceXmlForbiddenCharacters(const QString &text);

// A text of a parsed document as the program holds it: its UTF-8, with each
// character XML 1.0 forbids made U+FFFD.
QString XmlTextToString(std::string_view utf8);

// Markup kept as it stands (a stored version's element), with each character XML
// 1.0 forbids, also one written as a character reference, made U+FFFD.
QString ReplaceXmlForbiddenMarkup(const QString &markup);
