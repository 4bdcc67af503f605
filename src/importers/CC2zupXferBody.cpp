// Translation of a function body into logic lines, statement by statement, by the
// markers found in it.

#include "catalogue/CMessageCatalog.h"
#include "importers/C2zupText.h"
#include "importers/CC2zupXfer.h"
#include "importers/LogicTextReadBack.h"
#include "model/stLogicLine.h"

#include <algorithm>
#include <array>
#include <functional>

using namespace C2zupText;

namespace {

// This fills the member position of if and while lines, which have a condition but no variable of
// their own. kControl does the same for Do lines made of a return or of a plain statement that
// assigns nothing.
const QString kCondition = QStringLiteral("条件");
const QString kControl = QStringLiteral("実行制御");

// The order matters: Step takes the first of two markers found at the same position, so ElseIf has
// to stay ahead of Else. MarkerCount sizes the cache and the array of hits, so it has to stay
// last.
enum Marker { Paren, Semicolon, Equals, ElseIf, Else, Case, Default, Return, MarkerCount };

bool OneOf(QChar c, QStringView set)
{
    return set.contains(c);
}

} // namespace

// Writes the logic lines of one body. Every marker is searched once per stretch of the
// body: a hit found ahead of the statement being read is kept until the reading passes it.
class CC2zupBodyTranslator
{
  public:
    using CalleeLookup = std::function<std::optional<QString>(const QString &key)>;

    CC2zupBodyTranslator(QStringView text, const CLiteralRanges &literals,
                         const std::vector<std::pair<qsizetype, qsizetype>> &braces, CalleeLookup callee,
                         QStringList &out)
        : m_text(text), m_literals(literals), m_braces(braces), m_callee(std::move(callee)), m_out(out)
    {
    }

    // Reads the text between the two braces; end is exclusive and is cut to the text's size. Each
    // Step writes the lines of one statement or construct head and returns where reading goes on,
    // or kNone when nothing readable is left.
    void Translate(qsizetype open, qsizetype end)
    {
        m_end = std::min(end, m_text.size());
        // -1 means that a marker has not been searched yet. It lies below every position, so the
        // first NextMarker call for each marker really searches, whereas kNone would be taken as a
        // final answer.
        m_cache.fill(-1);
        qsizetype p = open + 1;
        while (p < m_end && !m_tooDeep && m_refusedStatement.isEmpty()) {
            const qsizetype next = Step(p);
            if (next == kNone)
                break;
            // At least one character is passed on each round, so the loop ends even if a step
            // returns a position that is not ahead of p.
            p = std::max(next, p + 1);
        }
        // Closes whatever is still open, innermost first, so that the lines written end with their
        // endif, endfor, endwhile and endsw. This relies on kNone comparing greater than every end
        // stored in m_open.
        CloseConstructs(kNone, false);
    }

    bool TooDeep() const { return m_tooDeep; }
    // The first line written that would not read back from the logic text as written, with
    // the position of the statement it was made of; empty when there is none.
    const QString &UnreadableLine() const { return m_unreadableLine; }
    qsizetype UnreadableAt() const { return m_unreadableAt; }
    // The first statement of a shape the statement rules cannot read (one that holds a block
    // of its own), with its position; empty when there is none. The translation stops there.
    const QString &RefusedStatement() const { return m_refusedStatement; }
    qsizetype RefusedAt() const { return m_refusedAt; }

  private:
    // A Construct holds one of these values at a time; they are not combined as flags.
    enum Kind { If = 1, ElseKind = 2, ElseIfKind = 4, For = 8, While = 16, Switch = 32 };
    struct Construct
    {
        int kind;
        // Position of the "}" or ";" that ends the construct. It is -1 when its "{" is never
        // closed, which makes the next CloseConstructs call end it.
        qsizetype end;
        int chain = 0; // else-if branches of the chain so far
        // Set when a default label was written for this switch, so that closing it does not add a
        // second "elsw".
        bool hasDefault = false;
    };

