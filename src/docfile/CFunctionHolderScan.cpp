/*
 * Gathers once what a holder's function elements contain, then hands each element to a reader and
 * lets it go. The elements come either from the holder's tree, where the constructor collects ids,
 * parts and child ids itself, or from a chunked parse that delivers them ready. ReadAll is the
 * last step, as it lets go of the elements behind the results.
 */
#include "docfile/CFunctionHolderScan.h"

#include "docfile/CChunkedParse.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/FunctionWorkers.h"

#include <algorithm>

std::vector<stFileFunctionId> FileFunctionIds(const std::vector<pugi::xml_node> &elements)
{
    std::vector<stFileFunctionId> ids;
    ids.reserve(elements.size());
    for (pugi::xml_node element : elements) {
        // The text points into the parsed tree and is valid only as long as its element; a missing
        // attribute gives empty text.
        const char *text = element.attribute("InternalID").value();
        ids.push_back({text, FileFunctionId(text)});
    }
    return ids;
}

uint64_t FileFunctionId(std::string_view text)
{
    return ParseXmlUInt64(text);
}

uint64_t GetFileFunctionId(pugi::xml_node element, const char *name)
{
    return FileFunctionId(element.attribute(name).value());
}

// An element without the attribute reads as 0 and so is no further placement.
bool IsFurtherPlacement(pugi::xml_node element)
{
    return GetXmlIntAttribute(element, "ReUseOriginalInternalID", 0) != 0;
}

// m_functions is declared before the members sized or filled from it, so it is ready when they are
// initialised.
CFunctionHolderScan::CFunctionHolderScan(pugi::xml_node holderElement)
    : m_element(holderElement), m_functions(OutermostDescendants(holderElement, "Function")),
      m_ids(FileFunctionIds(m_functions)), m_parts(m_functions.size()), m_childIds(m_functions.size())
{
    // The elements are walked side by side, each into its own entries.
    WorkOnFunctionsInTurns(
        0, m_functions.size(), FunctionWorkerCount(m_functions.size()),
        [this](size_t i, size_t) { m_parts[i] = CollectFunctionParts(m_functions[i], m_childIds[i]); });
}

// Only a pointer to the parse is kept, so the parse must outlive ReadAll.
CFunctionHolderScan::CFunctionHolderScan(pugi::xml_node holderElement, CChunkedParse &chunks)
    : m_element(holderElement), m_chunks(&chunks), m_functions(chunks.Functions()), m_ids(chunks.TakeIds()),
      m_parts(chunks.TakeParts()), m_childIds(chunks.TakeChildIds())
{
}

void CFunctionHolderScan::ReadAll(size_t workers, const std::function<void(size_t, size_t)> &read)
{
    if (m_chunks) {
        WorkOnFunctionsInTurns(0, m_functions.size(), workers, [&](size_t i, size_t worker) {
            read(i, worker);
            m_chunks->FunctionRead(i);
        });
        return;
    }
    constexpr size_t kFunctionsPerBatch = 512;
    // With 1300 elements the batches are 0 to 511, 512 to 1023 and 1024 to 1299. Elements are
    // removed between batches by this thread alone, because unlinking one changes its siblings'
    // links.
    for (size_t first = 0; first < m_functions.size(); first += kFunctionsPerBatch) {
        const size_t end = std::min(m_functions.size(), first + kFunctionsPerBatch);
        WorkOnFunctionsInTurns(first, end, workers, read);
        for (size_t i = first; i < end; ++i)
            m_functions[i].parent().remove_child(m_functions[i]);
    }
}
