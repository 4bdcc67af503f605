/*
 * Answers a small fixed set of Qt's dialog texts from a table held in the program, with no
 * translation file to load. A text is found by its context and its English source together, and a
 * text outside the table gets a null string, on which Qt goes on to the next installed translator.
 */
#include "app/CQtJapaneseSupplement.h"

#include <cstring>

namespace {

struct stQtText
{
    const char *context;
    const char *source;
    const char16_t *japanese;
};

// Context and source must equal Qt's own strings byte for byte; a single changed full stop and the
// entry no longer matches.
constexpr stQtText kTexts[] = {
    {"QPrintPropertiesWidget", "Advanced", u"詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     u"一部のオプションが競合しています。修正してください。"},
    {"QPrintSettingsOutput", "Double Sided Printing", u"両面印刷"},
    {"QPrintSettingsOutput", "Off", u"オフ"},
    {"QPrintSettingsOutput", "Long side binding", u"長辺綴じ"},
    {"QPrintSettingsOutput", "Short side binding", u"短辺綴じ"},
    {"QPrintSettingsOutput", "Pages", u"ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     u"ページまたは範囲をコンマで区切って指定します。範囲は二つの番号をハイフンでつなぎます。"
     u"例: 3,5-7,9 で 3、5、6、7、9 ページを印刷します。"},
    {"QAbstractFileIconProvider", "Folder", u"フォルダー"},
    {"QAbstractFileIconProvider", "Drive", u"ドライブ"},
};

} // namespace

QString CQtJapaneseSupplement::translate(const char *context, const char *sourceText, const char *, int) const
{
    // strcmp must not be given a null pointer.
    if (!context || !sourceText)
        return {};
    for (const stQtText &text : kTexts) {
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf16(text.japanese);
    }
    return {};
}
