/*
 * Reads a logic text by recursive descent and turns the resulting tree back into a flat list of
 * statements with depths. ParseSequence collects constructs until ParseConstruct finds none that
 * fits; the parser of a block calls ParseSequence for its body and then demands its own closing
 * line. A parser that does not match consumes nothing, so its caller can try the next one at the
 * same position. On the way back, ToLogicLines walks the tree and adds the middle and closing
 * lines of each block, which the tree does not store.
 */
#include "reqlink/JamaParser.h"

namespace {

constexpr QChar kLineFeed = u'\n';

// Matches the pieces of one rule in turn from a start position; the first piece
// that does not match fails the rule and every later piece.
class RuleCursor
{
  public:
    RuleCursor(QStringView text, qsizetype start) : m_text(text), m_start(start), m_position(start) {}

    // Ask this before using Consumed: a failed rule keeps the position it had reached, which is
    // not the length of a match.
    bool Ok() const { return m_ok; }
    qsizetype Consumed() const { return m_position - m_start; }
    qsizetype Position() const { return m_position; }

    // Blanks are optional, so finding none does not fail the rule.
    RuleCursor &Blanks()
    {
        if (m_ok)
            m_position += SkipBlanks(m_text, m_position).consumed;
        return *this;
    }
    RuleCursor &Literal(QStringView literal)
    {
        if (!m_ok)
            return *this;
        const JamaParse<bool> match = MatchLiteral(m_text, m_position, literal);
        m_ok = match.matched;
        m_position += match.consumed;
        return *this;
    }
    RuleCursor &LineEnd() { return Literal(QStringView(&kLineFeed, 1)); }
    // A part matches even when it is empty; it is the literal after it that decides whether the
    // part ended at the right sign.
    RuleCursor &Part(QString &out)
    {
        if (!m_ok)
            return *this;
        JamaParse<QString> part = ReadTextPart(m_text, m_position);
        m_position += part.consumed;
        out = std::move(part.construct);
        return *this;
    }
    // <member>middle{state}end
    RuleCursor &FourTexts(JamaFourTexts &texts)
    {
        // For "<a>b{c}" the end text is empty. It runs to the next delimiter, which is the line
        // feed or, between the groups of a for line, the semicolon.
        return Literal(u"<")
            .Part(texts.member)
            .Literal(u">")
            .Part(texts.middle)
            .Literal(u"{")
            .Part(texts.state)
            .Literal(u"}")
            .Part(texts.end);
    }
    // An empty sequence matches too. A body that stops early shows up only when the closing
    // keyword that follows is not found.
    RuleCursor &Sequence(JamaStreamPtr &out, int nesting)
    {
        if (!m_ok)
            return *this;
        JamaParse<JamaStreamPtr> sequence = ParseSequence(m_text, m_position, nesting);
        m_position += sequence.consumed;
        out = std::move(sequence.construct);
        return *this;
    }

