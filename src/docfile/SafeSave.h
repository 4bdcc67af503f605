#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Lets `write` fill a temporary file beside the target, and renames it over the
// target only when every write succeeded (`write` returns false when one
// failed); on any failure the target keeps its previous content and
// errorString says why.
bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString);
