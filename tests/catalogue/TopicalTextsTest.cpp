/*
 * Compares the catalogue's topical texts with their expected wording in English and Japanese, and
 * fixes the rules behind them: where an argument is placed, which letter is capitalised, and what
 * a changed or absent term does. The name list in TopicalTextNames.inc is expanded twice, once
 * into compile-time checks that the members exist and once into strings for the enumeration test.
 * Most of the other tests hand lambdas with both expected texts to the fixture, which switches its
 * catalogue between the languages around the calls. Tests that change terms do so before they ask
 * for the texts concerned.
 */
#include "catalogue/CMessageCatalog.h"
#include "support/CTermTraceCapture.h"
#include "support/CatalogueMemberList.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <type_traits>
#include <vector>

// Every member of the topical tables exists under its name.
#define ZUP_MEMBER(Name)                                                                                     \
    static_assert(std::is_member_function_pointer_v<decltype(&CMessageCatalog::Name)>, #Name);
#include "catalogue/TopicalTextNames.inc"
#undef ZUP_MEMBER

namespace {

// These numbers serve both SetLanguage and the language part of a term key, so they must agree
// with the numbering the catalogue and its term store use.
constexpr int kEnglish = 0;
constexpr int kJapanese = 1;

using TextOf = std::function<QString(const CMessageCatalog &)>;

// The text is kept as a call, not as a string, because the language is chosen after the case is
// built; the same call then yields both texts.
struct stBilingualCase
{
    TextOf text;
    QString english;
    QString japanese;
};

// Tests here work on the fixture's own catalogue, not on the one from GetMessageCatalog().
// googletest builds a new fixture object for each test, so a test starts with a newly constructed
// catalogue and must set the terms and language it relies on.
class TopicalTexts : public ::testing::Test
{
  protected:
    // Replaces one term of the fixture's catalogue. The number is "Singular" or "Plural" for
    // English and empty for Japanese. A failed assertion leaves just this helper, so the test goes
    // on and its later comparisons run without the new term.
    void SetTerm(const QString &key, int language, const QString &number, const QString &text)
    {
        ASSERT_TRUE(catalog.GetTerms().SetText({key, language, number}, text));
    }

    // Runs each case in English and then in Japanese. The catalogue is left in Japanese when the
    // list ends, so a test that goes on in English has to call SetLanguage again. A failure names
    // the position in the list, counted from 0, because a lambda cannot be printed.
    void ExpectBoth(const std::vector<stBilingualCase> &cases)
    {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            catalog.SetLanguage(kEnglish);
            EXPECT_EQ(cases[i].text(catalog), cases[i].english) << "case " << i;
            catalog.SetLanguage(kJapanese);
            EXPECT_EQ(cases[i].text(catalog), cases[i].japanese) << "case " << i;
        }
    }

    CMessageCatalog catalog;
};

} // namespace

// The invariant checks over all members run over the list enumerated from the tables;
// every topical member is on it, once.
TEST(TopicalTextMembers, EveryTopicalTextIsEnumeratedOnce)
{
    const QStringList names = {
#define ZUP_MEMBER(Name) QStringLiteral(#Name),
#include "catalogue/TopicalTextNames.inc"
#undef ZUP_MEMBER
    };
    // The fixed count notices a name dropped from the list: the loop below walks the same list and
    // would pass without it. Adding or removing a topical text means changing this number.
    EXPECT_EQ(names.size(), 442);
    QMap<QString, int> listed;
    for (const stCatalogueMember &member : CatalogueMembers())
        ++listed[QString::fromLatin1(member.name)];
    // value() gives 0 for a name that is not listed, so both a missing member and a doubled one,
    // with 2, fail the comparison. Listed members outside the topical names are not looked at.
    for (const QString &name : names)
        EXPECT_EQ(listed.value(name), 1) << name.toStdString();
}

