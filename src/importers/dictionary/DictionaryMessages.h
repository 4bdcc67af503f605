#pragma once

#include <QString>

class CTranslationDictionary;

// What the user is told of the dictionary's last failure: that another program holds it,
// naming the data source and the wait, or the data source's own text.
QString DictionaryFailureText(const CTranslationDictionary &dictionary);
// What the user is told when the dictionary cannot be opened.
QString DictionaryOpenFailureText(const CTranslationDictionary &dictionary);
