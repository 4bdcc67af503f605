#pragma once

// Command ids of an index node's context menu, as the design numbers them.
namespace IndexCommand {
inline constexpr int CreateChild = 33087;
inline constexpr int CreateElderSibling = 33105;
inline constexpr int CreateYoungerSibling = 33106;
inline constexpr int AddCurrentAsChild = 33088;
inline constexpr int AddCurrentAsElderSibling = 33107;
inline constexpr int AddCurrentAsYoungerSibling = 33108;
inline constexpr int Cut = 33120;
inline constexpr int Copy = 33121;
inline constexpr int PasteAsChild = 33122;
inline constexpr int PasteAsElderSibling = 33123;
inline constexpr int PasteAsYoungerSibling = 33124;
inline constexpr int Rename = 33117;
inline constexpr int Move = 33089;
inline constexpr int Delete = 33090;
inline constexpr int SelectBatchDeletionTarget = 33282;
inline constexpr int DeleteAllSelectedItems = 33280;
inline constexpr int DeleteCompletely = 33110;
inline constexpr int IsolateFromSharedFunction = 33099;
inline constexpr int ChangeToSourceOfReuse = 33091;
inline constexpr int SimpleMenu = 33115;
inline constexpr int FullMenu = 33116;
} // namespace IndexCommand

// The two kinds of the context menu (the document's IndexMenuLevel).
namespace IndexMenuLevel {
inline constexpr unsigned Simple = 0;
inline constexpr unsigned Full = 1;
} // namespace IndexMenuLevel
