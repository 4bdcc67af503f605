/*
 * Converts between slider positions, zoom factors and whole percentages on a scale where every 32
 * positions further halve the factor.
 */
#include "ui/ZoomScale.h"

#include "model/TextUtilities.h"

#include <algorithm>
#include <cmath>

namespace ZoomScale {

// Position 0 gives 2^(128/32) = 16 and position 192 gives 2^(-2) = 0.25.
double FactorAtPosition(int position)
{
    return std::pow(2.0, (kUnitPosition - position) * (1.0 / kPage));
}

int PositionForPercent(double percent)
{
    // Single precision, as the slider's own arithmetic: 125 % must land on 117.
    const float octaves = std::log2(float(percent / 100.0));
    return int(float(kUnitPosition) - octaves * float(kPage));
}

QString PercentText(double factor)
{
    return QString::number(std::lround(factor * 100.0));
}

int TypedPercent(QStringView text)
{
    return std::clamp(ParseLenientInt(text), kSmallestPercent, kLargestPercent);
}

} // namespace ZoomScale
