/*
 * Recognises quantifier words in a phrase and removes them or swaps them for their opposites.
 * FindQuantifiers scans from left to right and asks MatchAt at each position it reaches; the two
 * editing functions build on that scan and change a phrase only when it yields exactly one entry.
 * The order of the list matters, as the first matching entry wins.
 */
#include "model/stQuantifier.h"

namespace {

struct DefaultQuantifier
{
    const char16_t *word;
    const char16_t *dual;
    int32_t type;
    int32_t infix;
};

// Duals need not lead back: 全ての becomes ある, whose own dual is すべての.
constexpr DefaultQuantifier kDefaults[] = {
    {u"∀", u"∃", QuantifierType::Universal, 0},
    {u"∃", u"∀", QuantifierType::Existential, 0},
    {u"すべての", u"ある", QuantifierType::Universal, 1},
    {u"全ての", u"ある", QuantifierType::Universal, 1},
    {u"あらゆる", u"ある", QuantifierType::Universal, 1},
    {u"ある", u"すべての", QuantifierType::Existential, 0},
    {u"或る", u"全ての", QuantifierType::Existential, 1},
    {u"All ", u"Exists ", QuantifierType::Universal, 0},
    {u"all ", u"exists ", QuantifierType::Universal, 1},
    {u"Exists ", u"All ", QuantifierType::Existential, 0},
    {u"exists ", u"all ", QuantifierType::Existential, 1},
};

// Returns the first match in list order, not the longest, as a pointer into the list that is valid
// only while the list is unchanged.
const stQuantifier *MatchAt(const QList<stQuantifier> &quantifiers, QStringView rest, bool atStart)
{
    for (const stQuantifier &entry : quantifiers) {
        if (!atStart && entry.infix == 0)
            continue;
        // An empty word would match everywhere and consume nothing, so the loop in FindQuantifiers
        // would never end.
        if (!entry.word.isEmpty() && rest.startsWith(entry.word))
            return &entry;
    }
    return nullptr;
}

// Splits the phrase around the first occurrence of the word of its only quantifier.
template <typename Replacement>
QString ReplaceSingleQuantifier(const QList<stQuantifier> &quantifiers, const QString &phrase,
                                Replacement replacement)
{
    const QList<stQuantifier> found = FindQuantifiers(quantifiers, phrase);
    if (found.size() != 1)
        return phrase;
    const stQuantifier &entry = found.first();
    // With a single find, the first occurrence is the recognised one: with the defaults, "x all y"
    // is split at 2 and its dual form is "x exists y".
    const qsizetype at = phrase.indexOf(entry.word);
    return phrase.left(at) + replacement(entry) + phrase.mid(at + entry.word.size());
}

} // namespace

void LoadDefaultQuantifiers(QList<stQuantifier> &quantifiers)
{
    quantifiers.clear();
    for (const DefaultQuantifier &entry : kDefaults) {
        quantifiers.append(
            {QString::fromUtf16(entry.word), QString::fromUtf16(entry.dual), entry.type, entry.infix});
    }
}

QList<stQuantifier> FindQuantifiers(const QList<stQuantifier> &quantifiers, const QString &phrase)
{
    QList<stQuantifier> found;
    QStringView rest(phrase);
    bool atStart = true;
    while (!rest.isEmpty()) {
        const stQuantifier *entry = MatchAt(quantifiers, rest, atStart);
        if (entry) {
            found.append(*entry);
            rest = rest.mid(entry->word.size());
        } else {
            rest = rest.mid(1);
        }
        // Cleared after a match too: in ∀∃x the default ∃ has infix 0 and is passed over, so only
        // ∀ is found.
        atStart = false;
    }
    return found;
}

QString RemoveQuantifier(const QList<stQuantifier> &quantifiers, const QString &phrase)
{
    return ReplaceSingleQuantifier(quantifiers, phrase, [](const stQuantifier &) { return QString(); });
}

QString ReplaceQuantifierWithDual(const QList<stQuantifier> &quantifiers, const QString &phrase)
{
    return ReplaceSingleQuantifier(quantifiers, phrase, [](const stQuantifier &entry) { return entry.dual; });
}
