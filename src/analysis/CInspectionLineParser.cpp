/*
 * Parses a flat list of logic lines into a tree of constructs by recursive descent. ParseSequence
 * asks ParseEntity for one construct after another; blocks come back to ParseSequence through
 * ParseBody, and each result tells how many rows it used, which gives the next row. A line that
 * cannot start a construct ends the current sequence, and the enclosing block then examines that
 * line for its else, case or elsw. Rows of incomplete blocks gather in one set shared by the whole
 * parse.
 */
#include "analysis/CInspectionLineParser.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/NestingLimit.h"
#include "model/stLogicLine.h"

// The depth is measured on m_lines, not on the parameter, which has been moved from by then. This
// relies on m_lines being declared before m_nestedTooDeep, since members are initialised in
// declaration order.
CInspectionLineParser::CInspectionLineParser(ExpandedLines lines, bool reportProgress)
    : m_lines(std::move(lines)), m_reportProgress(reportProgress),
      m_nestedTooDeep(LogicNestingDepth(m_lines, [](const stExpandedLine &entry) {
                          return int(entry.line->ConstNo);
                      }) > MaxLogicNesting)
{
}

// Reads without a bounds check, as PlaceAt and Part do, so callers test HasRow first when the row
// may lie past the end.
int CInspectionLineParser::KindAt(uint32_t row) const
{
    return m_lines[row].line->ConstNo;
}

stConstructPlace CInspectionLineParser::PlaceAt(uint32_t row) const
{
    return {row, m_lines[row].function, m_lines[row].index};
}

const QString &CInspectionLineParser::Part(uint32_t row, int part) const
{
    return m_lines[row].line->Parts[part].Text;
}

// Takes four consecutive parts from firstPart on. A For line is read in three such groups,
// starting at 0, 4 and 8, so it needs twelve parts.
stConditionParts CInspectionLineParser::ConditionAt(uint32_t row, int firstPart) const
{
    return {Part(row, firstPart), Part(row, firstPart + 1), Part(row, firstPart + 2),
            Part(row, firstPart + 3)};
}

void CInspectionLineParser::NoteIncomplete(uint32_t row, uint32_t failedAt)
{
    // An inner block that failed ended its enclosing body at its own opening
    // line; the enclosing block then fails there too, for no fault of its own.
    if (m_incomplete.contains(failedAt))
        return;
    m_incomplete.insert(row);
}

SequencePointer CInspectionLineParser::ParseAll()
{
    auto root = std::make_shared<CInspectionParserSequence>();
    // Each nested block adds another round of recursion, so the depth is checked before starting.
    // ParseSequence and ParseEntity do not look at the flag themselves.
    if (!m_nestedTooDeep)
        ParseSequence(*root, 0);
    return root;
}

uint32_t CInspectionLineParser::ParseSequence(CInspectionParserSequence &sequence, uint32_t row)
{
    CInspectionProgress &progress = GetInspectionProgress();
    if (m_reportProgress)
        progress.MinorProgress(row, m_lines.size());
    sequence.firstRow = row;
    uint32_t count = 0;
    // A failed result ends the loop before its count is added, so the returned count stops just
    // short of the failed construct's opening line.
    for (stResult result = ParseEntity(row); result.ok; result = ParseEntity(row + count)) {
        count += result.count;
        if (result.construct)
            sequence.members.push_back(std::move(result.construct));
        progress.PollCancel();
    }
    return count;
}

SequencePointer CInspectionLineParser::ParseBody(uint32_t row, uint32_t &count)
{
    auto body = std::make_shared<CInspectionParserSequence>();
    count = ParseSequence(*body, row);
    return body;
}

