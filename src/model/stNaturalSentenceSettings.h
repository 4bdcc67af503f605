#pragma once

#include <QString>

#include <cstdint>

// Phrases and options with which logic lines are rendered as ordinary
// sentences. Phrases hold at most 64 characters, the file name 259.
struct stNaturalSentenceSettings
{
    static constexpr int kPhraseCapacity = 64;
    static constexpr int kFileNameCapacity = 259;

    QString BeginComment;
    QString BeginConditionalSequence;
    QString BeginLoop;
    QString ClausePunctuation;
    QString ConditionalSequenceConjunction;
    QString FirstJoiningPhrase;
    QString SecondJoiningPhrase;
    int32_t ElswFlag = 0;
    int32_t ShowMiddleFnDo = 0;
    QString EndComment;
    QString EndConditionalSequence;
    QString EndLoop;
    QString EnumeratedNegationConjunction;
    QString ExitLoop;
    QString FunctionCallPostfix;
    QString ImperativeInfix;
    QString ImperativePostfix;
    QString Ineffective;
    QString InfixPunctuation;
    QString NegativeInfix;
    QString NegativePostfix;
    int32_t NestUse = 0;
    QString PositiveInfix;
    QString PositivePostfix;
    int32_t QuartUse = 0;
    QString SentencePunctuation;
    int32_t SignUseFunction = 1;
    int32_t SignUseMember = 1;
    int32_t SignUseState = 1;
    QString TotalNegationPostfix;
    int32_t Language = 1;
    int32_t Output = 0;
    QString Filename;
    int32_t Scope = 0;

    bool operator==(const stNaturalSentenceSettings &other) const = default;
};

// Load the phrases of one notation language; both clear the options, the
// output, the scope and the file name and leave the language alone.
void LoadJapaneseSentencePhrases(stNaturalSentenceSettings &settings);
void LoadEnglishSentencePhrases(stNaturalSentenceSettings &settings);
