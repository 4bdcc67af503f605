/*
 * Holds the document reader and writer to the table from ValueRanges(), whose entries give an
 * owner element, a name, a minimum, a maximum and a fallback. The main test writes edge and
 * malformed texts into a document, reads it, and compares the result through a landing, a small
 * function found under "owner/name" that knows where the value ends up. Table and landings must
 * match both ways: an entry without a landing fails, and so does a landing without an entry. Two
 * more tests cover saving after an out-of-range read and the order of minimum, fallback and
 * maximum.
 */
#include "docfile/settings/ValueRanges.h"

#include "DocfileTestSupport.h"
#include "docfile/FunctionElement.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/stQuantifier.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace {

// Means no upper bound: the test takes the smaller of value and bound, and no int64_t is larger
// than this one, so the value passes unchanged.
constexpr int64_t kRangeNoBound = std::numeric_limits<int64_t>::max();

// Where a value of the range table lands once a document is read, in the form the reader
// keeps it (the diagram's flags are kept as 0 or 1; a count is bounded by the rows the
// document holds; a text value is the text of the owner's child of its name).
struct stRangeLanding
{
    // Fetches the value from a document that has been read. The result is widened to int64_t so
    // that one comparison serves fields of different widths.
    std::function<int64_t(const CDocumentData &)> stored;
    // When set, the test expects 1 for a value above 0 and 0 for the rest, so an accepted
    // 134217728 is compared as 1.
    bool flag = false;
    // An expected value above this is cut down to it, while smaller ones stay: with a bound of 1,
    // an accepted 134217728 is compared as 1 and 0 remains 0.
    int64_t bound = kRangeNoBound;
    // Set for a value that is the text of a child element and not an attribute; the test passes it
    // on to RangeTestDocumentWith as inChild.
    bool text = false;
    // What a value left out reads as, when it differs from the default of a value out of range.
    std::optional<int64_t> missing;
};

// A value of a logic line that the document derives anew once it is read (the columns from
// the nesting, the quantifier flag from the memo) lands in the line as its reader takes it.
using LineLanding = std::function<int64_t(const stLogicLine &)>;

// Landings for keys that are checked straight after ReadLogicLine, because a whole document read
// would replace the value under test with a derived one. A key listed here must not be in
// DocumentRangeLandings as well: the closing count adds the sizes of both maps but counts each
// table entry once, so a shared key would make the test fail.
std::map<std::string, LineLanding> DerivedLineLandings()
{
    using L = const stLogicLine &;
    return {
        {"Line/Top", [](L l) { return l.Top; }},
        {"Line/Next", [](L l) { return l.Next; }},
        {"Line/Home", [](L l) { return l.Home; }},
        {"Line/Home2", [](L l) { return l.Home2; }},
        {"Line/End", [](L l) { return l.End; }},
        {"Line/QuantifierMark", [](L l) { return l.QuantifierMark; }},
    };
}

// Runs the line reader alone on the first Function/Line element and hands the filled line to the
// landing. Nothing that follows the line reader in a whole read takes place here, so a column such
// as Top still holds what came from the text.
int64_t ReadRangeTestLine(const QByteArray &text, const LineLanding &landing)
{
    pugi::xml_document document;
    // An EXPECT and not an ASSERT, because gtest allows ASSERT just in functions that return void.
    // A parse failure is reported and the function goes on to return a value.
    EXPECT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
    stLogicLine line;
    ReadLogicLine(document.select_node("//Function/Line").node(), line);
    return landing(line);
}

// The keyword the base document gives its last construct, to find which construct its row
// names once read.
const QString kRangeTestKeyword = QStringLiteral("rangetest");

// Finds the construct by its keyword and not by its position, so the lookup does not depend on
// where the reader puts the row for the ID under test. The Id in memory is expected to be one
// below the ID in the text: an ID of 5 should be held as 4 and is returned as 5. Without a match
// the result is 0, which the test then compares like any other number.
int64_t RangeTestConstructId(const CDocumentData &data)
{
    for (const Construction &construct : data.constructionTable.Constructs) {
        if (construct.Keyword == kRangeTestKeyword)
            return construct.Id + 1;
    }
    return 0;
}

// The first logic line of the root; an Fn line without a callee is dropped on reading, and
// reads as an empty line.
const stLogicLine &RangeTestLine(const CDocumentData &data)
{
    // Static because the function returns a reference, which has to stay valid after the call; the
    // lambda builds the line once, on first use. ConstNo is set to 0 by hand, so that is what the
    // "Line/ConstNo" landing reports when the line was dropped.
    static const stLogicLine none = [] {
        stLogicLine line;
        line.ConstNo = 0;
        return line;
    }();
    const CZupFunction &root = *data.functionHolder.GetRoot();
    // With a line present the reference points into the document, so it is valid only while the
    // document lives and its Lines are not changed.
    return root.Lines.isEmpty() ? none : root.Lines.first();
}

// Shared access to the root for the landings. The pointer from GetRoot is dereferenced without a
// check, so the document must have a root function, and the reference must not outlive the
// document.
const CZupFunction &RangeTestRoot(const CDocumentData &data)
{
    return *data.functionHolder.GetRoot();
}

const stStructureDiagramSettings &RangeTestDiagram(const CDocumentData &data)
{
    return data.environment.structureDiagram;
}

// Builds the landing for a field that sits directly in stEnvironmentSettings, from a member
// pointer. Value is deduced from the field, so the uint8_t ticks and the int32_t numbers share
// this one template. The lambda captures the pointer by value and so stays usable after the
// function returns, and flag fills the second field of stRangeLanding.
template <typename Value> stRangeLanding EnvironmentKeyLanding(Value stEnvironmentSettings::*key, bool flag)
{
    return {[key](const CDocumentData &d) { return int64_t(d.environment.*key); }, flag};
}

