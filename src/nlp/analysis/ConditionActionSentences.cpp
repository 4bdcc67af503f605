#include "nlp/analysis/ConditionActionSentences.h"

#include "model/ConstructionTable.h"
#include "model/stAnalysedSentence.h"
#include "model/stLogicLine.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kIndentStep = 4;
// Deeper levels are shown at this depth: a unit of n conditions would otherwise make a
// preview of about 6n² spaces, and no reader follows the nesting that far.
constexpr int kMaxShownLevels = 32;

QString Indent(int open)
{
    return QString(std::min(open, kMaxShownLevels) * kIndentStep, u' ');
}

stConditionActionRecord AsAction(stConditionActionRecord record)
{
    record.IsCondition = false;
    record.Ending = record.ActionEnding;
    return record;
}

stConditionActionRecord AsCondition(stConditionActionRecord record)
{
    record.IsCondition = true;
    record.Ending = record.ConditionEnding;
    return record;
}

QString LineParts(const stConditionActionRecord &record)
{
    return QStringLiteral(" <") + record.MemberText + u'>' + record.Particle + u'{' + record.StateText +
           u'}' + record.Ending + u'\n';
}

QString NaturalClause(const stConditionActionRecord &record, const char16_t *defaultParticle,
                      const char16_t *defaultEnding)
{
    const bool bothTexts = !record.MemberText.isEmpty() && !record.StateText.isEmpty();
    const QString particle =
        record.Particle.isEmpty() && bothTexts ? QString::fromUtf16(defaultParticle) : record.Particle;
    const QString ending = record.Ending.isEmpty() ? QString::fromUtf16(defaultEnding) : record.Ending;
    return record.MemberText + particle + record.StateText + ending;
}

bool IsAction(const stChunkStatement &statement)
{
    return !statement.IsRelation && !statement.Unanalysed;
}

// A sentence that writes a condition has no action that runs without it: actions that the
// reading put before the sentence's first conditions come after them.
std::vector<stChunkStatement> ConditionsBeforeActions(std::vector<stChunkStatement> statements)
{
    const auto first = std::find_if(statements.begin(), statements.end(),
                                    [](const stChunkStatement &statement) { return statement.IsRelation; });
    if (std::none_of(statements.begin(), first, IsAction))
        return statements;
    const auto end = std::find_if_not(first, statements.end(),
                                      [](const stChunkStatement &statement) { return statement.IsRelation; });
    std::rotate(statements.begin(), first, end);
    return statements;
}

} // namespace

stConditionActionRecord MakeConditionAction(const stChunkStatement &statement)
{
    stConditionActionRecord record;
    record.MemberText = statement.ObjectModifiers + statement.ObjectText;
    record.Particle = statement.ObjectParticle;
    record.StateText = statement.PredicateModifiers + statement.Predicate;
    record.Ending = statement.Ending + statement.RelationConnective;
    record.ConditionEnding = statement.Connective;
    record.ActionEnding = statement.Ending + statement.RelationActionEnding;
    record.IsCondition = statement.IsRelation;
    record.IsReversible = statement.IsReversible;
    record.Unanalysed = statement.Unanalysed;
    record.SourceText = statement.PhraseText;
    return record;
}

std::vector<stConditionActionGroup> BuildLogicFromChunks(std::vector<CChunkSequence> sequences)
{
    std::vector<ConditionActionCase> units;
    ConditionActionCase open;
    const auto close = [&] {
        units.push_back(std::move(open));
        open.clear();
    };
    const auto holdsCondition = [&] {
        return std::any_of(open.begin(), open.end(),
                           [](const stConditionActionRecord &record) { return record.IsCondition; });
    };
    for (const CChunkSequence &sequence : sequences) {
        // In 「〜場合、Aし、Bする」 B is as conditional as A: the actions after a branch's
        // first action stay in it until the sentence ends or another condition begins.
        bool acting = false;
        for (const stChunkStatement &statement : ConditionsBeforeActions(sequence.Statements)) {
            const stConditionActionRecord record = MakeConditionAction(statement);
            if (acting && (record.IsCondition || record.Unanalysed)) {
                close();
                acting = false;
            }
            open.push_back(record);
            if (record.Unanalysed ? open.size() > 1 : record.IsCondition)
                continue;
            if (!record.Unanalysed && holdsCondition())
                acting = true;
            else
                close();
        }
        if (acting)
            close();
    }
    if (!open.empty())
        close();
    std::vector<stConditionActionGroup> groups;
    for (const ConditionActionCase &unit : units)
        groups.push_back({0, FormCases(unit)});
    return groups;
}

