#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace QuantifierType {
inline constexpr int32_t Universal = 0;
inline constexpr int32_t Existential = 1;
} // namespace QuantifierType

// One entry of the document's quantifier list.
struct stQuantifier
{
    QString word; // compared exactly, trailing blanks included
    QString dual; // the word of the opposite quantifier
    int32_t type = QuantifierType::Universal;
    int32_t infix = 0; // 1 when the word is also recognised after a phrase's first character

    bool operator==(const stQuantifier &other) const = default;
};

// Empties the list and appends the eleven default quantifiers.
void LoadDefaultQuantifiers(QList<stQuantifier> &quantifiers);

// The entries found in the phrase, in the order found; every recognised word is consumed
// before the search goes on.
QList<stQuantifier> FindQuantifiers(const QList<stQuantifier> &quantifiers, const QString &phrase);
// The phrase without its quantifier when exactly one is found; otherwise unchanged.
QString RemoveQuantifier(const QList<stQuantifier> &quantifiers, const QString &phrase);
// The phrase with its quantifier replaced by the dual when exactly one is found; otherwise unchanged.
QString ReplaceQuantifierWithDual(const QList<stQuantifier> &quantifiers, const QString &phrase);
