/*
 * Picks dialog wording by the catalogue's current language, asked afresh on each call, so a text
 * already fetched does not follow a later language change.
 */
#include "ui/DialogTexts.h"

#include "catalogue/CMessageCatalog.h"

QString LanguageText(QStringView japanese, QStringView english)
{
    if (CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()))
        return japanese.toString();
    return Capitalize(english.toString());
}

QString LanguageTerm(QStringView key)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (CMessageCatalog::IsJapanese(catalog.GetLanguage()))
        return Capitalize(catalog.GetTerms().GetEntry(key, kLanguageJapanese, u""));
    // Only the English entry is asked for by number, here the singular.
    return Capitalize(catalog.GetTerms().GetEntry(key, kLanguageEnglish, kNumberSingular));
}
