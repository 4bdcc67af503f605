#pragma once

#include <QString>
#include <QStringView>

// The zoom window's logarithmic scale: slider positions 0 (1600 %) to 192
// (25 %), 100 % at 128; 32 positions double or halve the factor.
namespace ZoomScale {
inline constexpr int kFirstPosition = 0;
inline constexpr int kLastPosition = 192;
inline constexpr int kPage = 32;
inline constexpr int kUnitPosition = 128;
inline constexpr int kSmallestPercent = 25;
inline constexpr int kLargestPercent = 1600;

// The factor (1.0 = 100 %) at a slider position.
double FactorAtPosition(int position);
// The slider position nearest a percentage, truncated toward zero.
int PositionForPercent(double percent);
// The percentage the edit field shows for a factor: rounded, halves away from zero.
QString PercentText(double factor);
// A typed percentage: its leading digits (0 without any), kept within 25 to 1600.
int TypedPercent(QStringView text);
} // namespace ZoomScale
