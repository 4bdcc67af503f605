#include "nlp/analysis/DependencyParserProgram.h"

#include "platform/core/Registry.h"

#include <QCoreApplication>

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString GetDependencyParserProgram()
{
    const QString chosen = GetRegistryString(QString::fromUtf16(kDependencyParserSetting), QString());
    if (!chosen.isEmpty())
        return chosen;
    return ProgramFolder() + QString::fromUtf16(kBundledParserName);
}

void SetDependencyParserProgram(const QString &path)
{
    SetRegistryString(QString::fromUtf16(kDependencyParserSetting), path);
}
