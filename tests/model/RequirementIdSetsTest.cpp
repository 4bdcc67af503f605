/*
 * Checks that clearing the requirement sets walks down the children from the given function and
 * empties both sets of each one reached, while a function outside the tree keeps its own. The test
 * builds a small call graph with a shared callee and a cycle, fills the sets of all functions,
 * clears from the root and then compares.
 */
#include "model/RequirementIdSets.h"

#include "model/CZupFunction.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class RequirementIdSetsTest : public DocumentFixture
{
};

TEST_F(RequirementIdSetsTest, ClearingRequirementIdsReachesEveryCalleeOnceAndLeavesOthersAlone)
{
    CZupFunction &a = Create(QStringLiteral("a"));
    CZupFunction &b = Create(QStringLiteral("b"));
    CZupFunction &shared = Create(QStringLiteral("shared"));
    CZupFunction &unplaced = Create(QStringLiteral("unplaced"));
    Call(Root(), a);
    Call(Root(), b);
    Call(a, shared);
    Call(b, shared);
    // A cycle a damaged file might bring must not hang the clearing.
    shared.Children.append(&a);
    for (CZupFunction *function : {&Root(), &a, &b, &shared, &unplaced}) {
        function->Requirements = {QStringLiteral("REQ-1")};
        function->EffectiveRequirements = {QStringLiteral("REQ-1"), QStringLiteral("REQ-2")};
    }
    ClearRequirementIdSets(&Root());
    for (CZupFunction *function : {&Root(), &a, &b, &shared}) {
        EXPECT_TRUE(function->Requirements.empty()) << function->Name.toStdString();
        EXPECT_TRUE(function->EffectiveRequirements.empty()) << function->Name.toStdString();
    }
    EXPECT_EQ(unplaced.Requirements.size(), 1u);
    EXPECT_EQ(unplaced.EffectiveRequirements.size(), 2u);
    // A null start must return without touching anything.
    ClearRequirementIdSets(nullptr);
    // Removes the edge from shared back to a, so the graph has no cycle when the fixture is torn
    // down.
    shared.Children.removeLast();
}

} // namespace
