/*
 * Fills a document with values other than the defaults, writes it as text, reads that text into a
 * second, freshly reset document and compares the two. Small builders make formats and logic
 * lines, which the fill functions assemble into unit functions, environment keys and a whole
 * document. The order matters: names and links come first, then the refreshes that compute derived
 * state, then the write. After a read the holder is updated again before the result is written or
 * compared in full. The list of recent font faces is shared by the whole process, so the fixture
 * sets and clears it around each test.
 */
#include "DocfileTestSupport.h"
#include "docfile/ContentCompression.h"
#include "docfile/RecentFontFaces.h"
#include "docfile/settings/FontTableElement.h"
#include "model/DerivedLineState.h"
#include "model/Palette.h"

#include <gtest/gtest.h>

namespace {

// Starts from the canonical format, so a member not set here keeps its canonical value. Bold is
// the only style flag the caller chooses; the other three are always on.
stCharFormat Format(const QString &face, uint16_t size, uint32_t color, uint8_t colorIndex, int bold)
{
    stCharFormat format = CanonicalCharFormat();
    format.Face = face;
    format.Size = size;
    format.Color = color;
    format.ColorNo = colorIndex;
    format.Bold = bold;
    format.Italic = 1;
    format.UnderLine = 1;
    format.StrikeOut = 1;
    return format;
}

// A line as the file gives it back: parts without text have the canonical format.
stLogicLine NewLine()
{
    // The lines are later compared as a whole, so an unused part left with any other format would
    // make an otherwise correct read fail.
    stLogicLine line;
    for (stLinePart &part : line.Parts)
        part.Format = CanonicalCharFormat();
    return line;
}

// Builds an If line with four counted parts, the third of them empty, and with further text in a
// part beyond that count.
stLogicLine ConditionLine()
{
    stLogicLine line = NewLine();
    line.ConstNo = LineKind::If;
    line.DataNum = 4;
    line.ProvisionalPlacement = 0;
    line.Top = 3;
    line.Next = 40;
    line.Home = 5;
    line.Home2 = 6;
    line.End = 39;
    const QString texts[] = {QStringLiteral("ドア"), QStringLiteral("が"), QString(),
                             QStringLiteral("である")};
    // Bold alternates 0, 1, 0, 1 over the four parts, so a format attached to the wrong neighbour
    // shows.
    for (int i = 0; i < 4; ++i) {
        line.Parts[size_t(i)].Text = texts[i];
        line.Parts[size_t(i)].Format = Format(QStringLiteral("メイリオ"), 120, 0x00FF00, 10, i % 2);
    }
    // Part 2 has no text, so the format the loop gave it would not come back from the file. It is
    // put back to canonical to keep the lines equal after the read.
    line.Parts[2].Format = CanonicalCharFormat();
    // Index 7 lies outside the DataNum of 4: text in a part that is not counted must be kept too.
    // The characters are ones XML has to escape.
    line.Parts[7].Text = QStringLiteral("part 8 <&> \"quoted\"");
    line.AuVerbFlg = 1;
    line.AuVerbID = 4;
    // 0x8001 is 32769, above the largest signed 16-bit value of 32767, and has both its highest
    // and lowest bit set.
    line.Mark = 0x8001;
    line.Memo = QStringLiteral("memo\twith tab");
    // The empty middle entry must keep its place, otherwise the third address would come back as
    // the second.
    line.URL = {QStringLiteral("https://a.example/1"), QString(), QStringLiteral("https://a.example/3")};
    line.SttAttribute = 2;
    line.SelectMark = 1;
    line.SignalKind = 2;
    return line;
}

// Ties the call to its callee by id and copies the callee's present name as the text of the one
// part. Name the function before calling this, as root is renamed first in FillDocument.
stLogicLine CallLine(const CZupFunction &callee)
{
    stLogicLine line = NewLine();
    line.ConstNo = LineKind::Fn;
    line.DataNum = 1;
    line.ProvisionalPlacement = 1;
    line.FunctionDescriptor = callee.InternalID;
    line.Parts[0].Text = callee.Name;
    return line;
}

// The seed goes into contents, line number, rich text, label and code symbol, so records swapped
// between two functions do not compare equal. It appends its If line to those already there and
// leaves Children alone; callers add the links and call lines.
void FillFunction(CZupFunction &function, int seed)
{
    // Mixes both kinds of line end with a tab. An XML parser turns a raw CR LF into a single LF,
    // so the text comes back equal only if the carriage return is kept by other means.
    function.Contents = QStringLiteral("内容 %1\r\nsecond line\n\tthird").arg(seed);
    function.LineNum = uint16_t(7 + seed);
    function.ContentsFont = Format(QStringLiteral("ＭＳ 明朝"), 110, 0x123456, kNoPaletteIndex, 1);
    const QByteArray richText = QByteArray("{\\rtf1 ") + QByteArray::number(seed).repeated(200) + "}";
    function.CompressedContents = CompressContent(richText);
    // The length before compression, not that of the stored bytes: seed 1 gives 7 + 200 + 1 = 208,
    // seed 12 gives 408 because it repeats two digits.
    function.OriginalSize = richText.size();
    function.ModifiedWhenZoom = 1;
    function.WorkNum.Unit = 2;
    function.WorkNum.TypeNo = 1;
    function.WorkNum.Type = QStringLiteral("FS");
    function.WorkNum.Sign = QStringLiteral("sign");
    // The fractions used here are exact in binary and short in decimal, so they can be compared
    // for equality after passing through text.
    function.WorkNum.Work = 1.5f;
    function.WorkNum.ShowWork = 2.25f;
    function.WorkNum.Items[0] = {1.5f, 2, 3, 4};
    // Item 1 is skipped and keeps its default, so each item has to return to its own position.
    function.WorkNum.Items[2] = {0, 0.5f, 0, 0};
    function.Requirements = {QStringLiteral("R-10"), QStringLiteral("R-2")};
    function.UniqueLabel = QStringLiteral("U%1").arg(seed);
    function.Reasoning = QStringLiteral("理由");
    function.UnNecessaryReasoning = 1;
    function.FunctionHeight = 1;
    function.InputWidth = 11;
    function.FunctionWidth = 12;
    function.OutputWidth = 13;
    function.CodeSymbol = QStringLiteral("symbol_%1").arg(seed);
    function.CloseInLexicographical = 1;
    function.CloseInHierarchicalIndex = 1;
    function.CloseInStructureDiagram = 1;
    function.FunctionCheckMark = 1;
    function.Lines.append(ConditionLine());
}

// Expects settings still at their defaults, because the flags are inverted from what they hold. A
// second call would turn most of them back.
void FillEnvironmentKeys(stEnvironmentSettings &keys)
{
    stStructureDiagramSettings &diagram = keys.structureDiagram;
    // Filled by position: reordering the members of the structure changes which one gets which
    // value.
    diagram = {161, 44, 21, 22, 101, 0, 0, 0, 7};
    QString *texts[] = {&keys.ImportEnvironmentalSettings,
                        &keys.ImportMemberNamesAndStateNames,
                        &keys.ExportMemberNamesAndStateNames,
                        &keys.ExportOutlineOrderdIndex,
                        &keys.InspectionResultFileName,
                        &keys.OutlineCustomizeStr,
                        &keys.OutlineDelimiterStr,
                        &keys.OutputSourceCodeFileName,
                        &keys.OutputSourceCodeFormat,
                        &keys.DecisionFilename,
                        &keys.MemberNamesAndStateNamesDefinitionExportFileName,
                        &keys.ExportSentenceElement,
                        &keys.FuzzwordExportFileName,
                        &keys.IntellgenceExportFilename,
                        &keys.NaturalLanguageAnalysisPreprocessTemplate,
                        &keys.NaturalLanguageAnalysisStateNameFiller,
                        &keys.JamaHostName,
                        &keys.JamaProjectId,
                        &keys.JamaItemId,
                        &keys.LazyFontName};
    // Numbers the texts from 1, so ImportEnvironmentalSettings gets 1 and LazyFontName gets 20,
    // and two keys exchanged by the reader would differ.
    int n = 0;
    for (QString *text : texts)
        *text = QStringLiteral("値 %1 /path/file.txt").arg(++n);
    uint8_t *flags[] = {&keys.ShowDefinitionsInExportMemberNamesAndStateNames,
                        &keys.EnableDuplicateFunctionName,
                        &keys.OpenTabWhenCreateFunction,
                        &keys.OutlineCustomize,
                        &keys.OutlineShortDisplay,
                        &keys.DistinguishPrimaryOutlineNumber,
                        &keys.ShowOutlineNumberInOutlineNumberOrderdIndex,
                        &keys.ShowOutlineNumberInFnStatement,
                        &keys.ShowOutlineNumberInTabTitle,
                        &keys.ShowPrefixInOutlineNumberOrderdIndex,
                        &keys.ShowPostfixInOutlineNumberOrderdIndex,
                        &keys.UnNecessaryReasoningDefault,
                        &keys.EnableDuplicateSiblings,
                        &keys.EnableSamenameCommon,
                        &keys.EnableSamenameCommonAuto,
                        &keys.EnableSamenameSeparateAuto,
                        &keys.InheritRequirementsDown,
                        &keys.InheritRequirementsUp,
                        &keys.DecisionTableOutputTraceabilityRows,
                        &keys.DecisionTableOutputProcedingConclusionalAssumptionRows,
                        &keys.DecisionFilenameContinue,
                        &keys.ShowChoiceButtons,
                        &keys.NaturalLanguageAnalysisReportPatterns,
                        &keys.LazyFontValid,
                        &keys.LazyFontBold,
                        &keys.LazyFontItalic,
                        &keys.LazyFontUnderLine,
                        &keys.LazyFontStrike};
    for (uint8_t *flag : flags)
        *flag = *flag ? 0 : 1;
    // Overrides the inversion for these four, which end at 1 whatever their default was.
    keys.LazyFontBold = keys.LazyFontItalic = keys.LazyFontUnderLine = keys.LazyFontStrike = 1;
    keys.MaxFunctionNest = 9;
    keys.SynchronizeFn = 2;
    keys.IndexMenuLevel = 1;
    keys.Zoom = 96;
    keys.ToolboxColumnNum = 2;
    keys.DecisionTableAntecedentOrder = 1;
    keys.DecisionTableConsequentOrder = 1;
    keys.SizeOfChoiceForRegisteredNames = 0;
    keys.SizeOfChoiceForNotRegisteredNames = 33;
    keys.LazyFontSize = 240;
    keys.LazyFontColorNumber = 12;
}

// Every record this file format carries, set to values other than the defaults.
void FillDocument(CDocumentData &data)
{
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    root->Name = QStringLiteral("ルート");
    // These pointers are used after further functions are created and are stored in Children, so
    // the holder must keep its functions at fixed addresses as it grows.
    CZupFunction *child = holder.CreateFunction(QStringLiteral("子機能"));
    CZupFunction *shared = holder.CreateFunction(QStringLiteral("共有機能"));
    CZupFunction *unplaced = holder.CreateFunction(QStringLiteral("未配置"));
    FillFunction(*root, 1);
    FillFunction(*child, 2);
    FillFunction(*shared, 3);
    unplaced->Contents = QString(1500, QLatin1Char('x'));
    // The shared function hangs under both root and child and must come back as one function with
    // two parents, while the unplaced one is nobody's child.
    root->Children = {child, shared};
    root->Lines.append(CallLine(*child));
    root->Lines.append(CallLine(*shared));
    child->Children = {shared};
    child->Lines.append(CallLine(*shared));
    // Has to follow the links above, since derived data such as the primary parents depends on
    // them.
    holder.Update();

    stDocumentHeader &header = data.header;
    header.Title = QStringLiteral("題名 <&>");
    header.openedViewCount = 2;
    header.openedViews[0] = {child->InternalID, 0};
    header.openedViews[1] = {root->InternalID, 1};
    // 3000000000 exceeds the signed 32-bit limit of 2147483647, so reading it as a signed number
    // would lose it.
    header.indexViewInfo = {1, 2, 3000000000u, 4, uint32_t(child->InternalID), 6, 7};
    data.FuncHeaderFormHeight = 51;
    // Covers a state whose second text is empty and a name with no states at all; both must
    // survive as entries.
    data.memberNames = {
        {QStringLiteral("ドア"),
         QStringLiteral("扉"),
         {{QStringLiteral("開"), QStringLiteral("open")}, {QStringLiteral("¬開"), QString()}}},
        {QStringLiteral("empty"), QString(), {}}};
    data.uniqueLabels.method = 1;
    data.uniqueLabels.prefix = QStringLiteral("PX");
    data.uniqueLabels.extinctLabels = {QStringLiteral("B2"), QStringLiteral("A1")};
    // The last character lies outside the basic plane and takes two UTF-16 units in a QString.
    data.memoText = QStringLiteral("notes\r\n\tメモ ☃ 😀");
    data.memoFont = Format(QStringLiteral("Arial"), 90, 0x0000FF, 12, 1);
    data.outputFont = Format(QStringLiteral("Courier"), 80, 0x808080, 8, 0);
    data.ConstructionFont = Format(QStringLiteral("Consolas"), 120, 0xFF0000, 9, 1);
    data.AuVerbFont1 = Format(QStringLiteral("A1"), 101, 1, 1, 0);
    data.AuVerbFont2 = Format(QStringLiteral("A2"), 102, 2, 2, 1);
    data.StructureDiagramFont = Format(QStringLiteral("S"), 103, 3, 3, 0);
    data.ExplanationFont = Format(QStringLiteral("E"), 104, 4, 4, 1);
    data.LogicFont = Format(QStringLiteral("L"), 106, 6, 6, 0);
    Construction &ifConstruct = data.constructionTable.Constructs[1];
    ifConstruct.Keyword = QStringLiteral("もし");
    ifConstruct.Code = QStringLiteral("MS");
    ifConstruct.Column = 9;
    ifConstruct.Indent = 3;
    ifConstruct.Format = Format(QStringLiteral("K"), 95, 0xFF, 12, 1);
    data.auxiliaryVerbs = {{7, QStringLiteral("となる"), 1}, {9, QStringLiteral("である"), 0}};
    // Set by hand to the length of the list above; change both together.
    data.auxiliaryVerbCount = 2;
    data.MaximumNumberOfTabs = 2;
    data.AutoSaveOnOff = 0;
    data.AutoSaveInterval = 1;
    FillEnvironmentKeys(data.environment);
    // Comes last because it works from the construction table, altered above, and from all the
    // lines. The source must be in this refreshed state for its lines to equal those read.
    RefreshLineState(holder, data.constructionTable, data.quantifiers);
}

} // namespace