// Arguments are placed unchanged (quotes, placeholders, empty texts); only an argument
// that opens the text takes part in its capitalisation; counts are written in digits.
TEST_F(TopicalTexts, MembersWithArgumentsPlaceThemUnchanged)
{
    // "do" stays small in "Replace With do" but becomes "Do" in Japanese, where the argument opens
    // the text. Quotes inside an argument are not escaped, an empty one leaves "" in place, and
    // "%s" given as an argument comes out as "%s" rather than being read as a placeholder. The
    // order can differ between the languages: in CannotReplaceInLogicLine English puts the text
    // first and Japanese the line number. A count does not alter the noun, so 1 gives "1 function
    // names" and 0 gives "Replaced 0 texts.".
    ExpectBoth({
        {[](const CMessageCatalog &c) { return c.PaintHierarchicalTocConfirm(0); },
         "The table of contents has 0 items.\nDraw the hierarchical table of contents?",
         "目次項目0 個あります。\n階層目次を描画してもよろしいですか。"},
        {[](const CMessageCatalog &c) { return c.ReplaceWithPrompt("do"); }, "Replace With do", "Doに置換"},
        {[](const CMessageCatalog &c) { return c.FunctionNameAlreadyUsed("say \"hi\""); },
         "The function name \"say \"hi\"\" is already used.",
         "単位機能名 \"say \"hi\"\" はすでに使われています。"},
        {[](const CMessageCatalog &c) { return c.FunctionNameUsedInFunctionList("init"); },
         "A unit function named \"init\" is not in the table of contents but is in the function list.\n\n"
         "Delete it in the function list or enter another function name.",
         "単位機能名 \"init\" を持つ単位機能は、目次にはありませんが、単位機能一覧に存在します。\n\n"
         "単位機能一覧で単位機能を削除するか、別の単位機能名入力してください。"},
        {[](const CMessageCatalog &c) { return c.FunctionsWillBeDeletedCompletely(12); },
         "12 unit functions are about to be deleted.\nDeleted unit functions cannot be recovered.",
         "12 個の単位機能を削除しようとしています。\n削除された単位機能を回復する方法はありません。"},
        {[](const CMessageCatalog &c) { return c.FunctionWillBeRemovedFromToc(""); },
         "The unit function \"\" is used in the table of contents.\nRemove it from the table of contents?",
         "単位機能 \"\" は目次で使用されています。\n目次から削除してもよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.FnStatementsPointingWillBeDeleted("start"); },
         "The unit function \"start\" is called by Fn statements. Delete those Fn statements?",
         "単位機能 \"start\" はFn構文に指されています。該当するFn構文を削除してもよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.FontsOfNamesWillBeChanged("speed"); },
         "The font of every member name or state name \"speed\" will be changed.",
         "メンバー名または状態名 \"speed\" のフォントを全て変更します。"},
        {[](const CMessageCatalog &c) { return c.MemberNameIsQuantifier("all"); },
         "The member name \"all\" is a quantifier itself.",
         "メンバー名 \"all\" は、これ全体が量化記号です。"},
        {[](const CMessageCatalog &c) { return c.SentenceOrderStartAllFunctions("Fn"); },
         "=== Start Check the Order of Sentences (all unit functions, Fn) ===",
         "=== 文の順序性確認開始 (後件(Fn構文)をもたらす前件(if構文)をすべての単位機能で確認する) ==="},
        {[](const CMessageCatalog &c) { return c.SentenceOrderEndAllFunctions("do", 0); },
         "=== End Check the Order of Sentences (all unit functions, do) 0 ===",
         "=== 文の順序性確認終了 (後件(do構文)をもたらす前件(if構文)をすべての単位機能で確認する) 検出数 0 "
         "==="},
        {[](const CMessageCatalog &c) { return c.SentenceOrderStartCurrent("Do, Fn"); },
         "=== Start Check the Order of Sentences (current unit function, Do, Fn) ===",
         "=== 文の順序性確認開始 (後件(Do, Fn構文)をもたらす前件(if構文)を現在の単位機能で確認する) ==="},
        {[](const CMessageCatalog &c) { return c.SentenceOrderEndCurrent("Do, Fn", 3); },
         "=== End Check the Order of Sentences (current unit function, Do, Fn) 3 ===",
         "=== 文の順序性確認終了 (後件(Do, Fn構文)をもたらす前件(if構文)を現在の単位機能で確認する) 検出数 3 "
         "==="},
        {[](const CMessageCatalog &c) { return c.OverwriteFileConfirm("/home/u/a.csv"); },
         "The file \"/home/u/a.csv\" already exists.\nOverwrite it?",
         "ファイル \"/home/u/a.csv\" はすでに存在します。\n上書きしてよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.FunctionAttributesImportedFrom("attr.csv"); },
         "Function attributes are imported from the file \"attr.csv\".",
         "機能属性一覧を \"attr.csv\" から読み込みました。"},
        {[](const CMessageCatalog &c) { return c.FileCannotOpen("x.csv"); },
         "File \"x.csv\" cannot be opened.", "ファイル \"x.csv\"を開けません。"},
        {[](const CMessageCatalog &c) { return c.CannotReplaceLogicStrings(2); },
         "2 texts in the logic cannot be replaced because of the length limit.", "字数制限のため、論理記述欄の 2 個の文字列を置換できません。"},
        {[](const CMessageCatalog &c) { return c.CannotReplaceFunctionNames(1); },
         "Cannot replace 1 function names.", "字数制限のため、1 個の単位機能名を置換できません。"},
        {[](const CMessageCatalog &c) { return c.ReplacedStringsCount(0); }, "Replaced 0 texts.",
         "0 個の文字列を置換しました。"},
        {[](const CMessageCatalog &c) { return c.CannotReplaceInLogicLine("a \"b\"", 7); },
         "Cannot replace a \"b\" at line 7 in logic because of a length limit violation.",
         "論理記述欄 7 行目 \"a \"b\"\" は字数制限により置換できませんでした。"},
        {[](const CMessageCatalog &c) { return c.ReplacedInLogicLine("x", "%s", 1); },
         "Replaced \"x\" with \"%s\" at line 1 in logic.",
         "論理記述欄 1 行目 \"x\" を \"%s\" に置換しました。"},
        {[](const CMessageCatalog &c) { return c.FunctionNameReplaced("new name"); },
         "Replaced the function name with [new name].", "単位機能名を [new name] に置換しました。"},
        {[](const CMessageCatalog &c) { return c.ReplacedInExplanation("Old", ""); },
         "Replaced \"Old\" with \"\" in explanation.", "機能内容欄の \"Old\" を \"\" に置換しました。"},
        {[](const CMessageCatalog &c) { return c.ConfirmDeleteDuplicateObscureWord("a \"b\""); },
         "Duplicate obscure words \"a \"b\"\" will be deleted.",
         "曖昧語 \"a \"b\"\" が重複しています。\n重複する曖昧語を削除してよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.ConfirmDeleteDuplicateFunctionAttribute("fs"); },
         "Duplicate function attributes \"fs\" will be deleted.",
         "単位機能属性 \"fs\" が重複しています。\n重複する単位機能属性を削除してよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.ConfirmDeleteDuplicateRequirement(""); },
         "Duplicate requirements \"\" will be deleted.",
         "原要求項目識別子 \"\" が重複しています。\n重複する原要求項目識別子を削除してよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.DeleteFunctionCompletelyConfirm("f"); },
         "The unit function \"f\" is about to be deleted completely.\nA deleted unit function cannot be recovered.\n\n"
         "Delete it?",
         "単位機能 \"f\" を完全に削除しようとしています。\n削除された単位機能を回復する方法はありません。\n\n"
         "本当に削除してもよろしいですか？"},
    });
}