std::vector<ConditionActionCase> FormCases(const ConditionActionCase &unit)
{
    // Only the readings the user can be offered are made: a unit of n reversible
    // conditions reads 1 + n(n - 1) ways, each of n records.
    constexpr size_t kMaxCases = size_t(CCaseChooser::kMaxOfferedCases);
    std::vector<ConditionActionCase> cases{unit};
    const size_t n = unit.size();
    if (n <= 1)
        return cases;
    for (size_t i = 0; i + 1 < n && cases.size() < kMaxCases; ++i) {
        if (!unit[i].IsReversible || unit[i].Unanalysed)
            continue;
        const stConditionActionRecord action = AsAction(unit[i]);
        const stConditionActionRecord condition = AsCondition(unit[n - 1]);
        ConditionActionCase rest;
        for (size_t k = 0; k + 1 < n; ++k) {
            if (k != i)
                rest.push_back(unit[k]);
        }
        for (size_t j = 0; j <= rest.size() && cases.size() < kMaxCases; ++j) {
            ConditionActionCase reading = rest;
            reading.insert(reading.begin() + qsizetype(j), condition);
            reading.push_back(action);
            cases.push_back(std::move(reading));
        }
    }
    return cases;
}

void stConditionActionGroup::ChooseCase(const CCaseChooser &chooser, const ConstructionTable &constructs)
{
    if (Cases.size() <= 1)
        return;
    QStringList naturalTexts;
    QStringList logicTexts;
    for (const ConditionActionCase &reading : Cases) {
        if (naturalTexts.size() == CCaseChooser::kMaxOfferedCases)
            break;
        naturalTexts.append(CaseToNaturalText(reading));
        logicTexts.append(CaseToLogicText(reading, constructs));
    }
    const int chosen = chooser.ChooseAnalysisCase(CaseSourceText(Cases[0]), naturalTexts, logicTexts);
    if (chosen < 0 || size_t(chosen) >= Cases.size())
        throw std::runtime_error("no case chosen");
    ChosenCase = chosen;
}

void ChooseCases(std::vector<stConditionActionGroup> &groups, const CCaseChooser &chooser,
                 const ConstructionTable &constructs)
{
    try {
        for (stConditionActionGroup &group : groups)
            group.ChooseCase(chooser, constructs);
    } catch (const std::runtime_error &) {
    }
}

QString CaseToLogicText(const ConditionActionCase &records, const ConstructionTable &constructs)
{
    const QString ifKeyword = constructs.GetKeyword(LineKind::If);
    const QString doKeyword = constructs.GetKeyword(LineKind::Do);
    const QString commentKeyword = constructs.GetKeyword(LineKind::Comment);
    QString text;
    int open = 0;
    for (const stConditionActionRecord &record : records) {
        const QString indent = Indent(open);
        if (record.Unanalysed) {
            text += indent + commentKeyword + u' ' + record.SourceText + u'\n';
        } else if (record.IsCondition) {
            text += indent + ifKeyword + LineParts(record);
            ++open;
        } else {
            text += indent + doKeyword + LineParts(record);
        }
    }
    for (; open > 0; --open) {
        const QString indent = Indent(open - 1);
        text += indent + constructs.GetKeyword(LineKind::Else) + u'\n' + indent +
                constructs.GetKeyword(LineKind::EndIf) + u'\n';
    }
    return text;
}

QString CaseToNaturalText(const ConditionActionCase &records)
{
    QString text;
    bool afterCondition = false;
    for (const stConditionActionRecord &record : records) {
        if (record.Unanalysed) {
            text += QStringLiteral("(:") + record.SourceText + QStringLiteral(":)\n");
        } else if (record.IsCondition) {
            text += (afterCondition ? QStringLiteral("かつ") : QStringLiteral("もし")) +
                    NaturalClause(record, u"が", u"ならば、") + u'\n';
        } else {
            text += NaturalClause(record, u"を", u"。");
        }
        afterCondition = record.IsCondition;
    }
    return text;
}

QString CaseSourceText(const ConditionActionCase &records)
{
    QString text;
    for (const stConditionActionRecord &record : records)
        text += record.SourceText;
    return text;
}

std::vector<stAnalysedSentence> ToAnalysedSentences(const std::vector<stConditionActionGroup> &groups)
{
    std::vector<stAnalysedSentence> sentences;
    for (const stConditionActionGroup &group : groups) {
        stAnalysedSentence sentence;
        sentence.chosenReading = int32_t(group.ChosenCase);
        for (const ConditionActionCase &reading : group.Cases) {
            stAnalysedReading clauses;
            for (const stConditionActionRecord &record : reading) {
                stAnalysedClause clause;
                clause.texts = {record.MemberText, record.Particle,        record.StateText,
                                record.Ending,     record.ConditionEnding, record.ActionEnding};
                clause.condition = record.IsCondition;
                clause.secondFlag = record.IsReversible;
                clause.comment = record.Unanalysed;
                clause.commentText = record.SourceText;
                clauses.push_back(std::move(clause));
            }
            sentence.readings.push_back(std::move(clauses));
        }
        sentences.push_back(std::move(sentence));
    }
    return sentences;
}
