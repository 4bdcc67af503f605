/*
 * Turns the edited text of one rendered line back into the parts of its logic record. The text is
 * cut at the separators that suit the kind of line, the pieces are checked for length and stored,
 * and the writer then renders the record again. Equal text confirms the cut; on a difference the
 * old record is put back, except for a for line that yielded no parts.
 */
#include "editor/LineReadBack.h"

#include "editor/CLineWriter.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

#include <QStringList>

#include <array>

namespace {

// The last part of the third group is token 15, so fewer tokens cannot fill all three groups.
constexpr int kForTokens = 15;

qsizetype LineEndFrom(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n')
            return i;
    }
    return text.size();
}

// Cuts the text from the column at each delimiter in turn; the last piece runs to the line end.
QStringList CutAt(const QString &text, int64_t from, std::initializer_list<char16_t> delimiters)
{
    QStringList pieces;
    qsizetype position = qMin<qsizetype>(from, text.size());
    for (const char16_t delimiter : delimiters) {
        qsizetype found = text.indexOf(QChar(delimiter), position);
        // A missing delimiter gives the rest of the text to this piece. The pieces after it come
        // out empty, and their number stays one more than the delimiters.
        if (found < 0)
            found = text.size();
        pieces.append(text.mid(position, found - position));
        position = qMin(found + 1, text.size());
    }
    pieces.append(text.mid(position, LineEndFrom(text, position) - position));
    return pieces;
}

// The name ends before " ]", " }", "]]" or "}}": for "abc ]" that is 3. A lone bracket with no
// space before it stays in the name.
qsizetype CalleeNameEnd(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i + 1 < text.size(); ++i) {
        const QChar a = text[i];
        const QChar b = text[i + 1];
        if ((a == u' ' && (b == u']' || b == u'}')) || (a == u']' && b == u']') || (a == u'}' && b == u'}'))
            return i;
    }
    return text.size();
}

// The tokens of a for line: cut at every bracket, and at ";" while reading a token that holds a particle.
QStringList ForTokens(const QString &text)
{
    // Token numbers count from 1. These are the second and fourth part of each group; in the other
    // tokens a ";" stays text.
    static constexpr std::array kSemicolonTokens = {3, 5, 8, 10, 13, 15};
    QStringList tokens;
    QString token;
    for (const QChar c : text) {
        const int number = int(tokens.size()) + 1;
        const bool semicolonEnds =
            std::find(kSemicolonTokens.begin(), kSemicolonTokens.end(), number) != kSemicolonTokens.end();
        if (c == u'<' || c == u'>' || c == u'{' || c == u'}' || (c == u';' && semicolonEnds)) {
            tokens.append(token);
            token.clear();
        } else {
            token += c;
        }
    }
    tokens.append(token);
    return tokens;
}

QStringList ParseParts(const stLogicLine &line, const QString &text)
{
    switch (line.ConstNo) {
    case LineKind::Fn:
        return {text.mid(line.Home, CalleeNameEnd(text, line.Home) - line.Home)};
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        return CutAt(text, line.Home, {u'>', u'{', u'}'});
    case LineKind::Switch:
        return CutAt(text, line.Home, {u'>'});
    case LineKind::Case:
        return CutAt(text, line.Home, {u'}'});
    case LineKind::Comment:
        return CutAt(text, line.Home, {});
    case LineKind::For: {
        const QStringList tokens = ForTokens(text);
        if (tokens.size() < kForTokens)
            return {};
        QStringList parts;
        // Each group is one token to skip and four parts: tokens 2 to 5, 7 to 10 and 12 to 15 give
        // twelve parts.
        for (int group = 0; group < 3; ++group)
            parts += tokens.mid(1 + group * 5, 4);
        return parts;
    }
    default:
        return {};
    }
}

} // namespace

// A verb that is not found gives ID 0 and flag 0. A new ID with the same flag is stored but not
// reported as a change.
bool RefreshLineAuxiliaryVerb(const CDocumentData &data, stLogicLine &line)
{
    int part = -1;
    if (line.ConstNo == LineKind::If)
        part = 3;
    else if (line.ConstNo == LineKind::Case)
        part = 1;
    if (part < 0)
        return false;
    const stAuxiliaryVerb *verb = data.FindAuxiliaryVerb(line.Parts[part].Text);
    const uint8_t flag = verb ? verb->Flg : 0;
    const bool changed = flag != line.AuVerbFlg;
    line.AuVerbID = verb ? verb->ID : 0;
    line.AuVerbFlg = flag;
    return changed;
}

stReadBackResult ReadLineBack(const CLineWriter &writer, CZupFunction &function, qsizetype index,
                              const QString &text)
{
    stReadBackResult result;
    if (index < 0 || index >= function.Lines.size() || text.isEmpty())
        return result;
    const stLogicLine &line = function.Lines[index];
    const QStringList parts = ParseParts(line, text);
    // A for line cut into too few pieces to name its parts keeps the parts it has.
    const bool keepsParts = line.ConstNo == LineKind::For && parts.isEmpty();
    // The lengths are checked before the first part is stored, so a refusal here has nothing to
    // undo.
    for (qsizetype part = 0; part < parts.size(); ++part) {
        if (parts[part].size() > LineLimits::PartLength) {
            result.outcome = stReadBackResult::Outcome::TooLong;
            result.excess = parts[part].size() - line.Parts[part].Text.size();
            return result;
        }
    }
    // Write the parsed parts back: unless that gives the same text, the text held more than parts.
    const stLogicLine original = line;
    // The writer renders from the function, so the parts must be in the record before Write is
    // called; original is the copy that undoes this.
    stLogicLine &parsed = function.Lines[index];
    for (qsizetype part = 0; part < parts.size(); ++part)
        parsed.Parts[part].Text = parts[part];
    const stWrittenLine written = writer.Write(function, index);
    // Only the text up to the first line break takes part in the comparison.
    const bool textDiffers = written.Text() != text.left(LineEndFrom(text, 0));
    if (textDiffers && !keepsParts) {
        parsed = original;
        result.outcome = stReadBackResult::Outcome::Damaged;
        return result;
    }
    result.showRecordAgain = textDiffers;
    result.calleeNameChanged =
        parsed.ConstNo == LineKind::Fn && parsed.Parts[0].Text != original.Parts[0].Text;
    parsed.Home2 = written.Home2;
    parsed.End = written.End;
    // Needs the new parts in place, since the verb is looked up by the text of its part.
    result.auxiliaryVerbFlagChanged = RefreshLineAuxiliaryVerb(writer.Data(), parsed);
    parsed.EditState |= EditStateBits::Changed;
    // The marks follow the parts where they changed; a line read back as it
    // stands keeps them as it holds them (a mark the user deleted stays deleted).
    if (parsed.Parts != original.Parts)
        CZupFunction::ExplainQuantifiers(parsed);
    result.outcome = stReadBackResult::Outcome::Accepted;
    return result;
}