class DocumentRoundTripTest : public ::testing::Test
{
  protected:
    void SetUp() override { GetRecentFontFaces() = {QStringLiteral("Arial"), QStringLiteral("メイリオ")}; }
    void TearDown() override { GetRecentFontFaces().clear(); }
};

// What the format does not keep: the derived fields of the unit functions
// (outline positions, primary parents, counts, inherited requirement ids,
// effort totals), which the refresh after reading computes again; the identity
// record of a working document (major, minor, version, time, author, comment),
// which only stored versions carry; the display flags of a unit function as
// more than 0 or 1; floating-point figures beyond six decimals; the format of
// a part without text, which reads as the canonical default; the columns of
// a line and the name in a call, which the model takes from the nesting and
// the callee (the document written here carries them as the model keeps them);
// `Fn` lines without a callee, which are dropped; ";" in particle and verb parts, which
// reads as a blank; texts beyond their capacities; and the line fields that
// are never saved (edit state, the last generated quantifier memo).
TEST_F(DocumentRoundTripTest, EveryRecordSurvivesASaveAndALoad)
{
    ResetDocument source;
    FillDocument(source.data);
    const QByteArray written = WriteFrom(source.data);

    // Emptied so that the faces found at the end can only have come from the file, not from the
    // fixture.
    GetRecentFontFaces().clear();
    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, written), CXmlSerializer::Read);
    target.data.functionHolder.Update();

    // Everything written from the data read equals what was written before.
    EXPECT_EQ(WriteFrom(target.data).toStdString(), written.toStdString());

    // Equal texts alone would not reveal a value that is never written, as it would be missing
    // from both. The checks by field close that gap for the members they name.
    const CDocumentData &a = source.data;
    const CDocumentData &b = target.data;
    EXPECT_EQ(b.header.Title, a.header.Title);
    EXPECT_EQ(b.header.indexViewInfo.HierClickedInternalID, 3000000000u);
    EXPECT_EQ(b.memoText, a.memoText);
    EXPECT_EQ(b.memoFont, a.memoFont);
    EXPECT_EQ(b.ConstructionFont, a.ConstructionFont);
    EXPECT_EQ(b.MaximumNumberOfTabs, 2);
    EXPECT_EQ(b.AutoSaveInterval, 1);
    EXPECT_EQ(b.environment.EnableSamenameSeparateAuto, 0);
    EXPECT_EQ(GetRecentFontFaces(), (QStringList{QStringLiteral("Arial"), QStringLiteral("メイリオ")}));
    // With equal counts, finding each source id in the target also proves that the target holds no
    // extra function.
    ASSERT_EQ(b.functionHolder.Functions().size(), a.functionHolder.Functions().size());
    for (const auto &[id, expected] : a.functionHolder.Functions()) {
        const CZupFunction *actual = b.functionHolder.FindById(id);
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(actual->Name, expected.Name);
        EXPECT_EQ(actual->Contents, expected.Contents);
        EXPECT_EQ(actual->ContentsFont, expected.ContentsFont);
        EXPECT_EQ(actual->CompressedContents, expected.CompressedContents);
        EXPECT_EQ(actual->OriginalSize, expected.OriginalSize);
        EXPECT_EQ(actual->WorkNum, expected.WorkNum);
        EXPECT_EQ(actual->Requirements, expected.Requirements);
        EXPECT_EQ(actual->FunctionHeight, expected.FunctionHeight);
        EXPECT_EQ(actual->FunctionWidth, expected.FunctionWidth);
        EXPECT_EQ(actual->Lines, expected.Lines);
        ASSERT_EQ(actual->Children.size(), expected.Children.size());
        // Children are compared by id because the pointers belong to two different documents.
        for (qsizetype i = 0; i < actual->Children.size(); ++i)
            EXPECT_EQ(actual->Children[i]->InternalID, expected.Children[i]->InternalID);
        // Checks only whether there is a primary parent, not which one it is.
        EXPECT_EQ(actual->PrimaryParent != nullptr, expected.PrimaryParent != nullptr);
    }
    EXPECT_EQ(b.functionHolder.GetRoot()->InternalID, a.functionHolder.GetRoot()->InternalID);
}

