#pragma once

#include "catalogue/CMessageSettings.h"
#include "catalogue/texts/TextTable.h"

#include <QString>
#include <QStringList>

#include <span>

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

  private:
    int m_language = kLanguageEnglish;
    CMessageSettings m_terms;
};

// The process's one catalogue.
CMessageCatalog &GetMessageCatalog();

// Upper-cases the first character when it is an ASCII letter "a" to "z"; nothing else
// is touched, in either language.
QString Capitalize(QString text);
