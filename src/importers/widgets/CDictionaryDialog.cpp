#include "importers/widgets/CDictionaryDialog.h"

#include "model/CoreServiceCalls.h"

bool CDictionaryDialog::OpenDictionary()
{
    if (m_dictionary.Open())
        return true;
    ShowWarningBox(m_dictionary.ErrorText());
    return false;
}