  private:
    // A view only: the text must outlive the cursor. The parts taken from it are copies.
    QStringView m_text;
    qsizetype m_start;
    qsizetype m_position;
    bool m_ok = true;
};

// Builds the construct only for a rule that matched to its end; the arguments are forwarded
// references, so after a failure nothing has been moved. The failed result has consumed 0 and a
// null construct.
template <typename T, typename... Args> JamaEntityParse Finish(const RuleCursor &cursor, Args &&...args)
{
    if (!cursor.Ok())
        return {};
    return {true, cursor.Consumed(), std::make_shared<const T>(std::forward<Args>(args)...)};
}

// A keyword alone on its line.
template <typename T>
JamaEntityParse ParseKeywordLine(QStringView text, qsizetype position, QStringView keyword)
{
    RuleCursor cursor(text, position);
    cursor.Blanks().Literal(keyword).LineEnd();
    return Finish<T>(cursor);
}

stLogicStatement Statement(int32_t type, int64_t depth)
{
    stLogicStatement statement;
    statement.type = type;
    statement.level = depth;
    return statement;
}

// Fills the first four text slots in the order in which the texts stand in the line.
stLogicStatement FourTextStatement(int32_t type, int64_t depth, const JamaFourTexts &texts)
{
    stLogicStatement statement = Statement(type, depth);
    statement.texts[0] = texts.member;
    statement.texts[1] = texts.middle;
    statement.texts[2] = texts.state;
    statement.texts[3] = texts.end;
    return statement;
}

void Append(JamaStatements &to, JamaStatements &&from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// A null stream adds no lines, just like an empty one.
void AppendStream(JamaStatements &to, const JamaStreamPtr &stream, int64_t depth)
{
    if (stream)
        Append(to, stream->ToLogicLines(depth));
}

// Writes the opening line, the body one level deeper and the closing line. The caller's statement
// needs to bring only its texts, since type and level are set here.
JamaStatements Block(int32_t opening, const JamaStreamPtr &body, int32_t closing, int64_t depth,
                     stLogicStatement first)
{
    first.type = opening;
    first.level = depth;
    JamaStatements statements{std::move(first)};
    AppendStream(statements, body, depth + 1);
    statements.push_back(Statement(closing, depth));
    return statements;
}

} // namespace

// These signs end a text part, so no part that was read can hold one. FirstUnreadableLogicLine
// relies on the same set to refuse lines before they are written.
bool IsPartDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u';':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'{':
    case u'}':
        return true;
    default:
        return false;
    }
}

JamaParse<bool> MatchLiteral(QStringView text, qsizetype position, QStringView literal)
{
    // Sliced needs a range inside the text. A position at or past the end leaves too few
    // characters and counts as no match.
    if (position < 0 || text.size() - position < literal.size())
        return {};
    if (text.sliced(position, literal.size()) != literal)
        return {};
    return {true, literal.size(), true};
}

JamaParse<bool> SkipBlanks(QStringView text, qsizetype position)
{
    // Line feeds are not blanks here: they end a logic line and must be matched on their own.
    qsizetype end = position;
    while (end < text.size() && (text[end] == u' ' || text[end] == u'\t'))
        ++end;
    return {true, end - position, true};
}

// The position must lie within the text or at its end. At the end, or right before a delimiter,
// the part is empty and still matched.
JamaParse<QString> ReadTextPart(QStringView text, qsizetype position)
{
    qsizetype end = position;
    while (end < text.size() && !IsPartDelimiter(text[end]))
        ++end;
    return {true, end - position, text.sliced(position, end - position).toString()};
}

JamaEntityParse ParseDo(QStringView text, qsizetype position)
{
    JamaFourTexts texts;
    RuleCursor cursor(text, position);
    // For "Do <a>b{c}d" and a line feed this consumes 12 characters. "Do nothing" fails at the
    // missing "<" and is left to ParseDoNothing.
    cursor.Blanks().Literal(u"Do").Blanks().FourTexts(texts).LineEnd();
    return Finish<JamaParserDo>(cursor, std::move(texts));
}

JamaEntityParse ParseFn(QStringView text, qsizetype position)
{
    QString name;
    RuleCursor cursor(text, position);
    // The name must stand in brackets with nothing but the line feed behind them; a blank after
    // "]" fails the rule.
    cursor.Blanks().Literal(u"Fn").Blanks().Literal(u"[").Part(name).Literal(u"]").LineEnd();
    return Finish<JamaParserFn>(cursor, std::move(name));
}

JamaEntityParse ParseIf(QStringView text, qsizetype position, int nesting)
{
    // Depths 0 to 199 may open a block, so 200 blocks can stand inside each other. The next one is
    // refused, and as the blocks around it then miss their closing lines, none of them matches
    // either.
    if (nesting >= JamaMaxBlockNesting)
        return {};
    JamaFourTexts texts;
    JamaStreamPtr thenStream, elseStream;
    RuleCursor cursor(text, position);
    // No construct begins with "else" or "endif", which is what ends each body. The else line is
    // required even when its branch is empty.
    cursor.Blanks().Literal(u"if").Blanks().FourTexts(texts).LineEnd().Sequence(thenStream, nesting + 1);
    cursor.Blanks().Literal(u"else").LineEnd().Sequence(elseStream, nesting + 1);
    cursor.Blanks().Literal(u"endif").LineEnd();
    return Finish<JamaParserIf>(cursor, std::move(texts), std::move(thenStream), std::move(elseStream));
}

