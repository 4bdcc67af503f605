/*
 * Turns the tagged sentence patterns into indented lines of logic text. ConvertPattern picks a
 * converter, which passes a line handler to ReadSection; the handler finds clauses by the position
 * of fixed marker words, has them cut by the analyser and gathers them in lists. Patterns 1 to 4
 * and 6 write a gathered group when the next one starts and once more after the section, pattern 5
 * writes line by line, and pattern 7 writes at the end. The writers share Depth and bring it back
 * to its old value, so that sections can stand inside one another.
 */
#include "nlp/analyser/CSentencePatternRules.h"

#include "nlp/analyser/CTaggedText.h"

namespace {
const QString kSeparator = QStringLiteral("、");
const QString kCase = QStringLiteral("場合、");
const QString kOtherCase = QStringLiteral("他の場合、");
const QString kSubject = QStringLiteral("条件で、");
const QString kBullet = QStringLiteral("・");

// The text [start, end): an end of -1 is the end of the line, a negative start is 0.
QString Clause(const QString &line, qsizetype start, qsizetype end)
{
    start = std::max<qsizetype>(start, 0);
    if (end < 0)
        end = line.size();
    return end > start ? line.mid(start, end - start) : QString();
}

qsizetype Find(const QString &line, const QString &what, qsizetype from)
{
    // QString::indexOf counts a negative start from the end of the text, so the start is raised to
    // 0; a start past the end finds nothing.
    if (from > line.size())
        return -1;
    return line.indexOf(what, std::max<qsizetype>(from, 0));
}

QString WithIdeographicCommas(QString line)
{
    // Each comma is one character, as is its replacement, so positions in the line do not shift.
    line.replace(QChar(0xFF0C), kSeparator); // ，
    line.replace(QChar(0xFF64), kSeparator); // ､
    return line;
}

// A sentence's text as the logic text must hold it to read it back as text: the
// brackets and the comment mark that would end or open a part, and the words the
// reader takes for a keyword wherever they stand, are written in full width.
QString NotationSafeSentenceText(QString text)
{
    static const QString kReadAsNotation[] = {QStringLiteral("Do nothing"), QStringLiteral("else"),
                                              QStringLiteral("endif"), QStringLiteral("(:")};
    const auto fullWidth = [](QString word) {
        for (QChar &c : word) {
            // Printable ASCII and its full-width form lie 0xFEE0 apart: e, 0x65, becomes ｅ,
            // 0xFF45. The blank has no such partner and stays, so only the letters of "Do nothing"
            // change.
            if (c.unicode() > u' ' && c.unicode() < 0x7F)
                c = QChar(char16_t(c.unicode() + 0xFEE0));
        }
        return word;
    };
    for (const QString &word : kReadAsNotation)
        text.replace(word, fullWidth(word));
    for (const char16_t mark : {u'<', u'>', u'{', u'}'})
        text.replace(QChar(mark), fullWidth(QString(QChar(mark))));
    return text;
}

// The text between the first opening and the first closing quote at or after from.
QString Quote(const QString &line, qsizetype from)
{
    // The + 1 steps over the opening quote: in 「A」←「B」 a start of 0 gives the range 1 to 2, A, and
    // a start of 3, the arrow, gives 5 to 6, B.
    return Clause(line, Find(line, QStringLiteral("「"), from) + 1, Find(line, QStringLiteral("」"), from));
}
} // namespace

// The reader and the output are held by reference and must outlive this object. Both functions are
// called without a check, so neither may be empty; OnUnconverted may.
CSentencePatternRules::CSentencePatternRules(CTaggedTextReader &reader, QStringList &output,
                                             ClauseAnalyser analyse, TagDispatcher dispatchTag)
    : m_reader(reader), m_output(output), m_analyse(std::move(analyse)), m_dispatchTag(std::move(dispatchTag))
{
}

QString CSentencePatternRules::Indent(int level)
{
    return level > 0 ? QStringLiteral("    ").repeated(level) : QString();
}

void CSentencePatternRules::WriteCondition(int level, const stElements &e)
{
    m_output.append(Indent(level) + u"if <" + NotationSafeSentenceText(e.Member) + u">が{" +
                    NotationSafeSentenceText(e.State) + u'}');
}

void CSentencePatternRules::WriteAction(int level, const stElements &e)
{
    m_output.append(Indent(level) + u"Do<" + NotationSafeSentenceText(e.Member) + u">を{" +
                    NotationSafeSentenceText(e.State) + u"}せよ");
}

