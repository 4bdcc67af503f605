#pragma once

#include "platform/core/CTranslationDictionary.h"

#include <QDialog>

// A dialog that works on its own connection to the translation dictionary,
// opened when it initialises. When the data source cannot be opened the user
// has been told why and the dialog closes at once, without showing.
class CDictionaryDialog : public QDialog
{
  public:
    explicit CDictionaryDialog(QWidget *parent = nullptr) : QDialog(parent) {}

    int exec() override { return m_dictionary.IsOpen() ? QDialog::exec() : QDialog::Rejected; }
    bool IsDictionaryOpen() const { return m_dictionary.IsOpen(); }

  protected:
    // Opens the data source, or shows its text and gives false.
    bool OpenDictionary();
    // Tells the dictionary's last failure; false when another program holds the
    // dictionary, after which the dialog asks it nothing more for this action.
    bool TellFailure();

    CTranslationDictionary m_dictionary;
};
