#pragma once

#include <cstdint>
#include <functional>

struct stSearchHit;

// What the results pane's jumps ask of the active function window once it is
// current. The application installs them; until it does, a jump only makes
// the window current.
struct stJumpHooks
{
    // The main frame's go-to: a 1-based logic line, or 0 and a header field code.
    std::function<void(int64_t line, int64_t field)> goTo;
    // Unfolds the header of the active function window.
    std::function<void()> unfoldHeader;
    // Selects characters of the active function window's content.
    std::function<void(int32_t start, int32_t length)> selectContent;
    // Selects a search hit again in the active function window; the word-usage
    // flag searches the hit's own text instead of the find dialog's options.
    std::function<void(const stSearchHit &hit, bool wordUsage)> selectSearchHit;
};

stJumpHooks &JumpHooks();
