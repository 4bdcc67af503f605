/*
 * Carries importer output to logic lines in three stages: analysed readings become sentences,
 * sentences become flat statements with a nesting level, and statements become line records with
 * columns. The nesting level is the state that links the sentences: a condition raises it, and an
 * action that closes its branches brings it back to 0. The statement type picks a row of a table
 * that fixes the line kind, the number of parts and the texts used. Columns are worked out only in
 * the last stage, from the level and the construction table.
 */
#include "model/stLogicStatement.h"

#include "model/CZupLogicComment.h"
#include "model/CZupLogicUnitSentence.h"
#include "model/ConstructionTable.h"
#include "model/LineUtilities.h"
#include "model/TextUtilities.h"
#include "model/stAnalysedSentence.h"

namespace {

// Names which texts of a statement fill the parts of its line; PartTexts does the picking.
enum class PartSource { None, FourTexts, SwitchTexts, CaseTexts, Comment, Callee, ForTexts };

// What one statement type turns into. The dataNum value is both stored in the line and used as the
// number of parts to fill, so it must not exceed LineLimits::PartCount.
struct StatementLine
{
    uint8_t kind;
    uint8_t dataNum;
    PartSource source;
};

// Line kind, part count and the texts that fill the parts, by statement type.
constexpr StatementLine kStatementLines[] = {
    {LineKind::If, 4, PartSource::FourTexts},       {LineKind::Else, 0, PartSource::None},
    {LineKind::EndIf, 0, PartSource::None},         {LineKind::Do, 4, PartSource::FourTexts},
    {LineKind::Comment, 1, PartSource::Comment},    {LineKind::DoNothing, 0, PartSource::None},
    {LineKind::Switch, 2, PartSource::SwitchTexts}, {LineKind::Case, 2, PartSource::CaseTexts},
    {LineKind::Elsw, 0, PartSource::None},          {LineKind::EndSw, 0, PartSource::None},
    {LineKind::Fn, 1, PartSource::Callee},          {LineKind::Blank, 0, PartSource::None},
    {LineKind::ExitLp, 0, PartSource::None},        {LineKind::Loop, 0, PartSource::None},
    {LineKind::EndLp, 0, PartSource::None},         {LineKind::While, 4, PartSource::FourTexts},
    {LineKind::EndWhile, 0, PartSource::None},      {LineKind::For, 12, PartSource::ForTexts},
    {LineKind::EndFor, 0, PartSource::None},
};

constexpr int kCaseFirstText = 2;
const QString kTemplateNote = QStringLiteral("使用したテンプレート: ");

// Returns the texts in part order. Only a for statement can yield fewer texts than its line has
// parts, since its list has no fixed length.
QStringList PartTexts(const stLogicStatement &statement, PartSource source)
{
    const auto &texts = statement.texts;
    switch (source) {
    case PartSource::FourTexts:
        return {texts[0], texts[1], texts[2], texts[3]};
    case PartSource::SwitchTexts:
        return {texts[0], texts[1]};
    case PartSource::CaseTexts:
        return {texts[kCaseFirstText], texts[kCaseFirstText + 1]};
    case PartSource::Comment:
        return {texts[stLogicStatement::CommentText]};
    case PartSource::Callee:
        return {texts[stLogicStatement::CalleeText]};
    case PartSource::ForTexts:
        return statement.forTexts.mid(0, LineLimits::PartCount);
    case PartSource::None:
        break;
    }
    return {};
}

stLogicStatement MakeStatement(int32_t type, int64_t level)
{
    stLogicStatement statement;
    statement.type = type;
    statement.level = level;
    return statement;
}

// Appends a condition or action at the current level and leaves the level where the next sentence
// belongs. Two conditions and a closing action starting from level 0 give If 0, If 1, Do 2, then
// Else 1, DoNothing 2, EndIf 1, Else 0, DoNothing 1, EndIf 0, and the level is 0 again.
void AppendUnitSentence(const CZupLogicUnitSentence &sentence, int64_t &level,
                        std::vector<stLogicStatement> &statements)
{
    stLogicStatement statement =
        MakeStatement(sentence.IsCondition ? StatementType::If : StatementType::Do, level);
    // The sentence's texts must fit the six slots of the statement; slots they don't reach stay
    // empty.
    std::copy(sentence.Texts.begin(), sentence.Texts.end(), statement.texts.begin());
    statements.push_back(statement);
    if (sentence.IsCondition) {
        ++level;
        return;
    }
    // Without the flag the conditions stay open, so the next action lands in the same branch at
    // the same level.
    if (!sentence.ClosesBranches)
        return;
    // Works from the innermost condition outwards. The else and endif stand one level below the
    // branch they close, at the level of their if.
    for (; level > 0; --level) {
        statements.push_back(MakeStatement(StatementType::Else, level - 1));
        statements.push_back(MakeStatement(StatementType::DoNothing, level));
        statements.push_back(MakeStatement(StatementType::EndIf, level - 1));
    }
}

} // namespace

