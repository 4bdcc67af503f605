/*
 * Builds each button caption from a constant row holding a key, an English text and a Japanese
 * text. The members hand their row to ToolboxCaption, which asks the catalogue's terms about each
 * language in turn, puts either the stored term or the row's text into a one-piece list, and lets
 * BuildText pick the list of the current language. Nothing is kept between calls, so a caption
 * follows the terms and language in force when it is asked for.
 */
#include "catalogue/CMessageCatalog.h"

// Captions of the toolbox buttons of the function view. The buttons look their
// captions up under keys that the term store's defaults do not hold, which would
// leave every button blank; a caption therefore falls back to its button's own text
// and gives way to a text stored under the key in the language and number it asks for.

using namespace texts;

namespace {

// The pieces made from a row keep these bare pointers without copying the text, so whatever they
// point to must outlive the BuildText call; the string literals below do.
struct stToolboxCaption
{
    const char16_t *key;
    const char16_t *english;
    const char16_t *japanese;
};

// The English texts may stand in lower case because ToolboxCaption capitalises the result: "change
// toolbox" becomes "Change toolbox".
constexpr stToolboxCaption kChangeToolbox{u"~Toolbox_00_ChangeToolbox", u"change toolbox",
                                          u"ツールボックス切替"};
constexpr stToolboxCaption kPageInput1{u"~ToolboxPage_01_Input1", u"input 1", u"入力1"};
constexpr stToolboxCaption kPageInput2{u"~ToolboxPage_02_Input2", u"input 2", u"入力2"};
constexpr stToolboxCaption kPageEdit1{u"~ToolboxPage_03_Edit1", u"edit 1", u"編集1"};
constexpr stToolboxCaption kPageEdit2{u"~ToolboxPage_04_Edit2", u"edit 2", u"編集2"};
constexpr stToolboxCaption kNewLineAhead{u"~Toolbox_01_NewLineAhead", u"new line ahead", u"前に行を挿入"};
constexpr stToolboxCaption kComment{u"~Toolbox_02_Comment", u"comment", u"コメント"};
constexpr stToolboxCaption kNewline{u"~Toolbox_03_Newline", u"newline", u"改行"};
constexpr stToolboxCaption kPasteLines{u"~Toolbox_04_PasteLines", u"paste line(s)", u"行貼り付け"};
constexpr stToolboxCaption kDeleteLines{u"~Toolbox_05_DeleteLines", u"delete line(s)", u"行削除"};
constexpr stToolboxCaption kDeleteBlock{u"~Toolbox_06_DeleteBlock", u"delete block", u"ブロック削除"};
constexpr stToolboxCaption kDeleteFrame{u"~Toolbox_07_DeleteFrame", u"delete frame", u"フレーム削除"};
constexpr stToolboxCaption kSelectFunction{u"~Toolbox_08_SelectFunction", u"select function",
                                           u"単位機能選択"};
constexpr stToolboxCaption kFont{u"~Toolbox_09_Font", u"font", u"フォント"};
constexpr stToolboxCaption kRegisterMemberName{u"~Toolbox_10_RegisterMemberName", u"register member name",
                                               u"メンバー名登録"};
// A sign has no letter to upper-case, so this row's text and the next come out as written, the
// same in both languages.
constexpr stToolboxCaption kNegation{u"~Toolbox_11_Negation", u"¬", u"¬"};
constexpr stToolboxCaption kFullWidthNegation{u"~Toolbox_12_ZenkakuNegation", u"￢", u"￢"};

QString ToolboxCaption(const CMessageCatalog &catalog, const stToolboxCaption &caption)
{
    const CMessageSettings &terms = catalog.GetTerms();
    // The check must name the same language and number as the piece it allows. Sg asks for the
    // English singular, so a key stored only as a plural still gives the row's text.
    const stTextPiece english[] = {terms.HasEntry(caption.key, kLanguageEnglish, kNumberSingular)
                                       ? Sg(caption.key)
                                       : Lit(caption.english),
                                   End};
    // Ja carries an empty number, hence the empty string in this check. Each language is decided
    // on its own: a key stored only in English leaves the Japanese caption to the row.
    const stTextPiece japanese[] = {
        terms.HasEntry(caption.key, kLanguageJapanese, u"") ? Ja(caption.key) : Lit(caption.japanese), End};
    // Cap covers stored terms as well, so a term stored as "font" shows as "Font".
    return catalog.BuildText(catalog.GetLanguage(), TextCase::Cap, english, japanese);
}

} // namespace

// The members from here on differ only in their row; a new button needs a row, a member and its
// declaration in the class.
QString CMessageCatalog::ToolboxChange() const
{
    return ToolboxCaption(*this, kChangeToolbox);
}

QString CMessageCatalog::ToolboxPageInput1() const
{
    return ToolboxCaption(*this, kPageInput1);
}

QString CMessageCatalog::ToolboxPageInput2() const
{
    return ToolboxCaption(*this, kPageInput2);
}

QString CMessageCatalog::ToolboxPageEdit1() const
{
    return ToolboxCaption(*this, kPageEdit1);
}

QString CMessageCatalog::ToolboxPageEdit2() const
{
    return ToolboxCaption(*this, kPageEdit2);
}

QString CMessageCatalog::ToolboxNewLineAhead() const
{
    return ToolboxCaption(*this, kNewLineAhead);
}

QString CMessageCatalog::ToolboxComment() const
{
    return ToolboxCaption(*this, kComment);
}

QString CMessageCatalog::ToolboxNewline() const
{
    return ToolboxCaption(*this, kNewline);
}

QString CMessageCatalog::ToolboxPasteLines() const
{
    return ToolboxCaption(*this, kPasteLines);
}

QString CMessageCatalog::ToolboxDeleteLines() const
{
    return ToolboxCaption(*this, kDeleteLines);
}

QString CMessageCatalog::ToolboxDeleteBlock() const
{
    return ToolboxCaption(*this, kDeleteBlock);
}

QString CMessageCatalog::ToolboxDeleteFrame() const
{
    return ToolboxCaption(*this, kDeleteFrame);
}

QString CMessageCatalog::ToolboxSelectFunction() const
{
    return ToolboxCaption(*this, kSelectFunction);
}

QString CMessageCatalog::ToolboxFont() const
{
    return ToolboxCaption(*this, kFont);
}

QString CMessageCatalog::ToolboxRegisterMemberName() const
{
    return ToolboxCaption(*this, kRegisterMemberName);
}

QString CMessageCatalog::ToolboxNegation() const
{
    return ToolboxCaption(*this, kNegation);
}

QString CMessageCatalog::ToolboxFullWidthNegation() const
{
    return ToolboxCaption(*this, kFullWidthNegation);
}