// The isolation notice names the selected unit function, its shared parent and the command in
// the language of the interface; each name stands where the notice names it.
TEST_F(TopicalTexts, SharedFunctionNoticeNamesTheFunctionItsParentAndTheCommand)
{
    const QString name = "a\"b";
    const QString parent = "p";
    catalog.SetLanguage(kJapanese);
    // The command's caption is read from the catalogue, so this test checks where the notice uses
    // it and not its wording. It has to be read after SetLanguage, and read again below once the
    // language changes.
    QString command = catalog.IsolateFromSharedFunction();
    EXPECT_EQ(catalog.SharedFunctionChangeNotice(name, parent),
              "選択された単位機能 \"a\"b\" の親単位機能 \"p\" は共通単位機能です。 \"a\"b\" に対して「" + command +
                  "」を行ったことによる変更は、親単位機能 \"p\" のすべての共通単位機能に適用されます。"
                  "この動作が意図に沿わない場合は、親単位機能 \"p\" に対して「" +
                  command + "」」を行ってください。");
    catalog.SetLanguage(kEnglish);
    command = catalog.IsolateFromSharedFunction();
    EXPECT_EQ(catalog.SharedFunctionChangeNotice(name, parent),
              "The parent \"p\" of the selected unit function \"a\"b\" is a shared function. What \"" + command +
                  "\" changes on \"a\"b\" applies to every copy of the shared parent \"p\". If that is not what "
                  "you want, apply \"" +
                  command + "\" to the parent \"p\" instead.");
}

