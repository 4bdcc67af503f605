#include "platform/core/Registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <limits>
#include <memory>

namespace {

constexpr auto kOrganisation = "Kelmar";
constexpr auto kApplication = "Zup";
// The design reads text values into a buffer of 65,536 bytes (32,768 UTF-16 units,
// the last one forced to NUL).
constexpr qsizetype kMaxTextUnits = 65536 / 2 - 1;

// Counts the moves of the store to another folder, so that each thread's
// store opens anew in the folder in use.
std::atomic<int> &FolderGeneration()
{
    static std::atomic<int> generation{0};
    return generation;
}

QSettings &Store()
{
    thread_local std::unique_ptr<QSettings> settings;
    thread_local int generation = 0;
    const int current = FolderGeneration().load();
    if (!settings || generation != current) {
        settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisation,
                                               kApplication);
        generation = current;
    }
    return *settings;
}

QString &LastDocumentFolder()
{
    static QString folder;
    return folder;
}

bool Commit()
{
    Store().sync();
    return Store().status() == QSettings::NoError;
}

} // namespace

int32_t GetRegistryDword(const QString &valueName, int32_t defaultValue)
{
    const QVariant value = Store().value(valueName);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<uint32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(static_cast<uint32_t>(number));
}

QString RegistryFileName()
{
    return Store().fileName();
}

bool SetRegistryDword(const QString &valueName, int32_t value)
{
    Store().setValue(valueName, value);
    return Commit();
}

QString GetRegistryString(const QString &valueName, const QString &defaultValue)
{
    const QVariant value = Store().value(valueName);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return defaultValue;
    QString text = value.toString();
    if (text.size() > kMaxTextUnits)
        return defaultValue;
    return text;
}

bool SetRegistryString(const QString &valueName, const QString &value)
{
    Store().setValue(valueName, value);
    return Commit();
}

bool SetRegistryStrings(const QList<std::pair<QString, QString>> &namedValues)
{
    for (const auto &[name, value] : namedValues)
        Store().setValue(name, value);
    return Commit();
}

void SetRegistryFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    ++FolderGeneration();
}

void SetLastDocumentFolder(const QString &folder)
{
    LastDocumentFolder() = folder;
}

QString GetDocumentsFolder(const QString &lastFolder)
{
    if (!lastFolder.isEmpty())
        return lastFolder;
    const QString configured = GetRegistryString(QStringLiteral("DefaultFolder"), QString());
    if (!configured.isEmpty())
        return configured;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents))
        return QString();
    return documents;
}

QString GetDocumentsFolder()
{
    return GetDocumentsFolder(LastDocumentFolder());
}
