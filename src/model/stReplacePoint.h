#pragma once

#include <cstdint>

// Where the next interactive replace starts: the field the user left last and
// the selection there. One record per process, shared by the editors and the
// replace dialog.
struct stReplacePoint
{
    enum Target : int32_t { None = 0, Name = 1, Content = 2, Logic = 3 };
    enum Mode : int32_t { Idle = 0, ReplaceOne = 1, ReplaceAll = 2, FindNext = 3 };

    int32_t InProgress = 0; // a pass has selected an occurrence: the fields do not record
    int32_t Mode = Idle;
    int32_t Target = None;
    int32_t Start = 0;
    int32_t End = 0;
    int32_t Line = 0;   // logic: the 0-based line that holds Start
    int32_t Column = 0; // logic: Start minus the offset of that line
};

stReplacePoint &GetReplacePoint();
