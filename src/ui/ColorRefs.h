#pragma once

#include "model/Palette.h"

#include <QColor>

#include <cstdint>

// A stored colour (COLORREF, 0x00BBGGRR) as Qt draws it.
inline QColor ColorFromColorRef(uint32_t colorRef)
{
    return QColor::fromRgb(ColorRefToRgb(colorRef));
}