    // Decides by the nearest marker what kind of statement starts at p. In "x = f(1);" the "="
    // comes before the "(", so it is read as an assignment; in "f(x = 1);" the "(" comes first and
    // OnParen looks at the word before it.
    qsizetype Step(qsizetype p)
    {
        std::array<qsizetype, MarkerCount> at;
        for (int m = 0; m < MarkerCount; ++m)
            at[m] = NextMarker(Marker(m), p);
        int first = -1;
        for (int m = 0; m < MarkerCount; ++m) {
            if (at[m] == kNone)
                continue;
            // "else if" and its "else" start at one place: the else-if wins.
            if (first < 0 || at[m] < at[first])
                first = m;
        }
        if (first < 0)
            return kNone;
        // Kept before any line is written, so that a line that would not read back can be traced
        // to the source line of its statement.
        m_statementAt = SkipToStatement(p);
        switch (Marker(first)) {
        case Paren:
            return OnParen(p, at[Paren]);
        case Semicolon:
            return WriteStatement(p);
        case Equals:
            return WriteAssignment(p, at[Equals]);
        case ElseIf:
            return WriteElseIf(at[ElseIf]);
        case Else:
            return OnElse(at[Else]);
        case Case:
            return WriteCase(at[Case]);
        case Default:
            return WriteDefault(at[Default]);
        case Return:
            return WriteReturn(at[Return]);
        default:
            return kNone;
        }
    }

    static QStringView MarkerText(Marker marker)
    {
        switch (marker) {
        case Paren:
            return u"(";
        case Semicolon:
            return u";";
        case Equals:
            return u"=";
        case ElseIf:
            return u"else if";
        case Else:
            return u"else";
        case Case:
            return u"case ";
        case Default:
            return u"default";
        case Return:
            return u"return";
        default:
            return u"";
        }
    }

    // Tells a keyword from the same letters inside a longer word. "return" in "returned" is
    // refused because an "e" follows it, and "case " in "lowercase x" because an "r" stands before
    // it. The start and the end of the text count as a blank; "(", ";" and "=" need no such test.
    bool Qualified(Marker marker, qsizetype hit) const
    {
        const QChar before = hit > 0 ? m_text[hit - 1] : QChar(u' ');
        const qsizetype afterAt = hit + MarkerText(marker).size();
        const QChar after = afterAt < m_text.size() ? m_text[afterAt] : QChar(u' ');
        static constexpr QStringView kBefore = u" };{";
        switch (marker) {
        case ElseIf:
            return OneOf(before, kBefore);
        case Else:
            return OneOf(before, kBefore) && OneOf(after, u" {");
        case Case:
            return OneOf(before, kBefore);
        case Default:
            return OneOf(before, kBefore) && OneOf(after, u" {:");
        case Return:
            return OneOf(before, kBefore) && OneOf(after, u" (;");
        default:
            return true;
        }
    }

    // Returns the first qualified hit at or after p and keeps it in m_cache. A kept hit is valid
    // while it is not behind p, and kNone is valid for good because each search runs to m_end.
    // Both hold only because p never moves backwards during a translation.
    qsizetype NextMarker(Marker marker, qsizetype p)
    {
        qsizetype &cached = m_cache[marker];
        if (cached == kNone || cached >= p)
            return cached;
        qsizetype from = p;
        while (true) {
            const qsizetype hit = FindOutside(m_text, m_literals, MarkerText(marker), from, m_end);
            if (hit == kNone || Qualified(marker, hit)) {
                cached = hit;
                return hit;
            }
            // An unqualified hit is passed by one character only, so a real marker that follows
            // closely is still found.
            from = hit + 1;
        }
    }

    qsizetype Find(QChar c, qsizetype from) const { return FindOutside(m_text, m_literals, c, from, m_end); }

    void Write(const QString &line) { m_out.append(line); }

    // Writes a line made of the source's own texts, which must read back as meant.
    void Write(const QString &line, const stIntendedLogicLine &intended)
    {
        m_out.append(line);
        if (m_unreadableLine.isEmpty() && !LogicTextReadBack::ReadsAs(line, intended)) {
            m_unreadableLine = line;
            m_unreadableAt = m_statementAt;
        }
    }

    // Passes blanks and the braces between statements. The callers use the result as the
    // statement's start when closing constructs, so a statement after a "}" lies beyond the end of
    // the block it follows.
    qsizetype SkipToStatement(qsizetype p) const
    {
        while (p < m_end && OneOf(m_text[p], u" {}"))
            ++p;
        return p;
    }

