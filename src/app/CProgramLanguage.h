#pragma once

class CMessageCatalog;

// The language the program speaks: read from the settings store at start-up,
// stored for the next start by the Language commands.
class CProgramLanguage
{
  public:
    // The stored language, put in force for the catalogue and Qt's own dialogs.
    static int ApplyStored(CMessageCatalog &catalog);
    // Stores the language for the next start and asks for the stored window
    // layout to be dropped then; false when the settings store refused.
    static bool Store(int language);
    // The Language commands: Store, then the restart or failure message in
    // the catalogue's language.
    static void Switch(int language, const CMessageCatalog &catalog);
};
