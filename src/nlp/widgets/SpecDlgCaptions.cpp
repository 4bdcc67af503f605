/*
 * Supplies the English texts for the Japanese captions of the specification conversion dialogs
 * through one shared CDialogCaptions object.
 */
#include "nlp/widgets/SpecDlgCaptions.h"

namespace {

// Two Japanese captions, 設定 and 設定内容, share the English text Settings, so the table cannot be read
// backwards from English to Japanese. A line break inside a caption is part of its Japanese
// string, as in the analyser label.
constexpr stCaption kSpecCaptions[] = {
    {u"仕様書変換", u"Convert requirement specification"},
    {u"入力ファイル", u"Input file"},
    {u"出力ファイル", u"Output file"},
    {u"形態素解析\n実行ファイル", u"Morphological\nanalyser"},
    {u"処理内容", u"Processing"},
    {u"進捗", u"Progress"},
    {u"ファイル", u"Files"},
    {u"設定", u"Settings"},
    {u"中止", u"Stop"},
    {u"実行", u"Run"},
    {u"設定内容", u"Settings"},
    {u"入力ファイルをテキストファイルとする", u"Take the input file as the text file"},
    {u"入力ファイルを項番0の機能内容欄に読み込む", u"Read the input file into the content of item 0"},
    {u"テキストファイルを機能内容へ変換する", u"Convert the text file into function contents"},
    {u"テキストファイルを論理記述へ変換する", u"Convert the text file into logic descriptions"},
    {u"目次のタイトルの先頭にあるスペースとタブを削除する",
     u"Remove spaces and tabs at the start of table-of-contents titles"},
    {u"項番0の機能内容欄を出力ファイルに保存する", u"Save the content of item 0 to the output file"},
    {u"中間書式ファイルを出力ファイルに保存する", u"Save the intermediate format file to the output file"},
    {u"入力ファイルを中間書式ファイルに読み込む", u"Read the input file into the intermediate format file"},
    {u"項番0の機能内容欄の形態素解析結果を出力ファイルに保存する",
     u"Save the morphological analysis of the content of item 0 to the output file"},
    {u"入力ファイルをZup記述ファイルに読み込む", u"Read the input file into the Zup description file"},
    {u"入力ファイルの選択", u"Choose the input file"},
    {u"出力ファイルの選択", u"Choose the output file"},
    {u"形態素解析実行ファイルの選択", u"Choose the morphological analyser"},
    {u"テキストファイル (*.txt);;リッチ テキストファイル (*.rtf);;全てのファイル (*)",
     u"Text files (*.txt);;Rich text files (*.rtf);;All files (*)"},
    {u"全てのファイル (*)", u"All files (*)"},
};

} // namespace

const CDialogCaptions &SpecDlgCaptions()
{
    // A function-local static is initialised once, even when threads make the first call together;
    // every later call returns the same object.
    static const CDialogCaptions captions(kSpecCaptions);
    return captions;
}
