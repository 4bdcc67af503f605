#pragma once

#include <QString>

// The work folder of the importers and of the backups, created when missing;
// empty when the system gives no data folder.
QString GetWorkFolder();
