/*
 * Checks chosen texts of the catalogue against their exact wording, grouped by how a text is put
 * together: capitalised or not, wrapped, fixed, handed on to another member, or chosen by an
 * argument. The fixture holds a catalogue for each test; SetTerm replaces a stored term and Both
 * renders a member in English and then in Japanese. Lower-case terms are stored on purpose,
 * because they show whether a text was capitalised. The last test also depends on the program's
 * shared document data, which it changes and puts back.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/stLogicLine.h"
#include "support/CTermTraceCapture.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

// Examples of each way a general text is built, and the members that choose, join or
// hand on their pieces.

namespace {

// The framework builds a new fixture for each test, so terms and languages set in one test do not
// carry over to the next.
class GeneralTexts : public ::testing::Test
{
  protected:
    // In the calls here the number is "Singular" or "Plural" for English and empty for Japanese. A
    // refused key or text is recorded as a failure, but the ASSERT leaves only this function, and
    // the calling test goes on.
    void SetTerm(const QString &key, int language, const QString &number, const QString &text)
    {
        ASSERT_TRUE(catalog.GetTerms().SetText({key, language, number}, text));
    }

    // The member's text in English, then in Japanese.
    template <typename Member> std::pair<QString, QString> Both(Member member)
    {
        // The callable runs twice, once per language, and the catalogue is left in Japanese. A
        // test that calls a member directly afterwards must set the language it wants.
        catalog.SetLanguage(kLanguageEnglish);
        QString english = member();
        catalog.SetLanguage(kLanguageJapanese);
        QString japanese = member();
        return {english, japanese};
    }

    CMessageCatalog catalog;
    // Keeps the traces of emptied terms out of the test output.
    const CTermTraceCapture quiet;
};

using Texts = std::pair<QString, QString>;

} // namespace

TEST_F(GeneralTexts, CapitalisedTextsUpperCaseOnlyALeadingAsciiLetter)
{
    EXPECT_EQ(Both([&] { return catalog.FileTreeFolderPrompt(); }),
              Texts("Select a folder to read the file tree", "ファイルツリーを読み込むフォルダの選択"));
    EXPECT_EQ(Both([&] { return catalog.Undo(); }), Texts("Undo", "元に戻す"));
    // Long help texts are compared by their first characters, which is where capitalisation shows.
    EXPECT_EQ(Both([&] { return catalog.RequirementFunctionMappingHelp(); }).first.left(9), "Exports, ");
    EXPECT_EQ(Both([&] { return catalog.ConfirmPaintStructureDiagramItems("12"); }),
              Texts("The table of contents has 12 items.\nDraw the structure diagram?",
                    "目次項目12 個あります。\n水平目次を描画してもよろしいですか。"));
    // The text begins with a quotation mark, so there is no leading letter to raise.
    EXPECT_EQ(Both([&] { return catalog.SplashScreenSecondsHelp(); }).first.left(3), "\"0\"");
    EXPECT_EQ(Both([&] { return catalog.NotifyModeSuffix(); }), Texts(" [Notify]", " [通知]"));
    EXPECT_EQ(Both([&] { return catalog.NoGroupEntry(); }), Texts("0: No group", "0:グループなし"));
    // A term the user stored in lower case is upper-cased at the start of a text; the
    // store keeps it as typed.
    SetTerm("MemberName", kLanguageJapanese, "", "member");
    SetTerm("MemberName", kLanguageEnglish, "Singular", "member");
    // Both terms are stored as "member" and come out as "Member:". The Japanese text is raised
    // too, because its first character is now an ASCII letter.
    EXPECT_EQ(Both([&] { return catalog.MemberNameColon(); }), Texts("Member:", "Member:"));
    EXPECT_EQ(catalog.GetTerms().GetEntry(u"MemberName", kLanguageJapanese, u""), "member");
    // The word of a stored version's title is the term alone; an empty term
    // contributes nothing, the rest of the text stays.
    EXPECT_EQ(Both([&] { return catalog.VersionSuffixFormat(); }), Texts(", Ver. %s", ",%s 版"));
    // The blank between "%s" and the emptied word belongs to the literal text, so it remains at
    // the end.
    SetTerm("Version_Abstract", kLanguageJapanese, "", "");
    EXPECT_EQ(Both([&] { return catalog.VersionSuffixFormat(); }), Texts(", Ver. %s", ",%s "));
}

TEST_F(GeneralTexts, UncapitalisedTextsKeepTheirFirstLetter)
{
    EXPECT_EQ(Both([&] { return catalog.IndentEachIfStatement(); }).first,
              "put each if statement on a line of its own, indented");
    EXPECT_EQ(Both([&] { return catalog.ForPostfix(); }), Texts("Postfix of for", "forの後置語"));
    EXPECT_EQ(Both([&] { return catalog.ForInfix(); }).second, "forの中置語");
    EXPECT_EQ(Both([&] { return catalog.QuotePhrases(); }).first, "put quotation marks (' or \") around the phrases of if statements");
    EXPECT_EQ(Both([&] { return catalog.ConditionPhrasesHelp(); }).first,
              "if <AAA> {BBB} → (1)AAA(2)BBB(3)(4)");
    // Keeping the first letter does not mean lower case: this text is expected to begin with a
    // capital.
    EXPECT_EQ(Both([&] { return catalog.LoopPhrasesHelp(); }).first.left(4), "Loop");
    // Lower-case terms make the difference visible. "condition" stays as stored in "condition 1",
    // while the previous test turns "member" into "Member:".
    SetTerm("Assumption", kLanguageEnglish, "Singular", "condition");
    SetTerm("Assumption", kLanguageJapanese, "", "if");
    EXPECT_EQ(Both([&] { return catalog.Assumption1(); }), Texts("condition 1", "if1"));
    EXPECT_EQ(Both([&] { return catalog.AssumptionPlural(); }).second, "if");
    EXPECT_EQ(Both([&] { return catalog.StateClearanceExplanation(); }).second.left(5), "if1と2");
    EXPECT_EQ(Both([&] { return catalog.QuotePhrases(); }).second.left(4), "ifのま");
}

TEST_F(GeneralTexts, SomeTextsAreCapitalisedInEnglishOnly)
{
    // The Japanese text begins with the keyword itself, which has to stay "elsw"; raising its
    // first letter would misquote it.
    EXPECT_EQ(Both([&] { return catalog.ShortExpressionForElsw(); }),
              Texts("Replace \"elsw\" with one phrase", "elswを一言で置き換える"));
    EXPECT_EQ(Both([&] { return catalog.PutIntoKeyword("loop"); }), Texts("Put into loop", "loop内に挿入"));
    // The two keywords are joined by "-" in English and by "_" in Japanese.
    EXPECT_EQ(Both([&] { return catalog.PutIntoKeywordPair("if", "else"); }),
              Texts("Put into if-else", "if_else内に挿入"));
    // Empty keywords are not treated specially: the separator and the words around it remain.
    EXPECT_EQ(Both([&] { return catalog.PutIntoKeywordPair("", ""); }), Texts("Put into -", "_内に挿入"));
}

TEST_F(GeneralTexts, WrappersAndPrefixesComeAfterCapitalisation)
{
    // The wrapper "--- " stays outside the capitalised part, and what follows it here begins with
    // "%d", so no letter changes.
    EXPECT_EQ(Both([&] { return catalog.FunctionsImportedModifiedCount(); }),
              Texts("--- %d unit functions are imported, %d unit functions are modified. ---",
                    "--- インポートした単位機能数: %d, 変更した単位機能数: %d ---"));
    EXPECT_EQ(Both([&] { return catalog.ListOfRequirementsStartBanner(); }),
              Texts("=== Start list of requirements ===", "=== 原要求項目識別子一覧 表示 開始 ==="));
    EXPECT_EQ(Both([&] { return catalog.ImportTraceabilityMatrixEndBanner(); }),
              Texts("=== End importing traceability matrix ===", "=== 要求トレース表 インポート 終了 ==="));
    EXPECT_EQ(Both([&] { return catalog.ReadOnlyTitleSuffix(); }), Texts(" [Read only]", " [読み込み専用]"));
    EXPECT_EQ(Both([&] { return catalog.EqualOrMorePercent(); }), Texts("(%) Or more", "(%) 以上"));
    EXPECT_EQ(Both([&] { return catalog.NoDefinitionParenthesized(); }),
              Texts("(No definition)", "(定義が登録されていません。)"));
    EXPECT_EQ(Both([&] { return catalog.StateNameRegisteredAtLine(); }).first,
              "[%s Line %d] The state name \"%s\" is registered.");
    // With lower-case terms the capital must fall on the first letter after the wrapper or prefix,
    // not on the first letter of the whole text.
    SetTerm("MemberName", kLanguageEnglish, "Singular", "member");
    SetTerm("Inconsistency", kLanguageJapanese, "", "clash");
    SetTerm("Requirement", kLanguageEnglish, "Plural", "ids");
    // The "[%s Line %d] " prefix is kept as it is, and the stored "member" behind it becomes
    // "Member".
    EXPECT_EQ(Both([&] { return catalog.MemberNameChangedAtLine(); }).first,
              "[%s Line %d] Member is changed from \"%s\" to \"%s\".");
    // The Japanese term "clash" is raised inside its wrapper, while the English text still uses
    // the default term.
    EXPECT_EQ(Both([&] { return catalog.InconsistencyMarker(); }),
              Texts("── Inconsistency ──", "── Clashしています ──"));
    // Uses the plural entry, so "ids" has to be stored under "Plural" to show up here.
    EXPECT_EQ(Both([&] { return catalog.RequirementsChangedBanner(); }).first,
              "--- Ids of a unit function are changed ---");
}

TEST_F(GeneralTexts, FixedTextsAreTheSameInEveryLanguage)
{
    const struct
    {
        // Members without arguments, held as pointers so that one loop can call them in several
        // languages.
        QString (CMessageCatalog::*member)() const;
        QString text;
    } cases[] = {
        {&CMessageCatalog::WindowsXp, "Windows XP"},
        {&CMessageCatalog::VisualStudioNet2005, "Visual Studio .NET 2005"},
        {&CMessageCatalog::Simulink, "Simulink"},
        {&CMessageCatalog::OK, "OK"},
        {&CMessageCatalog::OfficeXP, "Office XP"},
        {&CMessageCatalog::Office2003, "Office 2003"},
    };
    for (const auto &c : cases) {
        // 2 is neither of the two languages and must make no difference either.
        for (const int language : {1, 0, 2}) {
            catalog.SetLanguage(language);
            EXPECT_EQ((catalog.*c.member)(), c.text) << language;
        }
    }
    // Both languages spell the product's name right.
    EXPECT_EQ(Both([&] { return catalog.Window2000(); }), Texts("Windows 2000", "Windows 2000"));
}

TEST_F(GeneralTexts, JapaneseOnlyTextsAreEmptyInEnglish)
{
    // Numbers other than Japanese count as English, and these help texts give an empty string
    // there instead of falling back to the Japanese wording.
    for (const int language : {0, 2, -1}) {
        catalog.SetLanguage(language);
        EXPECT_EQ(catalog.ExaminationProcessSearchHelp(), "");
        EXPECT_EQ(catalog.DetectSimilarNamesHelp(), "");
    }
    catalog.SetLanguage(kLanguageJapanese);
    EXPECT_EQ(catalog.ContinueQuestion(), "続行しますか？");
    catalog.SetLanguage(kLanguageEnglish);
    EXPECT_EQ(catalog.ContinueQuestion(), "Continue?");
    catalog.SetLanguage(kLanguageJapanese);
    EXPECT_EQ(catalog.ExaminationProcessSettingsHelp(),
              "検討過程名設定は論理記述欄の各行に検討の過程をプロットする機能です。\nここでは検討過程名の設定"
              "を行います。");
}

TEST_F(GeneralTexts, HelpLabelsSayInEnglishWhatTheJapaneseSays)
{
    EXPECT_EQ(Both([&] { return catalog.NotInconsistentCombinationsHelp(); }),
              Texts("Register in the list the combinations that are not an inconsistency even where the same "
                    "member name has different state names.",
                    "同一のメンバー名が異なる状態名を持っていても矛盾として扱わない組み合わせをリストに登録します。"));
    EXPECT_EQ(Both([&] { return catalog.ReasonNotRequiredHelp(); }),
              Texts("The inspection then accepts a unit function whose \"Reason\" field is left empty.",
                    "「意図・理由」欄を書かなくても検査処理で不可とされないための機能です。"));
}

TEST_F(GeneralTexts, MembersThatHandOnTheirTextReturnWhatTheTargetReturns)
{
    EXPECT_EQ(Both([&] { return catalog.ConfirmDeleteEmptyQuantifiers(); }),
              Texts("Empty quantifiers will be deleted.",
                    "空の量化記号があります。\n空の量化記号を削除してよろしいですか？"));
    // The expected text comes from the target member itself, given the word for the kind of item.
    // Both sets the language before it runs the lambda, so GetLanguage() picks the word that
    // matches the text being built.
    EXPECT_EQ(Both([&] { return catalog.ConfirmDeleteDuplicateMemberName("speed"); }), Both([&] {
                  return catalog.ConfirmDeleteDuplicateItem(
                      catalog.GetLanguage() == 1 ? "メンバー名" : "member names", "speed");
              }));
    EXPECT_EQ(Both([&] { return catalog.InspectAllFunctionsCapitalized(); }),
              Texts("Inspect all unit functions", "すべての単位機能の検査"));
    // Banner subjects are handed on uncapitalised; the banner capitalises its own text.
    EXPECT_EQ(Both([&] { return catalog.MemberStateDefinitionsStartBanner(); }),
              Texts("==== Start definitions of member names and state names ====",
                    "==== メンバー名と状態名の定義 開始 ===="));
    EXPECT_EQ(Both([&] { return catalog.InspectionStartAllFunctionsSyntax(); }),
              Texts("==== Start inspection (all unit functions, syntax) ====",
                    "==== 検査 (すべての単位機能, 構文) 開始 ===="));
    EXPECT_EQ(Both([&] { return catalog.InspectionEndSubtreeAllModes(); }),
              Texts("==== End inspection (current unit function and its descendants, all modes) ====",
                    "==== 検査 (現在の単位機能とその子孫, 全項目) 終了 ===="));
    // "check" stays lower-case in English, where it follows "End", but becomes "Check" in
    // Japanese, where the subject opens the banner's own text after "==== ".
    SetTerm("Inspection", kLanguageEnglish, "Singular", "check");
    SetTerm("Inspection", kLanguageJapanese, "", "check");
    EXPECT_EQ(Both([&] { return catalog.InspectionEndCurrentRedundancy(); }),
              Texts("==== End check (current unit function, redundancy) ====",
                    "==== Check (現在の単位機能, 冗長性) 終了 ===="));
    // Only the piece of its own is capitalised; the text begins as the nested member made it.
    SetTerm("IntraMemberConsistencySettings", kLanguageEnglish, "Plural", "rules");
    EXPECT_EQ(Both([&] { return catalog.ConsistencyVocabularyAndSentences(); }),
              Texts("Rules (Vocabulary and sentences)", "無矛盾化設定 (語彙、文)"));
}

TEST_F(GeneralTexts, LanguageArgumentsChooseTheLanguage)
{
    const struct
    {
        QString (CMessageCatalog::*member)(int) const;
        QString english;
        QString japanese;
    } cases[] = {
        {&CMessageCatalog::UnderConsiderationInLanguage, "Under consideration", "考え中"},
        {&CMessageCatalog::ReviewInLanguage, "Review", "レビューせよ"},
        {&CMessageCatalog::RedefineInLanguage, "Redefine", "定義し直せ"},
        {&CMessageCatalog::QuantifierErrorInLanguage, "Quantifier error", "量化記号にエラーがあります"},
        {&CMessageCatalog::QuantifierPresentInLanguage, "Quantifier", "量化記号があります"},
        {&CMessageCatalog::FnStatementTemporaryInLanguage, "Fn statement is provisional",
         "Fn構文は暫定追加のものです"},
        {&CMessageCatalog::PendingInLanguage, "Pending", "ひとまず保留"},
        {&CMessageCatalog::MoreInvestigationInLanguage, "Investigate further", "もっと調べよ"},
        {&CMessageCatalog::HeistingInLanguage, "Undecided", "迷ってる"},
        {&CMessageCatalog::AttributeFormatInLanguage, "Attribute %d", "属性%d"},
        {&CMessageCatalog::GroupFormatInLanguage, "Group %d", "グループ%d"},
        {&CMessageCatalog::AskOpinionsInLanguage, "Ask for opinions", "意見を聞け"},
        {&CMessageCatalog::NumberedAttributeInLanguage, "Attribute %d", "属性%d"},
    };
    for (const auto &c : cases) {
        // Run with the catalogue in either language, since the argument alone must decide. 1 gives
        // Japanese; 0, 2 and -1 give English.
        for (const int catalogue : {0, 1}) {
            catalog.SetLanguage(catalogue);
            EXPECT_EQ((catalog.*c.member)(1), c.japanese);
            for (const int language : {0, 2, -1})
                EXPECT_EQ((catalog.*c.member)(language), c.english) << language;
        }
    }
}

TEST_F(GeneralTexts, DefaultGroupNamesAreNamedOrNumbered)
{
    // Only the Japanese numbers 1 to 4 have names. Others, such as 0, 5 and -1, are appended to
    // "グループ", and English numbers every group, so 1 gives "Group 1".
    const struct
    {
        int language;
        int number;
        QString name;
    } cases[] = {
        {1, 1, "検討途中"},  {1, 2, "外部への問い"}, {1, 3, "差し戻し"},    {1, 4, "構文関係"},
        {1, 0, "グループ0"}, {1, 5, "グループ5"},    {1, -1, "グループ-1"}, {0, 1, "Group 1"},
        {0, 4, "Group 4"},   {0, 0, "Group 0"},      {2, 5, "Group 5"},     {-1, -1, "Group -1"},
    };
    // The name must follow the language passed in, so the whole table is repeated with the
    // catalogue in each language.
    for (const int catalogue : {0, 1}) {
        catalog.SetLanguage(catalogue);
        for (const auto &c : cases)
            EXPECT_EQ(catalog.DefaultGroupNameInLanguage(c.language, c.number), c.name)
                << c.language << c.number;
    }
}

TEST_F(GeneralTexts, SettingPathsAreQuotedAndJoined)
{
    // Each name is quoted by itself and the quoted names are joined, with " > " in English and ">"
    // in Japanese. An empty list leaves the rest of the sentence, including the leading blank in
    // English.
    const struct
    {
        QStringList names;
        QString english;
        QString japanese;
    } cases[] = {
        {{}, " is out of range.", "の設定値が範囲外です。"},
        {{"cell"}, "\"cell\" is out of range.", "「cell」の設定値が範囲外です。"},
        {{"Others", "Cell", "Size(px)"},
         "\"Others\" > \"Cell\" > \"Size(px)\" is out of range.",
         "「Others」>「Cell」>「Size(px)」の設定値が範囲外です。"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Both([&] { return catalog.SettingPathOutOfRange(c.names); }), Texts(c.english, c.japanese));
}

TEST_F(GeneralTexts, BannersWithAnEmptySubjectKeepTheirBlanks)
{
    // The blanks on both sides of the subject are literal text. With an empty subject two of them
    // meet, as in "==== Start  ====".
    EXPECT_EQ(Both([&] { return catalog.StartBanner(""); }), Texts("==== Start  ====", "====  開始 ===="));
    EXPECT_EQ(Both([&] { return catalog.EndBanner(""); }), Texts("==== End  ====", "====  終了 ===="));
    // Emptying the term must give the same result through the members that pass it on as the
    // subject.
    SetTerm("ReasonInspection", kLanguageEnglish, "Singular", "");
    SetTerm("ReasonInspection", kLanguageJapanese, "", "");
    EXPECT_EQ(Both([&] { return catalog.ReasonInspectionStartBanner(); }),
              Texts("==== Start  ====", "====  開始 ===="));
    EXPECT_EQ(Both([&] { return catalog.ReasonInspectionEndBanner(); }),
              Texts("==== End  ====", "====  終了 ===="));
}

TEST_F(GeneralTexts, ColumnTitlesAreCapitalisedOnRequest)
{
    SetTerm("Assumption", kLanguageEnglish, "Singular", "if");
    // No language has been set yet, so these calls rely on a new catalogue speaking English.
    EXPECT_EQ(catalog.Assumption1MemberName(0), "if 1 member name");
    EXPECT_EQ(catalog.Assumption1MemberName(1), "If 1 member name");
    EXPECT_EQ(catalog.Assumption2StateName(0), "if 2 state name");
    // The argument works as a flag: 0 keeps the stored letter, while 1 and also -3 raise it.
    EXPECT_EQ(catalog.Assumption2StateName(-3), "If 2 state name");
    // The term above was stored for English alone; the Japanese title takes its "if" from the
    // defaults.
    catalog.SetLanguage(kLanguageJapanese);
    EXPECT_EQ(catalog.Assumption1StateName(0), "if構文1の状態名");
    EXPECT_EQ(catalog.Assumption1StateName(1), "If構文1の状態名");
}

TEST_F(GeneralTexts, ReasonAdviceIsTwoLinesCapitalisedEachByItself)
{
    catalog.SetLanguage(kLanguageEnglish);
    // The indent belongs to the text: four blanks in English and one wide blank in Japanese. The
    // parentheses around the expected list are needed because the preprocessor would otherwise
    // split the macro arguments at the comma inside the braces.
    EXPECT_EQ(
        catalog.FunctionsWithoutReasonAdvice(),
        (QStringList{"    Some unit functions have no reason.", "    Fill reasons or check \"Omit reason\"."}));
    catalog.SetLanguage(kLanguageJapanese);
    EXPECT_EQ(
        catalog.FunctionsWithoutReasonAdvice(),
        (QStringList{"　単位機能に意図・理由が記載されていません。",
                     "　意図・理由を記入するか、「意図・理由を省略」チェックボックスをONにしてください。"}));
}

TEST_F(GeneralTexts, PlaceholderHelpListsEighteenLines)
{
    // Both texts are kept, so that the loop can check the common layout and later lines can look
    // for the wording of one language.
    const auto [english, japanese] = Both([&] { return catalog.CommentSourcePlaceholderHelp(); });
    for (const QString &help : {english, japanese}) {
        EXPECT_TRUE(help.startsWith("<N> → ")) << help.toStdString();
        EXPECT_TRUE(help.endsWith("<t> → " + QString(help == english ? "Title" : "文書表題") + "\r\n"));
        // The last line ends in a line break as well, so the number of breaks equals the number of
        // lines.
        EXPECT_EQ(help.count("\r\n"), 18);
    }
    // Searching from one line break to the next pins whole lines and their order, not just the
    // words.
    EXPECT_TRUE(english.contains("\r\n<a> → Symbol of function attribute\r\n<ae> → Explanation of function "
                                 "attribute\r\n"));
    EXPECT_TRUE(japanese.contains("\r\n<a> → 単位機能属性の記号\r\n<ae> → 単位機能属性の内容\r\n"));
    EXPECT_TRUE(japanese.contains("\r\n<L> → <\r\n<G> → >\r\n<S> → ;\r\n<E=x;y;z> → x が"));
    SetTerm("Symbol_Attribute", kLanguageEnglish, "Singular", "");
    SetTerm("FunctionAttribute", kLanguageEnglish, "Singular", "");
    // Both left the catalogue in Japanese, whereas the terms just emptied are the English ones. Of
    // the line for "<a>" only the literal " of " is left.
    catalog.SetLanguage(kLanguageEnglish);
    EXPECT_TRUE(catalog.CommentSourcePlaceholderHelp().contains("\r\n<a> →  of \r\n"));
}

TEST_F(GeneralTexts, ChosenAndMendedTexts)
{
    // The English question names the buttons as the program treats them: Yes calls the one there.
    EXPECT_EQ(Both([&] { return catalog.SameNameCommonOrIndividualQuestion(); }),
              Texts("A unit function of this name already exists.\nChoose \"Yes\" to call that one (shared), or "
                    "\"No\" to make a separate unit function of the same name.",
                    "同名単位機能の共通化は「はい」を個別化は「いいえ」選択してください。"));
    EXPECT_EQ(Both([&] { return catalog.ExpandingLogic(); }),
              Texts("Expanding logic.", "論理記述を展開しています。"));
}

TEST_F(GeneralTexts, DoKeywordComesFromTheDocumentsConstructTable)
{
    ConstructionTable &table = GetDocumentData().constructionTable;
    // The table is shared by the whole program, so a copy is kept for putting it back at the end.
    const ConstructionTable saved = table;
    // Starts from the built-in constructs, so that "Do" is expected whatever the table held
    // before.
    table.BuildDefaults();
    // Looked up by its id, because the keyword is what the test goes on to change.
    const auto doConstruct = std::find_if(table.Constructs.begin(), table.Constructs.end(),
                                          [](const Construction &c) { return c.Id == LineKind::Do; });
    ASSERT_NE(doConstruct, table.Constructs.end());
    EXPECT_EQ(
        Both([&] { return catalog.SameExecutionCondition(); }),
        Texts("These two conclusions are under the same if statements.", "2つのDo構文は実行条件が同じです"));
    // The iterator points into the live table, so the next call must show "act": the keyword is
    // read each time a text is built. The English wording does not contain it and stays the same.
    doConstruct->Keyword = "act";
    EXPECT_EQ(
        Both([&] { return catalog.SameExecutionCondition(); }),
        Texts("These two conclusions are under the same if statements.", "2つのact構文は実行条件が同じです"));
    EXPECT_EQ(Both([&] { return catalog.RedundantAssumption(); }),
              Texts("This if statement is redundant.", "このact構文は以下のif構文が省略できます"));
    // An empty keyword drops out and the words around it close up: "このact構文は" becomes "この構文は".
    doConstruct->Keyword.clear();
    EXPECT_EQ(Both([&] { return catalog.RedundantAssumption(); }).second,
              "この構文は以下のif構文が省略できます");
    // Without this, later tests in the same run would find the Do construct with no keyword.
    table = saved;
}
