/*
 * Assembles a message from an array of pieces in one of two languages. BuildText walks the array
 * up to its End piece, takes terms from the term store, calls other message members for nested
 * texts and finally upper-cases one letter at most.
 */
#include "catalogue/CMessageCatalog.h"

namespace {

constexpr char16_t kLowerA = u'a';
constexpr char16_t kLowerZ = u'z';
constexpr char16_t kUpperCaseOffset = u'a' - u'A';

void CapitalizeAt(QString &text, qsizetype position, qsizetype end)
{
    if (position >= end)
        return;
    const char16_t unit = text.at(position).unicode();
    if (unit >= kLowerA && unit <= kLowerZ)
        text[position] = QChar(static_cast<char16_t>(unit - kUpperCaseOffset));
}

} // namespace

QString Capitalize(QString text)
{
    CapitalizeAt(text, 0, text.size());
    return text;
}

CMessageCatalog &GetMessageCatalog()
{
    // Built on the first call, with the default terms loaded and English as its language.
    static CMessageCatalog catalog;
    return catalog;
}

QString CMessageCatalog::BuildText(int language, TextCase textCase, const stTextPiece *english,
                                   const stTextPiece *japanese, std::span<const QString> arguments) const
{
    QString text;
    qsizetype spanBegin = -1;
    qsizetype spanEnd = -1;
    for (const stTextPiece *piece = IsJapanese(language) ? japanese : english; piece->kind != PieceKind::End;
         ++piece) {
        switch (piece->kind) {
        case PieceKind::Literal:
            text += QStringView(piece->text);
            break;
        case PieceKind::Term:
            text += m_terms.GetEntry(QStringView(piece->text), piece->language, QStringView(piece->number));
            break;
        case PieceKind::Member:
            // The member is called without a language, so its text does not follow the language
            // parameter of this call.
            text += (this->*piece->member)();
            break;
        case PieceKind::Argument:
            // An index outside the given arguments adds nothing to the text.
            if (piece->argument >= 0 && static_cast<std::size_t>(piece->argument) < arguments.size())
                text += arguments[piece->argument];
            break;
        case PieceKind::CapBegin:
            spanBegin = text.size();
            break;
        case PieceKind::CapEnd:
            spanEnd = text.size();
            break;
        case PieceKind::End:
            break;
        }
    }
    // Cap looks at the first unit only, so a text that starts with a space or a quotation mark
    // stays as built. For Inner, an empty span changes nothing.
    if (textCase == TextCase::Cap)
        CapitalizeAt(text, 0, text.size());
    else if (textCase == TextCase::Inner && spanBegin >= 0)
        CapitalizeAt(text, spanBegin, spanEnd >= 0 ? spanEnd : text.size());
    return text;
}
