/*
 * Turns inspection findings into output lines and puts findings in a repeatable order. Targets are
 * made from path steps or conclusions, the Write methods pass them through WriteInspectionTarget
 * to the output, and CompareSameKind ranks two messages mainly by the places of their targets. The
 * casts in CompareSameKind are unchecked, so it must only be given a message of the same class.
 */
#include "analysis/CInspectionMessage.h"

#include "analysis/CInspectionOutput.h"
#include "analysis/ConstructTexts.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CZupFunction.h"

namespace {

// Unit functions in a fixed order that repeats from run to run: by internal id.
int CompareFunctions(const CZupFunction *a, const CZupFunction *b)
{
    // A null function gets 0 in the first half of the pair and so sorts before every real one; two
    // nulls are equal.
    const auto key = [](const CZupFunction *f) {
        return f ? std::pair(1, f->InternalID) : std::pair(0, uint64_t(0));
    };
    const auto x = key(a);
    const auto y = key(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Only the function and the line index count, so targets that differ just in row, text, member or
// state compare as equal.
int ComparePlaces(const stInspectionTarget &a, const stInspectionTarget &b)
{
    if (const int c = CompareFunctions(a.function, b.function))
        return c;
    return a.lineIndex < b.lineIndex ? -1 : (b.lineIndex < a.lineIndex ? 1 : 0);
}

int Compare(int a, int b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

void WriteTarget(CInspectionOutput &output, const stInspectionTarget &target, const QString &text)
{
    WriteInspectionTarget(output, target.function, target.lineIndex, text);
}

void WriteTarget(CInspectionOutput &output, const stInspectionTarget &target)
{
    WriteTarget(output, target, target.text);
}

} // namespace

stInspectionTarget stInspectionTarget::FromSource(const stPathStepSource &source)
{
    stInspectionTarget target;
    target.text = source.text;
    target.function = source.function;
    target.lineIndex = source.lineIndex;
    target.row = source.row;
    target.member = source.member;
    target.state = source.state;
    return target;
}

stInspectionTarget stInspectionTarget::FromConclusion(const CInspectionPathConclusion &conclusion)
{
    stInspectionTarget target = FromSource(conclusion.Place());
    // Member and state are kept only for a Do conclusion; otherwise they are emptied, while the
    // text and the place stay.
    if (!conclusion.IsDo()) {
        target.member = {};
        target.state = {};
    }
    return target;
}

void WriteInspectionTarget(CInspectionOutput &output, const CZupFunction *function, uint32_t lineIndex,
                           const QString &text)
{
    // Without a function there is no line to refer to, so plain text with empty brackets is
    // written and lineIndex is ignored.
    if (!function) {
        output.AddTextLine(QStringLiteral("[] ") + text);
        return;
    }
    output.AddLogicLine(ConstructTexts::LinePrefix(*function, lineIndex) + text, *function, lineIndex);
}

void CInspectionMessageTwoTargets::Write(CInspectionOutput &output) const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    output.AddTextLine(QString());
    if (m_betweenPaths) {
        output.AddTextLine(m_kind == Redundancy ? catalog.RedundancyMarker()
                                                : catalog.ConsequentIntendedQuestion());
        WriteTarget(output, m_first);
        WriteTarget(output, m_second);
        if (m_kind == Redundancy)
            output.AddTextLine(catalog.SameExecutionCondition());
        return;
    }
    // The proposal takes the member and state of the second target, then the state of the first,
    // so the order of the two targets matters here.
    if (m_kind == LikelyContradiction)
        output.AddRuleProposalLine(catalog.LikelyInconsistencyMarker(), m_second.member.member,
                                   m_second.state.GetText(), m_first.state.GetText());
    else
        output.AddTextLine(m_kind == Redundancy ? catalog.RedundancyMarker() : catalog.InconsistencyMarker());
    WriteTarget(output, m_first);
    // The see-also text replaces the second target's own text, unlike between paths, where both
    // texts are written.
    WriteTarget(output, m_second, catalog.SeeAlso());
}

int CInspectionMessageTwoTargets::CompareSameKind(const CInspectionMessage &other) const
{
    const auto &that = static_cast<const CInspectionMessageTwoTargets &>(other);
    if (const int c = Compare(m_kind, that.m_kind))
        return c;
    if (const int c = Compare(m_betweenPaths, that.m_betweenPaths))
        return c;
    if (const int c = ComparePlaces(m_second, that.m_second))
        return c;
    return ComparePlaces(m_first, that.m_first);
}

void CInspectionMessageSemqnticRelation::Write(CInspectionOutput &output) const
{
    output.AddTextLine(QString());
    output.AddTextLine(QStringLiteral("── ") + m_text + QStringLiteral(" ──"));
    for (const stInspectionTarget &target : m_targets)
        WriteTarget(output, target);
}

int CInspectionMessageSemqnticRelation::CompareSameKind(const CInspectionMessage &other) const
{
    const auto &that = static_cast<const CInspectionMessageSemqnticRelation &>(other);
    const std::size_t common = std::min(m_targets.size(), that.m_targets.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int c = ComparePlaces(m_targets[i], that.m_targets[i]))
            return c;
    }
    // Reached when all shared positions are equal: the shorter list then comes first, so A, B
    // precedes A, B, C.
    if (const int c = Compare(int(m_targets.size()), int(that.m_targets.size())))
        return c;
    // The text breaks the last tie. Only the sign of this result has meaning; it need not be -1 or
    // 1.
    return m_text.compare(that.m_text, Qt::CaseSensitive);
}

void CInspectionMessageRedundantAssumption::Write(CInspectionOutput &output) const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    output.AddTextLine(QString());
    output.AddTextLine(catalog.RedundancyMarker());
    WriteTarget(output, m_b);
    WriteTarget(output, m_a);
    output.AddTextLine(catalog.RedundantAssumption());
    WriteTarget(output, m_d);
    WriteTarget(output, m_c);
}

int CInspectionMessageRedundantAssumption::CompareSameKind(const CInspectionMessage &other) const
{
    const auto &that = static_cast<const CInspectionMessageRedundantAssumption &>(other);
    // Compares in the order in which Write lists the targets: b, a, d, c. The pairs hold
    // addresses, so no target is copied into the list.
    for (const auto &[mine, theirs] : {std::pair(&m_b, &that.m_b), std::pair(&m_a, &that.m_a),
                                       std::pair(&m_d, &that.m_d), std::pair(&m_c, &that.m_c)}) {
        if (const int c = ComparePlaces(*mine, *theirs))
            return c;
    }
    return 0;
}
