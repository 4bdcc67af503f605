#pragma once

// Command ids of the logic editor's context menus, as the design numbers them.
// The editor also routes the main frame's edit commands (app/CommandIds.h).
namespace EditorCommand {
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
inline constexpr int SelectSameNameFunction = 752;
inline constexpr int Font = 33066;
inline constexpr int ReplaceWithDo = 32829;
inline constexpr int ReplaceWithFn = 32827;
inline constexpr int RegisterThisMemberName = 33069;
inline constexpr int AddHankakuNegation = 33024;
inline constexpr int AddZenkakuNegation = 33025;
inline constexpr int ProvisionalToDecision = 33226;
inline constexpr int IsolateFromSharedFunction = 33229;
} // namespace EditorCommand
