/*
 * Checks the defaults of the document data, what a reset or a clear leaves behind, and how names,
 * formats, labels and environment settings are registered, merged, looked up and imported. The
 * tests change one shared document in place through Data() and Holder(), so a call such as
 * MakeUniqueLabel(), which takes no argument, still follows the settings made just before it.
 * Where a test holds a CRecordingServices object, the refreshes, modifications and result lines
 * reported by the data are counted there. The import tests write a second document to a temporary
 * folder and read its settings back into a reset one.
 */
#include "docfile/CXmlSerializer.h"
#include "docfile/EnvironmentImport.h"
#include "model/TextUtilities.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Id of the root function when the id generator starts afresh. A test that has already created
// functions must call ResetIdGenerator() before it can expect this value again.
constexpr uint64_t kFirstId = 1749605806;

class DocumentDataTest : public DocumentFixture
{
};

TEST_F(DocumentDataTest, FreshDocumentHasTheFirstRootAndTheDefaultConstructs)
{
    ASSERT_EQ(Holder().Functions().size(), 1u);
    EXPECT_EQ(Root().InternalID, kFirstId);
    EXPECT_TRUE(Root().Name.isEmpty());
    EXPECT_EQ(Root().UniqueLabel, "001");
    EXPECT_EQ(Root().UnNecessaryReasoning, 1);
    // Compares addresses: the root of the index must point at the very function the holder owns,
    // not at an equal copy.
    EXPECT_EQ(Holder().RootIndexItem().function, &Root());
    EXPECT_EQ(Data().documentExists, 1);

    EXPECT_EQ(Data().constructionTable.Constructs.size(), 20);
    EXPECT_EQ(Data().constructionTable.GetKeyword(LineKind::TransitState), "Transit State");
    EXPECT_EQ(Data().ConstructionFont, Data().constructionTable.DefaultFormat);
    EXPECT_EQ(Data().ConstructionFont.Size, 90);
    EXPECT_EQ(Data().ConstructionFont.Bold, 1);
}

TEST_F(DocumentDataTest, ResetGivesTheDocumentDefaults)
{
    const CDocumentData &d = Data();
    EXPECT_EQ(d.functionTypes.size(), 2u);
    EXPECT_EQ(d.functionTypes[0].mark, "FS");
    EXPECT_EQ(d.functionTypes[0].Details, "機能安全");
    EXPECT_EQ(d.functionTypes[1].Details, "セキュリティ");
    ASSERT_EQ(d.auxiliaryVerbs.size(), 5u);
    EXPECT_EQ(d.auxiliaryVerbs[2].text, "に変わった");
    // The IDs count from 1, so the entry at index 2 has ID 3.
    EXPECT_EQ(d.auxiliaryVerbs[2].ID, 3);
    // The counts are fields of their own beside the lists, so they are checked apart from size();
    // Clear() empties the list of verbs and leaves its count at 5.
    EXPECT_EQ(d.auxiliaryVerbCount, 5u);
    EXPECT_EQ(d.functionTypeCount, 2u);
    EXPECT_EQ(d.quantifiers.size(), 11);

    EXPECT_EQ(d.AuVerbFont2.Color, 0x0000FFu);
    EXPECT_EQ(d.AuVerbFont2.ColorNo, 12);
    // The reset fonts hold the stored design face, not one of the machine's.
    for (const stCharFormat *font :
         {&d.AuVerbFont1, &d.StructureDiagramFont, &d.ExplanationFont, &d.LogicFont})
        EXPECT_EQ(*font, stCharFormat());
    EXPECT_EQ(d.ExplanationFont.Face, "ＭＳ ゴシック");
    EXPECT_EQ(d.indexView.LexFont.Size, 100);
    EXPECT_EQ(d.processNames.names[0], "課題検討");
    EXPECT_EQ(d.processNames.names[8], "妥当性確認");
    EXPECT_TRUE(d.processNames.names[9].isEmpty());
    EXPECT_EQ(d.naturalSentence.BeginConditionalSequence, "もし");
    EXPECT_EQ(d.naturalSentence.SignUseMember, 0);
    EXPECT_EQ(d.naturalSentence.Language, 1);
    EXPECT_EQ(d.particles.DoSuffix, "とせよ");
    EXPECT_EQ(d.similar.Show, 30000);
    EXPECT_EQ(d.exportExplanations.Domain, 2);
    EXPECT_EQ(d.fileNames.ColumnOption, 2);
    EXPECT_EQ(d.MaximumNumberOfTabs, 3);
    EXPECT_EQ(d.AutoSaveInterval, 10);
    EXPECT_EQ(d.FuncHeaderFormHeight, 34);
    EXPECT_EQ(d.environment.OutlineCustomizeStr, "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16");
    // Fifteen delimiters for the sixteen numbers of OutlineCustomizeStr, one for each gap between
    // two neighbours.
    EXPECT_EQ(d.environment.OutlineDelimiterStr, QString(15, u'.'));
    EXPECT_EQ(d.printSettings.targets[stPrintSettings::Output].Object, 1);
    EXPECT_EQ(d.printSettings.targets[stPrintSettings::Single].Object, 19455);
    EXPECT_EQ(d.printSettings.titleFont.Size, 360);
    EXPECT_EQ(d.printSettings.footerItems[1], 8);
    EXPECT_EQ(d.sttCss.classes[stSttCssSettings::Header].BackColor, 0xCCC);
    EXPECT_EQ(d.sttCss.classes[stSttCssSettings::Header].FontColor, 0xFFF);
    EXPECT_EQ(d.specSettings.nCbFunction, 5);
}