    // The text from one position up to, but not including, another. An end of kNone, from a search
    // for a missing ";" or ":", is cut to m_end, and an empty or reversed range gives an empty
    // string.
    QString Slice(qsizetype from, qsizetype to) const
    {
        to = std::min(to, m_end);
        return from < to ? m_text.mid(from, to - from).toString() : QString();
    }

    void WriteDo(const QString &member, const QString &state)
    {
        Write(u"Do<" + member + QStringLiteral(">を{") + state + QStringLiteral("}とせよ"),
              {LineKind::Do, {{0, member}, {2, state}}, std::nullopt});
    }

    // The word directly before the "(" decides: a control keyword, a function of the converted
    // sources, or anything else, which is read as a plain statement from p.
    qsizetype OnParen(qsizetype p, qsizetype paren)
    {
        const qsizetype wordStart = FindWordStart(m_text, paren);
        const QStringView word = m_text.mid(wordStart, paren - wordStart);
        if (word == u"if")
            return WriteConditionLine(wordStart, paren, If, 0);
        if (word == u"while")
            return WriteConditionLine(wordStart, paren, While, 0);
        if (word == u"for")
            return WriteFor(wordStart, paren);
        if (word == u"switch")
            return WriteSwitch(wordStart, paren);
        // The lookup keys end in "(", so the bracket is added to the word. The whole statement up
        // to its ";" becomes one Fn line: the arguments are dropped, and a call nested in them
        // gets no line of its own.
        if (std::optional<QString> callee = m_callee(word.toString() + u'(')) {
            const qsizetype semicolon = Find(u';', paren);
            // The test comes before anything is closed or written, so a refused statement leaves
            // no line behind. Returning kNone then ends the translation.
            if (Refused(wordStart, semicolon))
                return kNone;
            CloseConstructs(wordStart, false);
            Write(QStringLiteral("Fn[") + *callee + u']', {LineKind::Fn, {{0, *callee}}, std::nullopt});
            return After(semicolon);
        }
        return WriteStatement(p);
    }

    // Passes kNone through unchanged, so that a statement without a closing ";" ends the
    // translation instead of yielding a false position.
    qsizetype After(qsizetype position) const { return position == kNone ? kNone : position + 1; }

    // Returns the text inside the parentheses and the position of the closing one, counting depth
    // and jumping over literals, so the ")" in f(')') is not counted. When they do not balance,
    // the last ")" seen is taken: "((a)" gives "(a" and position 3. With no ")" at all the text
    // runs to m_end.
    std::pair<QString, qsizetype> Parenthesized(qsizetype open) const
    {
        int depth = 0;
        qsizetype lastClose = -1;
        for (qsizetype i = open; i < m_end; ++i) {
            if (const qsizetype end = m_literals.LiteralEnd(i); end >= 0) {
                i = end;
                continue;
            }
            if (m_text[i] == u'(') {
                ++depth;
            } else if (m_text[i] == u')') {
                lastClose = i;
                if (--depth == 0)
                    return {Slice(open + 1, i), i};
            }
        }
        if (lastClose < 0)
            return {Slice(open + 1, m_end), m_end};
        return {Slice(open + 1, lastClose), lastClose};
    }

    // Writes the head line of an if, while or else-if and opens its construct. An else-if is
    // written as an ordinary "if" line, since it stands nested inside the "else" line that
    // WriteElseIf has just caused.
    qsizetype WriteConditionLine(qsizetype start, qsizetype paren, Kind kind, int chain)
    {
        // WriteElseIf has already closed what ended before the else, and had to do so with
        // elseFollows set.
        if (kind != ElseIfKind)
            CloseConstructs(start, false);
        const auto [condition, close] = Parenthesized(paren);
        const QString keyword = kind == While ? QStringLiteral("while") : QStringLiteral("if");
        const QString state = CleanLogicText(condition);
        Write(keyword + QStringLiteral(" <") + kCondition + QStringLiteral(">が{") + state + u'}',
              {kind == While ? LineKind::While : LineKind::If, {{0, kCondition}, {2, state}}, std::nullopt});
        Push(kind == ElseIfKind ? ElseIfKind : kind, close, chain);
        return close + 1;
    }

