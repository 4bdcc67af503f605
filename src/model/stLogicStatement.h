#pragma once

#include "model/stLogicLine.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class ConstructionTable;
class CZupLogicSentence;
struct stAnalysedSentence;

namespace StatementType {
inline constexpr int32_t If = 0;
inline constexpr int32_t Else = 1;
inline constexpr int32_t EndIf = 2;
inline constexpr int32_t Do = 3;
inline constexpr int32_t Comment = 4;
inline constexpr int32_t DoNothing = 5;
inline constexpr int32_t Switch = 6;
inline constexpr int32_t Case = 7;
inline constexpr int32_t Elsw = 8;
inline constexpr int32_t EndSw = 9;
inline constexpr int32_t Fn = 10;
inline constexpr int32_t Blank = 11;
inline constexpr int32_t ExitLp = 12;
inline constexpr int32_t Loop = 13;
inline constexpr int32_t EndLp = 14;
inline constexpr int32_t While = 15;
inline constexpr int32_t EndWhile = 16;
inline constexpr int32_t For = 17;
inline constexpr int32_t EndFor = 18;
} // namespace StatementType

using SentenceList = std::vector<std::shared_ptr<CZupLogicSentence>>;

// One line of logic as the importers describe it before it becomes a line record.
struct stLogicStatement
{
    static constexpr int TextCount = 6;
    static constexpr int CommentText = 4;
    static constexpr int CalleeText = 5;

    int32_t type = StatementType::Do;
    int64_t level = 0;
    // 0-3 the parts of a condition or action (0-1 of a switch, 2-3 of a case),
    // 4 a comment, 5 a callee name.
    std::array<QString, TextCount> texts;
    // The twelve parts of a for statement; missing ones count as empty.
    QStringList forTexts;

    // The line of the statement, its columns from the level and the constructs.
    stLogicLine ToLogicLine(const ConstructionTable &constructs) const;
};

// Sets the part's format to the initial format and its text to the first 256 units (255
// where the 256th begins a surrogate pair).
void MakeLinePart(stLinePart &part, const QString &text);

// Appends the statements of the sentences and empties the sentence list. Each action
// closes every open condition with "Do nothing" as its else branch. A comment longer
// than a line part goes on over as many comment statements as it needs.
void ConvertSentencesToStatements(SentenceList &sentences, std::vector<stLogicStatement> &statements);
std::vector<stLogicLine> BuildLogicLinesFromStatements(const std::vector<stLogicStatement> &statements,
                                                       const ConstructionTable &constructs);
// Appends one sentence per clause of the chosen reading of every analysed sentence.
void BuildSentencesFromAnalysis(const std::vector<stAnalysedSentence> &analysed, SentenceList &sentences);
// Appends a comment naming the applied preprocessing templates (0-based numbers, shown
// 1-based) and empties the set.
void BuildSentencesWithTemplateNote(std::set<unsigned> &templates, SentenceList &sentences);
