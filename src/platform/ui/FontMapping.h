#pragma once

#include <QString>

// An installed family to show a stored face: itself, else "Noto Sans CJK JP", else the default family.
QString DisplayFontFamily(const QString &storedFace);
