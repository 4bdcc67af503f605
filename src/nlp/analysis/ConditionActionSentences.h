#pragma once

#include "model/stAnalysedSentence.h"
#include "nlp/analysis/CChunkSequence.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class CCaseChooser;
class ConstructionTable;

// One condition, action or comment of the analysed text.
struct stConditionActionRecord
{
    QString MemberText;
    QString Particle;
    QString StateText;
    QString Ending;
    QString ConditionEnding;
    QString ActionEnding;
    bool IsCondition = false;
    bool IsReversible = false;
    bool Unanalysed = false;
    QString SourceText;
};

// One reading of a unit: its conditions, then its action, with comments where they stood.
using ConditionActionCase = std::vector<stConditionActionRecord>;

// A unit of conditions closed by one action, with its readings; case 0 is the unit as written.
struct stConditionActionGroup
{
    int64_t ChosenCase = 0;
    std::vector<ConditionActionCase> Cases;

    // Asks when there is more than one case. Throws std::runtime_error when nothing was chosen.
    void ChooseCase(const CCaseChooser &chooser, const ConstructionTable &constructs);
};

// Asks the user which reading of a unit to use: the unit's text, then the natural and the
// logic text of each case. The chosen index, or -1 when the user chose nothing.
class CCaseChooser
{
  public:
    // At most this many cases are offered.
    static constexpr qsizetype kMaxOfferedCases = 6;

    virtual ~CCaseChooser() = default;
    virtual int ChooseAnalysisCase(const QString &heading, const QStringList &naturalTexts,
                                   const QStringList &logicTexts) const = 0;
};

stConditionActionRecord MakeConditionAction(const stChunkStatement &statement);
std::vector<stConditionActionGroup> BuildLogicFromChunks(std::vector<CChunkSequence> sequences);
// The unit as written, then the readings a reversible condition allows, in order, as far
// as CCaseChooser::kMaxOfferedCases in all: the readings the user can be offered.
std::vector<ConditionActionCase> FormCases(const ConditionActionCase &unit);
// Stops at the first group the user answers without a choice; it and the rest keep case 0.
void ChooseCases(std::vector<stConditionActionGroup> &groups, const CCaseChooser &chooser,
                 const ConstructionTable &constructs);

// Four spaces a level, up to a depth no reader follows; deeper lines stand at that depth.
QString CaseToLogicText(const ConditionActionCase &records, const ConstructionTable &constructs);
QString CaseToNaturalText(const ConditionActionCase &records);
QString CaseSourceText(const ConditionActionCase &records);

// The groups in the form the logic builder takes them.
std::vector<stAnalysedSentence> ToAnalysedSentences(const std::vector<stConditionActionGroup> &groups);
