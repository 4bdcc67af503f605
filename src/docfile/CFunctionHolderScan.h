#pragma once

#include "docfile/FunctionElement.h"

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <span>
#include <string_view>
#include <vector>

class CChunkedParse;

// The "InternalID" of a function element, as the file writes it and as it reads.
struct stFileFunctionId
{
    const char *text;
    uint64_t value;
};

std::vector<stFileFunctionId> FileFunctionIds(const std::vector<pugi::xml_node> &elements);

// A unit function's id wherever the file names one (a function, a child, the root, a
// line's callee, an opened window): its decimal digits by the file's lenient rule, all
// 64 bits of them; an id is a key, never a value with a range.
uint64_t FileFunctionId(std::string_view text);
uint64_t GetFileFunctionId(pugi::xml_node element, const char *name);
// True for a "Function" element that places again a unit function an earlier element
// created: its "ReUseOriginalInternalID" is not 0.
bool IsFurtherPlacement(pugi::xml_node element);

// The unit functions of a "FunctionHolder" element, each element walked once
// for what both the measure of the index tree and the reading take from its
// descendants, so that neither walks it again. The elements must stay in the
// tree while the scan is used.
class CFunctionHolderScan
{
  public:
    explicit CFunctionHolderScan(pugi::xml_node holderElement);
    // The holder's unit functions as parsed in chunks apart from it.
    CFunctionHolderScan(pugi::xml_node holderElement, CChunkedParse &chunks);

    pugi::xml_node Element() const { return m_element; }
    // The "Function" elements in document order, leaving out those inside another.
    const std::vector<pugi::xml_node> &Functions() const { return m_functions; }
    // Their ids, in the same order.
    const std::vector<stFileFunctionId> &Ids() const { return m_ids; }
    const stFunctionParts &Parts(size_t index) const { return m_parts[index]; }
    // The "Descriptor" of every "Child" below the index-th element, in document order.
    std::span<const uint64_t> ChildIds(size_t index) const { return m_childIds[index]; }
    // Calls read(index, worker) for every element, the workers side by side,
    // and lets each element go once it is read, so that the file's tree and
    // its records are never held whole side by side: in batches whose
    // elements leave the tree, or, parsed in chunks, in one pass where each
    // chunk goes with the last of its elements. The scan is spent.
    void ReadAll(size_t workers, const std::function<void(size_t index, size_t worker)> &read);

  private:
    pugi::xml_node m_element;
    CChunkedParse *m_chunks = nullptr;
    std::vector<pugi::xml_node> m_functions;
    std::vector<stFileFunctionId> m_ids;
    std::vector<stFunctionParts> m_parts;
    std::vector<std::vector<uint64_t>> m_childIds;
};
