// libFuzzer target: the program's settings file, whatever it holds, is read without a crash
// or a hang, gives values of the types asked for, and takes a write afterwards.

#include "platform/core/Registry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_settings_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;

    const QString file = folder.filePath(QStringLiteral("Kelmar/Zup.conf"));
    QDir().mkpath(folder.filePath(QStringLiteral("Kelmar")));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    out.write(reinterpret_cast<const char *>(bytes), qint64(size));
    out.close();
    // A move to the folder opens the store anew, so each input is read from the start.
    SetRegistryFolder(folder.path());

    const int32_t language = GetRegistryDword(QStringLiteral("language"), 1);
    const QString folderValue = GetRegistryString(QStringLiteral("DefaultFolder"), QStringLiteral("-"));
    const QString term = GetRegistryString(QStringLiteral("Function"), QString());
    if (folderValue.isNull() || term.size() > 65536 / 2)
        std::abort();
    SetRegistryDword(QStringLiteral("language"), language);
    SetRegistryStrings({{QStringLiteral("Function"), term}, {QStringLiteral("RecentFile1"), folderValue}});
    return 0;
}
