/*
 * Decides whether a chunk ends in a connective such as "場合", "ために" or "ならば", and splits it into an
 * object or predicate and that connective. Apply reads up to four tokens, counted backwards, and
 * the first rule of its chain that fits fills the results through nounOrPredicate, fixed or direct
 * assignments. If none fits, the flags stay false and the texts keep their defaults. isReversible
 * becomes true only for the purpose nouns and for "だ" before "こと".
 */
#include "nlp/analysis/CRelationChunkRules.h"

namespace {

const QString kRelationNoun = QStringLiteral("名詞");
const QString kRelationParticle = QStringLiteral("助詞");
const QString kRelationAuxiliary = QStringLiteral("助動詞");
const QString kRelationVerb = QStringLiteral("動詞");
const QString kRelationHypothetical = QStringLiteral("仮定形");

// Besides "場合", "時" and "とき", the nouns of a clause that holds while, each time or as
// long as something is: "押している間", "受けるたびに", "入っている限り", "保存する際".
bool IsTimeNoun(const stTokenFeatures &token)
{
    return token.PartOfSpeech == kRelationNoun &&
           CChunkRules::IsOneOf(token.BaseForm, {u"場合", u"時", u"とき", u"際", u"間", u"たび", u"限り"});
}

bool IsPurposeNoun(const stTokenFeatures &token)
{
    return token.PartOfSpeech == kRelationNoun && CChunkRules::IsOneOf(token.BaseForm, {u"よう", u"ため"});
}

bool IsDetectionNoun(const stTokenFeatures &token)
{
    return token.PartOfSpeech == kRelationNoun &&
           CChunkRules::IsOneOf(token.BaseForm, {u"受信", u"検出", u"検知", u"判断"});
}

// Base form and conjugation are both needed: "なら" counts as the hypothetical of "だ", while a plain
// "だ" does not.
bool IsHypothetical(const stTokenFeatures &token, const QString &partOfSpeech, const QString &baseForm)
{
    return token.Is(partOfSpeech, baseForm) && token.ConjugationForm == kRelationHypothetical;
}

} // namespace

