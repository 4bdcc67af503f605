/*
 * Splits a member phrase into quantifier and text, and compares literals by those parts. The
 * relations rest on two facts: a universal statement covers the existential one, and negation
 * swaps the two.
 */
#include "analysis/stQuantifiedMember.h"

#include "model/CDocumentData.h"

bool stQuantifiedMember::Parse(const QString &text)
{
    const QList<stQuantifier> &list = GetDocumentData().quantifiers;
    const QList<stQuantifier> found = FindQuantifiers(list, text);
    // Returning before the first assignment is what leaves the record untouched.
    if (found.size() > 1)
        return false;
    if (found.isEmpty()) {
        quantifier = kNone;
        member = text;
    } else {
        quantifier = found.front().type == QuantifierType::Universal ? kUniversal : kExistential;
        member = RemoveQuantifier(list, text);
    }
    // A phrase made up of a quantifier alone fails here, after both fields have been set.
    return !member.isEmpty();
}

int32_t DualQuantifier(int32_t quantifier)
{
    if (quantifier == stQuantifiedMember::kUniversal)
        return stQuantifiedMember::kExistential;
    if (quantifier == stQuantifiedMember::kExistential)
        return stQuantifiedMember::kUniversal;
    return quantifier;
}

namespace {

bool SameLiteralTexts(const stQuantifiedMember &xMember, const stLiteral &xState,
                      const stQuantifiedMember &yMember, const stLiteral &yState)
{
    return xMember.member == yMember.member && xState.text == yState.text;
}

} // namespace

bool LiteralImplies(const stQuantifiedMember &xMember, const stLiteral &xState,
                    const stQuantifiedMember &yMember, const stLiteral &yState)
{
    if (!SameLiteralTexts(xMember, xState, yMember, yState) || xState.positive != yState.positive)
        return false;
    // Only an existential x is restricted: universal implies existential, but existential implies
    // nothing except existential.
    return xMember.quantifier == yMember.quantifier || xMember.quantifier != stQuantifiedMember::kExistential;
}

bool LiteralsComplementary(const stQuantifiedMember &xMember, const stLiteral &xState,
                           const stQuantifiedMember &yMember, const stLiteral &yState)
{
    if (!SameLiteralTexts(xMember, xState, yMember, yState) || xState.positive == yState.positive)
        return false;
    const int32_t x = xMember.quantifier;
    const int32_t y = yMember.quantifier;
    // None pairs only with none. Otherwise the quantifiers must differ: "all are on" and "some are
    // not on" exclude each other and one of them holds, while "all are on" and "all are not on"
    // can both be false.
    if (x == stQuantifiedMember::kNone || y == stQuantifiedMember::kNone)
        return x == y;
    return x != y;
}
