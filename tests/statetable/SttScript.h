/*
 * Turns short text lines into logic lines, so that tests can state their input readably. The first
 * word selects the kind, the kind decides how the rest is split into parts, and the finished line
 * goes to the end of the target. Earlier lines stay, so a caller wanting a fresh script clears
 * them first.
 */
#pragma once

#include "model/CZupFunction.h"
#include "model/stLogicLine.h"

#include <QStringList>

// Appends logic lines written as "if M=S", "Do M=S", "Transit M=S",
// "Attr M=S", "switch M", "case V", "comment T", "else", "endif", "elsw",
// "endsw", "loop", "endlp".
inline void AppendSttScript(CZupFunction &target, const QStringList &script)
{
    static const std::pair<const char16_t *, uint8_t> kinds[] = {
        {u"if", LineKind::If},          {u"Do", LineKind::Do},           {u"Transit", LineKind::TransitState},
        {u"Attr", LineKind::Attribute}, {u"else", LineKind::Else},       {u"endif", LineKind::EndIf},
        {u"switch", LineKind::Switch},  {u"case", LineKind::Case},       {u"elsw", LineKind::Elsw},
        {u"endsw", LineKind::EndSw},    {u"comment", LineKind::Comment}, {u"loop", LineKind::Loop},
        {u"endlp", LineKind::EndLp}};
    for (const QString &text : script) {
        const qsizetype blank = text.indexOf(u' ');
        const QString word = blank < 0 ? text : text.left(blank);
        const QString rest = blank < 0 ? QString() : text.mid(blank + 1);
        // Only the first "=" splits, so the text after it may hold more of them.
        const qsizetype eq = rest.indexOf(u'=');
        stLogicLine line;
        for (const auto &[name, code] : kinds) {
            if (word == QStringView(name))
                line.ConstNo = code;
        }
        // "Do M=S" fills {M, "", S, ""} and DataNum 4, "case V" fills {V, ""} and 2. Without "=",
        // left(-1) keeps the whole rest as the first part.
        QStringList parts;
        if (line.ConstNo == LineKind::Switch || line.ConstNo == LineKind::Case ||
            line.ConstNo == LineKind::Comment)
            parts = {rest, QString()};
        else if (IsFourPartKind(line.ConstNo) || IsActionKind(line.ConstNo))
            parts = {rest.left(eq), QString(), eq < 0 ? QString() : rest.mid(eq + 1), QString()};
        line.DataNum = uint8_t(parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            line.Parts[size_t(i)].Text = parts[i];
        target.Lines.append(line);
    }
    target.LineCount = target.Lines.size();
}
