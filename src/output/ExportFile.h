#pragma once

#include <QByteArray>
#include <QString>

// Writes an export through a temporary file renamed over the target, so that a
// failed write leaves the old file as it was; false when any step fails.
bool WriteExportFile(const QString &path, const QByteArray &bytes);