// The type or infix of the first quantifier the document holds, 0 when the reader left it
// out for a flag outside 0 and 1.
template <typename Value> stRangeLanding QuantifierLanding(Value stQuantifier::*flag)
{
    // Looks the quantifier up by word, because the reader may leave a row out and a later one
    // would then move to its position. The return type is spelled out so that both the field and
    // the literal 0 are converted to int64_t.
    return {[flag](const CDocumentData &d) -> int64_t {
        QList<stQuantifier> defaults;
        // Takes the word from the program's own default list, so no copy of it has to be kept in
        // step here. The list must have at least one row, since at(0) is used below.
        LoadDefaultQuantifiers(defaults);
        for (const stQuantifier &quantifier : d.quantifiers) {
            if (quantifier.word == defaults.at(0).word)
                return quantifier.*flag;
        }
        return 0;
    }};
}

// Maps each key that is checked after a whole document read to the place of its value. The long
// initialiser covers values all over CDocumentData; the shorter arrays after it add fields of
// stEnvironmentSettings under "Environment/". A key has to match the table's owner and name letter
// for letter, even where the field is spelled differently, as with "Line/SiganlKind" and
// SignalKind. When the table gains a document entry, its landing belongs here, or in
// DerivedLineLandings if the document derives the value anew.
std::map<std::string, stRangeLanding> DocumentRangeLandings()
{
    using D = const CDocumentData &;
    // The row counts come from a freshly reset document, the same starting point RangeTestDocument
    // uses, so the bounds follow the default tables when these grow or shrink.
    ResetDocument fresh;
    // Used as the bounds for "Construction/Num" and "AuVerbTable/Num", where a count larger than
    // the rows in the document is expected as the number of rows. With 30 rows, for example, an
    // accepted 134217728 is compared as 30, while an accepted 5 is compared as 5.
    const int64_t constructs = int64_t(fresh.data.constructionTable.Constructs.size());
    const int64_t verbs = int64_t(fresh.data.auxiliaryVerbs.size());
    using E = stEnvironmentSettings;
    // The braces fill stRangeLanding in field order: stored, flag, bound, text, missing. An entry
    // ending in "false, kRangeNoBound, false, 0" thus repeats three defaults just to reach
    // missing, and expects 0 for an empty text while a value out of range still gives the
    // fallback. Landings that use [0], at(0) or back() need that row to exist, either from the
    // default tables or from RangeTestDocument. The two PrintSettings landings ignore the document
    // and ask GetPrintTargetChoice(), so they must be called right after the read they check.
    std::map<std::string, stRangeLanding> landings = {
        {"Function/CloseInLexicographical",
         {[](D d) { return RangeTestRoot(d).CloseInLexicographical; }, true}},
        {"Function/CloseInHierarchicalIndex",
         {[](D d) { return RangeTestRoot(d).CloseInHierarchicalIndex; }, true}},
        {"Function/CloseInStructureDiagram",
         {[](D d) { return RangeTestRoot(d).CloseInStructureDiagram; }, true}},
        {"Function/FunctionCheckMark", {[](D d) { return RangeTestRoot(d).FunctionCheckMark; }, true}},
        {"Function/Line", {[](D d) { return RangeTestRoot(d).Lines.size(); }, false, 1}},
        {"Header/FunctionHeight", {[](D d) { return RangeTestRoot(d).FunctionHeight; }}},
        {"Header/InputWidth", {[](D d) { return RangeTestRoot(d).InputWidth; }}},
        {"Header/FunctionWidth", {[](D d) { return RangeTestRoot(d).FunctionWidth; }}},
        {"Header/OutputWidth", {[](D d) { return RangeTestRoot(d).OutputWidth; }}},
        {"FunctionContents/ModifiedWhenZoom", {[](D d) { return RangeTestRoot(d).ModifiedWhenZoom; }, true}},
        {"FunctionContents/LineNum", {[](D d) { return RangeTestRoot(d).LineNum; }}},
        {"Object/OriginalSize", {[](D d) { return RangeTestRoot(d).OriginalSize; }}},
        {"WorkNum/Unit", {[](D d) { return RangeTestRoot(d).WorkNum.Unit; }}},
        {"WorkNum/TypeNo", {[](D d) { return RangeTestRoot(d).WorkNum.TypeNo; }}},
        {"WorkNum/Child", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Child); }}},
        {"WorkNum/Work", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Work); }}},
        {"WorkNum/Total", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Total); }}},
        {"WorkNum/ShowWork", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.ShowWork); }}},
        {"WorkItem/Current", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Items[0].Current); }}},
        {"WorkItem/Under", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Items[0].Under); }}},
        {"WorkItem/Total", {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Items[0].Total); }}},
        {"WorkItem/ShowCurrent",
         {[](D d) { return int64_t(RangeTestRoot(d).WorkNum.Items[0].ShowCurrent); }}},
        {"Line/ConstNo", {[](D d) { return RangeTestLine(d).ConstNo; }}},
        {"Line/DataNum", {[](D d) { return RangeTestLine(d).DataNum; }, false, LineLimits::PartCount}},
        {"Line/ProvisionalPlacement", {[](D d) { return RangeTestLine(d).ProvisionalPlacement; }, true}},
        {"Line/AuVerbFlg", {[](D d) { return RangeTestLine(d).AuVerbFlg; }}},
        {"Line/AuVerbID", {[](D d) { return RangeTestLine(d).AuVerbID; }}},
        {"Line/SttAttribute", {[](D d) { return RangeTestLine(d).SttAttribute; }}},
        {"Line/SelectMark", {[](D d) { return RangeTestLine(d).SelectMark; }}},
        {"Line/SiganlKind", {[](D d) { return RangeTestLine(d).SignalKind; }}},
        {"Document/Major", {[](D d) { return d.header.Major; }}},
        {"Document/Minor", {[](D d) { return d.header.Minor; }}},
        {"View/IsSelected", {[](D d) { return d.header.openedViews[0].IsSelected; }}},
        {"Functions/Num", {[](D d) { return d.functionCount; }}},
        {"Functions/FuncHeaderFormHeight", {[](D d) { return d.FuncHeaderFormHeight; }}},
        {"UniqueLabel/MethodData", {[](D d) { return d.uniqueLabels.method; }, false, kRangeNoBound, true}},
        {"Construction/Num", {[](D d) { return int64_t(d.constructCount); }, false, constructs}},
        {"Construction/Data/ID", {[](D d) { return RangeTestConstructId(d); }}},
        {"Construction/Data/Column", {[](D d) { return d.constructionTable.Constructs.back().Column; }}},
        {"Construction/Data/Indent", {[](D d) { return d.constructionTable.Constructs.back().Indent; }}},
        {"AuVerbTable/Num", {[](D d) { return int64_t(d.auxiliaryVerbs.size()); }, false, verbs}},
        {"AuVerbTable/Data/ID", {[](D d) { return d.auxiliaryVerbs.at(0).ID; }}},
        {"AuVerbTable/Data/Flg", {[](D d) { return d.auxiliaryVerbs.at(0).Flg; }}},
        {"TivraTable/Attribute/ColorNo", {[](D d) { return d.tivraNames.attributes[0].ColorNo; }}},
        {"TivraTable/Attribute/Shape", {[](D d) { return d.tivraNames.attributes[0].Shape; }}},
        {"TivraTable/Attribute/GroupNo", {[](D d) { return d.tivraNames.attributes[0].GroupNo; }}},
        {"FontTable/ColorNo",
         {[](D d) { return RangeTestRoot(d).ContentsFont.ColorNo; }, false, kRangeNoBound, false, 0}},
        {"Environment/MaximumNumberOfTabs", {[](D d) { return d.MaximumNumberOfTabs; }}},
        {"Environment/AutoSaveOnOff", {[](D d) { return d.AutoSaveOnOff; }}},
        {"Environment/AutoSaveInterval", {[](D d) { return d.AutoSaveInterval; }}},
        {"Environment/StructureDiagramBoxWidth",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramBoxWidth; }}},
        {"Environment/StructureDiagramBoxHeight",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramBoxHeight; }}},
        {"Environment/StructureDiagramHorizontalSpace",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramHorizontalSpace; }}},
        {"Environment/StructureDiagramVerticalSpace",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramVerticalSpace; }}},
        {"Environment/StructureDiagramDefaultZoom",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramDefaultZoom; }}},
        {"Environment/StructureDiagramShowPrefix",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramShowPrefix; }, true}},
        {"Environment/StructureDiagramShowPostfix",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramShowPostfix; }, true}},
        {"Environment/StructureDiagramShowDepthIndicator",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramShowDepthIndicator; }, true}},
        {"Environment/StructureDiagramDepthIndicatorOrigin",
         {[](D d) { return RangeTestDiagram(d).StructureDiagramDepthIndicatorOrigin; }}},
        {"FontTable/Size", {[](D d) { return RangeTestRoot(d).ContentsFont.Size; }}},
        {"FontTable/Color", {[](D d) { return RangeTestRoot(d).ContentsFont.Color; }}},
        {"FontTable/Bold", {[](D d) { return RangeTestRoot(d).ContentsFont.Bold; }}},
        {"FontTable/Italic", {[](D d) { return RangeTestRoot(d).ContentsFont.Italic; }}},
        {"FontTable/UnderLine", {[](D d) { return RangeTestRoot(d).ContentsFont.UnderLine; }}},
        {"FontTable/StrikeOut", {[](D d) { return RangeTestRoot(d).ContentsFont.StrikeOut; }}},
        {"Line/Mark", {[](D d) { return RangeTestRoot(d).Lines.at(0).Mark; }}},
        {"PrintSettings/PSPrintedObject", {[](D) { return GetPrintTargetChoice().PSPrintedObject; }}},
        {"PrintSettings/PSPrintedObjects", {[](D) { return GetPrintTargetChoice().PSPrintedObjects; }}},
        {"PSSingle/Scope", {[](D d) { return d.printSettings.targets[0].Scope; }}},
        {"PSSingle/Zoom", {[](D d) { return d.printSettings.targets[0].Zoom; }}},
        {"PSSingle/Order", {[](D d) { return d.printSettings.targets[0].Order; }}},
        {"PSSingle/Omission", {[](D d) { return d.printSettings.targets[0].Omission; }}},
        {"PSSingle/NonEmbodiment", {[](D d) { return d.printSettings.targets[0].NonEmbodiment; }}},
        {"PSSingle/NonWrited", {[](D d) { return d.printSettings.targets[0].NonWrited; }}},
        {"PSSingle/Object", {[](D d) { return d.printSettings.targets[0].Object; }}},
        {"PSPoint/Point", {[](D d) { return d.printSettings.titleItems[0].Point; }}},
        {"PSPoint/Border", {[](D d) { return d.printSettings.titleItems[0].Border; }}},
        {"SttCssSettings/TblMargin_Top", {[](D d) { return d.sttCss.TblMargin_Top; }}},
        {"SttCssSettings/TblMargin_Left", {[](D d) { return d.sttCss.TblMargin_Left; }}},
        {"SttCssSettings/TblMargin_Right", {[](D d) { return d.sttCss.TblMargin_Right; }}},
        {"SttCssSettings/TblMargin_Bottom", {[](D d) { return d.sttCss.TblMargin_Bottom; }}},
        {"SttCssSettings/TblLineHeight", {[](D d) { return d.sttCss.TblLineHeight; }}},
        {"SttCssSettings/TblBorderSize", {[](D d) { return d.sttCss.TblBorderSize; }}},
        {"SttCssSettings/TblBorderColor", {[](D d) { return d.sttCss.TblBorderColor; }}},
        {"SttCssSettings/TblBorderStyle", {[](D d) { return d.sttCss.TblBorderStyle; }}},
        {"ClassSetting/MaxWidth", {[](D d) { return d.sttCss.classes[0].MaxWidth; }}},
        {"ClassSetting/BackColor", {[](D d) { return d.sttCss.classes[0].BackColor; }}},
        {"ClassSetting/TextAlign", {[](D d) { return d.sttCss.classes[0].TextAlign; }}},
        {"ClassSetting/OverFlow", {[](D d) { return d.sttCss.classes[0].OverFlow; }}},
        {"ClassSetting/FontSize", {[](D d) { return d.sttCss.classes[0].FontSize; }}},
        {"ClassSetting/FontWeight", {[](D d) { return d.sttCss.classes[0].FontWeight; }}},
        {"ClassSetting/FontColor", {[](D d) { return d.sttCss.classes[0].FontColor; }}},
        {"ClassSetting/BorderSize", {[](D d) { return d.sttCss.classes[0].BorderSize; }}},
        {"ClassSetting/BorderStyle", {[](D d) { return d.sttCss.classes[0].BorderStyle; }}},
        {"ClassSetting/BorderColor", {[](D d) { return d.sttCss.classes[0].BorderColor; }}},
        {"DecisionTable/OptionOptimize", {[](D d) { return d.decisionTable.OptionOptimize; }}},
        {"DecisionTable/OptionIfOnly", {[](D d) { return d.decisionTable.OptionIfOnly; }}},
        {"DecisionTable/OptionLayerOnly", {[](D d) { return d.decisionTable.OptionLayerOnly; }}},
        {"DecisionTable/OptionLayer", {[](D d) { return d.decisionTable.OptionLayer; }}},
        {"DecisionTable/Scope", {[](D d) { return d.decisionTable.Scope; }}},
        {"DecisionTable/Type", {[](D d) { return d.decisionTable.Type; }}},
        {"IndexViewTable/LexIsDispReuseID", {[](D d) { return d.indexView.LexIsDispReuseID; }}},
        {"IndexViewTable/LexIsDispShortenID", {[](D d) { return d.indexView.LexIsDispShortenID; }}},
        {"IndexViewTable/HieIDAlign", {[](D d) { return d.indexView.HieIDAlign; }}},
        {"IndexViewTable/HieFuncAlign", {[](D d) { return d.indexView.HieFuncAlign; }}},
        {"IndexViewTable/HieColorDescOn", {[](D d) { return d.indexView.HieColorDescOn; }}},
        {"IndexViewTable/HieColorDescOff", {[](D d) { return d.indexView.HieColorDescOff; }}},
        {"IndexViewTable/HieColorReuse", {[](D d) { return d.indexView.HieColorReuse; }}},
        {"IndexViewTable/HieColorReuseRef", {[](D d) { return d.indexView.HieColorReuseRef; }}},
        {"IndexViewTable/HierZoomVal", {[](D d) { return d.indexView.HierZoomVal; }}},
        {"IndexViewTable/HierZoomWindowAdj", {[](D d) { return d.indexView.HierZoomWindowAdj; }}},
        {"PSHF/Left", {[](D d) { return d.printSettings.headerItems[0]; }}},
        {"PSHF/Center", {[](D d) { return d.printSettings.headerItems[1]; }}},
        {"PSHF/Right", {[](D d) { return d.printSettings.headerItems[2]; }}},
        {"PSBlank/Left", {[](D d) { return d.printSettings.marginLeft; }}},
        {"PSBlank/Right", {[](D d) { return d.printSettings.marginRight; }}},
        {"PSBlank/Top", {[](D d) { return d.printSettings.marginTop; }}},
        {"PSBlank/Bottom", {[](D d) { return d.printSettings.marginBottom; }}},
        {"HeaderIOSettings/Input", {[](D d) { return d.headerIO.Input; }}},
        {"HeaderIOSettings/Output", {[](D d) { return d.headerIO.Output; }}},
        {"HeaderIOSettings/SameInoutSize", {[](D d) { return d.headerIO.SameInoutSize; }}},
        {"HeaderIOSettings/ColorNo1", {[](D d) { return d.headerIO.ColorNo1; }}},
        {"HeaderIOSettings/ColorNo2", {[](D d) { return d.headerIO.ColorNo2; }}},
        {"HeaderIOSettings/Color1", {[](D d) { return d.headerIO.Color1; }}},
        {"HeaderIOSettings/Color2", {[](D d) { return d.headerIO.Color2; }}},
        {"HeaderIOSettings/HorizontalSizeShared", {[](D d) { return d.headerIO.HorizontalSizeShared; }}},
        {"HeaderIOSettings/VerticalSizeShared", {[](D d) { return d.headerIO.VerticalSizeShared; }}},
        {"HeaderIOSettings/FunctionHeight", {[](D d) { return d.headerIO.FunctionHeight; }}},
        {"HeaderIOSettings/InputWidth", {[](D d) { return d.headerIO.InputWidth; }}},
        {"HeaderIOSettings/FunctionWidth", {[](D d) { return d.headerIO.FunctionWidth; }}},
        {"HeaderIOSettings/OutputWidth", {[](D d) { return d.headerIO.OutputWidth; }}},
        {"FAreaTable/IfLineDisp", {[](D d) { return d.logicView.IfLineDisp; }}},
        {"FAreaTable/IfLineSameColor", {[](D d) { return d.logicView.IfLineSameColor; }}},
        {"FAreaTable/IfLineColor1", {[](D d) { return d.logicView.IfLineColor1; }}},
        {"FAreaTable/IfLineColor2", {[](D d) { return d.logicView.IfLineColor2; }}},
        {"FAreaTable/IfLineColor3", {[](D d) { return d.logicView.IfLineColor3; }}},
        {"FAreaTable/RecycleColor", {[](D d) { return d.logicView.RecycleColor; }}},
        {"FAreaTable/ModifyColor", {[](D d) { return d.logicView.ModifyColor; }}},
        {"FAreaTable/IsDispRegisterMember", {[](D d) { return d.logicView.IsDispRegisterMember; }}},
        {"FAreaTable/IsDispRegisterStatus", {[](D d) { return d.logicView.IsDispRegisterStatus; }}},
        {"FAreaTable/IsDispLineNum", {[](D d) { return d.logicView.IsDispLineNum; }}},
        {"IndexViewTable/HieBoxSizeX",
         {[](D d) { return d.indexView.HieBoxSizeX; }, false, kRangeNoBound, false, 0}},
        {"IndexViewTable/HieBoxSizeY",
         {[](D d) { return d.indexView.HieBoxSizeY; }, false, kRangeNoBound, false, 0}},
        {"IndexViewTable/HieBoxIntvX",
         {[](D d) { return d.indexView.HieBoxIntvX; }, false, kRangeNoBound, false, 0}},
        {"IndexViewTable/HieBoxIntvY",
         {[](D d) { return d.indexView.HieBoxIntvY; }, false, kRangeNoBound, false, 0}},
        {"IndexViewTable/LexIsDispShortenIdFirstPunctuation",
         {[](D d) { return d.indexView.LexIsDispShortenIdFirstPunctuation; }, true}},
        {"IndexViewInfo/HierHScrollPosition",
         {[](D d) { return d.header.indexViewInfo.HierHScrollPosition; }}},
        {"IndexViewInfo/HierVScrollPosition",
         {[](D d) { return d.header.indexViewInfo.HierVScrollPosition; }}},
        {"IndexViewInfo/HierClickedInternalID",
         {[](D d) { return d.header.indexViewInfo.HierClickedInternalID; }}},
        {"IndexViewInfo/HierViewPageNum", {[](D d) { return d.header.indexViewInfo.HierViewPageNum; }}},
        {"IndexViewInfo/LexiSelectInternalID",
         {[](D d) { return d.header.indexViewInfo.LexiSelectInternalID; }}},
        {"IndexViewInfo/LexiHScrollPosition",
         {[](D d) { return d.header.indexViewInfo.LexiHScrollPosition; }}},
        {"IndexViewInfo/LexiVScrollPosition",
         {[](D d) { return d.header.indexViewInfo.LexiVScrollPosition; }}},
        {"Zup2RtfSettings/Item", {[](D d) { return d.rtfExport.Item; }}},
        {"Zup2RtfSettings/Domain", {[](D d) { return d.rtfExport.Domain; }}},
        {"ExportExplanations/Domain", {[](D d) { return d.exportExplanations.Domain; }}},
        {"IDTable/No", {[](D d) { return d.idTable.No; }}},
        {"IDTable/HalfFlag", {[](D d) { return d.idTable.HalfFlag; }}},
        {"IDTable/Unit", {[](D d) { return d.idTable.Unit; }}},
        {"IDTable/Separator", {[](D d) { return d.idTable.Separator; }}},
        {"IDTable/AddSeparatorEndOfId", {[](D d) { return d.idTable.AddSeparatorEndOfId; }}},
        {"TypeTable/Data/ID", {[](D d) { return d.functionTypes.at(0).ID; }}},
        {"WorkTable/UseWorkNo", {[](D d) { return d.workTable.UseWorkNo; }}},
        {"WorkTable/ImportUnit", {[](D d) { return d.workTable.ImportUnit; }}},
        {"WorkTable/UnitDayToHour", {[](D d) { return int64_t(d.workTable.UnitDayToHour); }}},
        {"WorkTable/UnitMonthToDay", {[](D d) { return int64_t(d.workTable.UnitMonthToDay); }}},
        {"WorkTable/UnitYearToMonth", {[](D d) { return int64_t(d.workTable.UnitYearToMonth); }}},
        {"Similar/Agreement", {[](D d) { return d.similar.Agreement; }}},
        {"Similar/Complete", {[](D d) { return d.similar.Complete; }}},
        {"Similar/Length", {[](D d) { return d.similar.Length; }}},
        {"Similar/Scope", {[](D d) { return d.similar.Scope; }}},
        {"Similar/Show", {[](D d) { return d.similar.Show; }}},
        {"SimilarGlobal/Agreement", {[](D d) { return d.similarGlobal.Agreement; }}},
        {"SimilarGlobal/Complete", {[](D d) { return d.similarGlobal.Complete; }}},
        {"SimilarGlobal/Length", {[](D d) { return d.similarGlobal.Length; }}},
        {"SimilarGlobal/Scope", {[](D d) { return d.similarGlobal.Scope; }}},
        {"SimilarGlobal/Show", {[](D d) { return d.similarGlobal.Show; }}},
        {"NaturalSentenceConfiguration/ElswFlag", {[](D d) { return d.naturalSentence.ElswFlag; }}},
        {"NaturalSentenceConfiguration/NestUse", {[](D d) { return d.naturalSentence.NestUse; }}},
        {"NaturalSentenceConfiguration/ShowMiddleFnDo",
         {[](D d) { return d.naturalSentence.ShowMiddleFnDo; }}},
        {"NaturalSentenceConfiguration/QuartUse", {[](D d) { return d.naturalSentence.QuartUse; }}},
        {"NaturalSentenceConfiguration/SignUseFunction",
         {[](D d) { return d.naturalSentence.SignUseFunction; }}},
        {"NaturalSentenceConfiguration/SignUseMember", {[](D d) { return d.naturalSentence.SignUseMember; }}},
        {"NaturalSentenceConfiguration/SignUseState", {[](D d) { return d.naturalSentence.SignUseState; }}},
        {"NaturalSentenceConfiguration/Language", {[](D d) { return d.naturalSentence.Language; }}},
        {"NaturalSentenceConfiguration/Output", {[](D d) { return d.naturalSentence.Output; }}},
        {"NaturalSentenceConfiguration/Scope", {[](D d) { return d.naturalSentence.Scope; }}},
        {"ParticleSettings/Language", {[](D d) { return d.particles.Language; }}},
        {"QuantifierSetting/Type", QuantifierLanding(&stQuantifier::type)},
        {"QuantifierSetting/Infix", QuantifierLanding(&stQuantifier::infix)},
        {"NonInconsistency/Data/DoFlg", {[](D d) { return d.nonInconsistencies.at(0)->DoFlg; }}},
        {"Inconsistency/Data/ConditionCount",
         {[](D d) { return d.inconsistencies.at(0)->ConditionCount; }, false,
          stInconsistency::kConditionCapacity}},
        {"FuzzwordTable/CKFunction", {[](D d) { return d.fuzzwords.CKFunction; }}},
        {"FuzzwordTable/CKLogic", {[](D d) { return d.fuzzwords.CKLogic; }}},
        {"TestTable/IsIdRow", {[](D d) { return d.testTable.IsIdRow; }}},
        {"TestTable/IsDoFirst", {[](D d) { return d.testTable.IsDoFirst; }}},
        {"VersionControlTable/IsAutoVersion", {[](D d) { return d.versionControl.IsAutoVersion; }}},
        {"VersionControlTable/IsUpdateMajor", {[](D d) { return d.versionControl.IsUpdateMajor; }}},
        {"VersionControlTable/IsUpdateMinor", {[](D d) { return d.versionControl.IsUpdateMinor; }}},
        {"FlowchartTable/ColumnOption", {[](D d) { return d.fileNames.ColumnOption; }}},
        {"SpecSettings/nCbOption", {[](D d) { return d.specSettings.nCbOption; }}},
        {"SpecSettings/nCbFunction", {[](D d) { return d.specSettings.nCbFunction; }}},
        {"SpecSettings/nRbFunction", {[](D d) { return d.specSettings.nRbFunction; }}},
    };
    // Ticks that are expected back as 0 or 1. The reduction has to come before the value is
    // narrowed to uint8_t: 134217728 is a multiple of 256, so a plain cast would give 0, where the
    // test expects 1 if the range accepts that number.
    const std::pair<const char *, uint8_t E::*> flags[] = {
        {"ShowDefinitionsInExportMemberNamesAndStateNames",
         &E::ShowDefinitionsInExportMemberNamesAndStateNames},
        {"EnableDuplicateFunctionName", &E::EnableDuplicateFunctionName},
        {"OutlineCustomize", &E::OutlineCustomize},
        {"OutlineShortDisplay", &E::OutlineShortDisplay},
        {"OpenTabWhenCreateFunction", &E::OpenTabWhenCreateFunction},
        {"DistinguishPrimaryOutlineNumber", &E::DistinguishPrimaryOutlineNumber},
        {"ShowOutlineNumberInOutlineNumberOrderdIndex", &E::ShowOutlineNumberInOutlineNumberOrderdIndex},
        {"ShowOutlineNumberInFnStatement", &E::ShowOutlineNumberInFnStatement},
        {"ShowOutlineNumberInTabTitle", &E::ShowOutlineNumberInTabTitle},
        {"ShowPrefixInOutlineNumberOrderdIndex", &E::ShowPrefixInOutlineNumberOrderdIndex},
        {"ShowPostfixInOutlineNumberOrderdIndex", &E::ShowPostfixInOutlineNumberOrderdIndex},
        {"UnNecessaryReasoningDefault", &E::UnNecessaryReasoningDefault},
        {"EnableDuplicateSiblings", &E::EnableDuplicateSiblings},
        {"EnableSamenameCommon", &E::EnableSamenameCommon},
        {"EnableSamenameCommonAuto", &E::EnableSamenameCommonAuto},
        {"EnableSamenameSeparateAuto", &E::EnableSamenameSeparateAuto},
        {"InheritRequirementsDown", &E::InheritRequirementsDown},
        {"InheritRequirementsUp", &E::InheritRequirementsUp},
        {"DecisionTableOutputTraceabilityRows", &E::DecisionTableOutputTraceabilityRows},
        {"DecisionTableOutputProcedingConclusionalAssumptionRows",
         &E::DecisionTableOutputProcedingConclusionalAssumptionRows},
        {"DecisionFilenameContinue", &E::DecisionFilenameContinue},
        {"ShowChoiceButtons", &E::ShowChoiceButtons},
        {"NaturalLanguageAnalysisReportPatterns", &E::NaturalLanguageAnalysisReportPatterns},
        {"LazyFontValid", &E::LazyFontValid},
    };
    // emplace does not replace an existing entry, so a name that also stands in the initialiser
    // above would silently keep the landing given there.
    for (const auto &[name, key] : flags)
        landings.emplace(std::string("Environment/") + name, EnvironmentKeyLanding(key, true));
    // These have the same field type as the flags above but are compared by their number. Where a
    // range accepts 2, the field has to hold 2, and a reader that turned it into 1 would fail.
    const std::pair<const char *, uint8_t E::*> fontTicks[] = {
        {"LazyFontBold", &E::LazyFontBold},
        {"LazyFontItalic", &E::LazyFontItalic},
        {"LazyFontUnderLine", &E::LazyFontUnderLine},
        {"LazyFontStrike", &E::LazyFontStrike},
    };
    for (const auto &[name, key] : fontTicks)
        landings.emplace(std::string("Environment/") + name, EnvironmentKeyLanding(key, false));
    // A separate array, since pointers to int32_t members and pointers to uint8_t members are
    // different types and cannot share one.
    const std::pair<const char *, int32_t E::*> numbers[] = {
        {"MaxFunctionNest", &E::MaxFunctionNest},
        {"SynchronizeFn", &E::SynchronizeFn},
        {"Zoom", &E::Zoom},
        {"ToolboxColumnNum", &E::ToolboxColumnNum},
        {"DecisionTableAntecedentOrder", &E::DecisionTableAntecedentOrder},
        {"DecisionTableConsequentOrder", &E::DecisionTableConsequentOrder},
        {"SizeOfChoiceForRegisteredNames", &E::SizeOfChoiceForRegisteredNames},
        {"SizeOfChoiceForNotRegisteredNames", &E::SizeOfChoiceForNotRegisteredNames},
    };
    for (const auto &[name, key] : numbers)
        landings.emplace(std::string("Environment/") + name, EnvironmentKeyLanding(key, false));
    // Added one by one: EnvironmentKeyLanding deduces the type of each field, so these need not
    // fit the member type of an array above.
    landings.emplace("Environment/IndexMenuLevel", EnvironmentKeyLanding(&E::IndexMenuLevel, false));
    landings.emplace("Environment/LazyFontSize", EnvironmentKeyLanding(&E::LazyFontSize, false));
    landings.emplace("Environment/LazyFontColorNumber",
                     EnvironmentKeyLanding(&E::LazyFontColorNumber, false));
    return landings;
}