void MakeLinePart(stLinePart &part, const QString &text)
{
    part.Format = stCharFormat();
    part.Text = CutToField(text, LineLimits::PartLength);
}

stLogicLine stLogicStatement::ToLogicLine(const ConstructionTable &constructs) const
{
    stLogicLine line;
    // An unknown type gives the initial line, of kind Empty and without parts.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kStatementLines)))
        return line;
    // The type is the row index, so the rows must keep the order of StatementType: type 3 picks
    // the Do row.
    const StatementLine &shape = kStatementLines[type];
    line.ConstNo = shape.kind;
    line.DataNum = shape.dataNum;
    // A for statement with fewer than twelve texts leaves the remaining parts empty.
    const QStringList texts = PartTexts(*this, shape.source);
    for (int i = 0; i < shape.dataNum; ++i)
        MakeLinePart(line.Parts[i], texts.value(i));
    // Each level is as wide as the indent of an if, whatever the kind of this line. With a width
    // of 4, level 2 puts Top at 8; only Next and Home add the offsets of the line's own kind.
    const int64_t top = level * constructs.GetIndentWidth(LineKind::If);
    line.Top = top;
    line.Next = top + constructs.GetIndentWidth(shape.kind);
    line.Home = top + constructs.GetFirstPartOffset(shape.kind);
    UpdateLineOffsets(line);
    return line;
}

void ConvertSentencesToStatements(SentenceList &sentences, std::vector<stLogicStatement> &statements)
{
    // The level runs on from sentence to sentence, so a comment between a condition and its action
    // is indented inside that condition.
    int64_t level = 0;
    for (const std::shared_ptr<CZupLogicSentence> &sentence : sentences) {
        if (const auto *unit = dynamic_cast<const CZupLogicUnitSentence *>(sentence.get())) {
            AppendUnitSentence(*unit, level, statements);
        } else if (const auto *comment = dynamic_cast<const CZupLogicComment *>(sentence.get())) {
            for (const QString &piece : SplitIntoFields(comment->Text, LineLimits::PartLength)) {
                stLogicStatement statement = MakeStatement(StatementType::Comment, level);
                statement.texts[stLogicStatement::CommentText] = piece;
                statements.push_back(statement);
            }
        }
    }
    sentences.clear();
}

// Gives one line per statement in the same order, even for an unknown type, so the positions in
// both lists match.
std::vector<stLogicLine> BuildLogicLinesFromStatements(const std::vector<stLogicStatement> &statements,
                                                       const ConstructionTable &constructs)
{
    std::vector<stLogicLine> lines;
    lines.reserve(statements.size());
    for (const stLogicStatement &statement : statements)
        lines.push_back(statement.ToLogicLine(constructs));
    return lines;
}

void BuildSentencesFromAnalysis(const std::vector<stAnalysedSentence> &analysed, SentenceList &sentences)
{
    for (const stAnalysedSentence &sentence : analysed) {
        // A sentence with no valid chosen reading adds nothing, and the sentences after it are
        // still handled.
        if (sentence.chosenReading < 0 ||
            static_cast<size_t>(sentence.chosenReading) >= sentence.readings.size())
            continue;
        const auto &reading = sentence.readings[sentence.chosenReading];
        // The clause must be a reference into the reading, because the last one is recognised
        // below by its address; a copy would not match.
        for (const stAnalysedClause &clause : reading) {
            if (clause.comment) {
                sentences.push_back(std::make_shared<CZupLogicComment>(clause.commentText));
                continue;
            }
            auto unit = std::make_shared<CZupLogicUnitSentence>();
            // The clause needs at least TextCount texts, as the copy does not check its length.
            std::copy_n(clause.texts.begin(), CZupLogicUnitSentence::TextCount, unit->Texts.begin());
            unit->IsCondition = clause.condition;
            // A reading is one branch: its actions all stand under its conditions, as the
            // reading was offered, and the branch ends with the reading.
            unit->ClosesBranches = &clause == &reading.back();
            sentences.push_back(unit);
        }
    }
}

// Templates 0 and 2 add "1 3 " after the label, in ascending order because the set is sorted. An
// empty set still appends a comment, with the label alone.
void BuildSentencesWithTemplateNote(std::set<unsigned> &templates, SentenceList &sentences)
{
    QString text = kTemplateNote;
    for (unsigned number : templates)
        text += QString::number(number + 1) + u' ';
    templates.clear();
    sentences.push_back(std::make_shared<CZupLogicComment>(text));
}
