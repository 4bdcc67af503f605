/*
 * Finds where an element ends by scanning the raw text from one "<" to the next, without building
 * a tree. Each piece of markup is passed over whole, and a depth count tells when the first
 * element's own end is reached. An unfinished piece ends the search with no result.
 */
#include "docfile/XmlElementExtent.h"

namespace {

// The offset past the first occurrence of the terminator at or after `from`.
std::optional<size_t> SkipPast(std::string_view text, size_t from, std::string_view terminator)
{
    const size_t at = text.find(terminator, from);
    if (at == std::string_view::npos)
        return std::nullopt;
    return at + terminator.size();
}

} // namespace

std::optional<size_t> FindTagEnd(std::string_view text, size_t from, bool &selfClosing)
{
    char quote = 0;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            // Only the same kind of quote closes a value, so an apostrophe within double quotes is
            // plain text.
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            selfClosing = i > from && text[i - 1] == '/';
            return i + 1;
        }
    }
    return std::nullopt;
}

std::optional<size_t> FindElementEnd(std::string_view text, size_t start)
{
    // For "<a><b/></a>" the depth goes to 1, stays there at "<b/>", and returns to 0 at "</a>",
    // which gives offset 11.
    int depth = 0;
    size_t i = start;
    while (i < text.size()) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos)
            return std::nullopt;
        std::optional<size_t> next;
        const std::string_view rest = text.substr(lt);
        // The comment and CDATA tests must precede the plain "<!" test, which would match both and
        // stop at the first unquoted ">".
        if (rest.starts_with("<!--")) {
            next = SkipPast(text, lt + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            next = SkipPast(text, lt + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            next = SkipPast(text, lt + 2, "?>");
        } else if (rest.starts_with("<!")) {
            bool ignored = false;
            next = FindTagEnd(text, lt + 2, ignored);
        } else if (rest.starts_with("</")) {
            bool ignored = false;
            next = FindTagEnd(text, lt + 2, ignored);
            if (next && --depth == 0)
                return next;
        } else {
            bool selfClosing = false;
            next = FindTagEnd(text, lt + 1, selfClosing);
            if (next && !selfClosing)
                ++depth;
            // Depth 0 after a start tag means the element at `start` closes itself.
            if (next && depth == 0)
                return next;
        }
        if (!next)
            return std::nullopt;
        i = *next;
    }
    return std::nullopt;
}
