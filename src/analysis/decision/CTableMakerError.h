#pragma once

// Unwinds a walk of the decision-table maker or the test-specification generator to its
// entry, which turns it into an outcome; it never leaves the makers.
struct CTableMakerError
{
    enum Code { FnLoop = 1, TooLarge = 2, Cancelled = 3 };
    int code = FnLoop;
};
