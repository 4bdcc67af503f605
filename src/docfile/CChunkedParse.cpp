#include "docfile/CChunkedParse.h"

#include "docfile/XmlElementExtent.h"
#include "model/FunctionWorkers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::string_view kHolderOpening = "<FunctionHolder";
constexpr std::string_view kHolderClosing = "</FunctionHolder";
constexpr std::string_view kFunctionOpening = "<Function";

// What the markup of a stretch of text holds, looked at "<" by "<".
struct MarkupFacts
{
    // Only element tags: no comment, CDATA section, document type or processing instruction.
    bool plain = true;
    size_t holderOpenings = 0;
    size_t holderClosings = 0;
    // A "Zup", "Document" or "Functions" tag.
    bool namesOuterElement = false;
};

// True when the "<" at `at` opens a tag of this name (with "/" for an end tag).
// A name cut off by the end of the text counts as the name.
bool OpensTag(std::string_view text, size_t at, std::string_view name)
{
    const size_t after = at + 1 + name.size();
    return text.substr(at + 1).starts_with(name) && (after >= text.size() || EndsTagName(text[after]));
}

MarkupFacts ScanMarkup(std::string_view text)
{
    MarkupFacts facts;
    const char *begin = text.data();
    const char *end = begin + text.size();
    for (const char *p = begin; p < end; ++p) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            break;
        const size_t at = size_t(p - begin);
        switch (p + 1 < end ? p[1] : '\0') {
        case '!':
        case '?':
            facts.plain = false;
            return facts;
        case '/':
            facts.holderClosings += OpensTag(text, at, "/FunctionHolder") ? 1 : 0;
            break;
        case 'F':
            if (OpensTag(text, at, "FunctionHolder"))
                ++facts.holderOpenings;
            else if (OpensTag(text, at, "Functions"))
                facts.namesOuterElement = true;
            break;
        case 'D':
            facts.namesOuterElement |= OpensTag(text, at, "Document");
            break;
        case 'Z':
            facts.namesOuterElement |= OpensTag(text, at, "Zup");
            break;
        default:
            break;
        }
    }
    return facts;
}

// Well-formed UTF-8 without a NUL: pugixml takes a text to end at its first
// NUL, so a NUL in a chunk would end that chunk where it does not end the whole.
bool IsParsedWhole(std::string_view text)
{
    return (text.empty() || !std::memchr(text.data(), '\0', text.size())) && IsValidUtf8(text);
}

// Every "<" of a plain run opens a tag that ends before the run does. A
// fragment takes a text that ends in "<", where the whole would see that "<"
// run into the next tag.
bool ClosesEveryTag(std::string_view run)
{
    const size_t last = run.rfind('<');
    return last == std::string_view::npos || run.find('>', last) != std::string_view::npos;
}

// The first "Function" start tag at or after `from`; the text's size when there is none.
size_t NextFunctionTag(std::string_view text, size_t from)
{
    for (size_t at = text.find(kFunctionOpening, from); at != std::string_view::npos;
         at = text.find(kFunctionOpening, at + 1)) {
        if (OpensTag(text, at, kFunctionOpening.substr(1)))
            return at;
    }
    return text.size();
}

// The unit functions' stretch of the text cut into about this many runs, each
// starting at a "Function" start tag but the first.
std::vector<std::string_view> CutIntoRuns(std::string_view body, size_t runs)
{
    std::vector<std::string_view> cut;
    size_t from = 0;
    for (size_t k = 1; k <= runs && from < body.size(); ++k) {
        const size_t to =
            k == runs ? body.size() : NextFunctionTag(body, std::max(from + 1, body.size() * k / runs));
        cut.push_back(body.substr(from, to - from));
        from = to;
    }
    return cut;
}

} // namespace

std::unique_ptr<CChunkedParse> CChunkedParse::Parse(std::string_view text, unsigned options, size_t chunks)
{
    std::unique_ptr<CChunkedParse> parse(new CChunkedParse);
    std::vector<std::string_view> runs;
    if (!parse->Split(text, chunks, runs) || !parse->ParseChunks(runs, options))
        return nullptr;
    return parse;
}