// A document whose root has a content font of its own, compressed content, an effort
// item and one line, shown in an opened window, and whose last construct has a keyword of
// its own, written by the program.
QByteArray RangeTestDocument()
{
    ResetDocument document;
    CZupFunction &root = *document.data.functionHolder.GetRoot();
    // The FontTable landings read the root's ContentsFont, and RangeTestElement searches for a
    // FontTable below FunctionContents, so the written root has to carry a content font for these
    // cases to have an element to change.
    root.ContentsFont.Size = 120;
    root.ContentsFont.Bold = 1;
    // Gives the "Object/OriginalSize" entry an element to work on. The size is set independently
    // of the content: the text has 10 bytes, while OriginalSize says 20.
    root.CompressedContents = QByteArray("compressed");
    root.OriginalSize = 20;
    root.WorkNum.Items[0].Current = 1;
    // The count and the filled slot belong together: one opened view, held in slot 0 and tied to
    // the root through its InternalID. The "View/IsSelected" landing reads that same slot.
    document.data.header.openedViewCount = 1;
    document.data.header.openedViews[0].FunctionDescriptor = root.InternalID;
    // Marks the last construct so that RangeTestConstructId can find it after a read.
    // RangeTestElement changes the last Construction/Data row, so the mark has to be on the last
    // construct too.
    document.data.constructionTable.Constructs.back().Keyword = kRangeTestKeyword;
    stLogicLine line;
    // A Do line stays in the document when it is read, unlike an Fn line without a callee. The
    // other Line entries can therefore count on finding this line; the kind changes only in the
    // cases for "Line/ConstNo" itself.
    line.ConstNo = LineKind::Do;
    line.DataNum = 4;
    line.Mark = 1;
    root.Lines.append(line);
    // One default record in each list, since the landings for DoFlg and ConditionCount use at(0),
    // which needs a first row to be there after the read.
    document.data.nonInconsistencies.push_back(std::make_unique<stNonInconsistency>());
    document.data.inconsistencies.push_back(std::make_unique<stInconsistency>());
    return WriteFrom(document.data);
}

