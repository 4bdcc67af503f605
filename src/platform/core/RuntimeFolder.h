#pragma once

#include <QString>

// The private folder of this user's running instances (their sockets), inside
// the runtime location; created 0700 on first use. Empty when it cannot be
// made safe: not a folder of this user, or open to others.
QString InstanceRuntimeFolder();
