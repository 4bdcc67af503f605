// Natural sentences of deeply nested logic. Every sentence repeats the conditions of the
// blocks around it, so logic nested deeper than the readers' limit is refused before any
// sentence is made: the refusal of 5,000 and of 10,000 levels, each in a child process
// for its time and its peak memory, may cost at most 2.5 times as much for twice the
// depth. The conversion at the limit itself is printed beside them.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "analysis/NestingLimit.h"
#include "model/CDocumentData.h"
#include "output/CNaturalSentence.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

stLogicLine Line(uint8_t kind, const QString &member = QString(), const QString &state = QString())
{
    stLogicLine line;
    line.ConstNo = kind;
    line.Parts[0].Text = member;
    line.Parts[2].Text = state;
    return line;
}

// An if nested in the then part of the one before, `depth` deep, with one action inside.
QList<stLogicLine> Nested(int depth)
{
    QList<stLogicLine> lines;
    for (int i = 0; i < depth; ++i)
        lines.append(Line(LineKind::If, QStringLiteral("condition%1").arg(i % 50), QStringLiteral("on")));
    lines.append(Line(LineKind::Do, QStringLiteral("action"), QStringLiteral("done")));
    for (int i = 0; i < depth; ++i) {
        lines.append(Line(LineKind::Else));
        lines.append(Line(LineKind::Do, QStringLiteral("other%1").arg(i % 50), QStringLiteral("done")));
        lines.append(Line(LineKind::EndIf));
    }
    return lines;
}

// The conversion of the logic in a child process; a child whose result is not the one
// expected gives -1 s.
stChildRun Convert(int depth, int expected)
{
    const QList<stLogicLine> lines = Nested(depth);
    const CDocumentData &data = GetDocumentData();
    return RunInChild([&] {
        CNaturalSentence sentence(data.naturalSentence, data.quantifiers);
        QStringList strings;
        if (sentence.ConvertLogic(lines, &strings) != expected)
            _exit(2);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetDocumentData().ResetToDefaults();
    std::printf("Natural sentences of nested logic (each in a child process)\n");
    const stChildRun limit = Convert(MaxLogicNesting, CNaturalSentence::Converted);
    std::printf("%6d levels: converted in %.3f s, %.0f MB\n", MaxLogicNesting, limit.seconds, limit.peakMb);
    stChildRun refused[2];
    for (int i = 0; i < 2; ++i) {
        const int depth = 5000 << i;
        refused[i] = Convert(depth, CNaturalSentence::NestedTooDeep);
        std::printf("%6d levels: refused in %.3f s, %.0f MB\n", depth, refused[i].seconds, refused[i].peakMb);
    }
    const bool ran = refused[0].seconds > 0 && refused[1].seconds > 0;
    PrintFigure("sentences, 10,000 / 5,000 levels refused: time",
                ran ? refused[1].seconds / refused[0].seconds : 1e9, GoalKind::AtMost, 2.5, "x");
    PrintFigure("sentences, 10,000 / 5,000 levels refused: peak memory",
                ran ? refused[1].peakMb / refused[0].peakMb : 1e9, GoalKind::AtMost, 2.5, "x");
    return 0;
}
