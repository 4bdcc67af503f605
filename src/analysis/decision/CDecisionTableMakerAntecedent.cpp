/*
 * Orders antecedents by content instead of address, so that equal ones from different objects meet
 * in a set and pool their positions.
 */
#include "analysis/decision/CDecisionTableMakerAntecedent.h"

bool AntecedentLess::operator()(const CDecisionTableMakerAntecedent *a,
                                const CDecisionTableMakerAntecedent *b) const
{
    if (a->member != b->member)
        return a->member < b->member;
    if (a->literal.positive != b->literal.positive)
        return a->literal.positive < b->literal.positive;
    return a->literal.text < b->literal.text;
}

void InsertAntecedent(AntecedentSet &set, CDecisionTableMakerAntecedent *antecedent)
{
    const auto [present, inserted] = set.insert(antecedent);
    // Positions are no part of the key, so changing them in place keeps the set ordered.
    if (!inserted)
        (*present)->positions.insert(antecedent->positions.begin(), antecedent->positions.end());
}
