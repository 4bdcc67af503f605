#pragma once

#include "catalogue/CMessageSettings.h"
#include "catalogue/texts/TextTable.h"

#include <QString>
#include <QStringList>

#include <span>

class QMenu;
class QWidget;

// Builds every user-visible text, in Japanese or English, from literal pieces and
// the user's terms. Each message is a const member that builds its text anew, so a
// changed term shows everywhere; the members are declared from the tables in
// texts/ (see texts/TextTable.h for the entry format).
class CMessageCatalog
{
  public:
    CMessageCatalog() = default;

    // 1 is Japanese, any other value English.
    void SetLanguage(int language) { m_language = language; }
    int GetLanguage() const { return m_language; }
    static bool IsJapanese(int language) { return language == kLanguageJapanese; }

    const CMessageSettings &GetTerms() const { return m_terms; }
    CMessageSettings &GetTerms() { return m_terms; }

    // Joins the pieces of the chosen language (the Japanese ones when the language
    // is 1) and capitalises them as the case says. Both arrays end with texts::End.
    QString BuildText(int language, TextCase textCase, const stTextPiece *english,
                      const stTextPiece *japanese, std::span<const QString> arguments = {}) const;

#define ZUP_TEXT(Name, Case, En, Ja) QString Name() const;
#define ZUP_TEXT_ARGS(Name, Params, Args, Case, En, Ja) QString Name Params const;
#define ZUP_TEXT_IN_LANGUAGE(Name, Case, En, Ja) QString Name(int language) const;
#define ZUP_TEXT_VIA(Name, Params, Target, TargetArgs, En, Ja) QString Name Params const;
#define ZUP_TEXT_CUSTOM(Return, Name, Params) Return Name Params const;
#include "catalogue/texts/AllTexts.inc"
#undef ZUP_TEXT
#undef ZUP_TEXT_ARGS
#undef ZUP_TEXT_IN_LANGUAGE
#undef ZUP_TEXT_VIA
#undef ZUP_TEXT_CUSTOM

    // Re-texting of dialogs and menus at run time; defined with the widgets
    // (catalogue/widgets), so only the user interface calls them.

    // Gives the standard captions ("OK", "キャンセル", "参照", ...) of the dialog's
    // buttons, group boxes and labels the texts of the current language. A page
    // embedded with a dialog id of its own translates its captions itself.
    void TranslateDialogCaptions(QWidget *dialog) const;
    // A menu label: each "&" of the text stays a literal "&", and a mnemonic letter
    // is added in the form of the language (Japanese "元に戻す(&U)", English "&Undo").
    QString MakeMenuLabel(const QString &text, const QString &letter) const;
    // Re-texts the first item with the command id, searched depth-first through the
    // submenus, as an enabled item without check mark; nothing when there is none.
    void SetMenuItemText(QMenu *menu, int commandId, const QString &text, const QString &letter) const;
    void TranslateMainMenu(QMenu *menu) const;
    // Re-texts the submenu entries of the File, View and Inspection menus, each
    // recognised by its item count and the positions of its submenus.
    void TranslateMainMenuPopups(QMenu *menu) const;
    void TranslateLogicEditorMenu(QMenu *menu, bool selectionMenu, bool belowLastLine) const;

  private:
    int m_language = kLanguageEnglish;
    CMessageSettings m_terms;
};

// The process's one catalogue.
CMessageCatalog &GetMessageCatalog();

// Upper-cases the first character when it is an ASCII letter "a" to "z"; nothing else
// is touched, in either language.
QString Capitalize(QString text);
