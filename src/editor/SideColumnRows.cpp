/*
 * Derives the text and size of the two side columns from the logic lines, giving one row for each
 * line handled so that rows and lines stay level. The antecedent side follows nesting with a
 * stack: an If pushes its member and state, an Else restates the top one negated, and an EndIf
 * pops it. AntecedentRows can start in the middle, because it first replays the earlier lines to
 * rebuild that stack. The consequent side needs no nesting and looks at each line alone.
 */
#include "editor/SideColumnRows.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/stLiteral.h"
#include "model/stQuantifier.h"

#include <algorithm>

namespace {

struct stOpenIf
{
    QString member;
    QString state;
};

// The ifs still open before line `index`, innermost last.
QList<stOpenIf> OpenIfsBefore(const QList<stLogicLine> &lines, qsizetype index)
{
    QList<stOpenIf> open;
    // An index beyond the list replays all lines, and an EndIf with no open If is ignored.
    for (qsizetype i = 0; i < index && i < lines.size(); ++i) {
        if (lines[i].ConstNo == LineKind::If)
            open.append({lines[i].Parts[0].Text, lines[i].Parts[2].Text});
        else if (lines[i].ConstNo == LineKind::EndIf && !open.isEmpty())
            open.removeLast();
    }
    return open;
}

} // namespace

uint16_t AntecedentRowSize(const CDocumentData &data, const stLogicLine &line)
{
    // Starts from the construction font and only grows: with a base of 90, a member of 105 and a
    // verb of 120 the row gets 120. Empty parts are passed over, so their format cannot enlarge
    // it.
    uint16_t size = data.ConstructionFont.Size;
    for (int part = 0; part < std::min<int>(line.DataNum, LineLimits::PartCount); ++part) {
        if (!line.Parts[part].Text.isEmpty())
            size = std::max(size, line.Parts[part].Format.Size);
    }
    // The verb is drawn in its own font, so its size comes from the document's two verb fonts and
    // not from the part's format.
    const bool verb = (line.ConstNo == LineKind::If && !line.Parts[3].Text.isEmpty()) ||
                      (line.ConstNo == LineKind::Case && !line.Parts[1].Text.isEmpty());
    if (verb)
        size = std::max(size, line.AuVerbFlg ? data.AuVerbFont2.Size : data.AuVerbFont1.Size);
    return size;
}

stColumnRow ElseRow(const CDocumentData &data, const QString &member, const QString &state, uint16_t size)
{
    stLiteral literal = ParseNegationPrefix(state);
    // Flips the sign, so a state that was already negated loses its negation. The member's
    // quantifier becomes its dual, as negating "for all" gives "there is one that does not". An
    // empty state stays empty.
    literal.positive = literal.positive ? 0 : 1;
    return {ReplaceQuantifierWithDual(data.quantifiers, member),
            state.isEmpty() ? QString() : literal.GetText(), size};
}

QList<stColumnRow> AntecedentRows(const CDocumentData &data, const QList<stLogicLine> &lines, qsizetype first,
                                  qsizetype count)
{
    QList<stColumnRow> rows;
    QList<stOpenIf> open = OpenIfsBefore(lines, first);
    const qsizetype end = std::min(first + count, lines.size());
    for (qsizetype i = first; i < end; ++i) {
        const stLogicLine &line = lines[i];
        const uint16_t size = AntecedentRowSize(data, line);
        switch (line.ConstNo) {
        case LineKind::If:
            open.append({line.Parts[0].Text, line.Parts[2].Text});
            rows.append({line.Parts[0].Text, line.Parts[2].Text, size});
            break;
        case LineKind::Else:
            // The If stays on the stack, since its EndIf is still to come and will pop it.
            rows.append(open.isEmpty() ? stColumnRow{QString(), QString(), size}
                                       : ElseRow(data, open.last().member, open.last().state, size));
            break;
        case LineKind::EndIf:
            if (!open.isEmpty())
                open.removeLast();
            rows.append({QString(), QString(), size});
            break;
        case LineKind::Switch:
            rows.append({line.Parts[0].Text, QString(), size});
            break;
        case LineKind::Case:
            rows.append({QString(), line.Parts[0].Text, size});
            break;
        case LineKind::Elsw:
            rows.append({QString(), GetMessageCatalog().Others(), size});
            break;
        // Other kinds still add a row; leaving one out would shift the rows below against their
        // lines.
        default:
            rows.append({QString(), QString(), size});
            break;
        }
    }
    return rows;
}

qsizetype MatchingElse(const QList<stLogicLine> &lines, qsizetype ifLine)
{
    int depth = 0;
    for (qsizetype i = ifLine; i < lines.size(); ++i) {
        const int kind = lines[i].ConstNo;
        if (kind == LineKind::If)
            ++depth;
        else if (kind == LineKind::EndIf && --depth == 0)
            return -1;
        else if (kind == LineKind::Else && depth == 1)
            return i;
    }
    return -1;
}

QList<stColumnRow> ConsequentRows(const CDocumentData &data, const QList<stLogicLine> &lines)
{
    QList<stColumnRow> rows;
    rows.reserve(lines.size());
    for (const stLogicLine &line : lines) {
        uint16_t size = data.ConstructionFont.Size;
        // Unlike in the antecedent rows, empty parts count towards the size here.
        for (int part = 0; part < std::min<int>(line.DataNum, LineLimits::PartCount); ++part)
            size = std::max(size, line.Parts[part].Format.Size);
        stColumnRow row{QString(), QString(), size};
        if (line.ConstNo == LineKind::Do || line.ConstNo == LineKind::TransitState) {
            row.member = line.Parts[0].Text;
            row.state = line.Parts[2].Text;
        }
        rows.append(row);
    }
    return rows;
}
