/*
 * Holds Japanese captions with their English texts and hands them out as one CDialogCaptions
 * object shared by all callers.
 */
#include "nlp/widgets/JpnDlgCaptions.h"

namespace {

// The Japanese string comes first in a pair, the English second. Where a text carries %1 and %2,
// both languages need both markers, because the count and the line number take their places. In
// the file filter, the double semicolon separates the filters and the bracketed patterns do the
// matching, so a translation may change only the words around them.
constexpr stCaption kJpnCaptions[] = {
    // The main dialog.
    {u"日本語処理", u"Japanese processing"},
    {u"入力ファイル名", u"Input file"},
    {u"テンプレート名", u"Template"},
    {u"評価ファイル名", u"Evaluation file"},
    {u"入力ファイルの選択", u"Choose the input file"},
    {u"テンプレートファイルの選択", u"Choose the template file"},
    {u"評価ファイルの選択", u"Choose the evaluation file"},
    {u"選択...", u"Select..."},
    {u"進捗", u"Progress"},
    {u"編集", u"Edit"},
    {u"変換", u"Convert"},
    {u"評価", u"Evaluate"},
    {u"テキストファイル (*.txt);;全てのファイル (*)", u"Text files (*.txt);;All files (*)"},
    // The edit dialog.
    {u"上段文書", u"Upper document"},
    {u"下段文書", u"Lower document"},
    {u"表示", u"Display"},
    {u"編集文書、入力文書", u"Edit and input documents"},
    {u"編集文書、ガイド文書", u"Edit and guide documents"},
    {u"編集文書", u"Edit document"},
    {u"入力文書", u"Input document"},
    {u"ガイド文書", u"Guide document"},
    {u"ガイドファイルの記述がありません。", u"The template names no guide file."},
    {u"編集ファイルの記述がありません。", u"The template names no edit file."},
    {u"入力ファイルのオープンに失敗しました。", u"The input file could not be opened."},
    {u"ガイドファイルのオープンに失敗しました。", u"The guide file could not be opened."},
    {u"編集ファイルのオープンに失敗しました。", u"The edit file could not be opened."},
    {u"編集文書の %1 文字は日本語のコードページにないため \"?\" として書き込まれます（%2 行目）。\n"
     u"書き込みますか？",
     u"%1 characters of the edit document are not in the Japanese code page and will be written as "
     u"\"?\" (line %2).\nWrite the edit file?"},
    // The evaluation dialog.
    {u"評価文書", u"Evaluation document"},
    {u"評価結果", u"Evaluation result"},
    {u"保存", u"Save"},
    // The documents' context menu.
    {u"コピー", u"Copy"},
    {u"切り取り", u"Cut"},
    {u"貼り付け", u"Paste"},
    {u"削除", u"Delete"},
    {u"すべて選択", u"Select all"},
    {u"元に戻す", u"Undo"},
    {u"やり直し", u"Redo"},
    {u"フォント", u"Font"},
};

} // namespace

const CDialogCaptions &JpnDlgCaptions()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const CDialogCaptions captions(kJpnCaptions);
    return captions;
}
