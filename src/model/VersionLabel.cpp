/*
 * Formats the minor in two digits, keeping 5 apart from 50.
 */
#include "model/VersionLabel.h"

QString FormatVersionLabel(int32_t major, int32_t minor)
{
    return QString::asprintf("%2d.%02d", major, minor);
}
