/*
 * Converts semantic relations between their stored form, a fixed array of condition slots with a
 * count, and the list of pairs used for editing, and copies whole lists between owned pointers and
 * values.
 */
#include "analysis/SemanticRelationRules.h"

#include "model/TextUtilities.h"

#include <algorithm>

std::vector<stRelationPair> RelationPairs(const stInconsistency &relation)
{
    // The count is bounded before it is used as an index: -1 yields no pairs, and a count above
    // the capacity reads just the existing slots.
    const int64_t count =
        std::clamp<int64_t>(relation.ConditionCount, 0, stInconsistency::kConditionCapacity);
    std::vector<stRelationPair> pairs;
    for (int64_t i = 0; i < count; ++i)
        pairs.push_back({relation.conditions[i].Member, relation.conditions[i].Status});
    return pairs;
}

stInconsistency MakeRelation(const std::vector<stRelationPair> &pairs, const QString &message)
{
    stInconsistency relation;
    // Pairs beyond the capacity are dropped without notice; a pair with empty texts takes a slot
    // like any other.
    const std::size_t count = std::min<std::size_t>(pairs.size(), stInconsistency::kConditionCapacity);
    for (std::size_t i = 0; i < count; ++i) {
        relation.conditions[i].Member = CutToField(pairs[i].member, stInconsistency::kNameCapacity);
        relation.conditions[i].Status = CutToField(pairs[i].state, stInconsistency::kNameCapacity);
    }
    relation.ConditionCount = int64_t(count);
    relation.Message = CutToField(message, stInconsistency::kMessageCapacity);
    return relation;
}

SemanticRelations CopyRelations(const std::vector<std::unique_ptr<stInconsistency>> &relations)
{
    SemanticRelations copy;
    copy.reserve(relations.size());
    for (const auto &relation : relations)
        copy.push_back(*relation);
    return copy;
}

void StoreRelations(std::vector<std::unique_ptr<stInconsistency>> &target, const SemanticRelations &relations)
{
    // Frees the former relations, so pointers to them become invalid.
    target.clear();
    for (const stInconsistency &relation : relations)
        target.push_back(std::make_unique<stInconsistency>(relation));
}