JamaEntityParse ParseComment(QStringView text, qsizetype position)
{
    QString comment;
    RuleCursor cursor(text, position);
    // The comment text begins right after the colon, with its leading blanks kept, and may not
    // hold a delimiter.
    cursor.Blanks().Literal(u"(:").Part(comment).LineEnd();
    return Finish<JamaParserComment>(cursor, std::move(comment));
}

// Matches a line that is empty or holds only blanks. At the end of the text there is no line feed
// left, so this fails and cannot match forever.
JamaEntityParse ParseLineFeed(QStringView text, qsizetype position)
{
    RuleCursor cursor(text, position);
    cursor.Blanks().LineEnd();
    return Finish<JamaParserLineFeed>(cursor);
}

// Reads one case line with its body, which ends at the next case or at elsw, as neither begins a
// construct. The nesting limit is tested by ParseSwitch, not here.
JamaParse<JamaParserCase> ParseCase(QStringView text, qsizetype position, int nesting)
{
    JamaParserCase parsed;
    RuleCursor cursor(text, position);
    cursor.Blanks().Literal(u"case").Blanks().Literal(u"{").Part(parsed.state).Literal(u"}").Part(parsed.end);
    cursor.LineEnd().Sequence(parsed.body, nesting + 1);
    if (!cursor.Ok())
        return {};
    return {true, cursor.Consumed(), std::move(parsed)};
}

JamaEntityParse ParseSwitch(QStringView text, qsizetype position, int nesting)
{
    if (nesting >= JamaMaxBlockNesting)
        return {};
    QString member, end;
    // The number of cases is open, so the rule is split: one cursor for the head, a loop for the
    // cases and another cursor for the rest.
    RuleCursor head(text, position);
    head.Blanks().Literal(u"switch").Blanks().Literal(u"<").Part(member).Literal(u">").Part(end).LineEnd();
    if (!head.Ok())
        return {};
    std::vector<JamaParserCase> cases;
    qsizetype casesEnd = head.Position();
    // A switch may have no case at all. Between the head and the first case not even a blank line
    // is taken, because blank lines belong to bodies.
    for (;;) {
        JamaParse<JamaParserCase> parsed = ParseCase(text, casesEnd, nesting);
        if (!parsed.matched)
            break;
        casesEnd += parsed.consumed;
        cases.push_back(std::move(parsed.construct));
    }
    JamaStreamPtr elsw;
    RuleCursor tail(text, casesEnd);
    tail.Blanks().Literal(u"elsw").LineEnd().Sequence(elsw, nesting + 1).Blanks().Literal(u"endsw").LineEnd();
    if (!tail.Ok())
        return {};
    // The tail cursor started at casesEnd, so its own Consumed would leave out the head and the
    // cases.
    return {true, tail.Position() - position,
            std::make_shared<const JamaParserSwitch>(std::move(member), std::move(end), std::move(cases),
                                                     std::move(elsw))};
}

JamaEntityParse ParseDoNothing(QStringView text, qsizetype position)
{
    return ParseKeywordLine<JamaParserDoNothing>(text, position, u"Do nothing");
}

JamaEntityParse ParseExitlp(QStringView text, qsizetype position)
{
    return ParseKeywordLine<JamaParserExitlp>(text, position, u"exitlp");
}

JamaEntityParse ParseLoop(QStringView text, qsizetype position, int nesting)
{
    if (nesting >= JamaMaxBlockNesting)
        return {};
    JamaStreamPtr body;
    RuleCursor cursor(text, position);
    // The line feed straight after the keyword keeps a word that merely begins with "loop" from
    // opening a block.
    cursor.Blanks()
        .Literal(u"loop")
        .LineEnd()
        .Sequence(body, nesting + 1)
        .Blanks()
        .Literal(u"endlp")
        .LineEnd();
    return Finish<JamaParserLoop>(cursor, std::move(body));
}

