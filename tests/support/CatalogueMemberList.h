#pragma once

#include "catalogue/CMessageCatalog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// Every message member of CMessageCatalog, enumerated from the message tables, with
// a way to call it whatever its parameters: tests that must hold for all messages
// (placeholders, term look-ups, languages, capitalisation) run over this list.

// How a member's entry builds its text.
enum class MessageForm { Table, InLanguage, Via, Custom };

// What a member gets for its parameters: every string parameter the text, every list
// two copies of it, a first integer the language (so that a member taking a language
// speaks the one asked for, and a flag gets 0 or 1), any further integer the number.
struct stMessageSample
{
    QString text;
    int language = 0;
    int number = 0;
};

struct stCatalogueMember
{
    const char *name;
    MessageForm form;
    // The case of a table entry; Custom and Via members decide for themselves.
    TextCase textCase;
    // The member's text; a list of texts comes back joined by line breaks.
    std::function<QString(const CMessageCatalog &, const stMessageSample &)> render;
    // The pieces of a table entry, End-terminated; null for Via and Custom members.
    const stTextPiece *english = nullptr;
    const stTextPiece *japanese = nullptr;
};

namespace catalogue_members {

template <typename T, std::size_t Index> T Sample(const stMessageSample &sample)
{
    if constexpr (std::is_same_v<T, QString>)
        return sample.text;
    else if constexpr (std::is_same_v<T, QStringList>)
        return {sample.text, sample.text};
    else
        return static_cast<T>(Index == 0 ? sample.language : sample.number);
}

inline QString Flatten(const QString &text)
{
    return text;
}

inline QString Flatten(const QStringList &texts)
{
    return texts.join(u'\n');
}

template <typename R, typename... P, std::size_t... Index>
QString Call(R (CMessageCatalog::*member)(P...) const, const CMessageCatalog &catalog,
             const stMessageSample &sample, std::index_sequence<Index...>)
{
    return Flatten((catalog.*member)(Sample<std::decay_t<P>, Index>(sample)...));
}

template <typename R, typename... P>
std::function<QString(const CMessageCatalog &, const stMessageSample &)>
Invoker(R (CMessageCatalog::*member)(P...) const)
{
    return [member](const CMessageCatalog &catalog, const stMessageSample &sample) {
        return Call(member, catalog, sample, std::index_sequence_for<P...>());
    };
}

} // namespace catalogue_members

// The End-terminated piece array of a parenthesised piece list.
#define ZUP_TEST_PIECES(List)                                                                                \
    [] {                                                                                                     \
        using namespace texts;                                                                               \
        static constexpr stTextPiece pieces[] = ZUP_TEXT_PIECES List;                                        \
        return pieces;                                                                                       \
    }()

inline const std::vector<stCatalogueMember> &CatalogueMembers()
{
    using catalogue_members::Invoker;
    static const std::vector<stCatalogueMember> members = {
#define ZUP_TEXT(Name, Case, En, Ja)                                                                         \
    {#Name,                                                                                                  \
     MessageForm::Table,                                                                                     \
     TextCase::Case,                                                                                         \
     Invoker(&CMessageCatalog::Name),                                                                        \
     ZUP_TEST_PIECES(En),                                                                                    \
     ZUP_TEST_PIECES(Ja)},
#define ZUP_TEXT_ARGS(Name, Params, Args, Case, En, Ja)                                                      \
    {#Name,                                                                                                  \
     MessageForm::Table,                                                                                     \
     TextCase::Case,                                                                                         \
     Invoker(&CMessageCatalog::Name),                                                                        \
     ZUP_TEST_PIECES(En),                                                                                    \
     ZUP_TEST_PIECES(Ja)},
#define ZUP_TEXT_IN_LANGUAGE(Name, Case, En, Ja)                                                             \
    {#Name,                                                                                                  \
     MessageForm::InLanguage,                                                                                \
     TextCase::Case,                                                                                         \
     Invoker(&CMessageCatalog::Name),                                                                        \
     ZUP_TEST_PIECES(En),                                                                                    \
     ZUP_TEST_PIECES(Ja)},
#define ZUP_TEXT_VIA(Name, Params, Target, TargetArgs, En, Ja)                                               \
    {#Name, MessageForm::Via, TextCase::NoCap, Invoker(&CMessageCatalog::Name)},
#define ZUP_TEXT_CUSTOM(Return, Name, Params)                                                                \
    {#Name, MessageForm::Custom, TextCase::NoCap, Invoker(&CMessageCatalog::Name)},
#include "catalogue/texts/AllTexts.inc"
#undef ZUP_TEXT
#undef ZUP_TEXT_ARGS
#undef ZUP_TEXT_IN_LANGUAGE
#undef ZUP_TEXT_VIA
#undef ZUP_TEXT_CUSTOM
    };
    return members;
}

#undef ZUP_TEST_PIECES
