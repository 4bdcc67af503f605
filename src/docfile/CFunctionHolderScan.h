#pragma once

#include "docfile/FunctionElement.h"

#include <cstdint>
#include <pugixml.hpp>
#include <span>
#include <vector>

class CChunkedParse;

// The "InternalID" of a function element, as the file writes it and as it reads.
struct stFileFunctionId
{
    const char *text;
    uint64_t value;
};

std::vector<stFileFunctionId> FileFunctionIds(const std::vector<pugi::xml_node> &elements);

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
    // The functions are read in batches, each batch's elements leaving the
    // tree once it is read, so that the file's tree and its records are never
    // held whole side by side. Parsed in chunks, they are read in one batch,
    // and each chunk goes as soon as its last element is read.
    size_t BatchEnd(size_t first) const;
    // The element is read; safe to call from the threads that read side by side.
    void FunctionRead(size_t index);
    // The elements from first up to end are read: they leave the tree.
    void ReleaseRead(size_t first, size_t end);

  private:
    pugi::xml_node m_element;
    CChunkedParse *m_chunks = nullptr;
    std::vector<pugi::xml_node> m_functions;
    std::vector<stFileFunctionId> m_ids;
    std::vector<stFunctionParts> m_parts;
    std::vector<std::vector<uint64_t>> m_childIds;
};