JamaEntityParse ParseWhile(QStringView text, qsizetype position, int nesting)
{
    if (nesting >= JamaMaxBlockNesting)
        return {};
    JamaFourTexts texts;
    JamaStreamPtr body;
    RuleCursor cursor(text, position);
    cursor.Blanks().Literal(u"while").Blanks().FourTexts(texts).LineEnd().Sequence(body, nesting + 1);
    cursor.Blanks().Literal(u"endwhile").LineEnd();
    return Finish<JamaParserWhile>(cursor, std::move(texts), std::move(body));
}

JamaEntityParse ParseFor(QStringView text, qsizetype position, int nesting)
{
    if (nesting >= JamaMaxBlockNesting)
        return {};
    std::array<JamaFourTexts, 3> groups;
    JamaStreamPtr body;
    RuleCursor cursor(text, position);
    // The three groups stand on one line, parted by semicolons; blanks are allowed after a
    // semicolon. The line feed comes only after the third group.
    cursor.Blanks().Literal(u"for").Blanks().FourTexts(groups[0]);
    cursor.Literal(u";").Blanks().FourTexts(groups[1]);
    cursor.Literal(u";").Blanks().FourTexts(groups[2]).LineEnd();
    cursor.Sequence(body, nesting + 1).Blanks().Literal(u"endfor").LineEnd();
    std::array<QString, JamaParserFor::TextCount> texts;
    for (size_t group = 0; group < groups.size(); ++group) {
        // The groups are laid out one after another: the state of the second group lands at 1 * 4
        // + 2 = 6, the place where LogicLineToText looks for it. This runs after a failed rule
        // too, but the result is then dropped.
        texts[group * 4] = groups[group].member;
        texts[group * 4 + 1] = groups[group].middle;
        texts[group * 4 + 2] = groups[group].state;
        texts[group * 4 + 3] = groups[group].end;
    }
    return Finish<JamaParserFor>(cursor, std::move(texts), std::move(body));
}

// Tries the parsers in turn at the same position. The openings differ, so at most one can match
// and the order of the table does not change the result.
JamaEntityParse ParseConstruct(QStringView text, qsizetype position, int nesting)
{
    using Parser = JamaEntityParse (*)(QStringView, qsizetype, int);
    // The lambdas give parsers without a nesting parameter the common signature. Calls through the
    // pointers get no default argument, so the nesting has to be passed on.
    static constexpr Parser kParsers[] = {
        [](QStringView t, qsizetype p, int) { return ParseDo(t, p); },
        [](QStringView t, qsizetype p, int) { return ParseFn(t, p); },
        ParseIf,
        [](QStringView t, qsizetype p, int) { return ParseComment(t, p); },
        [](QStringView t, qsizetype p, int) { return ParseLineFeed(t, p); },
        ParseSwitch,
        [](QStringView t, qsizetype p, int) { return ParseDoNothing(t, p); },
        [](QStringView t, qsizetype p, int) { return ParseExitlp(t, p); },
        ParseLoop,
        ParseWhile,
        ParseFor,
    };
    for (Parser parser : kParsers) {
        JamaEntityParse parsed = parser(text, position, nesting);
        if (parsed.matched)
            return parsed;
    }
    return {};
}

// Matches always, with an empty stream and consumed 0 if nothing can be read. The caller sees from
// consumed how far reading came; a last line without its line feed stays unread.
JamaParse<JamaStreamPtr> ParseSequence(QStringView text, qsizetype position, int nesting)
{
    auto stream = std::make_shared<JamaParserStream>();
    qsizetype total = 0;
    for (;;) {
        JamaEntityParse parsed = ParseConstruct(text, position + total, nesting);
        if (!parsed.matched)
            break;
        // Every construct consumes at least its line feed, so each round moves forward and the
        // loop ends.
        total += parsed.consumed;
        stream->entities.push_back(std::move(parsed.construct));
    }
    return {true, total, std::move(stream)};
}

