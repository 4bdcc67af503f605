#pragma once

#include "docfile/CFunctionHolderScan.h"
#include "docfile/FunctionElement.h"
#include "docfile/XmlTextScan.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// A document file parsed in chunks side by side: the "Function" elements of
// its one "FunctionHolder" in runs of whole elements, each run parsed as a
// fragment of its own, and the rest of the file, the holder left empty, as
// the skeleton. A parse of the whole file spends most of its time on the
// unit functions, one after the other.
//
// Taken only where the chunks give the tree a parse of the whole would give,
// so that what is read from them is what would be read from the whole: after
// the declaration there is no comment, CDATA section, processing instruction
// or document type (so every "<" opens a tag), there is one "FunctionHolder",
// a text without stored versions, and the unit functions hold no "Zup",
// "Document", "Functions" or "FunctionHolder" element and nothing but
// "Function" elements lie at the holder's top level, and the text is
// well-formed UTF-8 without a NUL. Anything else, a chunk
// that does not parse included, leaves the file to a parse of the whole,
// which also names the fault.
class CChunkedParse
{
  public:
    // The parse of the text in this many chunks; nothing when it is not taken.
    static std::unique_ptr<CChunkedParse> Parse(std::string_view text, unsigned options, size_t chunks);

    // The document node of the skeleton.
    pugi::xml_node Skeleton() const { return m_skeleton; }
    const DocumentTags &Tags() const { return m_tags; }
    // The holder's "Function" elements in document order, each walked for its
    // id, its parts and the descendants of its "Child" elements while its chunk
    // was parsed.
    const std::vector<pugi::xml_node> &Functions() const { return m_functions; }
    std::vector<stFileFunctionId> TakeIds() { return std::move(m_ids); }
    std::vector<stFunctionParts> TakeParts() { return std::move(m_parts); }
    std::vector<std::vector<uint64_t>> TakeChildIds() { return std::move(m_childIds); }
    // The element at the index in Functions() is read; its chunk goes with
    // the last of its elements. Safe to call from several threads, each
    // element once.
    void FunctionRead(size_t index);

  private:
    struct Chunk
    {
        std::atomic<size_t> unread = 0;
        pugi::xml_document document;
        std::vector<pugi::xml_node> functions;
        std::vector<stFileFunctionId> ids;
        std::vector<stFunctionParts> parts;
        std::vector<std::vector<uint64_t>> childIds;
    };

    CChunkedParse() = default;
    // Checks the text, makes the skeleton's text and cuts the unit functions into runs.
    bool Split(std::string_view text, size_t chunks, std::vector<std::string_view> &runs);
    // Parses the runs, each into a chunk that holds a copy, and the skeleton, side by side.
    bool ParseChunks(const std::vector<std::string_view> &runs, unsigned options);
    static bool ParseChunk(std::string_view run, Chunk &chunk, unsigned options);
    bool ParseSkeleton(unsigned options);

    std::string m_skeletonText;
    pugi::xml_document m_skeleton;
    DocumentTags m_tags;
    std::vector<std::unique_ptr<Chunk>> m_chunks;
    // The index past each chunk's last element in m_functions.
    std::vector<size_t> m_chunkEnds;
    std::vector<pugi::xml_node> m_functions;
    std::vector<stFileFunctionId> m_ids;
    std::vector<stFunctionParts> m_parts;
    std::vector<std::vector<uint64_t>> m_childIds;
};
