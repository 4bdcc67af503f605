#include "docfile/settings/ValueRanges.h"

#include "docfile/settings/XmlValues.h"
#include "model/CZupFunction.h"
#include "model/Palette.h"
#include "model/stEnvironmentSettings.h"
#include "model/stHierarchicalIndexSettings.h"
#include "model/stLogicLine.h"
#include "model/stTableMakerSettings.h"
#include "platform/core/Registry.h"

#include <QtGlobal>

#include <array>
#include <cmath>
#include <limits>

namespace {

using RangeDiagram = stStructureDiagramSettings;

constexpr int64_t kRangeInt32Least = std::numeric_limits<int32_t>::min();
constexpr int64_t kRangeInt32Most = std::numeric_limits<int32_t>::max();
// The sizes the font page offers, in tenths of a point: 8 to 72 points.
constexpr int64_t kSmallestFontSize = 80;
constexpr int64_t kLargestFontSize = 720;
constexpr int64_t kLargestColorRef = 0xFFFFFF;
constexpr int64_t kLastPaletteEntry = int64_t(kPalette.size()) - 1;
// The state-table page's spin boxes: four digits for lengths, three for sizes; its colours
// are three hex digits.
constexpr int64_t kLargestSttLength = 9999;
constexpr int64_t kLargestSttSize = 999;
constexpr int64_t kLargestSttColor = 0xFFF;
// A column of a rendered logic line or a construct, in characters: far beyond the deepest
// nesting of the widest indent and the longest parts.
constexpr int64_t kLargestLineColumn = 0xFFFF;
// A pane of a function window, in pixels: beyond any screen.
constexpr int64_t kLargestPaneSize = 10000;
// A content's rich text before compression, in bytes: beyond any document.
constexpr int64_t kLargestRichText = int64_t(1) << 40;
// An effort figure, in hours: beyond any plan, and exact as a float at its edges.
constexpr int64_t kLargestEffort = 1'000'000'000;
using RangeIndex = stHierarchicalIndexSettings;
using RangeSimilar = stSimilarNameSettings;
// The largest length a window may take (Qt's QWIDGETSIZE_MAX), in pixels.
constexpr int64_t kLargestWindowLength = (int64_t(1) << 24) - 1;
constexpr int64_t kLargestId = std::numeric_limits<uint32_t>::max();
// The candidates the logic editor's choice list takes from each source, as its page offers.
constexpr int64_t kMostChoices = 60;

constexpr std::array kValueRanges = {
    // A unit function: its collapsed nodes and check mark are ticks that any positive value
    // sets, and its line count is bounded by the lines the file holds.
    stValueRange{"Function", "CloseInLexicographical", 0, kRangeInt32Most, 0},
    stValueRange{"Function", "CloseInHierarchicalIndex", 0, kRangeInt32Most, 0},
    stValueRange{"Function", "CloseInStructureDiagram", 0, kRangeInt32Most, 0},
    stValueRange{"Function", "FunctionCheckMark", 0, kRangeInt32Most, 0},
    stValueRange{"Function", "Line", 0, kRangeInt32Most, 0},
    // Its header: the pane sizes of its window (0 or less, as older files hold, is none), the
    // content's zoom tick and carried number, the size of its rich text before compression,
    // the effort unit (hours, days, months, years), the number of its function attribute and
    // the effort figures; the zoom tick is set by any positive value.
    stValueRange{"Header", "FunctionHeight", 1, kLargestPaneSize, FunctionDefaults::FunctionHeight},
    stValueRange{"Header", "InputWidth", 1, kLargestPaneSize, FunctionDefaults::InputWidth},
    stValueRange{"Header", "FunctionWidth", 1, kLargestPaneSize, FunctionDefaults::FunctionWidth},
    stValueRange{"Header", "OutputWidth", 1, kLargestPaneSize, FunctionDefaults::OutputWidth},
    stValueRange{"FunctionContents", "ModifiedWhenZoom", 0, kRangeInt32Most, 0},
    stValueRange{"FunctionContents", "LineNum", 0, 0xFFFF, 0},
    stValueRange{"Object", "OriginalSize", 0, kLargestRichText, 0},
    stValueRange{"WorkNum", "Unit", 0, 3, 0},
    stValueRange{"WorkNum", "TypeNo", 0, 0xFF, 0},
    stValueRange{"WorkNum", "Child", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkNum", "Work", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkNum", "Total", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkNum", "ShowWork", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkItem", "Current", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkItem", "Under", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkItem", "Total", -kLargestEffort, kLargestEffort, 0},
    stValueRange{"WorkItem", "ShowCurrent", -kLargestEffort, kLargestEffort, 0},
    // A logic line: its kind, its parts in use (a count beyond the twelve parts is cut to
    // them), its provisional tick (set by any positive value), its columns, the attention
    // flag and number of its auxiliary verb, its quantifier flag, its state-table attribute
    // (none, state, event), its verification tick and its signal (none, in, out).
    stValueRange{"Line", "ConstNo", 0, LineKind::Empty, LineKind::Fn},
    stValueRange{"Line", "DataNum", 0, kRangeInt32Most, 0},
    stValueRange{"Line", "ProvisionalPlacement", 0, kRangeInt32Most, 0},
    stValueRange{"Line", "Top", 0, kLargestLineColumn, 0},
    stValueRange{"Line", "Next", 0, kLargestLineColumn, 0},
    stValueRange{"Line", "Home", 0, kLargestLineColumn, 0},
    stValueRange{"Line", "Home2", 0, kLargestLineColumn, 0},
    stValueRange{"Line", "End", 0, kLargestLineColumn, 0},
    stValueRange{"Line", "AuVerbFlg", 0, 1, 0},
    stValueRange{"Line", "AuVerbID", 0, 0xFF, 0},
    stValueRange{"Line", "QuantifierMark", 0, MarkBits::Quantifier, 0},
    stValueRange{"Line", "SttAttribute", 0, 2, 0},
    stValueRange{"Line", "SelectMark", 0, 1, 0},
    stValueRange{"Line", "SiganlKind", 0, 2, 0},
    // The document: the major and minor number of the version shown, the selected tick of
    // each opened window, the older files' number of functions, the header-form height in
    // pixels and the numbering of unique labels (a prefix and a number, or the time).
    stValueRange{"Document", "Major", 0, 0xFFFF, 0},
    stValueRange{"Document", "Minor", 0, 0xFFFF, 0},
    stValueRange{"View", "IsSelected", 0, 1, 0},
    stValueRange{"Functions", "Num", 0, 0xFFFF, 0},
    stValueRange{"Functions", "FuncHeaderFormHeight", 0, kLargestPaneSize, 0},
    stValueRange{"UniqueLabel", "MethodData", 0, 1, 0},
    // The construct table: its rows (bounded by the rows the file holds), each naming its
    // construct by line kind plus 1, with its column and indent; the auxiliary verbs
    // likewise, each with its number and attention flag.
    stValueRange{"Construction", "Num", 0, kRangeInt32Most, 0},
    stValueRange{"Construction/Data", "ID", 0, LineKind::EndFor + 1, 0},
    stValueRange{"Construction/Data", "Column", 0, kLargestLineColumn, 0},
    stValueRange{"Construction/Data", "Indent", 0, 0xFF, 0},
    stValueRange{"AuVerbTable", "Num", 0, kRangeInt32Most, 0},
    stValueRange{"AuVerbTable/Data", "ID", 0, 0xFF, 0},
    stValueRange{"AuVerbTable/Data", "Flg", 0, 1, 0},
    // The line marks: each mark's colour in the palette, its shape (one of six) and its group
    // (none or one of eight).
    stValueRange{"TivraTable/Attribute", "ColorNo", 0, kLastPaletteEntry, 0},
    stValueRange{"TivraTable/Attribute", "Shape", 0, 5, 0},
    stValueRange{"TivraTable/Attribute", "GroupNo", 0, 8, 0},
    // A character format's palette index: one of the palette, or a colour of its own (255,
    // as any index beyond the palette reads).
    stValueRange{"FontTable", "ColorNo", 0, 0xFF, kNoPaletteIndex},
    // The attributes of "Environment" that the window and auto-save settings page edits.
    stValueRange{"Environment", "MaximumNumberOfTabs", 2, 10, 10},
    stValueRange{"Environment", "AutoSaveOnOff", 0, 1, 0},
    stValueRange{"Environment", "AutoSaveInterval", 1, 60, 10},
    // The structure-diagram keys, as its page offers them; the zoom keeps a value its list
    // lacks until the user picks one, and the flags read any value.
    stValueRange{"Environment", "StructureDiagramBoxWidth", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 160},
    stValueRange{"Environment", "StructureDiagramBoxHeight", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 43},
    stValueRange{"Environment", "StructureDiagramHorizontalSpace", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 20},
    stValueRange{"Environment", "StructureDiagramVerticalSpace", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 20},
    stValueRange{"Environment", "StructureDiagramDefaultZoom", kRangeInt32Least, kRangeInt32Most, 100},
    stValueRange{"Environment", "StructureDiagramShowPrefix", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "StructureDiagramShowPostfix", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "StructureDiagramShowDepthIndicator", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "StructureDiagramDepthIndicatorOrigin", 0, RangeDiagram::kMaxOrigin, 1},
    // Every character format: the document fonts, the content and notes fonts, the keyword
    // formats, the index and print fonts and each text part of a logic line.
    stValueRange{"FontTable", "Size", kSmallestFontSize, kLargestFontSize, FormatDefaults::LineSize},
    stValueRange{"FontTable", "Color", 0, kLargestColorRef, 0},
    stValueRange{"FontTable", "Bold", 0, 1, 0},
    stValueRange{"FontTable", "Italic", 0, 1, 0},
    stValueRange{"FontTable", "UnderLine", 0, 1, 0},
    stValueRange{"FontTable", "StrikeOut", 0, 1, 0},
    // The line marks a user sets, and the two quantifier bits older files kept among them.
    stValueRange{"Line", "Mark", 0, MarkBits::LineMarks, 0},
    // The print settings, as their pages offer them: the printed targets (one of six, and the
    // mask of the six), each target's range of functions, zoom, ticks and mask of printed
    // items (its order is kept as stored), the place (none or one of nine) and border of each
    // title item, the item of each header and footer place (none or one of fourteen), and the
    // page margins in millimetres.
    stValueRange{"PrintSettings", "PSPrintedObject", 0, 5, 2},
    stValueRange{"PrintSettings", "PSPrintedObjects", 0, 63, 4},
    stValueRange{"PSSingle", "Scope", 0, 2, 0},
    stValueRange{"PSSingle", "Zoom", 50, 150, 100},
    stValueRange{"PSSingle", "Order", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"PSSingle", "Omission", 0, 1, 0},
    stValueRange{"PSSingle", "NonEmbodiment", 0, 1, 0},
    stValueRange{"PSSingle", "NonWrited", 0, 1, 0},
    stValueRange{"PSSingle", "Object", 0, 0xFFFF, 0},
    stValueRange{"PSPoint", "Point", 0, 9, 0},
    stValueRange{"PSPoint", "Border", 0, 1, 0},
    stValueRange{"PSHF", "Left", 0, 14, 0},
    stValueRange{"PSHF", "Center", 0, 14, 0},
    stValueRange{"PSHF", "Right", 0, 14, 0},
    stValueRange{"PSBlank", "Left", 0, 50, 0},
    stValueRange{"PSBlank", "Right", 0, 50, 0},
    stValueRange{"PSBlank", "Top", 0, 50, 0},
    stValueRange{"PSBlank", "Bottom", 0, 50, 0},
    // The index views, as their pages set them: the ticks of the lexicographical index, the
    // places of the hierarchical index's numbers and names (left, centre, right), its colours
    // as palette entries, and its zoom in percent (0, not given, shows the whole size).
    stValueRange{"IndexViewTable", "LexIsDispReuseID", 0, 1, 1},
    stValueRange{"IndexViewTable", "LexIsDispShortenID", 0, 1, 0},
    stValueRange{"IndexViewTable", "HieIDAlign", 0, 2, 0},
    stValueRange{"IndexViewTable", "HieFuncAlign", 0, 2, 0},
    stValueRange{"IndexViewTable", "HieColorDescOn", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HieColorDescOff", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HieColorReuse", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HieColorReuseRef", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HierZoomVal", 0, 100, 0},
    stValueRange{"IndexViewTable", "HierZoomWindowAdj", 0, 1, 0},
    // The decision-table options, as its dialog sets them: three ticks (omitting redundancy
    // is on by default), the scope (current function, all, current and descendants), the
    // kind of table, and the level, which the dialog holds within the document's depth.
    stValueRange{"DecisionTable", "OptionOptimize", 0, 1, 1},
    stValueRange{"DecisionTable", "OptionIfOnly", 0, 1, 0},
    stValueRange{"DecisionTable", "OptionLayerOnly", 0, 1, 0},
    stValueRange{"DecisionTable", "OptionLayer", 0, kRangeInt32Most, 0},
    stValueRange{"DecisionTable", "Scope", 0, 2, 0},
    stValueRange{"DecisionTable", "Type", 0, 1, 0},
    // The state-table page's style, as its page takes it: margins, widths and sizes in
    // pixels (a cell's 0 sets none), the line height in percent, colours as three hex digits
    // and each style, alignment, overflow and weight as the index of its list.
    stValueRange{"SttCssSettings", "TblMargin_Top", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblMargin_Left", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblMargin_Right", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblMargin_Bottom", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblLineHeight", 1, kLargestSttLength, 150},
    stValueRange{"SttCssSettings", "TblBorderSize", 0, kLargestSttSize, 0},
    stValueRange{"SttCssSettings", "TblBorderColor", 0, kLargestSttColor, 0},
    stValueRange{"SttCssSettings", "TblBorderStyle", 0, 9, 0},
    stValueRange{"ClassSetting", "MaxWidth", 0, kLargestSttLength, 0},
    stValueRange{"ClassSetting", "BackColor", 0, kLargestSttColor, 0},
    stValueRange{"ClassSetting", "TextAlign", 0, 3, 0},
    stValueRange{"ClassSetting", "OverFlow", 0, 3, 0},
    stValueRange{"ClassSetting", "FontSize", 0, kLargestSttSize, 0},
    stValueRange{"ClassSetting", "FontWeight", 0, 3, 0},
    stValueRange{"ClassSetting", "FontColor", 0, kLargestSttColor, 0},
    stValueRange{"ClassSetting", "BorderSize", 0, kLargestSttSize, 0},
    stValueRange{"ClassSetting", "BorderStyle", 0, 9, 0},
    stValueRange{"ClassSetting", "BorderColor", 0, kLargestSttColor, 0},
    // The interface language: 1 Japanese, 0 English.
    stValueRange{"settings", "language", 0, 1, 1},
    // The seconds the start-up picture stays, as its settings page offers them.
    stValueRange{"settings", "StartUpWait", 0, 10, 3},
    // Whether a new document starts from the chosen template, as its page's box sets it.
    stValueRange{"settings", "UseTemplate", 0, 1, 0},
    // Whether the next start forgets the stored window layout.
    stValueRange{"settings", "ClearRegistryStateInNextExecution", 0, 1, 0},
    // The size of a docked pane, in pixels, as the frame stored it at its close (0: none).
    stValueRange{"settings", "PaneSize", 0, kLargestWindowLength, 0},
    // The function window's columns, as the header page sets them: ticks, the name colours as
    // palette entries and as the colours they give, and sizes in pixels, none beyond the
    // largest a window takes.
    stValueRange{"HeaderIOSettings", "Input", 0, 1, 0},
    stValueRange{"HeaderIOSettings", "Output", 0, 1, 0},
    stValueRange{"HeaderIOSettings", "SameInoutSize", 0, 1, 0},
    stValueRange{"HeaderIOSettings", "ColorNo1", 0, kLastPaletteEntry, 0},
    stValueRange{"HeaderIOSettings", "ColorNo2", 0, kLastPaletteEntry, 0},
    stValueRange{"HeaderIOSettings", "Color1", 0, kLargestColorRef, 0},
    stValueRange{"HeaderIOSettings", "Color2", 0, kLargestColorRef, 0},
    stValueRange{"HeaderIOSettings", "HorizontalSizeShared", 0, 1, 0},
    stValueRange{"HeaderIOSettings", "VerticalSizeShared", 0, 1, 0},
    stValueRange{"HeaderIOSettings", "FunctionHeight", 0, kLargestWindowLength, 100},
    stValueRange{"HeaderIOSettings", "InputWidth", 0, kLargestWindowLength, 100},
    stValueRange{"HeaderIOSettings", "FunctionWidth", 0, kLargestWindowLength, 200},
    stValueRange{"HeaderIOSettings", "OutputWidth", 0, kLargestWindowLength, 100},
    // The logic view, as its page sets it: ticks and palette entries.
    stValueRange{"FAreaTable", "IfLineDisp", 0, 1, 0},
    stValueRange{"FAreaTable", "IfLineSameColor", 0, 1, 0},
    stValueRange{"FAreaTable", "IfLineColor1", 0, kLastPaletteEntry, 0},
    stValueRange{"FAreaTable", "IfLineColor2", 0, kLastPaletteEntry, 0},
    stValueRange{"FAreaTable", "IfLineColor3", 0, kLastPaletteEntry, 0},
    stValueRange{"FAreaTable", "RecycleColor", 0, kLastPaletteEntry, 0},
    stValueRange{"FAreaTable", "ModifyColor", 0, kLastPaletteEntry, 10},
    stValueRange{"FAreaTable", "IsDispRegisterMember", 0, 1, 0},
    stValueRange{"FAreaTable", "IsDispRegisterStatus", 0, 1, 0},
    stValueRange{"FAreaTable", "IsDispLineNum", 0, 1, 0},
    // The hierarchical index's boxes and gaps, as its page offers them (a missing one stays
    // 0, not given), and a flag that is on when above 0.
    stValueRange{"IndexViewTable", "HieBoxSizeX", RangeIndex::kMinBoxSide, RangeIndex::kMaxBoxSide, 140},
    stValueRange{"IndexViewTable", "HieBoxSizeY", RangeIndex::kMinBoxSide, RangeIndex::kMaxBoxSide, 50},
    stValueRange{"IndexViewTable", "HieBoxIntvX", RangeIndex::kMinGap, RangeIndex::kMaxGap, 20},
    stValueRange{"IndexViewTable", "HieBoxIntvY", RangeIndex::kMinGap, RangeIndex::kMaxGap, 20},
    stValueRange{"IndexViewTable", "LexIsDispShortenIdFirstPunctuation", kRangeInt32Least, kRangeInt32Most,
                 0},
    // The index panes' state: scroll positions, which each pane bounds to its own range, the
    // ids of the functions last chosen, and the hierarchical page.
    stValueRange{"IndexViewInfo", "HierHScrollPosition", 0, kRangeInt32Most, 0},
    stValueRange{"IndexViewInfo", "HierVScrollPosition", 0, kRangeInt32Most, 0},
    stValueRange{"IndexViewInfo", "HierClickedInternalID", 0, kLargestId, 0},
    stValueRange{"IndexViewInfo", "HierViewPageNum", 0, 0xFFFF, 0},
    stValueRange{"IndexViewInfo", "LexiSelectInternalID", 0, kLargestId, 0},
    stValueRange{"IndexViewInfo", "LexiHScrollPosition", 0, kRangeInt32Most, 0},
    stValueRange{"IndexViewInfo", "LexiVScrollPosition", 0, kRangeInt32Most, 0},
    // The whole-document RTF export: its four parts as bits and its range (current function,
    // with descendants, all); the explanation export's range.
    stValueRange{"Zup2RtfSettings", "Item", 0, 15, 0},
    stValueRange{"Zup2RtfSettings", "Domain", 0, 2, 0},
    stValueRange{"ExportExplanations", "Domain", 0, 2, 0},
    // The identifier settings: a byte and a flag carried along, the effort unit (hours, days,
    // months, years), the separator as a UTF-16 unit, and a flag.
    stValueRange{"IDTable", "No", 0, 0xFF, 0},
    stValueRange{"IDTable", "HalfFlag", 0, 1, 0},
    stValueRange{"IDTable", "Unit", 0, 3, 0},
    stValueRange{"IDTable", "Separator", 0, 0xFFFF, '.'},
    stValueRange{"IDTable", "AddSeparatorEndOfId", 0, 1, 0},
    // The function types' ids, and the effort units: two numbers carried along and the three
    // conversions, none below one nor beyond the hours of a day, the days of a month and the
    // months of a year.
    stValueRange{"TypeTable/Data", "ID", 0, 0xFF, 0},
    stValueRange{"WorkTable", "UseWorkNo", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"WorkTable", "ImportUnit", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"WorkTable", "UnitDayToHour", 1, 24, 8},
    stValueRange{"WorkTable", "UnitMonthToDay", 1, 31, 20},
    stValueRange{"WorkTable", "UnitYearToMonth", 1, 12, 12},
    // The similar-name search, as its dialog sets it (the global record alike): agreement in
    // percent, a tick, the shortest name, the names compared and the most pairs listed.
    stValueRange{"Similar", "Agreement", 0, RangeSimilar::kFullAgreement, 0},
    stValueRange{"Similar", "Complete", 0, 1, 0},
    stValueRange{"Similar", "Length", RangeSimilar::kMinLength, RangeSimilar::kMaxLength, 10},
    stValueRange{"Similar", "Scope", 0, RangeSimilar::kLastScope, 0},
    stValueRange{"Similar", "Show", 0, RangeSimilar::kShowLimit, 0},
    stValueRange{"SimilarGlobal", "Agreement", 0, RangeSimilar::kFullAgreement, 0},
    stValueRange{"SimilarGlobal", "Complete", 0, 1, 0},
    stValueRange{"SimilarGlobal", "Length", RangeSimilar::kMinLength, RangeSimilar::kMaxLength, 10},
    stValueRange{"SimilarGlobal", "Scope", 0, RangeSimilar::kLastScope, 0},
    stValueRange{"SimilarGlobal", "Show", 0, RangeSimilar::kShowLimit, 0},
    // The natural-sentence options, as its dialog sets them: ticks, the notation language (0
    // English, 1 Japanese), the output (content, results pane, file) and the scope (current
    // function, with descendants, all); the particles' language; a quantifier's two flags (an
    // entry with another value is left out).
    stValueRange{"NaturalSentenceConfiguration", "ElswFlag", 0, 1, 0},
    stValueRange{"NaturalSentenceConfiguration", "NestUse", 0, 1, 0},
    stValueRange{"NaturalSentenceConfiguration", "ShowMiddleFnDo", 0, 1, 0},
    stValueRange{"NaturalSentenceConfiguration", "QuartUse", 0, 1, 0},
    stValueRange{"NaturalSentenceConfiguration", "SignUseFunction", 0, 1, 1},
    stValueRange{"NaturalSentenceConfiguration", "SignUseMember", 0, 1, 1},
    stValueRange{"NaturalSentenceConfiguration", "SignUseState", 0, 1, 1},
    stValueRange{"NaturalSentenceConfiguration", "Language", 0, 1, 1},
    stValueRange{"NaturalSentenceConfiguration", "Output", 0, 2, 0},
    stValueRange{"NaturalSentenceConfiguration", "Scope", 0, 2, 0},
    stValueRange{"ParticleSettings", "Language", 0, 1, 1},
    stValueRange{"QuantifierSetting", "Type", 0, 1, 0},
    stValueRange{"QuantifierSetting", "Infix", 0, 1, 0},
    // The relation rules: a rule's tick and a relation's count of conditions, which the
    // reader bounds to the conditions a relation holds; the ambiguous-word search's targets.
    stValueRange{"NonInconsistency/Data", "DoFlg", 0, 1, 0},
    stValueRange{"Inconsistency/Data", "ConditionCount", 0, kRangeInt32Most, 0},
    stValueRange{"FuzzwordTable", "CKFunction", 0, 1, 0},
    stValueRange{"FuzzwordTable", "CKLogic", 0, 1, 0},
    // The decision-table layout, the version management and the process matrix's rows
    // (requirement items, functions, both), as their dialogs set them.
    stValueRange{"TestTable", "IsIdRow", 0, 1, 0},
    stValueRange{"TestTable", "IsDoFirst", 0, 1, 0},
    stValueRange{"VersionControlTable", "IsAutoVersion", 0, 1, 0},
    stValueRange{"VersionControlTable", "IsUpdateMajor", 0, 1, 0},
    stValueRange{"VersionControlTable", "IsUpdateMinor", 0, 1, 0},
    stValueRange{"FlowchartTable", "ColumnOption", 0, 2, 0},
    // The specification conversion's dialogs: a tick, the four steps as bits, and one of six
    // file operations.
    stValueRange{"SpecSettings", "nCbOption", 0, 1, 0},
    stValueRange{"SpecSettings", "nCbFunction", 0, 15, 0},
    stValueRange{"SpecSettings", "nRbFunction", 0, 5, 0},
    // The other keys of "Environment": its flags, on when above 0, read any value; the
    // numbers as their pages and menus offer them (the zoom is the slider's position, 1600 %
    // to 25 %); the font dialog's last font, its size as the font page offers it (0 none).
    stValueRange{"Environment", "ShowDefinitionsInExportMemberNamesAndStateNames", kRangeInt32Least,
                 kRangeInt32Most, 1},
    stValueRange{"Environment", "EnableDuplicateFunctionName", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "OutlineCustomize", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "OutlineShortDisplay", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "OpenTabWhenCreateFunction", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "DistinguishPrimaryOutlineNumber", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "ShowOutlineNumberInOutlineNumberOrderdIndex", kRangeInt32Least,
                 kRangeInt32Most, 1},
    stValueRange{"Environment", "ShowOutlineNumberInFnStatement", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "ShowOutlineNumberInTabTitle", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "ShowPrefixInOutlineNumberOrderdIndex", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "ShowPostfixInOutlineNumberOrderdIndex", kRangeInt32Least, kRangeInt32Most,
                 1},
    stValueRange{"Environment", "UnNecessaryReasoningDefault", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "EnableDuplicateSiblings", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "EnableSamenameCommon", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "EnableSamenameCommonAuto", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "EnableSamenameSeparateAuto", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "InheritRequirementsDown", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "InheritRequirementsUp", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "DecisionTableOutputTraceabilityRows", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "DecisionTableOutputProcedingConclusionalAssumptionRows", kRangeInt32Least,
                 kRangeInt32Most, 0},
    stValueRange{"Environment", "DecisionFilenameContinue", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "ShowChoiceButtons", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "NaturalLanguageAnalysisReportPatterns", kRangeInt32Least, kRangeInt32Most,
                 0},
    stValueRange{"Environment", "LazyFontValid", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "MaxFunctionNest", 8, 16, 12},
    stValueRange{"Environment", "SynchronizeFn", 1, 2, 1},
    stValueRange{"Environment", "IndexMenuLevel", 0, 1, 0},
    stValueRange{"Environment", "Zoom", 0, 192, 128},
    stValueRange{"Environment", "ToolboxColumnNum", 0, 2, 0},
    stValueRange{"Environment", "DecisionTableAntecedentOrder", 0, 1, 0},
    stValueRange{"Environment", "DecisionTableConsequentOrder", 0, 1, 0},
    stValueRange{"Environment", "SizeOfChoiceForRegisteredNames", 0, kMostChoices, 10},
    stValueRange{"Environment", "SizeOfChoiceForNotRegisteredNames", 0, kMostChoices, 10},
    stValueRange{"Environment", "LazyFontSize", 0, kLargestFontSize, 0},
    stValueRange{"Environment", "LazyFontColorNumber", 0, kLastPaletteEntry, 0},
    stValueRange{"Environment", "LazyFontBold", 0, 1, 0},
    stValueRange{"Environment", "LazyFontItalic", 0, 1, 0},
    stValueRange{"Environment", "LazyFontUnderLine", 0, 1, 0},
    stValueRange{"Environment", "LazyFontStrike", 0, 1, 0},
};

bool StartsWithDigitAfterSign(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The lenient value, saturated beyond 64 bits.
int64_t ParseRangedNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    const uint64_t magnitude = ParseXmlUInt64(negative ? text.substr(i + 1) : text.substr(i));
    constexpr uint64_t most = uint64_t(std::numeric_limits<int64_t>::max());
    if (magnitude > most)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return negative ? -int64_t(magnitude) : int64_t(magnitude);
}

} // namespace

