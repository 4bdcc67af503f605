/*
 * Names the numbers by which export dialogs and their controls are identified. Control ids are
 * grouped in one namespace per dialog because both the names and the numbers recur: Path and
 * Browse appear in several groups, and 1216 is Path in one and Phrase1 in another. An id is
 * therefore meaningful only together with its dialog.
 */
#pragma once

// Dialog and control ids of the export dialogs, as the design numbers them.
namespace ExportDialog {
inline constexpr int Content = 801;
inline constexpr int Indent = 842;
inline constexpr int SourceCode = 832;
inline constexpr int DocumentRtf = 840;
inline constexpr int NaturalSentence = 770;
} // namespace ExportDialog

namespace ExportContentControl {
inline constexpr int RangeGroup = 1701;
inline constexpr int Current = 1702;
inline constexpr int CurrentAndDescendants = 1703;
// Lies outside the run 1701 to 1703, so the range choices cannot be found by counting up from
// Current.
inline constexpr int All = 1059;
inline constexpr int Path = 1216;
inline constexpr int Browse = 1208;
} // namespace ExportContentControl

namespace ExportIndentControl {
inline constexpr int IndentLabel = 2635;
// The field and its spin control have an id each, the pair that MakeSpinEdit takes as editId and
// spinId.
inline constexpr int Indent = 2636;
inline constexpr int IndentSpin = 2637;
inline constexpr int PathLabel = 2638;
inline constexpr int Path = 2639;
inline constexpr int Browse = 2640;
} // namespace ExportIndentControl

namespace SourceCodeControl {
inline constexpr int Path = 1800;
inline constexpr int Browse = 1801;
inline constexpr int Template = 1184;
inline constexpr int Help = 1179;
inline constexpr int Default = 1546;
} // namespace SourceCodeControl

namespace DocumentRtfControl {
inline constexpr int ItemGroup = 2621;
// The four item ids neither follow one another nor rise in the order listed, so code that walks
// the items needs them spelled out.
inline constexpr int TableOfContents = 2622;
inline constexpr int Header = 1595;
inline constexpr int Content = 1593;
inline constexpr int Logic = 1594;
inline constexpr int RangeGroup = 2615;
inline constexpr int Current = 2616;
inline constexpr int CurrentAndDescendants = 2617;
inline constexpr int All = 2618;
inline constexpr int PathLabel = 2624;
inline constexpr int Path = 2619;
inline constexpr int Browse = 2620;
} // namespace DocumentRtfControl

namespace NaturalSentenceControl {
inline constexpr int Help = 1718;
inline constexpr int OmitMemberBrackets = 1078;
inline constexpr int OmitStateBraces = 1079;
inline constexpr int OmitFunctionBrackets = 1081;
inline constexpr int Nest = 1521;
inline constexpr int Quote = 1529;
inline constexpr int ElswShort = 1080;
inline constexpr int ShowMiddle = 2608;
inline constexpr int KeywordGroup = 1526;
inline constexpr int Groups = 1068;
inline constexpr int ExplanationLabel = 1719;
inline constexpr int Explanation = 1525;
inline constexpr int PhraseLabel1 = 1531;
// The phrase ids are not consecutive: Phrase1 + 1 is 1217, which is Phrase4 and not Phrase2.
inline constexpr int Phrase1 = 1216;
inline constexpr int Phrase2 = 1184;
inline constexpr int Phrase3 = 1179;
inline constexpr int Phrase4 = 1217;
inline constexpr int LanguageLabel = 1720;
inline constexpr int Language = 1176;
inline constexpr int Default = 1523;
inline constexpr int AllDefault = 1543;
inline constexpr int ScopeGroup = 1528;
// Numeric order differs from the order listed here: ScopeCurrent has the highest number of the
// three.
inline constexpr int ScopeCurrent = 2723;
inline constexpr int ScopeDescendants = 2721;
inline constexpr int ScopeAll = 2722;
inline constexpr int OutputGroup = 1527;
// 2718 is left out between the first two outputs, so an offset from OutputContent does not give
// the position of a choice.
inline constexpr int OutputContent = 2717;
inline constexpr int OutputResults = 2719;
inline constexpr int OutputFile = 2720;
inline constexpr int FileName = 1218;
inline constexpr int Browse = 4;
} // namespace NaturalSentenceControl
