#pragma once

// The message tables of CMessageCatalog.
//
// Every message is one const member function of CMessageCatalog, declared and
// defined from one entry of a table file (*.inc) in this folder. AllTexts.inc
// includes every table file; add a new table file there. An entry lists the
// English pieces and the Japanese pieces of the message in the order in which they
// are joined, and how the joined text is capitalised:
//
//   ZUP_TEXT(Name, Case, (english pieces), (japanese pieces))
//       QString Name() const
//   ZUP_TEXT_ARGS(Name, (parameters), (arguments), Case, (english pieces), (japanese pieces))
//       QString Name(parameters) const; the arguments, in the order Arg(0), Arg(1), …
//       refer to them, are the parameter names: QStrings are placed as they come,
//       integers are written in decimal digits.
//   ZUP_TEXT_IN_LANGUAGE(Name, Case, (english pieces), (japanese pieces))
//       QString Name(int language) const; the argument chooses the language in
//       place of the catalogue's (1 Japanese, anything else English).
//   ZUP_TEXT_VIA(Name, (parameters), Target, (target arguments), (english pieces), (japanese pieces))
//       QString Name(parameters) const; joins the pieces of the language without
//       capitalising them and returns what the member Target returns for the target
//       arguments, in which `joined` names the joined text (a report subject handed
//       to a banner, a list's kind handed to a common question). The pieces take no
//       Arg; parameters are passed on through the target arguments.
//   ZUP_TEXT_CUSTOM(ReturnType, Name, (parameters))
//       declares a member that is written by hand in a .cpp beside the tables
//       (choosing pieces by a count or flag, joining or returning a list,
//       delegating with fixed arguments). Its body builds each text with
//       CMessageCatalog::BuildText and these same pieces.
//
// Pieces (written exactly as the texts stand; an empty list () is an empty text):
//   Lit(u"text")     a literal text, with C++ escapes (\n, \t, \", \\)
//   Ja(u"Key")       the term Key in Japanese (language 1, empty number)   {Key}
//   Sg(u"Key")       the term Key, English singular                         {Key:Singular}
//   Pl(u"Key")       the term Key, English plural                           {Key:Plural}
//   Arg(n)           the n-th argument of the member (0-based)
//   Msg(&CMessageCatalog::Other)
//                    the text that the member Other (no parameters) returns,
//                    capitalised or not as Other's own entry says; a member nested
//                    with arguments is written by hand
//   CapBegin, CapEnd the span capitalised under Case Inner
// The term pieces name their language themselves, so a Japanese term may stand in
// the English list (a message that is Japanese in both languages repeats the same
// pieces in both lists).
//
// Case:
//   Cap    the joined text gets its first character upper-cased when it is "a".."z"
//   NoCap  the joined text is returned as built
//   Inner  only the span between CapBegin and CapEnd (CapEnd may be left out: up to
//          the end) has its first character upper-cased; pieces before CapBegin and
//          after CapEnd are wrappers and prefixes added after capitalisation. A
//          language whose list has no CapBegin is returned as built, which also
//          serves members capitalised in one language only.
//
// Examples:
//   ZUP_TEXT(CurrentFunction, NoCap,
//            (Lit(u"current "), Sg(u"Function")),
//            (Lit(u"現在の"), Ja(u"Function")))
//   ZUP_TEXT(InspectAllFunctions, NoCap,
//            (Pl(u"Inspect"), Lit(u" "), Msg(&CMessageCatalog::AllFunctions)),
//            (Msg(&CMessageCatalog::AllFunctions), Lit(u"の"), Ja(u"Inspect")))
//   ZUP_TEXT_ARGS(StartBanner, (const QString &subject), (subject), Inner,
//                 (Lit(u"==== "), CapBegin, Lit(u"start "), Arg(0), CapEnd, Lit(u" ====")),
//                 (Lit(u"==== "), CapBegin, Arg(0), Lit(u" 開始"), CapEnd, Lit(u" ====")))
//   ZUP_TEXT(StateNameRegisteredAtLine, Inner,
//            (Lit(u"[%s Line %d] "), CapBegin, Lit(u"The "), Sg(u"StateName"),
//             Lit(u" \"%s\" is registered.")),
//            (Lit(u"[%s Line %d] "), CapBegin, Ja(u"StateName"), Lit(u" \"%s\" を登録しました。")))
//   ZUP_TEXT_IN_LANGUAGE(UnderConsiderationInLanguage, Cap,
//            (Lit(u"under consideration")), (Lit(u"考え中")))
//   ZUP_TEXT(WindowsXp, NoCap, (Lit(u"Windows XP")), (Lit(u"Windows XP")))
//   ZUP_TEXT(VersionSaveButtonHelp, Cap, (), (Lit(u"「保存」ボタンを押すと、…")))
//   ZUP_TEXT_VIA(ReasonInspectionStartBanner, (), StartBanner, (joined),
//                (Sg(u"ReasonInspection")), (Ja(u"ReasonInspection")))
//   ZUP_TEXT_VIA(ConfirmDeleteDuplicateQuantifier, (const QString &item), ConfirmDeleteDuplicateItem,
//                (joined, item), (Pl(u"Quantifier")), (Ja(u"Quantifier")))
//   ZUP_TEXT_CUSTOM(QStringList, FunctionsWithoutReasonAdvice, ())
//
// A hand-written member, in a .cpp beside the tables:
//   QString CMessageCatalog::FunctionsCount(int count) const
//   {
//       using namespace texts;
//       static constexpr stTextPiece kOneEn[] = {Lit(u"one "), Sg(u"Function"), End};
//       ...
//       return BuildText(GetLanguage(), TextCase::Cap, count == 1 ? kOneEn : kManyEn, kJa);
//   }
// Every piece array handed to BuildText ends with End; the table macros add it.
// The table files are laid out by hand (clang-format leaves *.inc alone); an entry may
// span lines freely.

