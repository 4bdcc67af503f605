#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when every byte was written; on any failure the target keeps
// its previous content and errorString says why.
bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *errorString);
// The same with the content written by `write`, which returns false when a write failed.
bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString);
