/*
 * Generates the bodies of the message members from the same AllTexts.inc that the class header
 * uses for their declarations, so a new table entry gets both at once. Each macro turns an entry's
 * English and Japanese columns into constant piece arrays and leaves the choice between them to
 * BuildText at run time. Argument indexes are checked while compiling: an entry that uses more
 * arguments than it takes stops the build, where BuildText alone would silently leave the argument
 * out.
 */
#include "catalogue/CMessageCatalog.h"

#include <tuple>

// Defines every table member of CMessageCatalog; texts/TextTable.h describes the entries.

using namespace texts;

// For messages without parameters, in the catalogue's current language. The arrays are static
// constants, so a call only joins pieces and does not build the arrays again. The Case column is
// the bare name of a TextCase value, such as Cap or NoCap.
#define ZUP_TEXT(Name, Case, En, Ja)                                                                         \
    QString CMessageCatalog::Name() const                                                                    \
    {                                                                                                        \
        static constexpr stTextPiece english[] = ZUP_TEXT_PIECES En;                                         \
        static constexpr stTextPiece japanese[] = ZUP_TEXT_PIECES Ja;                                        \
        static_assert(ArgumentsFit(english, 0) && ArgumentsFit(japanese, 0), #Name " has no arguments");     \
        return BuildText(m_language, TextCase::Case, english, japanese);                                     \
    }

// The locals carry names that no parameter of a message takes.
#define ZUP_TEXT_ARGS(Name, Params, Args, Case, En, Ja)                                                      \
    QString CMessageCatalog::Name Params const                                                               \
    {                                                                                                        \
        static constexpr stTextPiece kEnglishPieces[] = ZUP_TEXT_PIECES En;                                  \
        static constexpr stTextPiece kJapanesePieces[] = ZUP_TEXT_PIECES Ja;                                 \
        const auto textArguments = MakeArgs Args;                                                            \
        constexpr std::size_t kArgumentCount = std::tuple_size_v<decltype(textArguments)>;                   \
        static_assert(ArgumentsFit(kEnglishPieces, kArgumentCount) &&                                        \
                          ArgumentsFit(kJapanesePieces, kArgumentCount),                                     \
                      #Name " uses an argument it does not take");                                           \
        return BuildText(m_language, TextCase::Case, kEnglishPieces, kJapanesePieces, textArguments);        \
    }

// Differs from ZUP_TEXT in using the language the caller passes, whatever the catalogue is set to.
// Pieces that call another member still get that member's text without this language.
#define ZUP_TEXT_IN_LANGUAGE(Name, Case, En, Ja)                                                             \
    QString CMessageCatalog::Name(int language) const                                                        \
    {                                                                                                        \
        static constexpr stTextPiece english[] = ZUP_TEXT_PIECES En;                                         \
        static constexpr stTextPiece japanese[] = ZUP_TEXT_PIECES Ja;                                        \
        static_assert(ArgumentsFit(english, 0) && ArgumentsFit(japanese, 0), #Name " has no arguments");     \
        return BuildText(language, TextCase::Case, english, japanese);                                       \
    }

// Builds a text first and then returns what another message, Target, makes of its arguments.
// TargetArgs is expanded inside the body, so it can name the local joined as well as the message's
// own parameters; renaming joined would break entries that use it. The text is joined without
// capitals, which leaves the final case to Target.
#define ZUP_TEXT_VIA(Name, Params, Target, TargetArgs, En, Ja)                                               \
    QString CMessageCatalog::Name Params const                                                               \
    {                                                                                                        \
        static constexpr stTextPiece english[] = ZUP_TEXT_PIECES En;                                         \
        static constexpr stTextPiece japanese[] = ZUP_TEXT_PIECES Ja;                                        \
        static_assert(ArgumentsFit(english, 0) && ArgumentsFit(japanese, 0), #Name " takes no Arg");         \
        const QString joined = BuildText(m_language, TextCase::NoCap, english, japanese);                    \
        return Target TargetArgs;                                                                            \
    }

// Expands to nothing: these members are only declared from the table and need a definition written
// by hand, or a call to them will not link.
#define ZUP_TEXT_CUSTOM(Return, Name, Params)

#include "catalogue/texts/AllTexts.inc"
