#include "docfile/XmlTextScan.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at p, before end:
// no overlong form, no surrogate, nothing past U+10FFFF; 0 when there is none.
int WellFormedSequenceLength(const unsigned char *p, const unsigned char *end)
{
    const unsigned char c = *p;
    const ptrdiff_t left = end - p;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && IsContinuationByte(p[1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !IsContinuationByte(p[1]) || !IsContinuationByte(p[2]))
            return 0;
        // E0 would be overlong below A0; ED would be a surrogate from A0.
        return (c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) ? 0 : 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !IsContinuationByte(p[1]) || !IsContinuationByte(p[2]) || !IsContinuationByte(p[3]))
            return 0;
        // F0 would be overlong below 90; F4 would pass U+10FFFF from 90.
        return (c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F) ? 0 : 4;
    }
    return 0;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    while (p < end) {
        // Markup is mostly ASCII: pass over sixteen such bytes at a time.
        if (end - p >= 16) {
            uint64_t words[2];
            std::memcpy(words, p, sizeof words);
            if (((words[0] | words[1]) & kHighBits) == 0) {
                p += 16;
                continue;
            }
        }
        const int length = WellFormedSequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

bool EndsTagName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

DocumentTags FindDocumentTags(std::string_view text)
{
    constexpr std::string_view kOpening = "<Document";
    // Found with memmem: a search that starts from each "<" stops at every tag.
    const auto find = [&text, &kOpening](size_t from) {
        const void *at = memmem(text.data() + from, text.size() - from, kOpening.data(), kOpening.size());
        return at ? size_t(static_cast<const char *>(at) - text.data()) : std::string_view::npos;
    };
    DocumentTags tags;
    size_t first = std::string_view::npos;
    for (size_t at = find(0); at != std::string_view::npos && tags.count < 2; at = find(at + 1)) {
        const size_t after = at + kOpening.size();
        if (after < text.size() && !EndsTagName(text[after]))
            continue;
        if (tags.count++ == 0)
            first = at;
    }
    if (first == std::string_view::npos)
        return tags;
    const size_t next = text.find('<', first + 1);
    tags.firstNamesVersion = text.substr(first, next - first).find("Version") != std::string_view::npos;
    return tags;
}

bool MayHoldStoredVersions(const DocumentTags &tags)
{
    return tags.count > 1 || tags.firstNamesVersion;
}
