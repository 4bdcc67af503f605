/*
 * Turns logic lines into their one-line text forms and reads such a text back through the parser.
 * Writing takes each line by itself, while reading works on whole blocks, so a well-formed line
 * may still not read back when its block is not closed. FirstUnreadableLogicLine joins both
 * directions: it writes the lines, parses the result and maps the place where reading stopped to a
 * line index.
 */
#include "reqlink/JamaLogicText.h"

#include "reqlink/JamaParser.h"

#include <vector>

namespace {

// How many parts, from part 0, the text form of the kind writes.
int TextFormPartCount(int kind)
{
    // Keep these counts in step with LogicLineToText: a part that is written but not counted here
    // would escape the delimiter check.
    switch (kind) {
    case LineKind::Fn:
    case LineKind::Comment:
        return 1;
    case LineKind::Switch:
    case LineKind::Case:
        return 2;
    case LineKind::If:
    case LineKind::Do:
    case LineKind::While:
        return 4;
    case LineKind::For:
        return LineLimits::PartCount;
    default:
        return 0;
    }
}

bool HoldsDelimiter(const QString &text)
{
    for (QChar c : text) {
        if (IsPartDelimiter(c))
            return true;
    }
    return false;
}

QString FourParts(const stLogicLine &line, int first)
{
    const auto &p = line.Parts;
    // The signs are written even around empty parts, because the parser demands them. With first =
    // 4 this writes the parts 4 to 7, the second group of a for line.
    return u'<' + p[first].Text + u'>' + p[first + 1].Text + u'{' + p[first + 2].Text + u'}' +
           p[first + 3].Text;
}

} // namespace

QString LogicLineToText(const stLogicLine &line)
{
    const auto &p = line.Parts;
    switch (line.ConstNo) {
    case LineKind::Fn:
        return QStringLiteral("Fn [") + p[0].Text + u']';
    case LineKind::If:
        return QStringLiteral("if ") + FourParts(line, 0);
    case LineKind::Else:
        return QStringLiteral("else");
    case LineKind::EndIf:
        return QStringLiteral("endif");
    case LineKind::Do:
        return QStringLiteral("Do ") + FourParts(line, 0);
    case LineKind::Switch:
        return QStringLiteral("switch <") + p[0].Text + u'>' + p[1].Text;
    case LineKind::Case:
        return QStringLiteral("case {") + p[0].Text + u'}' + p[1].Text;
    case LineKind::Elsw:
        return QStringLiteral("elsw");
    case LineKind::EndSw:
        return QStringLiteral("endsw");
    case LineKind::DoNothing:
        return QStringLiteral("Do nothing");
    case LineKind::Comment:
        return QStringLiteral("(:") + p[0].Text;
    case LineKind::Loop:
        return QStringLiteral("loop");
    case LineKind::EndLp:
        return QStringLiteral("endlp");
    case LineKind::ExitLp:
        return QStringLiteral("exitlp");
    case LineKind::While:
        return QStringLiteral("while ") + FourParts(line, 0);
    case LineKind::EndWhile:
        return QStringLiteral("endwhile");
    case LineKind::For:
        return QStringLiteral("for ") + FourParts(line, 0) + QStringLiteral("; ") + FourParts(line, 4) +
               QStringLiteral("; ") + FourParts(line, 8);
    case LineKind::EndFor:
        return QStringLiteral("endfor");
    default:
        return {};
    }
}

QString LogicLinesToText(const QList<stLogicLine> &lines)
{
    QString text;
    for (const stLogicLine &line : lines)
        text += LogicLineToText(line) + u'\n';
    return text;
}

JamaLogicLines LogicTextToLines(const QString &text, const ConstructionTable &constructs)
{
    const JamaParse<JamaStreamPtr> parsed = ParseSequence(text, 0);
    JamaLogicLines result;
    // Depth 0 puts the outermost lines at the left margin; the body of a block gets one more than
    // its opening line.
    for (const stLogicStatement &statement : parsed.construct->ToLogicLines(0))
        result.lines.append(statement.ToLogicLine(constructs));
    result.unread = text.mid(parsed.consumed);
    return result;
}

qsizetype FirstUnreadableLogicLine(const QList<stLogicLine> &lines)
{
    std::vector<qsizetype> starts;
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const stLogicLine &line = lines[i];
        // A delimiter inside a part would end that part early on reading, so such a line is
        // refused before anything is parsed.
        for (int part = 0; part < TextFormPartCount(line.ConstNo); ++part) {
            if (HoldsDelimiter(line.Parts[part].Text))
                return i;
        }
        starts.push_back(text.size());
        text += LogicLineToText(line) + u'\n';
    }
    const qsizetype consumed = ParseSequence(text, 0).consumed;
    // An empty list gives an empty text, of which nothing is left unread, and so -1 as well.
    if (consumed == text.size())
        return -1;
    // Reading stops at the start of the first line it cannot take whole.
    const auto stop = std::upper_bound(starts.begin(), starts.end(), consumed);
    // With "Do nothing" and a lone "endif" the starts are 0 and 11, and reading stops at 11:
    // upper_bound gives index 2, less 1 is the endif line. A loop without its endlp is named at
    // its opening line, as a block is read whole or not at all.
    return stop - starts.begin() - 1;
}