JamaStatements JamaParserStream::ToLogicLines(int64_t depth) const
{
    JamaStatements statements;
    for (const JamaEntityPtr &entity : entities)
        Append(statements, entity->ToLogicLines(depth));
    return statements;
}

JamaStatements JamaParserDo::ToLogicLines(int64_t depth) const
{
    return {FourTextStatement(StatementType::Do, depth, texts)};
}

JamaStatements JamaParserFn::ToLogicLines(int64_t depth) const
{
    stLogicStatement statement = Statement(StatementType::Fn, depth);
    statement.texts[stLogicStatement::CalleeText] = name;
    return {statement};
}

JamaStatements JamaParserComment::ToLogicLines(int64_t depth) const
{
    stLogicStatement statement = Statement(StatementType::Comment, depth);
    statement.texts[stLogicStatement::CommentText] = text;
    return {statement};
}

JamaStatements JamaParserLineFeed::ToLogicLines(int64_t) const
{
    // A blank line stands at the left margin whatever block holds it.
    return {Statement(StatementType::Blank, 0)};
}

JamaStatements JamaParserDoNothing::ToLogicLines(int64_t depth) const
{
    return {Statement(StatementType::DoNothing, depth)};
}

JamaStatements JamaParserExitlp::ToLogicLines(int64_t depth) const
{
    return {Statement(StatementType::ExitLp, depth)};
}

JamaStatements JamaParserIf::ToLogicLines(int64_t depth) const
{
    // At depth 0 the if, else and endif lines get level 0 and both branches level 1. Else is
    // written for an empty branch too, so the lines read back.
    JamaStatements statements{FourTextStatement(StatementType::If, depth, texts)};
    AppendStream(statements, thenStream, depth + 1);
    statements.push_back(Statement(StatementType::Else, depth));
    AppendStream(statements, elseStream, depth + 1);
    statements.push_back(Statement(StatementType::EndIf, depth));
    return statements;
}

JamaStatements JamaParserCase::ToLogicLines(int64_t depth) const
{
    stLogicStatement statement = Statement(StatementType::Case, depth);
    // Statement slots are not the parts of a logic line: the state and end texts go to slots 2 and
    // 3 here, while the text form takes them from parts 0 and 1.
    statement.texts[2] = state;
    statement.texts[3] = end;
    JamaStatements statements{statement};
    AppendStream(statements, body, depth + 1);
    return statements;
}

JamaStatements JamaParserSwitch::ToLogicLines(int64_t depth) const
{
    stLogicStatement statement = Statement(StatementType::Switch, depth);
    statement.texts[0] = member;
    statement.texts[1] = end;
    JamaStatements statements{statement};
    // Case and elsw lines stand at the depth of the switch itself; only their bodies go one
    // deeper.
    for (const JamaParserCase &parsedCase : cases)
        Append(statements, parsedCase.ToLogicLines(depth));
    statements.push_back(Statement(StatementType::Elsw, depth));
    AppendStream(statements, elswStream, depth + 1);
    statements.push_back(Statement(StatementType::EndSw, depth));
    return statements;
}

JamaStatements JamaParserLoop::ToLogicLines(int64_t depth) const
{
    return Block(StatementType::Loop, body, StatementType::EndLp, depth, {});
}

JamaStatements JamaParserWhile::ToLogicLines(int64_t depth) const
{
    return Block(StatementType::While, body, StatementType::EndWhile, depth,
                 FourTextStatement(StatementType::While, depth, texts));
}

JamaStatements JamaParserFor::ToLogicLines(int64_t depth) const
{
    stLogicStatement first;
    // The twelve texts travel in their own list instead of the four slots; Block sets type and
    // level.
    first.forTexts = QStringList(texts.begin(), texts.end());
    return Block(StatementType::For, body, StatementType::EndFor, depth, std::move(first));
}
