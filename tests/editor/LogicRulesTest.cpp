/*
 * Runs FirstRuleBreak over a table of line sequences and checks which line it names as the first
 * to break a nesting or placement rule. The rows differ only in the kinds of their lines, so Kinds
 * builds lines that carry a ConstNo and otherwise keep their defaults, and the short constants let
 * a sequence be read as one row. A single test walks the table; a failing row prints its name and
 * the remaining rows still run.
 */
#include "editor/LogicRules.h"

#include <gtest/gtest.h>

namespace {

// The order of the kinds is kept, so a position in the braces is also the line index in the
// result.
QList<stLogicLine> Kinds(std::initializer_list<uint8_t> kinds)
{
    QList<stLogicLine> lines;
    for (uint8_t kind : kinds) {
        stLogicLine line;
        line.ConstNo = kind;
        lines.append(line);
    }
    return lines;
}

using K = uint8_t;
constexpr K If = LineKind::If, Else = LineKind::Else, EndIf = LineKind::EndIf, Do = LineKind::Do,
            Switch = LineKind::Switch, Case = LineKind::Case, Elsw = LineKind::Elsw, EndSw = LineKind::EndSw,
            Nothing = LineKind::DoNothing, Comment = LineKind::Comment, Blank = LineKind::Blank,
            Loop = LineKind::Loop, EndLp = LineKind::EndLp, Exit = LineKind::ExitLp, While = LineKind::While,
            EndWhile = LineKind::EndWhile;

TEST(LogicRules, FirstLineThatBreaksARule)
{
    const struct
    {
        const char *name;
        QList<stLogicLine> lines;
        // Zero-based index of the offending line, or -1 when no rule is broken. A construct left
        // open is reported one past the last line: {While, Do} gives 2.
        qsizetype broken;
    } cases[] = {
        {"empty logic", {}, -1},
        {"empty branches", Kinds({If, Else, EndIf, Switch, Case, Elsw, EndSw, Loop, EndLp}), -1},
        {"comment before the first case", Kinds({Switch, Comment, Blank, Case, Do, Elsw, EndSw}), -1},
        {"statement before the first case", Kinds({Switch, Do, Case, Elsw, EndSw}), 1},
        {"switch without a case", Kinds({Switch, Elsw, EndSw}), 1},
        {"endsw without elsw", Kinds({Switch, Case, EndSw}), 2},
        {"case after elsw", Kinds({Switch, Case, Elsw, Case, EndSw}), 3},
        {"endif without else", Kinds({If, Do, EndIf}), 2},
        {"second else", Kinds({If, Else, Else, EndIf}), 2},
        {"endlp without loop", Kinds({Do, EndLp}), 1},
        {"loop closed by endwhile", Kinds({Loop, EndWhile}), 1},
        {"construct left open", Kinds({While, Do}), 2},
        {"exitlp outside a loop", Kinds({If, Exit, Else, EndIf}), 1},
        {"exitlp after a closed loop", Kinds({Loop, EndLp, Exit}), 2},
        {"exitlp last in its branch", Kinds({Loop, If, Do, Exit, Comment, Else, EndIf, EndLp}), -1},
        {"statement after exitlp", Kinds({Loop, If, Exit, Do, Else, EndIf, EndLp}), 3},
        {"placeholder alone", Kinds({If, Nothing, Comment, Else, Nothing, EndIf}), -1},
        {"placeholder beside a statement", Kinds({If, Do, Nothing, Else, EndIf}), 2},
        {"loop beside a placeholder", Kinds({If, Nothing, Loop, EndLp, Else, EndIf}), 2},
        {"placeholder after a switch", Kinds({Switch, Case, Elsw, EndSw, Nothing}), 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstRuleBreak(c.lines), c.broken) << c.name;
}

} // namespace