// The results pane recognises finding headings, and the attribute-list import
// recognises its file, by comparing with these texts: they must come out the same at
// every call and on every thread, differ between the languages, and follow the terms.
TEST_F(TopicalTexts, TextsUsedAsKeysAreStable)
{
    // The order matters: the expected lists below, and the i % 3 further down, pair texts with
    // these calls by position.
    const std::vector<TextOf> keys = {
        [](const CMessageCatalog &c) { return c.RedundancyMarker(); },
        [](const CMessageCatalog &c) { return c.LikelyInconsistencyMarker(); },
        [](const CMessageCatalog &c) { return c.ListOfFunctionAttributes(); },
    };
    const QStringList english = {"── Redundancy ──", "── Likely inconsistency ──",
                                 "List of function attributes"};
    const QStringList japanese = {"── 冗長な記述です ──", "── 矛盾の可能性があります ──", "機能属性一覧"};
    for (const int language : {kEnglish, kJapanese}) {
        catalog.SetLanguage(language);
        const QStringList &expected = language == kJapanese ? japanese : english;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The first result is compared with the expected wording, then with a second call,
            // then with a separately built catalogue. This shows that the text depends on language
            // and terms, not on the object asked or on earlier calls.
            const QString first = keys[i](catalog);
            EXPECT_EQ(first, expected[i]);
            EXPECT_EQ(keys[i](catalog), first);
            CMessageCatalog other;
            other.SetLanguage(language);
            EXPECT_EQ(keys[i](other), first);
        }
    }
    // Worker threads build the same texts while the user interface waits.
    catalog.SetLanguage(kJapanese);
    // The vector gets its full size before the threads start, because each worker keeps a
    // reference to its own element; growing it later could move the elements. With one list per
    // worker the appends need no lock.
    std::vector<QStringList> seen(4);
    std::vector<std::thread> workers;
    for (auto &texts : seen) {
        // texts is itself a reference, so the capture binds to the vector's element and stays
        // valid after the loop step ends. The workers share one catalogue and call it through a
        // const reference; neither language nor terms may change until they are joined.
        workers.emplace_back([this, &keys, &texts] {
            for (int round = 0; round < 50; ++round)
                for (const auto &key : keys)
                    texts.append(key(catalog));
        });
    }
    // Joining comes first so that the lists are complete and visible to this thread; destroying a
    // std::thread that is still joinable would also end the program.
    for (auto &worker : workers)
        worker.join();
    for (const QStringList &texts : seen) {
        // 50 rounds of 3 keys give 150 texts in the order of keys, so the text at index 4 must be
        // japanese[1], the inconsistency marker.
        ASSERT_EQ(texts.size(), 150);
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i], japanese[i % 3]);
    }
    // A changed term changes the key at once, exactly as stored.
    SetTerm("ListOfFunctionAttributes", kJapanese, "", "attribute list");
    // The stored term opens the text, so its first letter is raised: "attribute list" gives
    // "Attribute list".
    EXPECT_EQ(catalog.ListOfFunctionAttributes(), "Attribute list");
    SetTerm("Inconsistency", kEnglish, "Singular", "clash");
    catalog.SetLanguage(kEnglish);
    // Inside the marker the term follows "Likely" and keeps its small letter.
    EXPECT_EQ(catalog.LikelyInconsistencyMarker(), "── Likely clash ──");
    // SetText on a key that is already there replaces its text, so the number of entries stays the
    // same.
    EXPECT_EQ(catalog.GetTerms().size(), 618u);
}