// Entries without a special name get a numbered one that counts from 1: group index 4 is "グループ5"
// and attribute index 15 is "Attribute 16". The Japanese and English names are separate fields,
// and one can be special where the other is numbered, as group 0 shows with "検討途中" and "Group 1".
TEST_F(DocumentDataTest, LineMarkDefaultsNameGroupsAndAttributes)
{
    const stTivraNames &names = Data().tivraNames;
    EXPECT_EQ(names.GroupName[0], "検討途中");
    EXPECT_EQ(names.GroupName[3], "構文関係");
    EXPECT_EQ(names.GroupName[4], "グループ5");
    EXPECT_EQ(names.GroupNameE[0], "Group 1");
    EXPECT_EQ(names.attributes[0].Attribute, "考え中");
    EXPECT_EQ(names.attributes[0].AttributeE, "Under consideration");
    EXPECT_EQ(names.attributes[3].Shape, 1);
    // This name comes from the message catalogue, asked for language 1 explicitly, so the
    // expectation does not depend on the display language.
    EXPECT_EQ(names.attributes[7].Attribute, GetMessageCatalog().FnStatementTemporaryInLanguage(1));
    EXPECT_EQ(names.attributes[9].AttributeE, "Quantifier error");
    EXPECT_EQ(names.attributes[9].ColorNo, 12);
    EXPECT_EQ(names.attributes[10].Attribute, "属性11");
    EXPECT_EQ(names.attributes[15].AttributeE, "Attribute 16");
    EXPECT_EQ(names.attributes[15].GroupNo, 0);
}

TEST_F(DocumentDataTest, EnglishDisplayKeepsJapaneseNotationDefaults)
{
    // The language has to be set before the reset, because the reset picks the texts. The details
    // of the function types follow the display language, while sentence patterns, particles and
    // auxiliary verbs belong to the notation and stay Japanese.
    GetMessageCatalog().SetLanguage(0);
    Data().ResetToDefaults();
    EXPECT_EQ(Data().functionTypes[0].Details, "Functional safety");
    EXPECT_EQ(Data().functionTypes[1].Details, "Security");
    EXPECT_EQ(Data().naturalSentence.EndConditionalSequence, "ならば");
    EXPECT_EQ(Data().particles.If, "が");
    EXPECT_EQ(Data().auxiliaryVerbs[0].text, "となった");
}

