#pragma once

#include "model/stInconsistency.h"

#include <QString>

#include <memory>
#include <vector>

// The limits of the semantic-relation lists.
namespace SemanticRelationLimits {
inline constexpr int kRelations = 1000;
// Names put into the list dialog's list since it opened, deleted ones included.
inline constexpr int kListedNames = 10000;
inline constexpr int kPairs = stInconsistency::kConditionCapacity;
} // namespace SemanticRelationLimits

// One member/state pair of a relation while it is edited.
struct stRelationPair
{
    QString member;
    QString state;

    bool IsEmpty() const { return member.isEmpty() && state.isEmpty(); }
    // Only one of member and state is written.
    bool HasEmptyPart() const { return member.isEmpty() || state.isEmpty(); }
    bool operator==(const stRelationPair &other) const = default;
};

using SemanticRelations = std::vector<stInconsistency>;

// The used pairs of a relation, in slot order; a count outside 0..10 read from
// a file is taken as its nearest bound.
std::vector<stRelationPair> RelationPairs(const stInconsistency &relation);
// A relation of the pairs and the message, each text cut to its field.
stInconsistency MakeRelation(const std::vector<stRelationPair> &pairs, const QString &message);

SemanticRelations CopyRelations(const std::vector<std::unique_ptr<stInconsistency>> &relations);
void StoreRelations(std::vector<std::unique_ptr<stInconsistency>> &target,
                    const SemanticRelations &relations);
