#pragma once

#include <cstdio>

// One line of the summary that scripts/bench.sh gathers from every benchmark:
// the figure's name, its value, its goal and whether the value meets it. The
// line starts with "figure:" so that the script finds it among the details.
enum class GoalKind { AtMost, AtLeast };

inline bool PrintFigure(const char *name, double value, GoalKind kind, double goal, const char *unit = "")
{
    const bool met = kind == GoalKind::AtMost ? value <= goal : value >= goal;
    std::printf("figure: %-60s %9.3f%-3s goal %s %7.3f%-3s %s\n", name, value, unit,
                kind == GoalKind::AtMost ? "<=" : ">=", goal, unit, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

// A figure whose goal is a yes: an agreement or a property that holds.
inline bool PrintCheck(const char *name, bool holds, const char *goal)
{
    std::printf("figure: %-60s %12s goal %-13s %s\n", name, holds ? "yes" : "no", goal,
                holds ? "met" : "NOT MET");
    std::fflush(stdout);
    return holds;
}
