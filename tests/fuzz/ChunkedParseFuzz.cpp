// libFuzzer target: the parse of a document in chunks must neither crash nor
// hang on any input, and whenever it is taken, the parse of the whole must
// succeed and find the same unit functions in the same order.

#include "docfile/CChunkedParse.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(bytes), size);
    constexpr unsigned kOptions = CXmlSerializer::kParseOptions;
    for (const size_t chunks : {size_t(2), size_t(5)}) {
        const std::unique_ptr<CChunkedParse> parse = CChunkedParse::Parse(text, kOptions, chunks);
        if (!parse)
            continue;
        pugi::xml_document whole;
        if (!whole.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8))
            std::abort();
        const std::vector<pugi::xml_node> expected =
            OutermostDescendants(FindFirstDescendant(whole, "FunctionHolder"), "Function");
        const std::vector<pugi::xml_node> &found = parse->Functions();
        if (expected.size() != found.size())
            std::abort();
        for (size_t i = 0; i < found.size(); ++i) {
            if (std::strcmp(expected[i].attribute("InternalID").value(),
                            found[i].attribute("InternalID").value()))
                std::abort();
        }
    }
    return 0;
}
