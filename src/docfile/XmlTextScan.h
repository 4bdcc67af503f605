#pragma once

#include <cstddef>
#include <string_view>

// Facts taken from a document file's bytes as they stand, before or instead of a parse.

// True when the bytes are well-formed UTF-8: no overlong form, no surrogate,
// nothing past U+10FFFF. Stored versions are kept as text, and only such bytes
// turn into text and back unchanged.
bool IsValidUtf8(std::string_view bytes);

// True for a character that ends a tag's name.
bool EndsTagName(char c);

// The "Document" start tags in a text's bytes as they stand. Every "Document"
// element of the parsed tree has such a tag, so their count bounds the count
// of the elements; counting stops at two.
struct DocumentTags
{
    size_t count = 0;
    // The first tag names a "Version": any "Version" before the next markup.
    bool firstNamesVersion = false;
};

DocumentTags FindDocumentTags(std::string_view text);

// Stored versions are the one part of a document taken from the file's bytes
// as they stand; the parse that leaves them whole needs a copy of the file.
// A stored version is a "Document" element with a "Version" attribute, so a
// text with one "Document" element whose tag names no version holds none.
// The test errs only towards "may".
bool MayHoldStoredVersions(const DocumentTags &tags);
