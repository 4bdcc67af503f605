#pragma once

#include <QStringList>

// The application's recently used font faces, most recent first. They belong
// to the process, not to a document, but every document file carries them.
QStringList &GetRecentFontFaces();
