/*
 * Opens the dialog's dictionary connection and turns its failures into warning boxes, returning
 * whether the dialog can carry on using it.
 */
#include "importers/widgets/CDictionaryDialog.h"

#include "importers/dictionary/DictionaryMessages.h"
#include "model/CoreServiceCalls.h"

bool CDictionaryDialog::OpenDictionary()
{
    if (m_dictionary.Open())
        return true;
    ShowWarningBox(DictionaryOpenFailureText(m_dictionary));
    return false;
}

bool CDictionaryDialog::TellFailure()
{
    ShowWarningBox(DictionaryFailureText(m_dictionary));
    return !m_dictionary.InUse();
}