// The next document must not inherit anything of the previous one, and its
// root must be made under the new document's settings.
TEST_F(DocumentDataTest, ResetLeavesNothingOfThePreviousDocument)
{
    // Each value set below differs from its default, so that anything the reset passes over shows
    // up in the expectations after it.
    CDocumentData &d = Data();
    Create("old function");
    d.constructionTable.Constructs[1].Keyword = "IF";
    d.memberNames.push_back({"member", "", {}});
    d.sttCss.TblMargin_Top = 99;
    d.smdlTables.BlockTBL.push_back(stBlockTBL());
    d.specSettings.strFileInput = "old.txt";
    d.rtfExport.Item = 3;
    d.similarGlobal.Agreement = 90;
    d.fuzzwords.CKLogic = 0;
    d.fuzzwords.words << "maybe";
    d.fileNames.traceExportFileName = "trace.csv";
    d.fileNames.attributeImportFileName = "attributes.csv";
    d.environment.IntellgenceExportFilename = "rules.csv";
    d.environment.UnNecessaryReasoningDefault = 0;
    d.uniqueLabels.prefix = "OLD-";
    d.uniqueLabels.extinctLabels.insert("001");
    d.nonInconsistencies.push_back(std::make_unique<stNonInconsistency>());

    // The reset creates the new root and takes an id for it, so the generator must start afresh
    // first; "old function" and the former root have already used ids.
    ResetIdGenerator();
    d.ResetToDefaults();

    ASSERT_EQ(Holder().Functions().size(), 1u);
    EXPECT_EQ(Root().InternalID, kFirstId);
    // Depends on the order inside the reset. The old settings had the prefix "OLD-" and listed
    // "001" as extinct, so a root labelled before they were cleared could not get "001".
    EXPECT_EQ(Root().UniqueLabel, "001");
    // Same order for the environment: its default was set to 0 above, and the root has 1 only if
    // the environment was reset before the root was made.
    EXPECT_EQ(Root().UnNecessaryReasoning, 1);
    EXPECT_EQ(CAbstractIndexItem::CountItems(Holder().RootIndexItem()), 1u);
    EXPECT_EQ(d.constructionTable.GetKeyword(LineKind::If), "if");
    EXPECT_TRUE(d.memberNames.empty());
    EXPECT_EQ(d.sttCss.TblMargin_Top, 10);
    EXPECT_TRUE(d.smdlTables.BlockTBL.empty());
    EXPECT_TRUE(d.specSettings.strFileInput.isEmpty());
    EXPECT_EQ(d.rtfExport.Item, 15);
    EXPECT_EQ(d.similarGlobal.Agreement, 60);
    EXPECT_EQ(d.fuzzwords.CKLogic, 1);
    EXPECT_TRUE(d.fuzzwords.words.isEmpty());
    EXPECT_TRUE(d.fileNames.traceExportFileName.isEmpty());
    EXPECT_TRUE(d.fileNames.attributeImportFileName.isEmpty());
    EXPECT_TRUE(d.environment.IntellgenceExportFilename.isEmpty());
    EXPECT_TRUE(d.uniqueLabels.prefix.isEmpty());
    EXPECT_TRUE(d.uniqueLabels.extinctLabels.empty());
    EXPECT_TRUE(d.nonInconsistencies.empty());
}

TEST_F(DocumentDataTest, ResetRefreshesTheViewsOnce)
{
    // Created after the fixture has set up its document, so the count covers only the reset below.
    // One refresh is expected for the whole reset, not one for each table.
    CRecordingServices services;
    Data().ResetToDefaults();
    EXPECT_EQ(services.refreshCount, 1);
}

TEST_F(DocumentDataTest, ClearReleasesTablesAndMarksNoDocument)
{
    Data().Clear();
    EXPECT_EQ(Data().documentExists, 0);
    EXPECT_TRUE(Data().functionTypes.empty());
    EXPECT_TRUE(Data().auxiliaryVerbs.empty());
    EXPECT_EQ(Data().auxiliaryVerbCount, 5u);
    // The holder is not left empty: one function remains even when no document exists.
    EXPECT_EQ(Holder().Functions().size(), 1u);
}

// Gives the member "A" four lines in two functions: "on" in F, "off" in F, a Switch line in G
// without a state, and "on" again in G. Registration therefore meets a repeated state and a line
// that has none to offer. "B" is there to show that the states of other members stay out.
class MemberRegistrationTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        CZupFunction &f = Create("F");
        CZupFunction &g = Create("G");
        Call(Root(), f);
        Call(Root(), g);
        AppendLine(f, LineKind::If, {"A", "が", "on", "である"});
        AppendLine(f, LineKind::Do, {"A", "を", "off", "とせよ"});
        AppendLine(g, LineKind::Switch, {"A", "が"});
        AppendLine(g, LineKind::If, {"A", "が", "on", "である"});
        AppendLine(g, LineKind::TransitState, {"B", "を", "x", "とせよ"});
        Holder().Update();
    }

    // Reduces the results to their texts, so that one comparison checks wording, order and number
    // of lines together.
    QStringList Texts() const
    {
        QStringList texts;
        for (const CRecordingServices::ResultLine &line : services.results)
            texts << line.text;
        return texts;
    }

    CRecordingServices services;
};