    // Splits the header at its ";" into start, condition and step. Parts that are missing or
    // empty, as in "for(;;)", give empty braces in the line.
    qsizetype WriteFor(qsizetype start, qsizetype paren)
    {
        CloseConstructs(start, false);
        const auto [header, close] = Parenthesized(paren);
        // The "::" of qualified names is removed before looking for the ":", so that "std::string
        // &s : names" is recognised by its single colon. The whole header then takes the place of
        // the loop condition, between two empty parts.
        QStringList parts = header.split(u';');
        // A range-for ("auto &x : items") has no ";": its range is what runs the loop.
        if (parts.size() == 1 && QString(header).remove(QStringLiteral("::")).contains(u':'))
            parts = {QString(), header, QString()};
        auto part = [&](int i) { return CleanLogicText(i < parts.size() ? parts[i] : QString()); };
        const QString pairs[] = {QStringLiteral("初期条件"), part(0), QStringLiteral("ループ条件"), part(1),
                                 QStringLiteral("終端処理"), part(2)};
        stIntendedLogicLine intended{LineKind::For, {}, std::nullopt};
        // Uses the even part numbers, as the other checked lines do: the names stand at 0, 4 and
        // 8, their values at 2, 6 and 10.
        for (int i = 0; i < 6; ++i)
            intended.parts.emplace_back(i * 2, pairs[i]);
        Write(QStringLiteral("for <") + pairs[0] + QStringLiteral(">を{") + pairs[1] +
                  QStringLiteral("}とせよ; <") + pairs[2] + QStringLiteral(">が{") + pairs[3] +
                  QStringLiteral("}; <") + pairs[4] + QStringLiteral(">が{") + pairs[5] + u'}',
              intended);
        // The search for the loop's end starts at the header's ")", so the semicolons within the
        // header cannot be taken for the end of the body.
        Push(For, close, 0);
        return close + 1;
    }

    qsizetype WriteSwitch(qsizetype start, qsizetype paren)
    {
        CloseConstructs(start, false);
        const auto [expression, close] = Parenthesized(paren);
        const QString member = CleanLogicText(expression);
        Write(QStringLiteral("switch <") + member + QStringLiteral(">が"),
              {LineKind::Switch, {{0, member}}, std::nullopt});
        Push(Switch, close + 1, 0);
        return close + 1;
    }

    // Closing with elseFollows writes the "else" that this branch continues and returns the chain
    // so far. One more is passed on because the nested "if" needs an endif of its own.
    qsizetype WriteElseIf(qsizetype at)
    {
        const int chain = CloseConstructs(at, true);
        const qsizetype paren = Find(u'(', at);
        if (paren == kNone)
            return kNone;
        return WriteConditionLine(at, paren, ElseIfKind, chain + 1);
    }

    // The "else" line itself comes from closing the preceding if or else-if. The chain goes over
    // to the else construct, which later writes all the endifs.
    qsizetype OnElse(qsizetype at)
    {
        const int chain = CloseConstructs(at, true);
        Push(ElseKind, at - 1, chain);
        // Past the four letters and the blank or "{" that Qualified requires after them.
        return at + 5;
    }

    // The switch around the label ends further on and so stays open; only constructs finished
    // within the previous case are closed here.
    qsizetype WriteCase(qsizetype at)
    {
        CloseConstructs(at, false);
        const qsizetype colon = CaseColon(at + 5);
        const QString state = CleanLogicText(Slice(at + 5, colon));
        Write(QStringLiteral("case{") + state + u'}', {LineKind::Case, {{0, state}}, std::nullopt});
        return After(colon);
    }

    // The ":" that ends a case label; the "::" of a qualified name (case Mode::Run:) is no end.
    qsizetype CaseColon(qsizetype from) const
    {
        // In "case Mode::Run:" the first hit is followed by another ":", so the search resumes
        // behind the pair and stops at the colon after Run.
        qsizetype colon = Find(u':', from);
        while (colon != kNone && colon + 1 < m_end && m_text[colon + 1] == u':')
            colon = Find(u':', colon + 2);
        return colon;
    }

