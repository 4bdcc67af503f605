#pragma once

#include "model/stLiteral.h"

#include <QString>

#include <cstdint>

// A member phrase split into its quantifier and the member text without it.
struct stQuantifiedMember
{
    static constexpr int32_t kUniversal = 0;
    static constexpr int32_t kExistential = 1;
    static constexpr int32_t kNone = 2;

    int32_t quantifier = kUniversal;
    QString member;

    // Reads the phrase with the document's quantifier list. Two or more
    // quantifiers leave the record as it was; the reading is valid when it
    // leaves a member text.
    bool Parse(const QString &text);

    bool operator==(const stQuantifiedMember &other) const = default;
};

// Universal and existential swap; no quantifier stays none.
int32_t DualQuantifier(int32_t quantifier);

// Relations between two literals (member and state). Member texts are compared
// without quantifier, states without their negation marks.
// x implies y: the same member, polarity and state, and x's quantifier is y's,
// universal or none.
bool LiteralImplies(const stQuantifiedMember &xMember, const stLiteral &xState,
                    const stQuantifiedMember &yMember, const stLiteral &yState);
// The same member and state with opposite polarity, and the quantifiers none
// and none or universal and existential.
bool LiteralsComplementary(const stQuantifiedMember &xMember, const stLiteral &xState,
                           const stQuantifiedMember &yMember, const stLiteral &yState);