TEST_F(MemberRegistrationTest, RegistersTheMemberAndEachStateOnce)
{
    Data().RegisterMemberName("A");

    const stMemberEntry *member = Data().FindMember("A");
    ASSERT_NE(member, nullptr);
    ASSERT_EQ(member->states.size(), 2u);
    EXPECT_EQ(member->states[0].name, "on");
    EXPECT_EQ(member->states[1].name, "off");
    // One line for the member, one for each new state and one with the total; the second "on", in
    // G, adds no line.
    ASSERT_EQ(services.results.size(), 4);
    EXPECT_EQ(services.results[0].text, GetMessageCatalog().MemberNameRegistered("A"));
    const CZupFunction &f = *Holder().FindByName("F");
    EXPECT_EQ(services.results[1].functionId, f.InternalID);
    EXPECT_EQ(services.results[2].value, 1);
    EXPECT_TRUE(services.results[1].text.startsWith("[1 Line 1] "));
    EXPECT_TRUE(services.results[1].text.contains("\"on\""));
    EXPECT_TRUE(services.results[3].text.startsWith("2 "));
    EXPECT_GT(services.modifiedCount, 0);

    // Cleared so that the check below sees only the second registration, which must report its
    // outcome without marking the document as modified.
    services.modifiedCount = 0;
    Data().RegisterMemberName("A");
    EXPECT_EQ(Texts(), (QStringList{GetMessageCatalog().MemberNameAlreadyRegistered("A"),
                                    FillPlaceholders(GetMessageCatalog().StateNamesRegisteredCount(),
                                                     QStringList{"0"})}));
    EXPECT_EQ(services.modifiedCount, 0);
}

// A line without a state names no state; registering it gave the member an
// empty state name.
TEST_F(MemberRegistrationTest, SkipsEmptyStateNames)
{
    AppendLine(*Holder().FindByName("G"), LineKind::Do, {"A", "を", "", "とせよ"});
    Data().RegisterMemberName("A");
    const stMemberEntry *member = Data().FindMember("A");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->states.size(), 2u);
    EXPECT_EQ(Data().FindMemberState("A", ""), nullptr);
}

TEST_F(MemberRegistrationTest, EmptyNameOrNoResultsPaneDoesNothing)
{
    Data().RegisterMemberName("");
    EXPECT_TRUE(services.results.isEmpty());
    EXPECT_TRUE(Data().memberNames.empty());
}

TEST_F(DocumentDataTest, MergeFillsEmptyExplanationsAndAddsMissingStates)
{
    // States are matched by name, not by position: the incoming list has "off" before "on". An
    // explanation that exists wins, so "off" keeps "kept" and "other" is dropped, while the empty
    // one of "on" becomes "filled". The unknown state "mid" and the unknown member "B" go to the
    // end of their lists.
    Data().memberNames.push_back({"A", "", {{"on", ""}, {"off", "kept"}}});
    Data().MergeMemberNames(
        {{"A", "new", {{"off", "other"}, {"on", "filled"}, {"mid", "m"}}}, {"B", "b", {}}});

    const stMemberEntry &a = Data().memberNames[0];
    EXPECT_EQ(a.explanation, "new");
    ASSERT_EQ(a.states.size(), 3u);
    EXPECT_EQ(a.states[0].explanation, "filled");
    EXPECT_EQ(a.states[1].explanation, "kept");
    EXPECT_EQ(a.states[2].name, "mid");
    EXPECT_EQ(Data().memberNames[1].name, "B");
}

TEST_F(DocumentDataTest, TableLookups)
{
    EXPECT_EQ(Data().FindAuxiliaryVerb(""), nullptr);
    ASSERT_NE(Data().FindAuxiliaryVerb("である"), nullptr);
    EXPECT_EQ(Data().FindAuxiliaryVerb("である")->ID, 4);

    stFunctionType type;
    // Filled beforehand to prove that an ID without an entry empties the caller's object. The last
    // lookup repeats this with ID 7, after ID 2 has left "SE" in the mark.
    type.Details = "stale";
    EXPECT_EQ(Data().GetFunctionAttribute(0, type).ID, 0);
    EXPECT_TRUE(type.Details.isEmpty());
    EXPECT_EQ(Data().GetFunctionAttribute(2, type).mark, "SE");
    EXPECT_TRUE(Data().GetFunctionAttribute(7, type).mark.isEmpty());
}

