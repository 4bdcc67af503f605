/*
 * Tests the particles at the end of a chunk and, when a rule fits, cuts its text in two there.
 * Tokens count backwards, so は is token 0 and に token 1 in "には".
 */
#include "nlp/analysis/CObjectChunkRules.h"

void CObjectChunkRules::Apply(const stAnalysedChunk &chunk, bool &found, QString &objectText,
                              QString &particleText) const
{
    found = false;
    objectText.clear();
    particleText.clear();
    const QString particle = QStringLiteral("助詞");
    const stTokenFeatures t0 = TokenAt(chunk, 0);
    const stTokenFeatures t1 = uint64_t(chunk.FuncId) >= 1 ? TokenAt(chunk, 1) : stTokenFeatures();
    const bool particle0 = t0.PartOfSpeech == particle;
    // Negative means that no rule fitted. For "画面には" the cut is 1, giving the object "画面" and the
    // particles "には".
    int64_t cut = -2;
    if (particle0 && IsOneOf(t0.BaseForm, {u"は", u"も"}) && t1.Is(particle, QStringLiteral("に")))
        cut = 1;
    else if (particle0 && IsOneOf(t0.BaseForm, {u"を", u"は", u"が", u"も"}) && t1.PartOfSpeech == u"名詞")
        cut = 0;
    else if (t0.Is(particle, QStringLiteral("は")) && t1.Is(particle, QStringLiteral("と")))
        cut = 1;
    else if (particle0 && IsOneOf(t0.BaseForm, {u"は", u"も"}) && t1.Is(particle, QStringLiteral("について")))
        cut = 1;
    if (cut < 0)
        return;
    found = true;
    objectText = JoinSurfacesBefore(chunk, cut);
    particleText = JoinSurfacesFrom(chunk, cut);
}