void CSentencePatternRules::WriteKeyword(int level, const QString &keyword)
{
    m_output.append(Indent(level) + keyword);
}

void CSentencePatternRules::AppendClause(QList<stElements> &to, const QString &line, qsizetype start,
                                         qsizetype end)
{
    stElements parts;
    if (m_analyse(Clause(line, start, end), parts))
        to.append(parts);
}

void CSentencePatternRules::ReadSection(int pattern, const std::function<bool(const QString &)> &handleLine)
{
    const QString endTag = TaggedText::PatternEnd(pattern);
    QString line;
    // The end of the text closes a section just as its end tag does, and the converter still
    // writes what it has gathered.
    while (m_reader.ReadLine(line)) {
        if (m_dispatchTag(line))
            continue;
        if (line == endTag)
            return;
        // The markers of a case or a list read alike in any width of comma; the
        // quoted texts of the assignments stay as written.
        const QString read = pattern == 7 ? line : WithIdeographicCommas(line);
        // The line is reported as it was read, not with its commas replaced.
        if (!handleLine(read) && OnUnconverted)
            OnUnconverted(line);
    }
}

void CSentencePatternRules::ConvertPattern(int pattern)
{
    switch (pattern) {
    case 1:
    case 2:
        ConvertCaseWithBullets(pattern);
        break;
    case 3:
    case 4:
        ConvertCaseWithClauses(pattern);
        break;
    case 5:
        ConvertConditional();
        break;
    case 6:
        ConvertSwitch();
        break;
    case 7:
        ConvertAssignments();
        break;
    default:
        break;
    }
}

// Gathers the actions from s on, where c is the separator ending the first of them and q the place
// of 他の場合、 or -1. In 場合、A、他の場合、B q is 5: the clause from 3 to 4 is A, the separator at 4 touches
// the marker, the next one at 9 closes it, and 10, the start of B, is returned.
qsizetype CSentencePatternRules::ScanActions(const QString &line, qsizetype q, qsizetype s, qsizetype c,
                                             int step, QList<stElements> &actions)
{
    for (;;) {
        AppendClause(actions, line, s, c);
        if (q >= 0 && c >= q + 4)
            return c + 1;
        if (q >= 0 && c + 1 == q) {
            c = Find(line, kSeparator, c + 1);
            return c < 0 ? -1 : c + 1;
        }
        // Past the last separator nothing is left to scan, whether or not the
        // line holds the else marker somewhere before the start.
        if (c < 0)
            return -1;
        // With a step of 2 the character right after a separator is not examined, so a second
        // separator there stays in the clause; with a step of 1 it ends an empty clause.
        s = c + 1;
        c = Find(line, kSeparator, c + step);
    }
}

void CSentencePatternRules::ScanElseActions(const QString &line, qsizetype s, QList<stElements> &elseActions)
{
    for (;;) {
        const qsizetype c = Find(line, kSeparator, s);
        AppendClause(elseActions, line, s, c);
        if (c < 0)
            return;
        s = c + 1;
    }
}

void CSentencePatternRules::ConvertCaseWithBullets(int pattern)
{
    // The case line comes first and brings the actions, and the bullet lines after it bring the
    // conditions. So a group is complete only at the next case line or the end of the section; at
    // the first case line the lists are empty and nothing is written.
    QList<stElements> conditions, actions, elseActions;
    auto writeGroup = [&] {
        if (pattern == 1)
            WriteAllConditions(conditions, actions, elseActions);
        else
            WriteAnyCondition(conditions, actions, elseActions);
    };
    ReadSection(pattern, [&](const QString &line) {
        // This test comes before the one for a bullet, so a bullet line that holds 場合、 counts as a
        // case line.
        if (const qsizetype p = Find(line, kCase, 0); p >= 0) {
            writeGroup();
            const qsizetype q = Find(line, kOtherCase, 0);
            const qsizetype c = Find(line, kSeparator, pattern == 1 ? p + 3 : p + 4);
            if (const qsizetype elseStart = ScanActions(line, q, p + 3, c, 2, actions); elseStart >= 0)
                ScanElseActions(line, elseStart, elseActions);
            return true;
        }
        const qsizetype bullet = Find(line, kBullet, 0);
        if (bullet < 0)
            return false;
        AppendClause(conditions, line, bullet + 1, -1);
        return true;
    });
    writeGroup();
}