TEST_F(DocumentDataTest, FormatGoesToEveryMemberAndStatePartOfTheName)
{
    CZupFunction &f = Create("F");
    // The If line holds the name both as member (part 0) and as state (part 2), and both take the
    // format. In a Case line only part 0 does, although part 1 has the same text, and a Comment
    // line is left alone.
    AppendLine(f, LineKind::If, {"A", "が", "A", "である"});
    AppendLine(f, LineKind::Case, {"A", "A"});
    AppendLine(f, LineKind::Comment, {"A"});
    stCharFormat format;
    format.Bold = 1;
    format.Face = "Noto";

    Data().ApplyFormatToName("A", format);

    EXPECT_EQ(f.Lines[0].Parts[0].Format, format);
    EXPECT_EQ(f.Lines[0].Parts[2].Format, format);
    EXPECT_EQ(f.Lines[0].Parts[2].Text, "A");
    EXPECT_EQ(f.Lines[1].Parts[0].Format, format);
    EXPECT_NE(f.Lines[1].Parts[1].Format, format);
    EXPECT_NE(f.Lines[2].Parts[0].Format, format);
}

TEST_F(DocumentDataTest, UniqueLabelsSkipUsedAndExtinctNumbers)
{
    Data().uniqueLabels.prefix = "U-";
    // Extinct labels are stored with their prefix. The search passes U-001 (extinct), U-002 (used
    // by "x") and U-003 (extinct) and stops at U-004.
    Data().uniqueLabels.extinctLabels = {"U-001", "U-003"};
    Create("x").UniqueLabel = "U-002";
    EXPECT_EQ(MakeUniqueLabel(), "U-004");

    Data().uniqueLabels.method = stUniqueLabelSettings::TimeStamp;
    EXPECT_TRUE(MakeUniqueLabel().contains(" UTC"));
    // A method that matches no known kind gives an empty label.
    Data().uniqueLabels.method = 5;
    EXPECT_TRUE(MakeUniqueLabel().isEmpty());
}
class EnvironmentImportTest : public DocumentFixture
{
  protected:
    // Saves a document with foreign settings, then resets the data and gives it values of its own.
    // After the reset, a foreign value can only come back through the import. Returns the path of
    // the saved file.
    QString WriteOtherDocument()
    {
        Data().header.Title = "Other";
        Data().environment.DecisionFilename = "decision.csv";
        Data().environment.ExportOutlineOrderdIndex = "other-index.txt";
        Data().environment.OutlineShortDisplay = 1;
        const QString path = m_folder.filePath("other.zup");
        CXmlSerializer serializer(Data());
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(serializer.WriteDocument(path));
        Data().ResetToDefaults();
        Data().header.Title = "Mine";
        Data().environment.ExportOutlineOrderdIndex = "mine.txt";
        return path;
    }

    QTemporaryDir m_folder;
};

TEST_F(EnvironmentImportTest, TakesOverSettingsButKeepsThisDocumentsOwnValues)
{
    const QString path = WriteOtherDocument();

    // The path is passed in double quotes on purpose: the import has to accept a quoted path.
    ASSERT_TRUE(ImportEnvironmentFromFile(Data(), u'"' + path + u'"'));

    EXPECT_EQ(Data().environment.OutlineShortDisplay, 1);
    EXPECT_EQ(Data().environment.DecisionFilename, "decision.csv");
    // Not every file name is taken over: DecisionFilename comes from the other document, while
    // this one and the title stay as they were here.
    EXPECT_EQ(Data().environment.ExportOutlineOrderdIndex, "mine.txt");
    EXPECT_EQ(Data().header.Title, "Mine");
}

TEST_F(EnvironmentImportTest, FileThatIsNoDocumentChangesNothing)
{
    // The extension is right and only the content is wrong, so the refusal must come from reading
    // the file.
    QFile text(m_folder.filePath("notes.zup"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a document");
    // Closing writes out the buffered text before the import opens the file.
    text.close();

    EXPECT_FALSE(ImportEnvironmentFromFile(Data(), text.fileName()));
    EXPECT_FALSE(ImportEnvironmentFromFile(Data(), m_folder.filePath("missing.zup")));
    EXPECT_EQ(Data().environment.OutlineShortDisplay, 0);
}
} // namespace
