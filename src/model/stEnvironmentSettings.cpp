#include "model/stEnvironmentSettings.h"

namespace {
const QString kDefaultOutlinePattern = QStringLiteral("1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16");
} // namespace

stEnvironmentSettings::stEnvironmentSettings()
    : OutlineCustomizeStr(kDefaultOutlinePattern), OutlineDelimiterStr(kOutlineDelimiterCount, u'.')
{
}

void stEnvironmentSettings::ResetToDefaults()
{
    // Every key, the remembered file names included: nothing of the previous
    // document may leak into the next one.
    *this = stEnvironmentSettings();
}