void CSentencePatternRules::ConvertCaseWithClauses(int pattern)
{
    QList<stElements> conditions, actions, elseActions;
    auto writeGroup = [&] {
        if (pattern == 3)
            WriteAllConditions(conditions, actions, elseActions);
        else
            WriteAnyCondition(conditions, actions, elseActions);
    };
    ReadSection(pattern, [&](const QString &line) {
        const qsizetype p = Find(line, kCase, 0);
        if (p < 0)
            return false;
        writeGroup();
        const qsizetype q = Find(line, kOtherCase, 0);
        qsizetype s = 0;
        qsizetype c = Find(line, kSeparator, 0);
        // The separator inside 場合、 stands at p + 2 and ends the last condition. In
        // 温度が高い、圧力が低い場合、弁を開く p is 11: the conditions are 0 to 5 and 6 to 13, the latter with its
        // 場合, and the actions start at 14.
        for (;;) {
            AppendClause(conditions, line, s, c);
            s = c + 1;
            if (c < 0 || c >= p + 2)
                break;
            c = Find(line, kSeparator, s);
        }
        c = Find(line, kSeparator, s);
        if (const qsizetype elseStart = ScanActions(line, q, s, c, 1, actions); elseStart >= 0)
            ScanElseActions(line, elseStart, elseActions);
        return true;
    });
    writeGroup();
}

void CSentencePatternRules::ConvertConditional()
{
    ReadSection(5, [&](const QString &line) {
        const qsizetype c = Find(line, kSeparator, 0);
        if (c < 0)
            return false;
        stElements condition, action;
        // The condition loses the character before the separator: 温度が高いと、 becomes 温度が高い. If either
        // half fails nothing is written, and true is returned because the analyser has already
        // told why.
        if (!m_analyse(Clause(line, 0, c - 1), condition) || !m_analyse(Clause(line, c + 1, -1), action))
            return true;
        WriteCondition(Depth, condition);
        WriteAction(Depth + 1, action);
        WriteKeyword(Depth, QStringLiteral("else"));
        WriteKeyword(Depth, QStringLiteral("endif"));
        return true;
    });
}

void CSentencePatternRules::ConvertSwitch()
{
    QList<stElements> subjects, elseActions;
    QList<stElementsTree> cases;
    ReadSection(6, [&](const QString &line) {
        if (line.contains(kSubject)) {
            // A new subject line ends the switch before it, so that one is written before its
            // lists are filled again.
            WriteSwitch(subjects, cases, elseActions);
            AppendClause(subjects, line, 0, Find(line, kSeparator, 0));
            // The else actions follow the separator inside "他の場合、".
            if (const qsizetype q = Find(line, kOtherCase, 0); q >= 0)
                ScanElseActions(line, q + kOtherCase.size(), elseActions);
            return true;
        }
        if (!line.contains(kBullet))
            return false;
        const qsizetype p = Find(line, kCase, 0);
        stElements caseParts;
        // The clause runs from after the leading bullet up to the separator of 場合、: in ・自動の場合、A p
        // is 4, five characters give 自動の場合, and the actions start at 7.
        if (!m_analyse(line.mid(1, p + 1), caseParts))
            return true;
        stElementsTree entry{caseParts.Member, caseParts.State, {}};
        qsizetype s = p + 3;
        for (;;) {
            const qsizetype c = Find(line, kSeparator, s);
            AppendClause(entry.Actions, line, s, c);
            if (c < 0)
                break;
            s = c + 1;
        }
        cases.append(entry);
        return true;
    });
    WriteSwitch(subjects, cases, elseActions);
}

void CSentencePatternRules::ConvertAssignments()
{
    QList<stElements> assignments;
    ReadSection(7, [&](const QString &line) {
        // The side the arrow points to becomes the member and the other the state: 「A」←「B」 and
        // 「B」→「A」 both give Do<A>を{B}せよ. Left arrows are tried first and win in a line that holds
        // both kinds.
        bool targetLeft = true;
        qsizetype a = Find(line, QStringLiteral("←"), 0);
        if (a < 0)
            a = Find(line, QStringLiteral("<-"), 0);
        if (a < 0) {
            targetLeft = false;
            a = Find(line, QStringLiteral("→"), 0);
            if (a < 0)
                a = Find(line, QStringLiteral("->"), 0);
        }
        if (a < 0)
            return false;
        const QString first = Quote(line, 0);
        const QString second = Quote(line, a);
        assignments.append(targetLeft ? stElements{first, second} : stElements{second, first});
        return true;
    });
    WriteAssignments(assignments);
}

