#include "app/CProgramLanguage.h"

#include "app/CQtJapaneseSupplement.h"
#include "app/CZupMessageBox.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/settings/ValueRanges.h"
#include "platform/core/Registry.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

constexpr auto kLanguageValue = "language";
constexpr auto kClearStateValue = "ClearRegistryStateInNextExecution";

// Qt's own dialogs (folder and file choosers, print dialogs) speak the program's language too,
// with the program's Japanese for the few texts Qt's own Japanese lacks; without Qt's Japanese
// texts installed they stay English. Another language takes them out again.
void InstallQtTexts(int language)
{
    static QTranslator translator;
    static CQtJapaneseSupplement supplement;
    QCoreApplication::removeTranslator(&supplement);
    QCoreApplication::removeTranslator(&translator);
    if (!CMessageCatalog::IsJapanese(language) ||
        !translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(&translator);
    // Installed last, it is asked first.
    QCoreApplication::installTranslator(&supplement);
}

} // namespace

int CProgramLanguage::ApplyStored(CMessageCatalog &catalog)
{
    const auto language = int(GetRangedSetting(kLanguageValue));
    catalog.SetLanguage(language);
    InstallQtTexts(language);
    return language;
}

bool CProgramLanguage::Store(int language)
{
    const bool stored = SetRegistryDword(QString::fromLatin1(kLanguageValue), language);
    SetRegistryDword(QString::fromLatin1(kClearStateValue), 1);
    return stored;
}

void CProgramLanguage::Switch(int language, const CMessageCatalog &catalog)
{
    const bool english = !CMessageCatalog::IsJapanese(language);
    // The language in use needs no restart; a switch chosen before it is taken back.
    if (CMessageCatalog::IsJapanese(language) == CMessageCatalog::IsJapanese(catalog.GetLanguage())) {
        SetRegistryDword(QString::fromLatin1(kLanguageValue), language);
        return;
    }
    if (Store(language)) {
        CZupMessageBox::Show(english ? QStringLiteral("Restart Zup to show English messages.\n"
                                                      "Zupを再起動すると英語で表示されます。")
                                     : QStringLiteral("Restart Zup to show Japanese messages.\n"
                                                      "Zupを再起動すると日本語で表示されます。"),
                             QMessageBox::Information, QMessageBox::Ok, catalog.GetLanguage());
        return;
    }
    CZupMessageBox::Show(
        english ? QStringLiteral("Fail to register English mode.\n英語モードへの切り替えに失敗しました。")
                : QStringLiteral("Fail to register Japanese mode.\n日本語モードへの切り替えに失敗しました。"),
        QMessageBox::Warning, QMessageBox::Ok, catalog.GetLanguage());
}
