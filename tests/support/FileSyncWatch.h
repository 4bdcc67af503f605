#pragma once

#include <functional>

// The widget tests' binary is linked with every fsync of the program's code routed
// through a watch (the linker's --wrap=fsync): a test can act at the moment a save has
// written its new file and syncs it, before that file takes the document's name. With no
// action set, a sync is just a sync.
void SetBeforeFileSync(std::function<void(int fd)> action);