// An Fn line that still waits for its callee's name calls nothing: the file
// leaves it out, and writing the file leaves the document as it was.
TEST_F(DocumentRoundTripTest, FnLineWithoutACalleeStaysInTheDocumentAndOutOfTheFile)
{
    ResetDocument source;
    CZupFunction *root = source.data.functionHolder.GetRoot();
    stLogicLine waiting = NewLine();
    waiting.ConstNo = LineKind::Fn;
    // The waiting line stands between two If lines, so the test also shows that dropping it does
    // not cost its neighbours.
    root->Lines = {ConditionLine(), waiting, ConditionLine()};
    root->LineCount = 3;
    const QByteArray written = WriteFrom(source.data);
    // Writing must not remove the waiting line from the source, hence still three lines here but
    // two in the document read.
    ASSERT_EQ(root->Lines.size(), 3);
    EXPECT_EQ(root->Lines[1].ConstNo, LineKind::Fn);
    EXPECT_EQ(root->LineCount, 3);

    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, written), CXmlSerializer::Read);
    const CZupFunction *read = target.data.functionHolder.GetRoot();
    ASSERT_EQ(read->Lines.size(), 2);
    EXPECT_EQ(read->Lines[0].ConstNo, LineKind::If);
    EXPECT_EQ(read->Lines[1].ConstNo, LineKind::If);
}

// A document of many unit functions is read in batches, several functions side
// by side: every record still comes back as it was written, children in order.
TEST_F(DocumentRoundTripTest, ManyFunctionsSurviveASaveAndALoad)
{
    constexpr int kFunctions = 1200;
    ResetDocument source;
    CFunctionHolder &holder = source.data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    // Starts at 1 because root already counts as one: 1199 created functions plus root make the
    // 1200 expected below.
    for (int i = 1; i < kFunctions; ++i) {
        CZupFunction *function = holder.CreateFunction(QStringLiteral("機能 %1").arg(i));
        FillFunction(*function, i);
        root->Children.append(function);
        root->Lines.append(CallLine(*function));
    }
    RefreshLineState(holder, source.data.constructionTable, source.data.quantifiers);
    holder.Update();
    const QByteArray written = WriteFrom(source.data);

    ResetDocument target;
    ASSERT_EQ(ReadInto(target.data, written), CXmlSerializer::Read);
    target.data.functionHolder.Update();
    ASSERT_EQ(target.data.functionHolder.Functions().size(), size_t(kFunctions));
    // The text covers the records and their order at once, so no loop over the functions is
    // needed.
    EXPECT_EQ(WriteFrom(target.data).toStdString(), written.toStdString());
}
