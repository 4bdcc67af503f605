#pragma once

#include <QString>

#include <cstdint>

class CZupFunction;

// Texts of constructs as the inspections show them; keywords come from the
// open document's construct table, so they follow the user's table.
namespace ConstructTexts {

QString Keyword(int kind);
// "<" member ">" particle "{" state "}" particle.
QString Condition(const QString &member, const QString &memberParticle, const QString &state,
                  const QString &stateParticle);
// The condition negated: the member's quantifier replaced by its dual, the
// state's polarity flipped (one "¬" when negative, none when positive).
QString NegatedCondition(const QString &member, const QString &memberParticle, const QString &state,
                         const QString &stateParticle);
// The keyword of the kind, a blank and the condition.
QString Statement(int kind, const QString &member, const QString &memberParticle, const QString &state,
                  const QString &stateParticle);
// The Fn keyword, " [", the callee's name, "] (", its label, ")"; null when it is gone.
QString FnStatement(const CZupFunction *callee);
const CZupFunction *FindCallee(uint64_t calleeId);
// "[label Line n] " for a line of the function.
QString LinePrefix(const CZupFunction &function, uint32_t lineIndex);

} // namespace ConstructTexts