    qsizetype WriteDefault(qsizetype at)
    {
        // Two characters are enough to see ":" or " :". The clamp keeps the length from turning
        // negative, which mid() would read as the whole rest of the text.
        const QStringView rest = m_text.mid(at + 7, std::clamp<qsizetype>(m_end - at - 7, 0, 2));
        if (!rest.startsWith(u':') && !rest.startsWith(u" :"))
            return at + 7;
        CloseConstructs(at, false);
        Write(QStringLiteral("elsw"));
        // Searched from the innermost construct outwards, so that in nested switches the label
        // counts for the one it belongs to.
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
            if (open->kind == Switch) {
                open->hasDefault = true;
                break;
            }
        }
        return at + 8;
    }

    qsizetype WriteReturn(qsizetype at)
    {
        const qsizetype semicolon = Find(u';', at);
        if (Refused(at, semicolon))
            return kNone;
        CloseConstructs(at, false);
        // The slice starts at the keyword, so the line's state holds "return" together with its
        // value.
        WriteDo(kControl, CleanLogicText(Slice(at, semicolon)));
        return After(semicolon);
    }

    // Text with a blank but no "(", such as the declaration "int count", becomes a comment line;
    // "i++" or "break" becomes a Do line under kControl. An empty statement writes nothing, though
    // constructs that ended before it are still closed.
    qsizetype WriteStatement(qsizetype p)
    {
        const qsizetype start = SkipToStatement(p);
        const qsizetype semicolon = Find(u';', start);
        if (Refused(start, semicolon))
            return kNone;
        CloseConstructs(start, false);
        const QString text = CleanLogicText(Slice(start, semicolon));
        if ((text.contains(u' ') || text.contains(u'\t')) && !text.contains(u'('))
            Write(QStringLiteral("(:\t") + text, {LineKind::Comment, {{0, u'\t' + text}}, std::nullopt});
        else if (!text.isEmpty())
            WriteDo(kControl, text);
        return After(semicolon);
    }

    // A compound assignment is spelled out: in "total+=5" the character before the "=" is "+", so
    // the target ends before it and the value becomes "total + 5". A plain assignment keeps its
    // right-hand side as the value.
    qsizetype WriteAssignment(qsizetype p, qsizetype equals)
    {
        const qsizetype start = SkipToStatement(p);
        const qsizetype semicolon = Find(u';', equals);
        if (Refused(start, semicolon))
            return kNone;
        CloseConstructs(start, false);
        qsizetype targetEnd = equals;
        QString op;
        if (equals > start && OneOf(m_text[equals - 1], u"-+*/&|")) {
            op = m_text[equals - 1];
            --targetEnd;
        }
        const QString target = CleanLogicText(Slice(start, targetEnd));
        QString value = CleanLogicText(Slice(equals + 1, semicolon));
        if (!op.isEmpty())
            value = target + u' ' + op + u' ' + value;
        WriteDo(target, value);
        return After(semicolon);
    }

    // A statement can hold a block of its own, such as the body of a lambda, a try or catch
    // block, the body of a do-while loop or of a type defined in the function: the statement
    // rules would end it at the block's first ";" and lose the rest. A braced initialiser
    // ("= {1, 2}", "v{1, 2}", "return {a, b}") holds no statement and is kept. The position of
    // the brace of such a block; kNone when the statement holds none.
    qsizetype BlockBrace(qsizetype from, qsizetype semicolon) const
    {
        // With no ";" ahead, the rest of the body counts as the statement.
        const qsizetype to = std::min(semicolon, m_end);
        for (qsizetype at = FindFirstOfOutside(m_text, m_literals, u"{}", from, to); at != kNone;
             at = FindFirstOfOutside(m_text, m_literals, u"{}", at + 1, to)) {
            // Three things give a block away: a "}" that no "{" in this statement opened, a "{"
            // closing beyond the ";" (the first ";" then lies inside the block), or a "{" that
            // OpensInitialiser does not accept, as in "catch(...){}".
            const qsizetype close = m_text[at] == u'{' ? ClosingBrace(m_braces, at) : kNone;
            if (close == kNone || close > to || !OpensInitialiser(at))
                return at;
            // Goes on behind the whole initialiser, so braces nested in it are not examined one by
            // one.
            at = close;
        }
        return kNone;
    }

    // What stands before the "{" makes it a braced initialiser: an "=", "(", "," or "{", a
    // type or a name, or return; a ")" or "]" (a lambda, a catch) or try, do and the
    // specifiers of a lambda open a block.
    bool OpensInitialiser(qsizetype brace) const
    {
        qsizetype end = brace;
        while (end > 0 && m_text[end - 1] == u' ')
            --end;
        if (end == 0)
            return false;
        const QChar before = m_text[end - 1];
        if (OneOf(before, u"=(,{>"))
            return true;
        if (!IsIdentifierChar(before))
            return false;
        // Reads the whole word before the brace, since a name that merely ends in "do" must not
        // count as the keyword. "P p{1, 2}" yields "p" and is kept as an initialiser.
        qsizetype start = end - 1;
        while (start > 0 && IsIdentifierChar(m_text[start - 1]))
            --start;
        static const QStringList kBlockWords = {QStringLiteral("try"),     QStringLiteral("do"),
                                                QStringLiteral("mutable"), QStringLiteral("noexcept"),
                                                QStringLiteral("const"),   QStringLiteral("else")};
        return !kBlockWords.contains(m_text.mid(start, end - start).toString());
    }

    // True, with the statement kept for the refusal, when it holds a block of its own.
    bool Refused(qsizetype start, qsizetype semicolon)
    {
        const qsizetype brace = BlockBrace(start, semicolon);
        if (brace == kNone)
            return false;
        // The statement as far as the ";" after its block, when that block closes.
        const qsizetype close = m_text[brace] == u'{' ? ClosingBrace(m_braces, brace) : kNone;
        // The ";" passed in may lie inside the block. For "run([&]{ a(); });" it is the one after
        // a(), so the search starts again at the block's "}" and the message can show the
        // statement to its real end, up to kShown characters.
        const qsizetype after = close == kNone ? semicolon : Find(u';', close);
        constexpr qsizetype kShown = 80;
        const qsizetype end = std::min({after == kNone ? m_end : after + 1, m_end, start + kShown});
        m_refusedStatement = Slice(start, end).trimmed();
        if (end == start + kShown)
            m_refusedStatement += u'…';
        m_refusedAt = start;
        return true;
    }

    // From the start position: a block up to its matching "}", or one statement up to its ";".
    void Push(Kind kind, qsizetype start, int chain)
    {
        // 200 open constructs are allowed. The next one is not stored, so Translate must stop, as
        // its closing lines could no longer be written.
        if (m_open.size() >= size_t(CC2zupXfer::kMaxNesting)) {
            m_tooDeep = true;
            return;
        }
        // One search for whichever comes first, so that a long stretch without one is passed once.
        const qsizetype first = FindFirstOfOutside(m_text, m_literals, u"{;", start, m_end);
        qsizetype end = first == kNone ? m_end : first;
        if (first != kNone && m_text[first] == u'{') {
            const qsizetype close = ClosingBrace(m_braces, first);
            // A "{" that nothing closes ends the construct at the next statement.
            end = close == kNone ? -1 : close;
        }
        m_open.push_back({kind, end, chain, false});
    }

    // Closes the constructs that end at or before the position, innermost first; with an
    // else following, the last one closed goes on into it. Returns that one's chain.
    int CloseConstructs(qsizetype position, bool elseFollows)
    {
        std::vector<Construct> closing;
        // Runs from the innermost construct outwards. erase() returns the place behind the removed
        // entry, so the decrement at the top of the loop moves on to the next outer one.
        for (auto it = m_open.end(); it != m_open.begin();) {
            --it;
            if (it->end <= position) {
                closing.push_back(*it);
                it = m_open.erase(it);
            }
        }
        int chain = 0;
        for (std::size_t i = 0; i < closing.size(); ++i) {
            const Construct &construct = closing[i];
            // Only the outermost construct closed here can own the else: in
            // "if(a){if(b){x;}}else{y;}" the inner if gets its "else", "Do nothing" and "endif",
            // while the outer one gets just "else" and stays unfinished for the branch to come.
            const bool intoElse = elseFollows && i + 1 == closing.size();
            switch (construct.kind) {
            case If:
            case ElseIfKind:
                // An if in the logic text is always given an else branch; when the source has
                // none, it holds "Do nothing".
                Write(QStringLiteral("else"));
                if (intoElse) {
                    chain = construct.chain;
                    break;
                }
                Write(QStringLiteral("Do nothing"));
                WriteEndIfs(construct.chain);
                break;
            case ElseKind:
                WriteEndIfs(construct.chain);
                break;
            case For:
                Write(QStringLiteral("endfor"));
                break;
            case While:
                Write(QStringLiteral("endwhile"));
                break;
            case Switch:
                if (!construct.hasDefault)
                    Write(QStringLiteral("elsw"));
                Write(QStringLiteral("endsw"));
                break;
            default:
                break;
            }
        }
        return chain;
    }

    // One endif for the first if and one for each else-if nested in it. "if(a){..}else
    // if(b){..}else{..}" reaches its else with chain 1 and ends with two.
    void WriteEndIfs(int chain)
    {
        for (int i = 0; i <= chain; ++i)
            Write(QStringLiteral("endif"));
    }

    // The text is a view, and the literals, braces and output list are references, so the caller
    // must keep all of them alive and unchanged in place while the translator is used. The
    // positions in both tables must refer to this same text.
    QStringView m_text;
    const CLiteralRanges &m_literals;
    const std::vector<std::pair<qsizetype, qsizetype>> &m_braces;
    CalleeLookup m_callee;
    QStringList &m_out;
    qsizetype m_end = 0;
    std::array<qsizetype, MarkerCount> m_cache{};
    // The constructs being read, outermost first; Push adds at the back.
    std::vector<Construct> m_open;
    bool m_tooDeep = false;
    qsizetype m_statementAt = 0;
    QString m_unreadableLine;
    qsizetype m_unreadableAt = 0;
    QString m_refusedStatement;
    qsizetype m_refusedAt = 0;
};