// The element of the document that carries the attributes of the entry's owner.
pugi::xml_node RangeTestElement(pugi::xml_document &document, const std::string &owner)
{
    // Narrowed to the table below FunctionContents, which is the one the landings check through
    // ContentsFont. A bare "//FontTable" would take whichever such element comes first in the
    // document.
    if (owner == "FontTable")
        return document.select_node("//FunctionContents/FontTable").node();
    // The last row names the construct the test finds by its keyword.
    if (owner == "Construction/Data")
        return document.select_node("(//Construction/Data)[last()]").node();
    // A unit function's header holds a "UniqueLabel" of its own, without the numbering.
    if (owner == "UniqueLabel")
        return document.select_node("//UniqueLabel[MethodData]").node();
    // The owner goes into the XPath as it stands, so "AuVerbTable/Data" becomes
    // "//AuVerbTable/Data". select_node returns the first match in document order, in line with
    // landings that read row 0. Without a match the node is null, which the caller reports.
    return document.select_node(("//" + owner).c_str()).node();
}

// The document with the entry's attribute, or the text of its child element, set to the text.
QByteArray RangeTestDocumentWith(const QByteArray &base, const stValueRange &range, const std::string &text,
                                 bool inChild = false)
{
    // Parses the bytes anew and returns changed ones, leaving base as it was, so one case cannot
    // affect the next. The result can be passed in again as base to gather several changes in one
    // document.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(base.constData(), size_t(base.size())));
    pugi::xml_node element = RangeTestElement(document, range.owner);
    // Names the owner and carries on when the element is absent. The calls that follow are
    // harmless then, because pugixml turns operations on a null node or attribute into no-ops.
    EXPECT_TRUE(element) << range.owner;
    if (inChild) {
        // Unlike an attribute, the child is not added when absent: the base document has to hold
        // it already, otherwise the case is reported as a failure.
        pugi::xml_node child = element.child(range.name);
        EXPECT_TRUE(child) << range.name;
        child.text().set(text.c_str());
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        return QByteArray::fromStdString(out.str());
    }
    pugi::xml_attribute attribute = element.attribute(range.name);
    // An attribute absent from the base text is appended, so the value under test reaches the
    // reader whether or not the writer put the attribute there.
    if (!attribute)
        attribute = element.append_attribute(range.name);
    attribute.set_value(text.c_str());
    // Without it the reader sorts the quantifier bits out of an older file's marks.
    if (std::string(range.owner) == "Line" && !element.attribute("QuantifierMark"))
        element.append_attribute("QuantifierMark").set_value("0");
    std::ostringstream out;
    // The raw format adds no indentation or line breaks, so the saved text differs from the base
    // by the change and not by new whitespace.
    document.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

} // namespace

