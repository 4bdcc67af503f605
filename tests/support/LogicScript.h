/*
 * Translates between short texts and the logic model, so tests can write input and compare results
 * as strings. AppendScript turns each text into one record at the end of a function's lines; in
 * the other direction, DescribePath joins the texts of an inspection path's steps and adds that of
 * its conclusion.
 */
#pragma once

#include "analysis/CInspectionPath.h"
#include "model/CZupFunction.h"
#include "model/stLogicLine.h"

#include <QStringList>

// Writes logic lines from short texts, one line each:
//   "Do M=S", "if M=S", "else", "endif", "switch M", "case S", "elsw", "endsw",
//   "loop", "endlp", "exitlp", "while M=S", "endwhile", "for M=S;M=S;M=S",
//   "endfor", "nothing". A state may carry negation marks, a member a quantifier.
inline void AppendScript(CZupFunction &function, const QStringList &script)
{
    // Gives four parts with the member at 0 and the state at 2, leaving 1 and 3 empty: "M=S"
    // becomes {"M", "", "S", ""}. Without "=" the whole text is the member and the state is empty.
    const auto pair = [](const QString &text) {
        const qsizetype eq = text.indexOf(u'=');
        return QStringList{text.left(eq), QString(), eq < 0 ? QString() : text.mid(eq + 1), QString()};
    };
    for (const QString &line : script) {
        // Only the first blank separates, so members and states may contain blanks themselves.
        const qsizetype blank = line.indexOf(u' ');
        const QString word = blank < 0 ? line : line.left(blank);
        const QString rest = blank < 0 ? QString() : line.mid(blank + 1);
        stLogicLine record;
        QStringList parts;
        if (word == u"Do") {
            record.ConstNo = LineKind::Do;
            parts = pair(rest);
        } else if (word == u"if") {
            record.ConstNo = LineKind::If;
            parts = pair(rest);
        } else if (word == u"while") {
            record.ConstNo = LineKind::While;
            parts = pair(rest);
        } else if (word == u"for") {
            // Each clause adds four parts, so three clauses fill Parts[0] to Parts[11], with the
            // second member at 4.
            record.ConstNo = LineKind::For;
            for (const QString &clause : rest.split(u';'))
                parts += pair(clause);
        } else if (word == u"switch") {
            record.ConstNo = LineKind::Switch;
            parts = {rest, QString()};
        } else if (word == u"case") {
            record.ConstNo = LineKind::Case;
            parts = {rest, QString()};
        } else {
            // These words carry no parts, so DataNum stays 0 for them. Matching is exact,
            // including case.
            static const std::pair<const char16_t *, uint8_t> kinds[] = {
                {u"else", LineKind::Else},     {u"endif", LineKind::EndIf},
                {u"elsw", LineKind::Elsw},     {u"endsw", LineKind::EndSw},
                {u"loop", LineKind::Loop},     {u"endlp", LineKind::EndLp},
                {u"exitlp", LineKind::ExitLp}, {u"endwhile", LineKind::EndWhile},
                {u"endfor", LineKind::EndFor}, {u"nothing", LineKind::DoNothing}};
            for (const auto &[name, kind] : kinds) {
                if (word == QStringView(name))
                    record.ConstNo = kind;
            }
        }
        record.DataNum = uint8_t(parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            record.Parts[i].Text = parts[i];
        // LineCount is not updated here; a caller that relies on it must set it from Lines.size().
        function.Lines.append(record);
    }
}

// A step as "M=S" with its flags: "!" strong, "." weak, "~" after it when uncertain.
inline QString DescribeStep(const CInspectionPathStep &step)
{
    // Indexed by the member's quantifier, which must be 0 to 2; 2 prints nothing. A strong,
    // uncertain step with quantifier 1 reads "!∃M=S~".
    static const QString quantifiers[] = {QStringLiteral("∀"), QStringLiteral("∃"), QString()};
    return QString(step.strong ? u'!' : u'.') + quantifiers[step.Member().quantifier] + step.Member().member +
           u'=' + step.State().GetText() + (step.certain ? QString() : QStringLiteral("~"));
}

inline QString DescribeConclusion(const CInspectionPathConclusion &conclusion)
{
    // A Do is told by its member and state, the others by their row; what is none of the three
    // kinds counts as empty.
    if (conclusion.IsDo())
        return QStringLiteral("Do ") + conclusion.Place().member.member + u'=' +
               conclusion.Place().state.GetText();
    if (conclusion.IsFn())
        return QStringLiteral("Fn@%1").arg(conclusion.Row());
    if (conclusion.IsExitlp())
        return QStringLiteral("exitlp@%1").arg(conclusion.Row());
    return QStringLiteral("empty@%1").arg(conclusion.Row());
}

// "steps -> conclusion".
inline QString DescribePath(const PathStepVector &steps, const CInspectionPathConclusion &conclusion)
{
    // Two steps ending in a Do read "!M=S .N=T -> Do X=Y"; with no steps the text begins with the
    // blank before the arrow.
    QStringList texts;
    for (const CInspectionPathStep &step : steps)
        texts.append(DescribeStep(step));
    return texts.join(u' ') + QStringLiteral(" -> ") + DescribeConclusion(conclusion);
}
