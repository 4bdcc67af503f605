#include "docfile/CSharedTexts.h"

#include "docfile/XmlCharacters.h"

#include <cstdint>

namespace {

// A power of two: the place of a text is the low bits of its hash.
constexpr size_t kPlaces = 1024;
// Texts this short are kept in the place itself, without memory of their own.
constexpr size_t kLongestShared = 15;

size_t PlaceOf(std::string_view bytes)
{
    // FNV-1a.
    uint32_t hash = 2166136261u;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash & (kPlaces - 1);
}

QString FromUtf8(std::string_view bytes)
{
    return XmlTextToString(bytes);
}

} // namespace

CSharedTexts::CSharedTexts() : m_entries(kPlaces) {}

QString CSharedTexts::Text(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > kLongestShared)
        return FromUtf8(bytes);
    Entry &entry = m_entries[PlaceOf(bytes)];
    if (entry.bytes != bytes) {
        entry.bytes.assign(bytes);
        entry.text = FromUtf8(bytes);
    }
    return entry.text;
}
