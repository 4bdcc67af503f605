/*
 * Fills the settings whose defaults need code: the process names, and specification file paths on
 * the user's desktop.
 */
#include "model/stDocumentFileSettings.h"

#include <QStandardPaths>

namespace {
const QString kDefaultProcessNames[] = {
    QStringLiteral("課題検討"),   QStringLiteral("要求定義"),   QStringLiteral("機能仕様作成"),
    QStringLiteral("詳細設計"),   QStringLiteral("実装"),       QStringLiteral("単体テスト"),
    QStringLiteral("結合テスト"), QStringLiteral("総合テスト"), QStringLiteral("妥当性確認"),
};

QString DesktopFile(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + u'/' + name;
}
} // namespace

stProcessNames::stProcessNames()
{
    // Nine defaults fill the first of the 16 slots and the other seven stay empty; more than 16
    // would overrun the array.
    std::copy(std::begin(kDefaultProcessNames), std::end(kDefaultProcessNames), names.begin());
}

stSpecSettings::stSpecSettings()
    : strFileIn(DesktopFile(QStringLiteral("ZupSpecInput.txt"))),
      strFileOut(DesktopFile(QStringLiteral("ZupSpecOutput.txt"))),
      strFileExe(kDefaultAnalyserProgram.toString())
{
}