CInspectionLineParser::stResult CInspectionLineParser::ParseEntity(uint32_t row)
{
    if (!HasRow(row))
        return {};
    const stLogicLine &line = *m_lines[row].line;
    switch (line.ConstNo) {
    case LineKind::Fn:
        return {std::make_shared<CInspectionParserFn>(PlaceAt(row), line.FunctionDescriptor), true, 1};
    case LineKind::If:
        return ParseIf(row);
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute: {
        const stConditionParts parts = ConditionAt(row, 0);
        return {std::make_shared<CInspectionParserDo>(PlaceAt(row), parts.member, parts.memberParticle,
                                                      parts.state, parts.stateParticle),
                true, 1};
    }
    case LineKind::Switch:
        return ParseSwitch(row);
    case LineKind::DoNothing:
        return {std::make_shared<CInspectionParserDoNothing>(PlaceAt(row)), true, 1};
    case LineKind::Comment:
    case LineKind::Blank:
        return {nullptr, true, 1};
    case LineKind::Loop:
    case LineKind::While:
    case LineKind::For:
        return ParseSimpleBlock(row, line.ConstNo);
    case LineKind::ExitLp:
        return {std::make_shared<CInspectionParserExitlp>(PlaceAt(row)), true, 1};
    default:
        // Else, case and elsw lines land here. The failure ends the body and leaves the line to
        // the enclosing block; at the top level it ends the whole parse, and later rows stay out
        // of the tree.
        return {};
    }
}

CInspectionLineParser::stResult CInspectionLineParser::ParseSimpleBlock(uint32_t row, int kind)
{
    uint32_t count = 0;
    SequencePointer body = ParseBody(row + 1, count);
    // The line after the body closes the block whatever it is, even past the end.
    const stConstructPlace place = PlaceAt(row);
    EntityPointer block;
    if (kind == LineKind::Loop)
        block = std::make_shared<CInspectionParserLoop>(place, std::move(body));
    else if (kind == LineKind::While)
        block = std::make_shared<CInspectionParserWhile>(place, std::move(body), ConditionAt(row, 0));
    else
        block = std::make_shared<CInspectionParserFor>(
            place, std::move(body),
            std::array<stConditionParts, 3>{ConditionAt(row, 0), ConditionAt(row, 4), ConditionAt(row, 8)});
    // The two extra rows are the opening and the closing line: a loop at row 3 with body rows 4
    // and 5 returns 4, so parsing goes on at row 7.
    return {std::move(block), true, count + 2};
}

CInspectionLineParser::stResult CInspectionLineParser::ParseIf(uint32_t row)
{
    uint32_t thenRows = 0;
    SequencePointer thenPart = ParseBody(row + 1, thenRows);
    const uint32_t elseRow = row + thenRows + 1;
    if (!HasRow(elseRow) || KindAt(elseRow) != LineKind::Else) {
        NoteIncomplete(row, elseRow);
        return {nullptr, false, thenRows + 1};
    }
    uint32_t elseRows = 0;
    SequencePointer elsePart = ParseBody(elseRow + 1, elseRows);
    auto block =
        std::make_shared<CInspectionParserIf>(PlaceAt(row), elseRow, m_lines[elseRow].index,
                                              ConditionAt(row, 0), std::move(thenPart), std::move(elsePart));
    return {std::move(block), true, thenRows + elseRows + 3};
}

CInspectionLineParser::stResult CInspectionLineParser::ParseSwitch(uint32_t row)
{
    // Lines between the switch line and its first case are skipped unread.
    CInspectionParserSequence skipped;
    // From here on, rows is the distance from the switch line to the next line to examine.
    uint32_t rows = ParseSequence(skipped, row + 1) + 1;
    std::vector<stInspectionCaseArm> arms;
    for (;;) {
        const uint32_t at = row + rows;
        // Lines that end before the elsw line leave the switch incomplete, as a missing elsw does.
        const int kind = HasRow(at) ? KindAt(at) : LineKind::Empty;
        if (kind == LineKind::Case) {
            uint32_t bodyRows = 0;
            SequencePointer body = ParseBody(at + 1, bodyRows);
            arms.push_back({Part(at, 0), Part(at, 1), PlaceAt(at), std::move(body)});
            rows += bodyRows + 1;
            continue;
        }
        if (kind != LineKind::Elsw) {
            NoteIncomplete(row, at);
            return {nullptr, false, rows};
        }
        uint32_t elswRows = 0;
        SequencePointer elswPart = ParseBody(at + 1, elswRows);
        auto block =
            std::make_shared<CInspectionParserSwitch>(PlaceAt(row), at, m_lines[at].index, Part(row, 0),
                                                      Part(row, 1), std::move(arms), std::move(elswPart));
        // For a switch at 10, a case at 11 with two body rows and elsw at 14 with one, rows is 4
        // and the count is 4 + 1 + 2 = 7, so parsing goes on at 17.
        return {std::move(block), true, rows + elswRows + 2};
    }
}
