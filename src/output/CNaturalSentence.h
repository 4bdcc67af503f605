#pragma once

#include "model/stLogicLine.h"
#include "model/stNaturalSentenceSettings.h"
#include "model/stQuantifier.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class CDocumentData;
class CZupFunction;

// One open if or switch while logic is rendered as sentences.
struct stSentenceCondition
{
    enum Kind { If = 0, Switch = 1 };
    int kind = If;
    QString positiveSubject;
    QString negativeSubject;
    QString positivePredicate;
    QString negativePredicate;
    int inElse = 0;
    int written = 0;
};

// Renders a unit function's logic lines as ordinary sentences with the
// document's phrases: one sentence per consequent, loop boundary and comment,
// each preceded by the conditions that enclose it.
class CNaturalSentence
{
  public:
    enum Result {
        Converted = 0,
        NoLines = 1,
        CaseWithoutConstruct = 2,
        CaseInIf = 3,
        // An else, elsw, endif or endsw with no open construct; nothing is kept.
        Unbalanced = 4,
        // Blocks nested deeper than MaxLogicNesting: every sentence would repeat every
        // enclosing condition, so nothing is converted.
        NestedTooDeep = 5,
    };

    CNaturalSentence(const stNaturalSentenceSettings &settings, const QList<stQuantifier> &quantifiers);

    // One string per sentence, each ending with a line feed, and an empty string
    // per blank line.
    int ConvertLogic(const QList<stLogicLine> &lines, QStringList *out);

  private:
    QString Part(const stLogicLine &line, int n, const QString &otherwise = QString()) const;
    QString Member(const QString &text) const;
    QString State(const QString &text) const;
    QString Quoted(const QString &text) const;
    stSentenceCondition BuildIfPhrases(const stLogicLine &line) const;
    stSentenceCondition BuildSwitchPhrases(const stLogicLine &line) const;
    int BuildCasePhrases(const stLogicLine &line);
    QString Separator(const stSentenceCondition &condition, qsizetype i, qsizetype n) const;
    QString ElseSwitchText(const stSentenceCondition &condition, qsizetype i, bool last) const;
    QString BuildConditionPrefix();
    QString BuildActionSentence(const stLogicLine &line, bool middle);
    QString BuildWhileSentence(const stLogicLine &line) const;
    QString BuildForSentence(const stLogicLine &line) const;

    const stNaturalSentenceSettings m_settings;
    const QList<stQuantifier> &m_quantifiers;
    int m_elswFlag;
    int m_nestUse;
    int m_quartUse;
    int m_signUseFunction;
    int m_signUseMember;
    int m_signUseState;
    int m_showMiddleFnDo;
    QList<stSentenceCondition> m_conditions;
    QStringList m_caseValues;
};

// The sentences of one unit function as a conversion run gives them.
struct stSentenceOutput
{
    const CZupFunction *function = nullptr;
    // The unit function's label as the conversion found it, so that the outputs can be
    // written away from the interface thread.
    QString label;
    QString text;
    int result = CNaturalSentence::Converted;
};

// Whether a later consequent follows in the same branch of the line at the index.
bool IsMiddleConsequent(const QList<stLogicLine> &lines, qsizetype index);
// The doubled and mixed punctuation that joined sentences leave, reduced to one mark.
QString CleanSentencePunctuation(QString text);
// The sentences of the unit function joined and cleaned; empty when there are
// none or the conversion failed. The result code is that of ConvertLogic.
QString ConvertFunctionToSentences(const CDocumentData &data, const CZupFunction &function, int &result);
// The sentences of each unit function, in the given order; a unit function given
// more than once is converted once.
std::vector<stSentenceOutput> ConvertFunctionsToSentences(const CDocumentData &data,
                                                          const std::vector<CZupFunction *> &functions);
// The same, telling report how many of the unit functions are done after each; nothing
// when report asks to stop.
std::optional<std::vector<stSentenceOutput>>
ConvertFunctionsToSentences(const CDocumentData &data, const std::vector<CZupFunction *> &functions,
                            const std::function<bool(size_t done, size_t total)> &report);

// The text file of a run: each label directly followed by its sentences, the
// first on the label's line, in code page 932 with CR LF line ends.
struct stSentenceFile
{
    QByteArray bytes;
    // The warning about the characters that code page 932 lacks; empty when it has all.
    QString lossWarning;
    // The outputs the file holds, from the first.
    size_t outputsWritten = 0;
};
// The file of the outputs whose text stays within maxCharacters; the output that would
// pass it and those after it are left out.
stSentenceFile MakeSentenceFile(const std::vector<stSentenceOutput> &outputs, qsizetype maxCharacters);
QByteArray SentenceFileBytes(const std::vector<stSentenceOutput> &outputs);
