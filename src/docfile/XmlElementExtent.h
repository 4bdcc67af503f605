#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The offset just past the end of the element whose start tag begins with the
// "<" at `start`, in well-formed XML text; nothing when the text ends first.
// Comments, CDATA sections, processing instructions and quoted attribute
// values are skipped as units, so a ">" inside them does not count.
std::optional<size_t> FindElementEnd(std::string_view text, size_t start);

// The offset just past the ">" that closes the tag whose name or attributes
// start at `from`, honouring quoted attribute values; selfClosing tells a
// tag that ends with "/>". Nothing when the text ends first.
std::optional<size_t> FindTagEnd(std::string_view text, size_t from, bool &selfClosing);