void CRelationChunkRules::Apply(const stAnalysedChunk &chunk, const stAnalysedChunk *previous,
                                bool &hasObject, bool &hasPredicate, bool &isRelation, bool &isReversible,
                                stRelationTexts &texts) const
{
    hasObject = hasPredicate = isRelation = isReversible = false;
    texts = {};
    const stTokenFeatures t0 = TokenAt(chunk, 0);
    const stTokenFeatures t1 = TokenAt(chunk, 1);
    const stTokenFeatures t2 = TokenAt(chunk, 2);
    const stTokenFeatures t3 = TokenAt(chunk, 3);
    // A purpose noun or "こと" may follow a predicate that stands in the chunk before. The rules
    // that rely on p pass false for the predicate, so hasPredicate does not claim one for this
    // chunk.
    const stTokenFeatures p = previous ? TokenAt(*previous, 0) : stTokenFeatures();
    const QString &filler = m_stateNameFiller;
    // head(k) ends before token k and tail(k) starts with it, so together they give the whole
    // chunk. With k = -1 the cut falls behind token 0, which then stays in the head.
    const auto head = [&chunk](int64_t k) { return JoinSurfacesBefore(chunk, k); };
    const auto tail = [&chunk](int64_t k) { return JoinSurfacesFrom(chunk, k); };

    // x is the token that decides between object and predicate, k the cut. For "異常時に" x is "異常"
    // and k is 1: the noun makes "異常" the object, the filler stands for the predicate, and "時に" is
    // the connective.
    const auto nounOrPredicate = [&](const stTokenFeatures &x, int64_t k, bool predicateTest) {
        isRelation = true;
        texts.RelationConnective = tail(k);
        if (x.PartOfSpeech == kRelationNoun) {
            hasObject = true;
            texts.ObjectText = head(k);
            texts.PredicateText = filler;
            return;
        }
        texts.PredicateText = head(k);
        // With predicateTest false the predicate text is still set, but hasPredicate stays false.
        hasPredicate = predicateTest && IsPredicate(x);
    };
    const auto fixed = [&](int64_t k, bool predicate, bool reversible) {
        isRelation = true;
        hasPredicate = predicate;
        isReversible = reversible;
        texts.PredicateText = head(k);
        texts.RelationConnective = tail(k);
    };
    const auto particle = [](const stTokenFeatures &token, const char16_t *word) {
        return token.Is(kRelationParticle, QString::fromUtf16(word));
    };

    // The order of the rules carries meaning: a purpose noun after a predicate in its own chunk is
    // tested before the same noun with the predicate in the previous chunk, so the nearer
    // predicate wins.
    if (IsTimeNoun(t0))
        nounOrPredicate(t1, 0, true);
    else if (particle(t0, u"に") && IsTimeNoun(t1))
        nounOrPredicate(t2, 1, true);
    else if (particle(t0, u"は") && IsTimeNoun(t1))
        nounOrPredicate(t2, 1, true);
    else if (particle(t0, u"は") && particle(t1, u"に") && IsTimeNoun(t2))
        nounOrPredicate(t3, 2, true);
    else if (particle(t0, u"によって")) {
        // What stands before "によって" is taken as an object without testing its part of speech:
        // "操作によって" gives "操作" and the filler.
        isRelation = hasObject = true;
        texts.ObjectText = head(0);
        texts.PredicateText = filler;
        texts.RelationConnective = tail(0);
    } else if (particle(t0, u"に") && IsPurposeNoun(t1) && IsPredicate(t2))
        fixed(1, true, true);
    else if (IsPurposeNoun(t0) && IsPredicate(t1))
        fixed(0, true, true);
    else if (IsPurposeNoun(t0) && IsPredicate(p))
        fixed(0, false, true);
    else if (particle(t0, u"に") && IsPurposeNoun(t1) && IsPredicate(p))
        fixed(1, false, true);
    else if (particle(t0, u"ば") && IsHypothetical(t1, kRelationAuxiliary, QStringLiteral("だ")))
        fixed(1, true, false);
    else if (particle(t0, u"ば") && IsOneOf(t1.PartOfSpeech, {u"助詞", u"助動詞", u"動詞", u"形容詞"})) {
        // The rule for "だ" above must come first, as "だ" is an auxiliary and would fit here too;
        // there "正常ならば" is simply cut into "正常" and "ならば".
        isRelation = hasPredicate = true;
        // The conjugated word is put back into its base form and "ば" becomes "ならば": "受信すれば" gives
        // "受信する" and "ならば", followed by whatever stood after "ば".
        texts.PredicateText = head(1) + t1.BaseForm;
        texts.RelationConnective = QStringLiteral("ならば") + tail(-1);
    } else if (IsHypothetical(t0, kRelationAuxiliary, QStringLiteral("だ")))
        fixed(0, true, false);
    else if (IsHypothetical(t0, kRelationAuxiliary, QStringLiteral("た")))
        fixed(0, true, false);
    else if (particle(t0, u"において"))
        nounOrPredicate(t1, 0, false);
    else if (particle(t0, u"は") && particle(t1, u"において"))
        nounOrPredicate(t2, 1, false);
    else if (particle(t0, u"は") && particle(t1, u"で"))
        nounOrPredicate(t2, 1, false);
    else if (particle(t0, u"のみ") && IsTimeNoun(t1))
        nounOrPredicate(t2, 1, true);
    else if (particle(t0, u"は") && t1.Is(kRelationNoun, QStringLiteral("中")))
        nounOrPredicate(t2, 0, false);
    else if (t0.Is(kRelationNoun, QStringLiteral("中")))
        nounOrPredicate(t1, -1, false);
    else if (particle(t0, u"て") && t1.Is(kRelationVerb, QStringLiteral("受ける")))
        fixed(0, true, false);
    else if (t0.Is(kRelationVerb, QStringLiteral("する")) && IsDetectionNoun(t1))
        fixed(-1, true, false);
    else if (particle(t0, u"て") && t1.Is(kRelationVerb, QStringLiteral("する")) && IsDetectionNoun(t2))
        fixed(0, true, false);
    else if (particle(t0, u"で") && t1.Is(kRelationNoun, QStringLiteral("時点")))
        nounOrPredicate(t2, 1, false);
    else if (t0.Is(kRelationAuxiliary, QStringLiteral("だ")) &&
             t1.Is(kRelationNoun, QStringLiteral("こと")) && IsPredicate(p))
        fixed(1, false, true);
    else if (particle(t0, u"と") && IsPredicate(t1))
        fixed(0, true, false);
    else if (particle(t0, u"も") && particle(t1, u"として") && IsPredicate(t2))
        fixed(1, true, false);
}
