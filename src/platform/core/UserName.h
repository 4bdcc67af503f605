#pragma once

#include <QString>

// The login name of the user who runs the process; empty when the system
// does not know it.
QString CurrentUserName();
