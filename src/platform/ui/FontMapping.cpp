#include "platform/ui/FontMapping.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace {

const QString kCjkFallback = QStringLiteral("Noto Sans CJK JP");

// Only the listed families count: fontconfig would also accept names it merely
// substitutes, and a substitute is chosen here, once, not by each widget.
bool IsInstalled(const QString &family)
{
    return !family.isEmpty() && QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString ChooseFamily(const QString &storedFace)
{
    if (IsInstalled(storedFace))
        return storedFace;
    if (IsInstalled(kCjkFallback))
        return kCjkFallback;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

QString DisplayFontFamily(const QString &storedFace)
{
    static QMutex mutex;
    static QHash<QString, QString> chosen;
    QMutexLocker lock(&mutex);
    const auto found = chosen.constFind(storedFace);
    if (found != chosen.constEnd())
        return *found;
    return *chosen.insert(storedFace, ChooseFamily(storedFace));
}