// Every number of the range table, read from a document below, at and above the edges of its
// range, beyond 64 bits and as no number: within the range it is taken, otherwise the default.
TEST(ValueRangesTest, EveryDocumentValueOutsideItsRangeReadsAsItsDefault)
{
    const std::map<std::string, stRangeLanding> landings = DocumentRangeLandings();
    const std::map<std::string, LineLanding> lineLandings = DerivedLineLandings();
    const QByteArray base = RangeTestDocument();
    int covered = 0;
    for (const stValueRange &range : ValueRanges()) {
        // Entries of this owner are skipped before the count goes up, so covered counts just the
        // entries that are read from a document.
        if (std::string(range.owner) == "settings")
            continue;
        const std::string key = std::string(range.owner) + "/" + range.name;
        SCOPED_TRACE(key);
        const auto landing = landings.find(key);
        const auto lineLanding = lineLandings.find(key);
        // An ASSERT, because the code below dereferences one of the two iterators: lineLanding if
        // it was found, otherwise landing. Going on with neither found would dereference an end
        // iterator.
        ASSERT_TRUE(landing != landings.end() || lineLanding != lineLandings.end())
            << "every value of the table is read here";
        ++covered;
        // A line key has no stRangeLanding, so this default one is used for it: no flag, no bound,
        // an attribute and not a child text, and the fallback for an empty value. It is declared
        // before form because form may refer to it.
        const stRangeLanding plain;
        const stRangeLanding &form = landing != landings.end() ? landing->second : plain;
        // Turns a value the range allows into the form the reader keeps. With flag set, 134217728
        // becomes 1 and both 0 and -1 become 0; after that the bound cuts off what is above it.
        // The fallback goes through here too, so a default above the number of rows is also
        // expected as that number.
        const auto kept = [&form](int64_t value) {
            return std::min(form.flag ? int64_t(value > 0) : value, form.bound);
        };
        // Each text is paired with the value expected before kept() is applied. For a range of 0
        // to 100 with fallback 10, "0" and "100" are taken, while "-1", "101" and "134217728" give
        // 10. Wider ranges may accept -1 or 134217728, so those two are decided per entry. The
        // step above the maximum is computed in uint64_t, because adding 1 to the largest int64_t
        // would overflow; there the text becomes "9223372036854775808". An empty text counts as a
        // value left out and uses missing where it is set.
        const std::pair<std::string, int64_t> cases[] = {
            {std::to_string(range.minimum), range.minimum},
            {std::to_string(range.maximum), range.maximum},
            {std::to_string(range.minimum - 1), range.fallback},
            {std::to_string(uint64_t(range.maximum) + 1), range.fallback},
            {"134217728", range.maximum >= 134217728 ? 134217728 : range.fallback},
            {"-1", range.minimum <= -1 ? -1 : range.fallback},
            {"99999999999999999999999", range.fallback},
            {"-99999999999999999999999", range.fallback},
            {"abc", range.fallback},
            {" +x1", range.fallback},
            {"", form.missing.value_or(range.fallback)},
        };
        for (const auto &[text, expected] : cases) {
            SCOPED_TRACE(text);
            // Starts from the unchanged base each time, so the document differs in this one value
            // and a failure points to the key and text named by the two traces.
            const QByteArray changed = RangeTestDocumentWith(base, range, text, form.text);
            if (lineLanding != lineLandings.end()) {
                // Line keys end here, since the whole read below would derive their values anew.
                // The continue also keeps the code below from using landing, which is the end
                // iterator for these keys.
                EXPECT_EQ(ReadRangeTestLine(changed, lineLanding->second), kept(expected));
                continue;
            }
            // A new document for each case, so a value accepted in an earlier case cannot be
            // mistaken for the default in this one.
            ResetDocument document;
            // A value out of range must not make the read fail as a whole. Stopping here otherwise
            // also keeps the landing from indexing rows of a document that was not filled.
            ASSERT_EQ(ReadInto(document.data, changed), CXmlSerializer::Read);
            EXPECT_EQ(landing->second.stored(document.data), kept(expected));
        }
    }
    // Finds landings that no table entry uses: after an entry is removed or renamed, covered is
    // smaller than the sum. The ASSERT in the loop covers the other direction, an entry without a
    // landing.
    EXPECT_EQ(covered, int(landings.size() + lineLandings.size()));
}