#include "catalogue/CMessageSettings.h"

#include <QString>
#include <QStringView>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

class CMessageCatalog;

enum class TextCase : std::uint8_t { Cap, NoCap, Inner };

enum class PieceKind : std::uint8_t { End, Literal, Term, Member, Argument, CapBegin, CapEnd };

// One piece of a message text; a piece array ends with a piece of kind End.
struct stTextPiece
{
    using MemberText = QString (CMessageCatalog::*)() const;

    PieceKind kind = PieceKind::End;
    // Literal text or term key.
    const char16_t *text = nullptr;
    // Term language and number.
    int language = 0;
    const char16_t *number = nullptr;
    MemberText member = nullptr;
    int argument = 0;
};

namespace texts {

inline constexpr stTextPiece End{};
inline constexpr stTextPiece CapBegin{PieceKind::CapBegin};
inline constexpr stTextPiece CapEnd{PieceKind::CapEnd};

constexpr stTextPiece Lit(const char16_t *text)
{
    return {PieceKind::Literal, text};
}

constexpr stTextPiece Ja(const char16_t *key)
{
    return {PieceKind::Term, key, kLanguageJapanese, u""};
}

constexpr stTextPiece Sg(const char16_t *key)
{
    return {PieceKind::Term, key, kLanguageEnglish, kNumberSingular};
}

constexpr stTextPiece Pl(const char16_t *key)
{
    return {PieceKind::Term, key, kLanguageEnglish, kNumberPlural};
}

constexpr stTextPiece Arg(int index)
{
    return {PieceKind::Argument, nullptr, 0, nullptr, nullptr, index};
}

constexpr stTextPiece Msg(stTextPiece::MemberText member)
{
    return {PieceKind::Member, nullptr, 0, nullptr, member};
}

inline QString ArgText(const QString &text)
{
    return text;
}

template <std::integral T> QString ArgText(T number)
{
    return QString::number(number);
}

// True when every Arg piece of the End-terminated array names one of the arguments;
// the table entries check this at compile time.
constexpr bool ArgumentsFit(const stTextPiece *pieces, std::size_t count)
{
    for (; pieces->kind != PieceKind::End; ++pieces) {
        if (pieces->kind == PieceKind::Argument &&
            (pieces->argument < 0 || std::size_t(pieces->argument) >= count))
            return false;
    }
    return true;
}

// The argument texts of a member, in parameter order.
template <typename... T> std::array<QString, sizeof...(T)> MakeArgs(const T &...values)
{
    return {ArgText(values)...};
}

} // namespace texts

// Turns a parenthesised piece list into an End-terminated array initialiser.
#define ZUP_TEXT_PIECES(...)                                                                                 \
    {                                                                                                        \
        __VA_ARGS__ __VA_OPT__(, ) texts::End                                                                \
    }
