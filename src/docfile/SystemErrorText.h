#pragma once

#include <QString>

// The reason of a failed file operation in the user's language: the common
// ones (a full disk, a refused access, a read-only file system, …) from the
// catalogue, any other in the system's words.
QString SystemErrorText(int code);
