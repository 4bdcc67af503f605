/*
 * Gives the context-menu actions of a logic editor their integer ids, so that building a menu and
 * handling a choice can name the same command. A construct has separate ids by insertion place
 * (below the caret line, on the empty last line, as a new first line), so the id alone tells both
 * what to insert and where. The values are scattered, so match them by name, not by range or
 * arithmetic. They are all distinct, and a switch over them would not compile otherwise.
 */
#pragma once

// Command ids of the logic editor's context menus, as the design numbers them.
// The editor also routes the main frame's edit commands (ui/CommandIds.h).
namespace EditorCommand {
// Constructs below the caret line (menu 819 and 828).
inline constexpr int InsertFnBelow = 32817;
inline constexpr int InsertIfBelow = 32818;
inline constexpr int InsertDoBelow = 32819;
inline constexpr int InsertSwitchBelow = 32820;
inline constexpr int InsertCaseBelow = 32821;
inline constexpr int InsertLoopBelow = 32822;
inline constexpr int InsertExitlpBelow = 32823;
inline constexpr int InsertDoNothingBelow = 32824;
// While and For lie outside the run 32817 to 32824, so a range test on that run would miss them.
inline constexpr int InsertWhileBelow = 33177;
inline constexpr int InsertForBelow = 33178;
inline constexpr int InsertTransitState = 33194;
inline constexpr int InsertAttribute = 33218;
// Constructs on the empty line below the last line (menu 824 and 829).
inline constexpr int InsertFnHere = 32838;
inline constexpr int InsertIfHere = 32839;
inline constexpr int InsertDoHere = 32840;
inline constexpr int InsertSwitchHere = 32841;
// The distance from the Below id varies: Fn goes from 32817 to 32838, 21 apart, but Loop from
// 32822 to 32842, 20 apart. One can't be computed from the other.
inline constexpr int InsertLoopHere = 32842;
inline constexpr int InsertWhileHere = 33181;
inline constexpr int InsertForHere = 33182;
inline constexpr int InsertDoNothingHere = 33179;
inline constexpr int InsertCaseHere = 33180;
inline constexpr int InsertExitlpHere = 33183;
// Constructs as a new first line.
inline constexpr int InsertFnFirst = 32845;
inline constexpr int InsertIfFirst = 32846;
inline constexpr int InsertDoFirst = 32847;
inline constexpr int InsertLoopFirst = 32849;
inline constexpr int InsertWhileFirst = 33200;
inline constexpr int InsertForFirst = 33201;
// Keyword texts the menus share with older resources.
inline constexpr int IfText2 = 32828;
// Together with ReplaceWithFn (32827) and ReplaceWithDo (32829) this group fills 32827 to 32834,
// so no value in between is free.
inline constexpr int SwitchText2 = 32830;
inline constexpr int CaseText2 = 32831;
inline constexpr int LoopText2 = 32832;
inline constexpr int ExitlpText2 = 32833;
inline constexpr int DoNothingText2 = 32834;
inline constexpr int SwitchFirstText = 32848;
// Wrapping the selected lines.
inline constexpr int WrapInIfElse = 32852;
inline constexpr int WrapInElseEndif = 32853;
inline constexpr int WrapInLoop = 32854;
inline constexpr int WrapInWhile = 33175;
inline constexpr int WrapInFor = 33176;
inline constexpr int DeleteSelectedLines = 32861;
inline constexpr int CutLines = 33283;
inline constexpr int CopyLines = 33284;
inline constexpr int ReplaceWithTransitState = 33195;
inline constexpr int ReplaceWithAttribute = 33219;
inline constexpr int SetEventAttribute = 33204;
inline constexpr int SetStateAttribute = 33205;
inline constexpr int ClearEventStateAttribute = 33206;
inline constexpr int NoCandidates = 33189;
inline constexpr int InsertCommentBelow = 32825;
inline constexpr int InsertCommentFirst = 32850;
inline constexpr int InsertCommentHere = 32843;
inline constexpr int InsertBlankLineBelow = 32826;
inline constexpr int InsertBlankLineFirst = 32851;
inline constexpr int InsertBlankLineHere = 32844;
inline constexpr int DeleteLine = 32837;
inline constexpr int DeleteBlock = 32859;
inline constexpr int DeleteFrame = 32860;
inline constexpr int PasteLines = 32926;
// Far below the other ids, which start at 32817, so a lower bound there would drop this one.
inline constexpr int SelectSameNameFunction = 752;
// MainCommand has a Font of its own, so qualify the name where both are in use.
inline constexpr int Font = 33066;
inline constexpr int ReplaceWithDo = 32829;
inline constexpr int ReplaceWithFn = 32827;
inline constexpr int RegisterThisMemberName = 33069;
inline constexpr int AddHankakuNegation = 33024;
inline constexpr int AddZenkakuNegation = 33025;
inline constexpr int ProvisionalToDecision = 33226;
inline constexpr int IsolateFromSharedFunction = 33229;
} // namespace EditorCommand
