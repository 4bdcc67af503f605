#include "settings/CSettingsFrame.h"

#include <QStandardPaths>

#include <atomic>

namespace {
std::atomic<CSettingsFrame *> g_frame{nullptr};
}

QString CSettingsFrame::DocumentsFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

CSettingsFrame &CSettingsFrame::Instance()
{
    static CSettingsFrame defaults;
    CSettingsFrame *frame = g_frame.load();
    return frame ? *frame : defaults;
}

void CSettingsFrame::Install(CSettingsFrame *frame)
{
    g_frame.store(frame);
}
