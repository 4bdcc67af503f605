/*
 * Decides whether a chunk ends in a predicate by testing the function word and up to two tokens
 * before it against one ordered chain of patterns. The first pattern that fits splits the chunk's
 * text into a predicate and an ending. Where the inflected form would be awkward to reuse, the
 * last word is replaced by its base form; negative and past forms mostly keep their surface text.
 * The object holds no state, so the same chunk can be read once for its flag and again for its
 * texts.
 */
#include "nlp/analysis/CAttributeChunkRules.h"

namespace {

const QString kIf = QStringLiteral("ならば、");
const QString kIfBeing = QStringLiteral("であるならば、");
const QString kBeing = QStringLiteral("である");
const QString kVerb = QStringLiteral("動詞");
const QString kAdjective = QStringLiteral("形容詞");
const QString kAuxiliary = QStringLiteral("助動詞");
const QString kParticle = QStringLiteral("助詞");
const QString kNoun = QStringLiteral("名詞");

bool ConjugatesInV(const stTokenFeatures &token)
{
    // A verb in another form, such as the stem before "て" or "ます", is not a predicate by itself;
    // the later patterns catch it through the word that follows it.
    return CChunkRules::IsOneOf(token.ConjugationForm, {u"基本形", u"連用形", u"命令形", u"命令ｙｏ"});
}

} // namespace

void CAttributeChunkRules::Apply(const stAnalysedChunk &chunk, bool &found, bool &noParticle,
                                 QString &predicate, QString &ending, QString &ending2,
                                 QString &connective) const
{
    // Clearing everything first means a chunk that fits no pattern leaves no text of an earlier
    // chunk behind.
    found = false;
    predicate.clear();
    ending.clear();
    ending2.clear();
    connective.clear();
    const stTokenFeatures t0 = TokenAt(chunk, 0);
    const stTokenFeatures t1 = uint64_t(chunk.FuncId) >= 1 ? TokenAt(chunk, 1) : stTokenFeatures();
    const stTokenFeatures t2 = uint64_t(chunk.FuncId) >= 2 ? TokenAt(chunk, 2) : stTokenFeatures();
    // With tokens 送信, し, ます (ids 0 to 2) and the function word at 2, head(1) is "送信", head(-1) is
    // the whole "送信します" and tail(-1) is empty.
    const auto head = [&chunk](int64_t k) { return JoinSurfacesBefore(chunk, k); };
    const auto tail = [&chunk](int64_t k) { return JoinSurfacesFrom(chunk, k); };
    const auto take = [&](const QString &p, const QString &e, const QString &c = kIf) {
        found = true;
        predicate = p;
        ending = e;
        ending2 = e;
        connective = c;
    };
    // A closing "が" shifts each pattern by one token, and the "が" then goes into the ending: 動作,
    // する, "が" and "、" give "動作する" and "が、".
    const bool ga = t0.Is(kParticle, QStringLiteral("が"));

    // The order matters: "が" after a verb in one of the listed forms is taken here with "が" kept
    // in the ending, while the later "て", "で", "が" pattern drops the particle.
    if (t0.PartOfSpeech == kVerb && ConjugatesInV(t0))
        take(head(0) + t0.BaseForm, tail(-1));
    else if (ga && t1.PartOfSpeech == kVerb && ConjugatesInV(t1))
        take(head(1) + t1.BaseForm, tail(0));
    else if (t0.PartOfSpeech == kAdjective)
        take(head(0) + t0.BaseForm, tail(-1));
    else if (ga && t1.PartOfSpeech == kAdjective)
        take(head(1) + t1.BaseForm, tail(0));
    else if (t0.Is(kAuxiliary, QStringLiteral("ない")))
        take(head(0) + t0.BaseForm, tail(-1));
    else if (ga && t1.Is(kAuxiliary, QStringLiteral("ない")))
        take(head(1) + t1.BaseForm, tail(0));
    else if (t0.Is(kAuxiliary, QStringLiteral("ある")) && t1.Is(kAuxiliary, QStringLiteral("だ")))
        take(head(1), kBeing + tail(-1), kIfBeing);
    else if (ga && t1.Is(kAuxiliary, QStringLiteral("ある")) && t2.Is(kAuxiliary, QStringLiteral("だ")))
        take(head(2), kBeing + tail(0), kIfBeing);
    else if (t0.PartOfSpeech == kParticle && IsOneOf(t0.BaseForm, {u"て", u"で", u"が"}) &&
             (t1.PartOfSpeech == kVerb || t1.PartOfSpeech == kAdjective))
        take(head(1) + t1.BaseForm, tail(-1));
    else if (t0.Is(kParticle, QStringLiteral("から")) && IsOneOf(t1.BaseForm, {u"て", u"で"}) &&
             t1.PartOfSpeech == kParticle && (t2.PartOfSpeech == kVerb || t2.PartOfSpeech == kAdjective))
        take(head(2) + t2.BaseForm, tail(-1));
    else if (t0.Is(kAuxiliary, QStringLiteral("ぬ")))
        take(head(-1), tail(-1));
    else if (t0.Is(kParticle, QStringLiteral("の"))) {
        // Nothing before "の" is checked, so a noun with "の" is found as well; the flag lets the
        // caller tell it from a real predicate.
        take(head(0), tail(0));
        noParticle = true;
    } else if (t0.Is(kAuxiliary, QStringLiteral("ます")) && t1.PartOfSpeech == kVerb)
        take(head(1) + t1.BaseForm, tail(-1));
    else if (ga && t1.Is(kAuxiliary, QStringLiteral("ます")) && t2.PartOfSpeech == kVerb)
        take(head(2) + t2.BaseForm, tail(0));
    else if (t0.Is(kAuxiliary, QStringLiteral("ん")) && t1.Is(kAuxiliary, QStringLiteral("ます")))
        take(head(-1), tail(-1));
    else if (ga && t1.Is(kAuxiliary, QStringLiteral("ん")) && t2.Is(kAuxiliary, QStringLiteral("ます")))
        take(head(0), tail(0));
    else if (t0.Is(kAuxiliary, QStringLiteral("です")))
        take(head(0), kBeing + tail(-1));
    else if (ga && t1.Is(kAuxiliary, QStringLiteral("です")))
        take(head(1), kBeing + tail(0));
    else if (t0.Is(kNoun, QStringLiteral("こと"))) {
        // "送信すること" gives the predicate "送信する" and the ending "こと".
        take(head(0), tail(0));
        // This is the one pattern where the two endings differ: the second leaves out "こと" itself
        // and keeps just what follows it.
        ending2 = tail(-1);
    } else if (t0.Is(kAuxiliary, QStringLiteral("た")) && IsPredicate(t1)) {
        // The past of a verb, an adjective ("高かった") or an auxiliary ("なかった", "であった").
        take(head(-1), tail(-1));
    } else if (ga && t1.Is(kAuxiliary, QStringLiteral("た")) && IsPredicate(t2))
        take(head(0), tail(0));
    else if (t0.Is(kAuxiliary, QStringLiteral("だ")))
        take(head(0), tail(0));
    else if (ga && t1.Is(kAuxiliary, QStringLiteral("だ")))
        take(head(1), tail(1));
}