// Works on the whole file's cleaned text rather than a copy of the body, so that positions fit the
// file's literal and brace tables and SourceLine. When a message is returned, out already holds
// the lines written up to then.
QString CC2zupXfer::WriteFunctionBody(QStringList &out, const stFunctionEntry &entry) const
{
    const stScannedText &file = m_top[entry.file].scanned;
    const qsizetype close = ClosingBrace(file.braces, entry.bodyOpen);
    // A body whose "{" is never closed is read to the end of the file.
    const qsizetype end = close == kNone ? file.text.size() : close;
    CC2zupBodyTranslator translator(
        file.text, file.literals, file.braces,
        [this](const QString &key) -> std::optional<QString> {
            auto callee = m_nameKeys.find(key);
            if (callee == m_nameKeys.end())
                return std::nullopt;
            return HeadingName(*callee);
        },
        out);
    translator.Translate(entry.bodyOpen, end);
    // Too deep and refused come first because they cut the translation short; an unreadable line
    // does not stop it and is reported only when the body was read through.
    if (translator.TooDeep())
        return kTooDeepMessage.arg(entry.head).arg(kMaxNesting);
    if (!translator.RefusedStatement().isEmpty())
        return StatementNotReadMessage(m_top[entry.file].path, SourceLine(entry.file, translator.RefusedAt()),
                                       translator.RefusedStatement());
    if (!translator.UnreadableLine().isEmpty())
        return GetMessageCatalog().CImportLineNotReadBack(m_top[entry.file].path,
                                                          SourceLine(entry.file, translator.UnreadableAt()),
                                                          translator.UnreadableLine());
    return QString();
}

