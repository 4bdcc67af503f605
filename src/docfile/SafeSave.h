#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to a temporary file beside the target and renames it over
// the target only when every byte was written; on any failure the target keeps
// its previous content and errorString says why.
bool SaveFileAtomically(const QString &path, const QByteArray &bytes, QString *errorString);
