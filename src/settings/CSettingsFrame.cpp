/*
 * The default is Qt's writable documents folder, or empty if undeterminable.
 */
#include "settings/CSettingsFrame.h"

#include <QStandardPaths>

QString CSettingsFrame::DocumentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