// The term store holds no toolbox keys, so each button shows its own caption; a text
// stored under the key wins, capitalised. The store keeps its 618 entries.
TEST_F(TopicalTexts, ToolboxCaptionsFallBackToTheirButtonsText)
{
    const std::vector<stBilingualCase> captions = {
        {[](const CMessageCatalog &c) { return c.ToolboxChange(); }, "Change toolbox", "ツールボックス切替"},
        {[](const CMessageCatalog &c) { return c.ToolboxPageInput1(); }, "Input 1", "入力1"},
        {[](const CMessageCatalog &c) { return c.ToolboxPageInput2(); }, "Input 2", "入力2"},
        {[](const CMessageCatalog &c) { return c.ToolboxPageEdit1(); }, "Edit 1", "編集1"},
        {[](const CMessageCatalog &c) { return c.ToolboxPageEdit2(); }, "Edit 2", "編集2"},
        {[](const CMessageCatalog &c) { return c.ToolboxNewLineAhead(); }, "New line ahead", "前に行を挿入"},
        {[](const CMessageCatalog &c) { return c.ToolboxComment(); }, "Comment", "コメント"},
        {[](const CMessageCatalog &c) { return c.ToolboxNewline(); }, "Newline", "改行"},
        {[](const CMessageCatalog &c) { return c.ToolboxUndo(); }, "Undo", "元に戻す"},
        {[](const CMessageCatalog &c) { return c.ToolboxRedo(); }, "Redo", "やり直す"},
        {[](const CMessageCatalog &c) { return c.ToolboxCopy(); }, "Copy", "コピー"},
        {[](const CMessageCatalog &c) { return c.ToolboxPasteLines(); }, "Paste line(s)", "行貼り付け"},
        {[](const CMessageCatalog &c) { return c.ToolboxDeleteLines(); }, "Delete line(s)", "行削除"},
        {[](const CMessageCatalog &c) { return c.ToolboxDeleteBlock(); }, "Delete block", "ブロック削除"},
        {[](const CMessageCatalog &c) { return c.ToolboxDeleteFrame(); }, "Delete frame", "フレーム削除"},
        {[](const CMessageCatalog &c) { return c.ToolboxSelectFunction(); }, "Select function",
         "単位機能選択"},
        {[](const CMessageCatalog &c) { return c.ToolboxFont(); }, "Font", "フォント"},
        {[](const CMessageCatalog &c) { return c.ToolboxRegisterMemberName(); }, "Register member name",
         "メンバー名登録"},
        {[](const CMessageCatalog &c) { return c.ToolboxNegation(); }, "¬", "¬"},
        {[](const CMessageCatalog &c) { return c.ToolboxFullWidthNegation(); }, "￢", "￢"},
        {[](const CMessageCatalog &c) { return c.Event(); }, "Event", "イベント"},
        {[](const CMessageCatalog &c) { return c.State(); }, "State", "ステート"},
        {[](const CMessageCatalog &c) { return c.RemoveEventState(); }, "Remove Ev/St attribute",
         "Ev/St属性を解除"},
    };
    {
        // The capture is limited to this block so that it covers the fallback calls alone. Falling
        // back to a caption is a normal case and must not leave a trace line.
        CTermTraceCapture trace;
        ExpectBoth(captions);
        EXPECT_TRUE(trace.Lines().isEmpty()) << trace.Lines().join('\n').toStdString();
    }
    // Asking for an absent key must not create an entry for it.
    EXPECT_EQ(catalog.GetTerms().size(), 618u);

    // The caption takes the second argument as its Japanese text and the third as its English one,
    // so "remark" comes out as "Remark".
    catalog.GetTerms().AddTerm("~Toolbox_02_Comment", "注釈", "remark", "");
    // This entry exists with empty Japanese and English captions. An empty stored text still wins
    // over the button's own, and the "typefaces" in the last argument is not used, so
    // ToolboxFont() gives "" in both languages.
    catalog.GetTerms().AddTerm("~Toolbox_09_Font", "", "", "typefaces");
    ExpectBoth({
        {[](const CMessageCatalog &c) { return c.ToolboxComment(); }, "Remark", "注釈"},
        {[](const CMessageCatalog &c) { return c.ToolboxFont(); }, "", ""},
        {[](const CMessageCatalog &c) { return c.ToolboxNewline(); }, "Newline", "改行"},
    });
}

