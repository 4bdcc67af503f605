/*
 * Fills a settings record with the fixed wording of one notation language. Two constant tables of
 * the same shape hold the Japanese and English phrases, and the public loaders differ only in
 * which table they pass to the shared copy routine. That routine also resets the options and the
 * file name, so loading a language discards choices made earlier in the same record.
 */
#include "model/stNaturalSentenceSettings.h"

namespace {
// Both tables fill this struct by position and all fields have the same type, so a swapped pair of
// entries compiles and puts phrases in the wrong fields. A field added here needs an entry at the
// same place in both tables and a copy line in LoadPhrases.
struct Phrases
{
    const char16_t *BeginComment;
    const char16_t *BeginConditionalSequence;
    const char16_t *BeginLoop;
    const char16_t *ClausePunctuation;
    const char16_t *ConditionalSequenceConjunction;
    const char16_t *FirstJoiningPhrase;
    const char16_t *SecondJoiningPhrase;
    const char16_t *EndComment;
    const char16_t *EndConditionalSequence;
    const char16_t *EndLoop;
    const char16_t *EnumeratedNegationConjunction;
    const char16_t *ExitLoop;
    const char16_t *FunctionCallPostfix;
    const char16_t *ImperativeInfix;
    const char16_t *ImperativePostfix;
    const char16_t *Ineffective;
    const char16_t *InfixPunctuation;
    const char16_t *NegativeInfix;
    const char16_t *NegativePostfix;
    const char16_t *PositiveInfix;
    const char16_t *PositivePostfix;
    const char16_t *SentencePunctuation;
    const char16_t *TotalNegationPostfix;
};

// Negation rests on the postfix: the positive and negative infixes are the same word, and only
// NegativePostfix tells the two apart. Empty entries keep the later ones at their positions.
constexpr Phrases kJapanesePhrases{
    u"(:",
    u"もし",
    u"次のことを繰り返す",
    u"、",
    u"かつ",
    u"して",
    u"を行い",
    u":)",
    u"ならば",
    u"ここまでを繰り返しとする",
    u"または",
    u"繰り返しから抜ける",
    u"を行う",
    u"を",
    u"せよ",
    u"何もしない",
    u"",
    u"が",
    u"でない",
    u"が",
    u"",
    u"。",
    u"それら以外",
};

// Here the infix carries negation, " is not " against " is ", and both postfixes are empty. The
// blanks belong to the phrases and are copied as they stand, so trimming one changes the stored
// text.
constexpr Phrases kEnglishPhrases{
    u"(Note: ",
    u"If ",
    u"Repeat following",
    u" ",
    u"and ",
    u" ",
    u" ",
    u")",
    u" then",
    u"Repeat mentioned above",
    u" nor ",
    u"exit a loop",
    u" is called",
    u" ",
    u"",
    u"do nothing",
    u"",
    u" is not ",
    u"",
    u" is ",
    u"",
    u".",
    u"none of them",
};

void LoadPhrases(stNaturalSentenceSettings &settings, const Phrases &phrases)
{
    // Without a length, fromUtf16 reads up to the terminating zero and copies, so the settings do
    // not point into the tables.
    settings.BeginComment = QString::fromUtf16(phrases.BeginComment);
    settings.BeginConditionalSequence = QString::fromUtf16(phrases.BeginConditionalSequence);
    settings.BeginLoop = QString::fromUtf16(phrases.BeginLoop);
    settings.ClausePunctuation = QString::fromUtf16(phrases.ClausePunctuation);
    settings.ConditionalSequenceConjunction = QString::fromUtf16(phrases.ConditionalSequenceConjunction);
    settings.FirstJoiningPhrase = QString::fromUtf16(phrases.FirstJoiningPhrase);
    settings.SecondJoiningPhrase = QString::fromUtf16(phrases.SecondJoiningPhrase);
    settings.EndComment = QString::fromUtf16(phrases.EndComment);
    settings.EndConditionalSequence = QString::fromUtf16(phrases.EndConditionalSequence);
    settings.EndLoop = QString::fromUtf16(phrases.EndLoop);
    settings.EnumeratedNegationConjunction = QString::fromUtf16(phrases.EnumeratedNegationConjunction);
    settings.ExitLoop = QString::fromUtf16(phrases.ExitLoop);
    settings.FunctionCallPostfix = QString::fromUtf16(phrases.FunctionCallPostfix);
    settings.ImperativeInfix = QString::fromUtf16(phrases.ImperativeInfix);
    settings.ImperativePostfix = QString::fromUtf16(phrases.ImperativePostfix);
    settings.Ineffective = QString::fromUtf16(phrases.Ineffective);
    settings.InfixPunctuation = QString::fromUtf16(phrases.InfixPunctuation);
    settings.NegativeInfix = QString::fromUtf16(phrases.NegativeInfix);
    settings.NegativePostfix = QString::fromUtf16(phrases.NegativePostfix);
    settings.PositiveInfix = QString::fromUtf16(phrases.PositiveInfix);
    settings.PositivePostfix = QString::fromUtf16(phrases.PositivePostfix);
    settings.SentencePunctuation = QString::fromUtf16(phrases.SentencePunctuation);
    settings.TotalNegationPostfix = QString::fromUtf16(phrases.TotalNegationPostfix);
    settings.ElswFlag = 0;
    settings.ShowMiddleFnDo = 0;
    settings.NestUse = 0;
    settings.QuartUse = 0;
    // The three sign options are 1 in a newly constructed record but 0 after a load.
    settings.SignUseFunction = 0;
    settings.SignUseMember = 0;
    settings.SignUseState = 0;
    settings.Output = 0;
    settings.Scope = 0;
    settings.Filename.clear();
}
} // namespace

void LoadJapaneseSentencePhrases(stNaturalSentenceSettings &settings)
{
    LoadPhrases(settings, kJapanesePhrases);
}

void LoadEnglishSentencePhrases(stNaturalSentenceSettings &settings)
{
    LoadPhrases(settings, kEnglishPhrases);
}
