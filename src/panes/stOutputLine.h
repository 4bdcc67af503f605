#pragma once

#include "model/stSearchHit.h"
#include "panes/CJumper.h"

#include <QString>

#include <cstdint>
#include <memory>

// One line of the results pane: what a double click on it does.
struct stOutputLine
{
    QString text;
    int64_t functionId = 0; // 0: no unit function
    // With a unit function: 0 or more is a logic line index, a negative value a
    // header field code, negated.
    int64_t value = 0;
    // The search hit of a find or word-usage line; its function is the one the
    // last double click found by id.
    stSearchHit hit;
    bool isHit = false;
    // The line's own jump target, so that lines without one never shift the others.
    std::unique_ptr<CJumper> jumper;
};