bool CChunkedParse::Split(std::string_view text, size_t chunks, std::vector<std::string_view> &runs)
{
    // The declaration is the one processing instruction taken, at the very start.
    size_t markup = 0;
    if (text.starts_with("<?xml")) {
        const size_t end = text.find("?>");
        if (end == std::string_view::npos)
            return false;
        markup = end + 2;
    }
    const size_t opening = text.find(kHolderOpening, markup);
    if (opening == std::string_view::npos || !OpensTag(text, opening, kHolderOpening.substr(1)))
        return false;
    bool selfClosing = false;
    const std::optional<size_t> bodyStart = FindTagEnd(text, opening + 1, selfClosing);
    const size_t closing = text.rfind(kHolderClosing);
    if (!bodyStart || selfClosing || closing == std::string_view::npos || closing < *bodyStart)
        return false;
    const std::string_view head = text.substr(0, *bodyStart);
    const std::string_view tail = text.substr(closing);
    const MarkupFacts before = ScanMarkup(head.substr(markup));
    const MarkupFacts after = ScanMarkup(tail);
    if (!before.plain || !after.plain || before.holderOpenings != 1 || before.holderClosings != 0 ||
        after.holderOpenings != 0 || after.holderClosings != 1 || !IsParsedWhole(head) ||
        !IsParsedWhole(tail))
        return false;
    m_skeletonText.reserve(head.size() + tail.size());
    m_skeletonText.append(head).append(tail);
    // The unit functions hold no "Document" tag, so the skeleton's tags are the file's.
    m_tags = FindDocumentTags(m_skeletonText);
    if (MayHoldStoredVersions(m_tags))
        return false;
    runs = CutIntoRuns(text.substr(*bodyStart, closing - *bodyStart), chunks);
    return true;
}

bool CChunkedParse::ParseChunks(const std::vector<std::string_view> &runs, unsigned options)
{
    for (size_t i = 0; i < runs.size(); ++i)
        m_chunks.push_back(std::make_unique<Chunk>());
    // One item more than there are runs: the skeleton.
    std::vector<char> parsed(runs.size() + 1, 0);
    WorkOnFunctionsInTurns(0, parsed.size(), std::max<size_t>(runs.size(), 1), [&](size_t i, size_t) {
        parsed[i] = i < runs.size() ? ParseChunk(runs[i], *m_chunks[i], options) : ParseSkeleton(options);
    });
    if (std::find(parsed.begin(), parsed.end(), 0) != parsed.end())
        return false;
    for (const std::unique_ptr<Chunk> &chunk : m_chunks) {
        m_functions.insert(m_functions.end(), chunk->functions.begin(), chunk->functions.end());
        m_ids.insert(m_ids.end(), chunk->ids.begin(), chunk->ids.end());
        std::move(chunk->parts.begin(), chunk->parts.end(), std::back_inserter(m_parts));
        std::move(chunk->childIds.begin(), chunk->childIds.end(), std::back_inserter(m_childIds));
        m_chunkEnds.push_back(m_functions.size());
        chunk->unread = chunk->functions.size();
    }
    return true;
}

bool CChunkedParse::ParseChunk(std::string_view run, Chunk &chunk, unsigned options)
{
    const MarkupFacts facts = ScanMarkup(run);
    if (!facts.plain || facts.holderOpenings != 0 || facts.holderClosings != 0 || facts.namesOuterElement ||
        !ClosesEveryTag(run) || !IsParsedWhole(run))
        return false;
    if (!chunk.document.load_buffer(run.data(), run.size(), options | pugi::parse_fragment,
                                    pugi::encoding_utf8))
        return false;
    for (pugi::xml_node node = chunk.document.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        if (std::strcmp(node.name(), "Function") != 0)
            return false;
        chunk.functions.push_back(node);
    }
    chunk.ids = FileFunctionIds(chunk.functions);
    chunk.childIds.resize(chunk.functions.size());
    chunk.parts.reserve(chunk.functions.size());
    for (size_t i = 0; i < chunk.functions.size(); ++i)
        chunk.parts.push_back(CollectFunctionParts(chunk.functions[i], chunk.childIds[i]));
    return true;
}

bool CChunkedParse::ParseSkeleton(unsigned options)
{
    return bool(m_skeleton.load_buffer_inplace(m_skeletonText.data(), m_skeletonText.size(), options,
                                               pugi::encoding_utf8));
}

void CChunkedParse::FunctionRead(size_t index)
{
    const size_t chunk =
        size_t(std::upper_bound(m_chunkEnds.begin(), m_chunkEnds.end(), index) - m_chunkEnds.begin());
    if (chunk < m_chunks.size() && m_chunks[chunk]->unread.fetch_sub(1, std::memory_order_acq_rel) == 1)
        m_chunks[chunk].reset();
}
