#include "importers/widgets/CDictionaryDialog.h"

#include "importers/widgets/DictionaryWidgets.h"

bool CDictionaryDialog::OpenDictionary()
{
    if (m_dictionary.Open())
        return true;
    WarnDictionaryError(m_dictionary.ErrorText());
    return false;
}