// lineEnds holds exclusive ends. With ends {10, 25} and line numbers {3, 7}, positions 10 and 12
// both give 7, and position 30, past the last end, is held to the last line. Without any kept line
// the result is 0.
qsizetype CC2zupXfer::SourceLine(int file, qsizetype position) const
{
    const stScannedText &scanned = m_top[file].scanned;
    if (scanned.lineNumbers.empty())
        return 0;
    const auto kept = std::upper_bound(scanned.lineEnds.begin(), scanned.lineEnds.end(), position);
    const size_t index = std::min(size_t(kept - scanned.lineEnds.begin()), scanned.lineNumbers.size() - 1);
    return scanned.lineNumbers[index];
}

QStringList CC2zupXfer::TranslateBodyText(const QString &body)
{
    CLiteralRanges literals;
    // The body is scanned as a single line, so a literal that is never closed runs to the end of
    // the text.
    literals.Scan(body, {body.size()});
    const auto braces = MatchBraces(body, literals);
    QStringList out;
    // Anything before the first "{" is ignored, and a text without one gives an empty list.
    const qsizetype open = FindOutside(body, literals, u'{', 0, body.size());
    if (open == kNone)
        return out;
    const qsizetype close = ClosingBrace(braces, open);
    // The lookup finds no function, so a call such as "f(1);" comes out as a Do line instead of an
    // Fn line.
    CC2zupBodyTranslator translator(
        body, literals, braces, [](const QString &) { return std::nullopt; }, out);
    translator.Translate(open, close == kNone ? body.size() : close);
    return out;
}