// The capitalisation modes: whole text, inner span between markers, English only,
// none, and members that return another member's text.
TEST_F(TopicalTexts, CapitalisationModesByExample)
{
    SetTerm("ObscureWord", kEnglish, "Plural", "obscure words");
    // Japanese script has no capitals, so this term and the next are given in Latin letters to
    // make the raised letter visible: "order" becomes "=== Order開始" and "side" becomes "<Side%d>".
    SetTerm("ListOfAssumptionsAndConclusions", kJapanese, "", "order");
    SetTerm("Competitor", kJapanese, "", "side");
    // CurrentFunction() keeps its small letter where CurrentFunctionCapitalized() raises it. In
    // the banners and in "<Competitor %d>" the raised letter is the first one after the marker,
    // not the first character of the whole text. File extensions stay small. A %d is returned
    // unfilled in these texts, unlike the counts that other members take as arguments, so the
    // number still has to be put in by the caller.
    ExpectBoth({
        {[](const CMessageCatalog &c) { return c.Others(); }, "Others", "Others"},
        {[](const CMessageCatalog &c) { return c.LineMarkSymbols(); }, "●■★▲▼◎", "●■★▲▼◎"},
        {[](const CMessageCatalog &c) { return c.TxtExtension(); }, "txt", "txt"},
        {[](const CMessageCatalog &c) { return c.CsvExtension(); }, "csv", "csv"},
        {[](const CMessageCatalog &c) { return c.CurrentFunction(); }, "current unit function", "現在の単位機能"},
        {[](const CMessageCatalog &c) { return c.CurrentFunctionCapitalized(); }, "Current unit function",
         "現在の単位機能"},
        {[](const CMessageCatalog &c) { return c.AllFunctionsCapitalized(); }, "All unit functions",
         "すべての単位機能"},
        {[](const CMessageCatalog &c) { return c.CurrentFunctionAndDescendantsCapitalized(); },
         "Current unit function and its descendants", "現在の単位機能とその子孫"},
        {[](const CMessageCatalog &c) { return c.IndentLines(); }, "Indent lines", "if構文の線"},
        {[](const CMessageCatalog &c) { return c.ShowIndentLines(); }, "Show indent lines",
         "if構文の線を表示する"},
        {[](const CMessageCatalog &c) { return c.ImportExportObscureWords(); },
         "Importing and exporting obscure words", "曖昧語のエクスポートとインポート"},
        {[](const CMessageCatalog &c) { return c.SimilarWordsStartBanner(); },
         "=== Start similar words ===", "=== 類似語検索 開始 ==="},
        {[](const CMessageCatalog &c) { return c.TooManySimilarWords(); },
         "=== More than %d similar words; the search stopped. ===", "=== 類似語数が%dを超えたので途中終了しました ==="},
        {[](const CMessageCatalog &c) { return c.OccurrenceNumber(); }, "(Occurrence %d)", "(%d 回目の出現)"},
        {[](const CMessageCatalog &c) { return c.CompetitorNumbered(); }, "<Competitor %d>", "<Side%d>"},
        {[](const CMessageCatalog &c) { return c.SentenceOrderStartCurrent("k"); },
         "=== Start Check the Order of Sentences (current unit function, k) ===",
         "=== Order開始 (後件(k構文)をもたらす前件(if構文)を現在の単位機能で確認する) ==="},
        {[](const CMessageCatalog &c) { return c.AttributeImportSummary(); },
         "--- %d unit functions imported, %d unit functions changed. ---",
         "--- インポートした単位機能数: %d, 変更した単位機能数: %d ---"},
        {[](const CMessageCatalog &c) { return c.CsvFileFilter(); }, "Comma-separated values (*.csv)|*.csv||",
         "CSV (カンマ区切り) (*.csv)|*.csv||"},
        {[](const CMessageCatalog &c) { return c.HeightOutOfRange(); },
         "\"Height\" in the page \"Hierarchical table of contents\" is out of the range.",
         "「階層目次」ページの「サイズ」の「縦」の数値が範囲外です。"},
        {[](const CMessageCatalog &c) { return c.AddCurrentAsChild(); }, "Add the open unit function as a child",
         "現在開いている単位機能を子として追加"},
    });
    SetTerm("OutlineNumberOrderdTableOfContents", kEnglish, "Singular", "");
    // ExpectBoth left the catalogue in Japanese, while the term just emptied is an English one.
    catalog.SetLanguage(kEnglish);
    // The name is the term followed by the extension, so an empty term leaves the extension alone
    // and no substitute name is put in.
    EXPECT_EQ(catalog.IndentTocTextFileName(), ".txt");
    EXPECT_EQ(catalog.MemberStateNamesCsvFileName(), "Member names and state names.csv");
}