void CSentencePatternRules::WritePlainActions(QList<stElements> &actions, QList<stElements> &elseActions)
{
    for (const stElements &e : actions)
        WriteAction(Depth, e);
    for (const stElements &e : elseActions)
        WriteAction(Depth, e);
    actions.clear();
    elseActions.clear();
}

void CSentencePatternRules::WriteAllConditions(QList<stElements> &conditions, QList<stElements> &actions,
                                               QList<stElements> &elseActions)
{
    // Without a condition nothing opens a block: the actions are plain, and
    // the indentation stays where it was.
    if (conditions.isEmpty())
        return WritePlainActions(actions, elseActions);
    // Each condition opens a block inside the one before, so two conditions from level 0 put the
    // actions at level 2.
    for (const stElements &e : conditions)
        WriteCondition(Depth++, e);
    for (const stElements &e : actions)
        WriteAction(Depth, e);
    // Counts the block closed together with the else actions, so that the loop below closes just
    // the rest and there is one endif for each condition.
    qsizetype closed = 0;
    if (!elseActions.isEmpty()) {
        WriteKeyword(Depth - 1, QStringLiteral("else"));
        for (const stElements &e : elseActions)
            WriteAction(Depth, e);
        WriteKeyword(Depth - 1, QStringLiteral("endif"));
        --Depth;
        closed = 1;
    }
    for (qsizetype i = closed; i < conditions.size(); ++i) {
        WriteKeyword(Depth - 1, QStringLiteral("else"));
        WriteKeyword(Depth - 1, QStringLiteral("endif"));
        --Depth;
    }
    conditions.clear();
    actions.clear();
    elseActions.clear();
}

void CSentencePatternRules::WriteAnyCondition(QList<stElements> &conditions, QList<stElements> &actions,
                                              QList<stElements> &elseActions)
{
    if (conditions.isEmpty())
        return WritePlainActions(actions, elseActions);
    // Each condition is tested in the else branch of the one before and repeats the actions. For A
    // or B from level 0 the ifs stand at 0 and 1, the else actions at 2, where none has held, and
    // the endifs at 1 and 0.
    for (const stElements &condition : conditions) {
        WriteCondition(Depth++, condition);
        for (const stElements &e : actions)
            WriteAction(Depth, e);
        WriteKeyword(Depth - 1, QStringLiteral("else"));
    }
    for (const stElements &e : elseActions)
        WriteAction(Depth, e);
    for (qsizetype i = 0; i < conditions.size(); ++i)
        WriteKeyword(--Depth, QStringLiteral("endif"));
    conditions.clear();
    actions.clear();
    elseActions.clear();
}

void CSentencePatternRules::WriteSwitch(QList<stElements> &subjects, QList<stElementsTree> &cases,
                                        QList<stElements> &elseActions)
{
    if (subjects.isEmpty())
        return;
    // The actions stand one level inside the block, the keywords at the level outside it; elsw is
    // written even when there are no else actions.
    ++Depth;
    WriteKeyword(Depth - 1, u"switch <" + NotationSafeSentenceText(subjects.first().Member) + u'>');
    for (const stElementsTree &entry : cases) {
        WriteKeyword(Depth - 1, u"case{" + NotationSafeSentenceText(entry.State) + u'}');
        for (const stElements &e : entry.Actions)
            WriteAction(Depth, e);
    }
    WriteKeyword(Depth - 1, QStringLiteral("elsw"));
    for (const stElements &e : elseActions)
        WriteAction(Depth, e);
    WriteKeyword(Depth - 1, QStringLiteral("endsw"));
    --Depth;
    subjects.clear();
    cases.clear();
    elseActions.clear();
}

void CSentencePatternRules::WriteAssignments(QList<stElements> &assignments)
{
    for (const stElements &e : assignments)
        WriteAction(Depth, e);
    assignments.clear();
}

void CSentencePatternRules::WritePlainSentence(const QString &line)
{
    qsizetype start = 0;
    if (TrimPlainSentences) {
        // Half-width and full-width blanks are skipped, and a line of nothing else gives no
        // action. A tab is kept.
        while (start < line.size() && (line[start] == u' ' || line[start] == QChar(0x3000)))
            ++start;
        if (start == line.size())
            return;
    }
    stElements parts;
    if (m_analyse(line.mid(start), parts))
        WriteAction(Depth, parts);
}
