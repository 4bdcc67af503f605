/*
 * Turns the correspondences gathered from the parsed tree into lines for display, either path by
 * path for one function or statement by statement for the document. Both builders frame their
 * blocks with a start and an end banner and hold the list to MaxExpandedLines. The first measures
 * the tree before it collects, while the second hands its collector a budget that throws once it
 * is exceeded. A result whose outcome is not Written carries no lines.
 */
#include "analysis/CorrespondenceList.h"

#include "analysis/CInspectionParserSequence.h"
#include "analysis/ConstructTexts.h"
#include "analysis/ExpansionLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "model/stLogicLine.h"

namespace {

constexpr int kSeparatorLength = 34;
// Banners and the closing separator besides the paths' lines.
constexpr uint64_t kFrameLines = 3;

// The item's function must not be null, as the prefix dereferences it. The text shows index + 1,
// while the line keeps the index counted from 0 for the jump.
stCorrespondenceLine ItemLine(const stCorrespondenceItem &item)
{
    return {ConstructTexts::LinePrefix(*item.function, item.index) + item.text, item.function, item.index};
}

} // namespace

QString LightSeparator()
{
    return QString(kSeparatorLength, QChar(u'─'));
}

QString HeavySeparator()
{
    return QString(kSeparatorLength, QChar(u'━'));
}

stCorrespondenceListResult BuildCorrespondenceListOfFunction(const CInspectionParserSequence &root)
{
    stCorrespondenceListResult result;
    const stPathShape shape = root.MeasureCorrespondencesOfFunction();
    // Each path costs one separator plus its items, and the frame lines come on top. With 1,000
    // paths, up to 998,997 items still fit into 1,000,000 lines.
    if (shape.Paths() > MaxExpandedLines || shape.Items() > MaxExpandedLines - shape.Paths() - kFrameLines) {
        result.outcome = CorrespondenceOutcome::LimitExceeded;
        return result;
    }
    const CorrespondencePaths paths = root.CollectCorrespondencesOfFunction();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString keywords =
        ConstructTexts::Keyword(LineKind::Do) + QStringLiteral(", ") + ConstructTexts::Keyword(LineKind::Fn);
    std::vector<stCorrespondenceLine> &lines = result.lines;
    lines.reserve(shape.Paths() + shape.Items() + kFrameLines);
    lines.push_back({catalog.SentenceOrderStartCurrent(keywords)});
    for (const stCorrespondencePath &path : paths) {
        lines.push_back({LightSeparator()});
        for (const stCorrespondenceItem &item : path.items)
            lines.push_back(ItemLine(item));
    }
    lines.push_back({LightSeparator()});
    lines.push_back({catalog.SentenceOrderEndCurrent(keywords, qsizetype(paths.size()))});
    return result;
}

stCorrespondenceListResult BuildCorrespondenceListOfDocument(const CInspectionParserSequence &root,
                                                             int syntax,
                                                             const stCorrespondenceListHooks &hooks)
{
    stCorrespondenceListResult result;
    CorrespondenceEntries entries;
    try {
        // The frame lines are set aside first, which leaves the walk a budget of 999,997.
        CCorrespondenceBudget budget(MaxExpandedLines - kFrameLines);
        CorrespondenceItems context;
        entries = root.CollectCorrespondences(context, budget);
    } catch (const CCorrespondenceLimitExceeded &) {
        result.outcome = CorrespondenceOutcome::LimitExceeded;
        return result;
    }
    // The hook gets the number of entries before the filter by kind, because the loop below steps
    // through all of them.
    if (hooks.start)
        hooks.start(entries.size());
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString keyword =
        ConstructTexts::Keyword(syntax == stCorrespondenceEntry::kFn ? LineKind::Fn : LineKind::Do);
    std::vector<stCorrespondenceLine> &lines = result.lines;
    lines.push_back({catalog.SentenceOrderStartAllFunctions(keyword)});
    qsizetype listed = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const stCorrespondenceEntry &entry = entries[k];
        if (entry.kind == syntax) {
            lines.push_back({HeavySeparator()});
            lines.push_back(ItemLine(entry.conclusion));
            lines.push_back({LightSeparator()});
            for (const stCorrespondenceItem &condition : entry.conditions) {
                if (hooks.beforeCondition)
                    hooks.beforeCondition();
                lines.push_back(ItemLine(condition));
            }
            ++listed;
        }
        // Asked after skipped entries too, with the position in the unfiltered list, so that a
        // long stretch without output can still be cancelled. The lines built so far are then
        // dropped.
        if (hooks.cancelledAfter && hooks.cancelledAfter(k)) {
            result.outcome = CorrespondenceOutcome::Cancelled;
            result.lines.clear();
            return result;
        }
    }
    lines.push_back({HeavySeparator()});
    lines.push_back({catalog.SentenceOrderEndAllFunctions(keyword, listed)});
    return result;
}