// A line's marks outside the sixteen a user sets, a font no page offers and an auto-save
// period that would overflow are saved as their defaults, and read back so.
TEST(ValueRangesTest, ValuesOutOfRangeAreSavedAsTheirDefaults)
{
    const QByteArray base = RangeTestDocument();
    // Each call takes the previous result as its base, so all three values out of range end up in
    // one document. FindValueRange supplies just the owner and name here; the text comes from the
    // test.
    QByteArray text = RangeTestDocumentWith(base, FindValueRange("Line", "Mark"), "-1");
    text = RangeTestDocumentWith(text, FindValueRange("FontTable", "Size"), "65535");
    text = RangeTestDocumentWith(text, FindValueRange("Environment", "AutoSaveInterval"), "134217728");
    ResetDocument first;
    ASSERT_EQ(ReadInto(first.data, text), CXmlSerializer::Read);
    const QByteArray saved = WriteFrom(first.data);
    EXPECT_FALSE(saved.contains("Mark=\"-1\"")) << saved.constData();
    // This is the largest int32_t, which would turn up if a value too large were cut to the limit
    // of its type instead of being replaced by the default. The search covers the whole saved
    // text, so no other attribute may contain these digits either, and the same goes for 65535
    // below.
    EXPECT_FALSE(saved.contains("2147483647"));
    EXPECT_FALSE(saved.contains("65535"));
    EXPECT_TRUE(saved.contains("AutoSaveInterval=\"10\""));
    // A second document, read from the saved text alone, shows that the defaults really reached
    // the file and that the reader accepts them again.
    ResetDocument second;
    ASSERT_EQ(ReadInto(second.data, saved), CXmlSerializer::Read);
    // The expected values are written out here and not taken from the range table, so a changed
    // fallback in the table shows up as a failure.
    EXPECT_EQ(RangeTestRoot(second.data).Lines.at(0).Mark, 0);
    EXPECT_EQ(RangeTestRoot(second.data).ContentsFont.Size, FormatDefaults::LineSize);
    EXPECT_EQ(second.data.AutoSaveInterval, 10);
}

// Requires minimum <= fallback <= maximum, and with it minimum <= maximum, for the whole table,
// including the "settings" entries that the document test skips. A fallback outside its own range
// would itself count as out of range once it was saved and read again.
TEST(ValueRangesTest, EachRangeHoldsItsDefault)
{
    for (const stValueRange &range : ValueRanges()) {
        SCOPED_TRACE(std::string(range.owner) + "/" + range.name);
        EXPECT_LE(range.minimum, range.fallback);
        EXPECT_LE(range.fallback, range.maximum);
    }
}
