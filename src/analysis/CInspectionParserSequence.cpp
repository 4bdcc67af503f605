/*
 * Combines the results of a body's members, in line order, into one result for the body. Entries
 * of the all-functions list are concatenated, while paths of the current-function list are
 * multiplied, with closed paths carried along unchanged. The measuring method composes shapes in
 * the same member order without building any items, so it and the path builder have to change
 * together.
 */
#include "analysis/CInspectionParserSequence.h"

#include "analysis/CInspectionProgress.h"

#include <algorithm>

CorrespondenceEntries CInspectionParserSequence::CollectCorrespondences(CorrespondenceItems &context,
                                                                        CCorrespondenceBudget &budget) const
{
    CorrespondenceEntries entries;
    for (const EntityPointer &member : members) {
        // The same context goes to each member in turn. For Do A, Do B and an empty context, the
        // first entry has no conditions and the second has {A}.
        CorrespondenceEntries more = member->CollectCorrespondences(context, budget);
        std::move(more.begin(), more.end(), std::back_inserter(entries));
    }
    return entries;
}

// Each open path is continued by every path of the member; the last continuation takes the
// path's own items, so a run of statements grows its paths in place instead of copying them.
// The items copied count as work, so a cancelled inspection stops here too.
CorrespondencePaths CInspectionParserSequence::CollectCorrespondencesOfFunction() const
{
    CInspectionProgress &progress = GetInspectionProgress();
    // The start is one empty open path, not zero paths: the loops need something to extend, and a
    // body without members returns just this path.
    CorrespondencePaths paths(1);
    for (const EntityPointer &member : members) {
        const CorrespondencePaths memberPaths = member->CollectCorrespondencesOfFunction();
        CorrespondencePaths next;
        for (stCorrespondencePath &path : paths) {
            // A closed path passes through once and keeps its place in the order. With one closed
            // and one open path, a member with 3 paths gives 1 + 3 = 4.
            if (path.closed) {
                next.push_back(std::move(path));
                continue;
            }
            // A member that returned no paths would drop the open ones here, which is why Do
            // nothing returns one path without items.
            for (std::size_t k = 0; k < memberPaths.size(); ++k) {
                const stCorrespondencePath &tail = memberPaths[k];
                const bool last = k + 1 == memberPaths.size();
                // For a path of 10 items and a tail of 2, this counts 13 when the path is copied
                // and 3 when it is moved.
                progress.CountWork(1 + tail.items.size() + (last ? 0 : path.items.size()));
                stCorrespondencePath joined{last ? std::move(path.items) : path.items, tail.closed};
                joined.items.insert(joined.items.end(), tail.items.begin(), tail.items.end());
                next.push_back(std::move(joined));
            }
        }
        paths = std::move(next);
    }
    return paths;
}

stPathShape CInspectionParserSequence::MeasureCorrespondencesOfFunction() const
{
    // Mirrors the single empty path that CollectCorrespondencesOfFunction starts from.
    stPathShape shape = stPathShape::OneOpen(0);
    for (const EntityPointer &member : members)
        shape = shape.ComposedWith(member->MeasureCorrespondencesOfFunction());
    return shape;
}

void CInspectionParserSequence::InspectSyntax(CInspectionOutput &output, uint32_t &counter) const
{
    for (const EntityPointer &member : members)
        member->InspectSyntax(output, counter);
}

bool CInspectionParserSequence::HasEffectiveMember() const
{
    return std::any_of(members.begin(), members.end(),
                       [](const EntityPointer &m) { return m->IsEffective(); });
}

bool CInspectionParserSequence::IsEmpty() const
{
    // True for a body without members. A body holding just a Do nothing is not empty, as that
    // construct keeps the default IsStatement, yet HasEffectiveMember is false for it.
    return std::none_of(members.begin(), members.end(),
                        [](const EntityPointer &m) { return m->IsStatement(); });
}
