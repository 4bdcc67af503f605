/*
 * Builds the short texts that show a logic line or a part of one. Statement puts a keyword before
 * a Condition, NegatedCondition rewrites the member and the state and then formats them through
 * Condition too, and FnStatement takes a callee pointer such as FindCallee returns. Keywords,
 * quantifiers and functions are read from the open document at each call, so nothing is cached
 * here.
 */
#include "analysis/ConstructTexts.h"

#include "model/CDocumentData.h"
#include "model/stLiteral.h"
#include "model/stQuantifier.h"

namespace ConstructTexts {

QString Keyword(int kind)
{
    return GetDocumentData().constructionTable.GetKeyword(kind);
}

QString Condition(const QString &member, const QString &memberParticle, const QString &state,
                  const QString &stateParticle)
{
    return u'<' + member + u'>' + memberParticle + u'{' + state + u'}' + stateParticle;
}

QString NegatedCondition(const QString &member, const QString &memberParticle, const QString &state,
                         const QString &stateParticle)
{
    // The negation prefix is split off before the sign is turned, so signs do not pile up: "A"
    // becomes "¬A", and "¬A" becomes "A".
    stLiteral literal = ParseNegationPrefix(state);
    literal.positive = literal.positive ? 0 : 1;
    return Condition(ReplaceQuantifierWithDual(GetDocumentData().quantifiers, member), memberParticle,
                     literal.GetText(), stateParticle);
}

QString Statement(int kind, const QString &member, const QString &memberParticle, const QString &state,
                  const QString &stateParticle)
{
    return Keyword(kind) + u' ' + Condition(member, memberParticle, state, stateParticle);
}

QString FnStatement(const CZupFunction *callee)
{
    const QString name = callee ? callee->Name : QString();
    const QString label = callee ? callee->GetLabel() : QString();
    return Keyword(LineKind::Fn) + QStringLiteral(" [") + name + QStringLiteral("] (") + label + u')';
}

const CZupFunction *FindCallee(uint64_t calleeId)
{
    return GetDocumentData().functionHolder.FindById(calleeId);
}

QString LinePrefix(const CZupFunction &function, uint32_t lineIndex)
{
    return u'[' + function.GetLabel() + QStringLiteral(" Line ") + QString::number(lineIndex + 1u) +
           QStringLiteral("] ");
}

} // namespace ConstructTexts
