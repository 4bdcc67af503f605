/*
 * Words the dictionary's last failure for the user. The in-use case is tested first in both
 * functions, so it reads the same whether opening or a later statement failed; other opening
 * failures wrap the data source's text in a cannot-open message.
 */
#include "importers/dictionary/DictionaryMessages.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/core/CTranslationDictionary.h"

QString DictionaryFailureText(const CTranslationDictionary &dictionary)
{
    if (!dictionary.InUse())
        return dictionary.ErrorText();
    return GetMessageCatalog().TranslationDictionaryInUse(
        CTranslationDictionary::DataSourceName(),
        QString::number(CTranslationDictionary::kLongestWaitSeconds));
}

QString DictionaryOpenFailureText(const CTranslationDictionary &dictionary)
{
    if (dictionary.InUse())
        return DictionaryFailureText(dictionary);
    return GetMessageCatalog().TranslationDictionaryCannotOpen(CTranslationDictionary::DataSourceName(),
                                                               dictionary.ErrorText());
}
