/*
 * Holds the built-in constructs and answers look-ups by line kind. BuildDefaults fills Defaults
 * from a constant table and copies it to Constructs, the list that look-ups and edits work on.
 * Until it has run, look-ups find no construct and return their fallback values. Edits leave
 * Defaults alone, so ResetToDefaults can undo them.
 */
#include "model/ConstructionTable.h"

#include "model/Palette.h"

namespace {

// In tenths of a point.
constexpr uint16_t kKeywordSize = 90;
constexpr uint8_t kKeywordColorIndex = 9;
constexpr uint8_t kOpeningIndent = 4;

struct DefaultConstruct
{
    uint8_t id;
    const char16_t *keyword;
    const char16_t *code;
    uint8_t indent;
    int separatorLength;
};

// The separator lengths are those of " [ ", " <", "<" and "{" behind the keywords.
constexpr DefaultConstruct kDefaultConstructs[] = {
    {LineKind::Fn, u"Fn", u"FN", 0, 3},
    {LineKind::If, u"if", u"IF", kOpeningIndent, 2},
    {LineKind::Else, u"else", u"EL", kOpeningIndent, 0},
    {LineKind::EndIf, u"endif", u"EI", 0, 0},
    {LineKind::Do, u"Do", u"DO", 0, 1},
    {LineKind::Switch, u"switch", u"SW", kOpeningIndent, 2},
    {LineKind::Case, u"case", u"CA", kOpeningIndent, 1},
    {LineKind::Elsw, u"elsw", u"ES", kOpeningIndent, 0},
    {LineKind::EndSw, u"endsw", u"EN", 0, 0},
    {LineKind::DoNothing, u"Do nothing", u"NX", 0, 0},
    {LineKind::Comment, u"(:", u"CO", 0, 0},
    {LineKind::Loop, u"loop", u"LP", kOpeningIndent, 0},
    {LineKind::EndLp, u"endlp", u"EP", 0, 0},
    {LineKind::ExitLp, u"exitlp", u"EX", 0, 0},
    {LineKind::TransitState, u"Transit State", u"TS", 0, 1},
    {LineKind::Attribute, u"Attribute", u"AT", 0, 1},
    {LineKind::While, u"while", u"WH", kOpeningIndent, 2},
    {LineKind::EndWhile, u"endwhile", u"EW", 0, 0},
    {LineKind::For, u"for", u"FR", kOpeningIndent, 2},
    {LineKind::EndFor, u"endfor", u"EF", 0, 0},
};

} // namespace

stCharFormat ConstructionTable::DefaultKeywordFormat()
{
    stCharFormat format;
    format.Size = kKeywordSize;
    format.ColorNo = kKeywordColorIndex;
    format.Color = PaletteColor(kKeywordColorIndex);
    format.Bold = 1;
    return format;
}

void ConstructionTable::BuildDefaults()
{
    // Must be set before the loop, since each construct takes its size and bold flag from it. The
    // colour comes from the construct's kind instead.
    DefaultFormat = DefaultKeywordFormat();
    // Clearing both lists lets a repeated call rebuild the table without doubling its entries.
    Constructs.clear();
    Defaults.clear();
    for (const DefaultConstruct &entry : kDefaultConstructs) {
        Construction construct(entry.id, QString::fromUtf16(entry.keyword), entry.indent,
                               QString::fromUtf16(entry.code), DefaultFormat);
        // The constructor counted only the keyword, so the separator is added here: "Fn" gives 2 +
        // 3 = 5, "switch" 6 + 2 = 8.
        construct.Column += entry.separatorLength;
        Defaults.append(construct);
    }
    ResetToDefaults();
}

void ConstructionTable::ResetToDefaults()
{
    // Replaces the whole list, so changed keywords, formats and indents are all dropped, and
    // pointers from an earlier Find no longer hold.
    Constructs = Defaults;
}

const Construction *ConstructionTable::Find(int id) const
{
    for (const Construction &construct : Constructs) {
        if (construct.Id == id)
            return &construct;
    }
    return nullptr;
}

QString ConstructionTable::GetKeyword(int id) const
{
    const Construction *construct = Find(id);
    return construct ? construct->Keyword : QString();
}

stCharFormat ConstructionTable::GetFormat(int id) const
{
    const Construction *construct = Find(id);
    return construct ? construct->Format : DefaultFormat;
}

int64_t ConstructionTable::GetFirstPartOffset(int id) const
{
    const Construction *construct = Find(id);
    return construct ? construct->Column : 0;
}

uint8_t ConstructionTable::GetIndentWidth(int id) const
{
    const Construction *construct = Find(id);
    return construct ? construct->Indent : 0;
}

void ConstructionTable::SetIndentWidth(int id, uint8_t width)
{
    // Changes every entry of the kind, not just the first one that Find would return; a kind
    // without a construct changes nothing.
    for (Construction &construct : Constructs) {
        if (construct.Id == id)
            construct.Indent = width;
    }
}
