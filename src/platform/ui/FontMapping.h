#pragma once

#include <QString>

// Stored font sizes are tenths of a point.
inline constexpr double kTenthsPerPoint = 10.0;
// The zoom, in percent, at which stored sizes are drawn as stored.
inline constexpr int kFullZoom = 100;

// An installed family to show a stored face: itself, else "Noto Sans CJK JP", else the default family.
QString DisplayFontFamily(const QString &storedFace);