// Texts that other descriptions word differently, as their defining entries give them,
// and the messages that some parts of the program show in one language only.
TEST_F(TopicalTexts, DefiningWordingHolds)
{
    // ObscureWordSearchHelp() is empty in English: a text absent in one language is not replaced
    // by that of the other. The range messages quote page and field names, and the Japanese one
    // for the horizontal spacing names the field's group as well.
    ExpectBoth({
        {[](const CMessageCatalog &c) { return c.CombineFunctionsFailed(); }, "Failed to combine functions.",
         "単位機能結合に失敗しました。"},
        {[](const CMessageCatalog &c) { return c.CombineFunctionsStartBanner(); },
         "=== Start combine functions ===", "=== 単位機能結合 開始 ==="},
        {[](const CMessageCatalog &c) { return c.CombineFunctionsEndBanner(); },
         "=== End combine functions ===", "=== 単位機能結合 終了 ==="},
        {[](const CMessageCatalog &c) { return c.RootFunctionAlwaysSourceOfReuse(); },
         "The root function is always a source of reuse.", "起点単位機能は常に再利用元です。"},
        {[](const CMessageCatalog &c) { return c.InvalidOutlineNumber(); },
         "The text entered cannot be read as an outline number.",
         "入力された文字列は項番として解釈できません。"},
        {[](const CMessageCatalog &c) { return c.HorizontalOutOfRange(); },
         "\"Horizontal\" in the page \"Hierarchical table of contents\" is out of the range.",
         "「階層目次」ページの「間隔」の「横」の数値が範囲外です。"},
        {[](const CMessageCatalog &c) { return c.ObscureWordSearchHelp(); }, "",
         "以下の一覧にある用語を検索します。使用を禁止または制限したい用語を登録して、"
         "それらの用語が使われていないか確認してください。"},
        {[](const CMessageCatalog &c) { return c.TabLimitOutOfRange(); },
         "\"Most tabs of function windows\" in the page \"View\" is out of range.",
         "「表示」ページの「単位機能シートのタブ表示数の最大値」の数値が範囲外です。"},
        {[](const CMessageCatalog &c) { return c.HierarchicalTocAlwaysShowsHelp(); },
         "Unlike the other tables of contents, the hierarchical table of contents always:\n"
         "・shows the outline number with each function name\n"
         "・tells the original of a reused function from its copies",
         "階層目次では他の目次と異なり、無条件に以下を行っています。\n・単位機能名の項番を表示すること\n"
         "・単位機能名再利用の「正」と「副」を区別すること"},
        {[](const CMessageCatalog &c) { return c.FunctionAttributeInOut(); },
         "Create a Table of Function Attributes", "単位機能属性表作成"},
    });
}

// The replace run and the merge switch duplicate names on; the English text used to
// say that the setting was turned off.
TEST_F(TopicalTexts, DuplicateNameNoticeSaysTheSettingWasTurnedOn)
{
    // The function name is placed unchanged in both languages, since neither text opens with it.
    ExpectBoth({
        {[](const CMessageCatalog &c) { return c.SettingOffDuplicateFunctionNames("f"); },
         "The setting \"Allow duplicate function names\" was turned on because the function name \"f\" is now "
         "used by more than one unit function.",
         "単位機能名 \"f\" "
         "が複数の単位機能で使用されるようになったため、「単位機能名の重複を許す」を有効にしました。"},
    });
}

// The list checks hand the kind, as the term store holds it, to the common questions
// and return their texts unchanged; the relation dialog names its pairs with a fixed word.
TEST_F(TopicalTexts, ListChecksPassTheirKindUncapitalised)
{
    // Made-up terms show which texts take their word from the store. A term is set for one
    // language at a time, so the other language keeps its default word in the expected texts.
    SetTerm("Requirement", kEnglish, "Plural", "reqs");
    SetTerm("ObscureWord", kJapanese, "", "vague");
    // The stored "vague" is placed twice in the Japanese question: opening the text it becomes
    // "Vague", in the middle it stays "vague". A kind handed over already capitalised would show a
    // capital in both places. The English question keeps "obscure words", as that term was not
    // changed.
    ExpectBoth({
        {[](const CMessageCatalog &c) { return c.ConfirmDeleteEmptyRelationItems(); },
         "Empty items will be deleted.", "空の項目があります。\n空の項目を削除してよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.ConfirmDeleteEmptyRequirements(); },
         "Empty reqs will be deleted.",
         "空の原要求項目識別子があります。\n空の原要求項目識別子を削除してよろしいですか？"},
        {[](const CMessageCatalog &c) { return c.ConfirmDeleteDuplicateObscureWord("w"); },
         "Duplicate obscure words \"w\" will be deleted.",
         "Vague \"w\" が重複しています。\n重複するvagueを削除してよろしいですか？"},
    });
}
