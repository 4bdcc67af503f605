#pragma once

#include <QString>

#include <cstdint>

// "%2d.%02d": major 1 with minor 5 gives " 1.05".
QString FormatVersionLabel(int32_t major, int32_t minor);
