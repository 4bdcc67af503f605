#include "docfile/CFunctionHolderScan.h"

#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"

std::vector<stFileFunctionId> FileFunctionIds(const std::vector<pugi::xml_node> &elements)
{
    std::vector<stFileFunctionId> ids;
    ids.reserve(elements.size());
    for (pugi::xml_node element : elements) {
        const char *text = element.attribute("InternalID").value();
        ids.push_back({text, ParseXmlUInt64(text)});
    }
    return ids;
}

CFunctionHolderScan::CFunctionHolderScan(pugi::xml_node holderElement)
    : m_element(holderElement), m_functions(OutermostDescendants(holderElement, "Function")),
      m_ids(FileFunctionIds(m_functions))
{
    m_parts.reserve(m_functions.size());
    m_firstChildId.reserve(m_functions.size() + 1);
    m_firstChildId.push_back(0);
    for (pugi::xml_node function : m_functions) {
        m_parts.push_back(CollectFunctionParts(function, m_childIds));
        m_firstChildId.push_back(m_childIds.size());
    }
}

std::span<const uint64_t> CFunctionHolderScan::ChildIds(size_t index) const
{
    const size_t first = m_firstChildId[index];
    return std::span<const uint64_t>(m_childIds).subspan(first, m_firstChildId[index + 1] - first);
}