std::span<const stValueRange> ValueRanges()
{
    return kValueRanges;
}

const stValueRange &FindValueRange(std::string_view owner, std::string_view name)
{
    for (const stValueRange &range : kValueRanges) {
        if (owner == range.owner && name == range.name)
            return range;
    }
    qFatal("No range for %.*s %.*s", int(owner.size()), owner.data(), int(name.size()), name.data());
}

int64_t TakeInRange(const stValueRange &range, int64_t value)
{
    return value < range.minimum || value > range.maximum ? range.fallback : value;
}

int64_t TakeTextInRange(const stValueRange &range, std::string_view text)
{
    return IsTextInRange(range, text) ? ParseRangedNumber(text) : range.fallback;
}

bool IsTextInRange(const stValueRange &range, std::string_view text)
{
    if (!StartsWithDigitAfterSign(text))
        return false;
    const int64_t value = ParseRangedNumber(text);
    return value >= range.minimum && value <= range.maximum;
}

double TakeFractionTextInRange(const stValueRange &range, std::string_view text)
{
    if (!StartsWithDigitAfterSign(text))
        return double(range.fallback);
    const double value = ParseXmlDouble(text);
    if (!std::isfinite(value) || value < double(range.minimum) || value > double(range.maximum))
        return double(range.fallback);
    return value;
}

int64_t GetRangedXmlAttribute(pugi::xml_node element, const stValueRange &range)
{
    return TakeTextInRange(range, element.attribute(range.name).value());
}

int64_t GetRangedSetting(std::string_view name)
{
    const stValueRange &range = FindValueRange("settings", name);
    return TakeInRange(range, GetRegistryDword(QString::fromLatin1(name.data(), qsizetype(name.size())),
                                               int32_t(range.fallback)));
}
