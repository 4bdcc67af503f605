/*
 * Fixes the numbers by which windows and controls of several dialogs and of the function header
 * form are found, one namespace per window, with two dialogs sharing FileVersionDlg. A number is
 * unique only inside its namespace: 1208 is Major in FileVersionDlg, Discard in EditedFileDlg and
 * ReadOnly in SharingFileUseDlg. A control therefore has to be looked up from its own dialog, and
 * a handler must know which window a number came from. Being inline constexpr, the values can be
 * included from many sources and used as case labels.
 */
#pragma once

// Dialog and control ids of the application's dialogs, as the design numbers
// them. Each dialog and control carries its id (platform/ui/WidgetIds.h).

namespace FileControlDlg {
inline constexpr int Dialog = 423;
inline constexpr int SaveHelp = 1704;
inline constexpr int Save = 1136;
inline constexpr int ListLabel = 1190;
inline constexpr int List = 1146;
inline constexpr int Open = 1144;
inline constexpr int Delete = 1143;
// The same number is VersionLabel in FileVersionDlg, so it means this control only inside dialog
// 423.
inline constexpr int ShowComment = 1182;
inline constexpr int Settings = 1546;
} // namespace FileControlDlg

// The new-version dialog and the version-properties dialog share their labels.
namespace FileVersionDlg {
// Two windows draw on this one namespace, so the four label ids below can occur in either; the
// window's own id, 425 or 426, tells them apart.
inline constexpr int NewVersionDialog = 425;
inline constexpr int PropertiesDialog = 426;
inline constexpr int VersionLabel = 1182;
inline constexpr int DateLabel = 1181;
inline constexpr int AuthorLabel = 1187;
inline constexpr int CommentLabel = 1186;
// New-version dialog
inline constexpr int Major = 1208;
inline constexpr int Point = 1184;
inline constexpr int Minor = 1209;
inline constexpr int Time = 1183;
inline constexpr int Author = 1185;
inline constexpr int Comment = 1180;
// Version-properties dialog
inline constexpr int ShownLabel = 1388;
// The properties dialog has its own ids for the values: the author is 1207 here but 1185 in the
// new-version dialog, so one lookup cannot serve both.
inline constexpr int ShownTime = 1206;
inline constexpr int ShownAuthor = 1207;
inline constexpr int ShownComment = 1210;
} // namespace FileVersionDlg

namespace DifferenceDlg {
inline constexpr int Dialog = 795;
inline constexpr int Help = 1705;
inline constexpr int FirstLabel = 1706;
inline constexpr int FirstList = 1585;
// HeaderForm uses 1078 too, for OmitReason.
inline constexpr int WithWorkingData = 1078;
inline constexpr int SecondLabel = 1707;
inline constexpr int SecondList = 1586;
} // namespace DifferenceDlg

namespace EditedFileDlg {
inline constexpr int Dialog = 789;
inline constexpr int Message = 1540;
inline constexpr int Discard = 1208;
inline constexpr int Save = 1539;
} // namespace EditedFileDlg

namespace FileAddDlg {
inline constexpr int Dialog = 428;
inline constexpr int SourceGroup = 1708;
inline constexpr int FileNameLabel = 1709;
inline constexpr int FileName = 1547;
inline constexpr int Load = 1545;
inline constexpr int SourceNumberLabel = 1710;
inline constexpr int SourceFunctions = 1405;
inline constexpr int SourceNameLabel = 1711;
inline constexpr int SourceName = 1548;
inline constexpr int DestinationGroup = 1787;
inline constexpr int PositionGroup = 1788;
// The two Add ids are consecutive but NotPlaced is 1059, so a range test from 1789 to 1790 misses
// the third.
inline constexpr int AddAsChild = 1789;
inline constexpr int AddAsSibling = 1790;
inline constexpr int NotPlaced = 1059;
inline constexpr int NodeNumberLabel = 1791;
inline constexpr int Nodes = 1518;
inline constexpr int NodeNameLabel = 1792;
inline constexpr int NodeName = 1793;
} // namespace FileAddDlg

namespace SharingFileUseDlg {
inline constexpr int Dialog = 787;
inline constexpr int Message = 1216;
inline constexpr int ReadOnly = 1208;
inline constexpr int Notify = 1538;
} // namespace SharingFileUseDlg

namespace NotifyCanWriteFileDlg {
inline constexpr int Dialog = 788;
// Equal to the Message id of SharingFileUseDlg; only the dialog, 787 or 788, distinguishes the two
// texts.
inline constexpr int Message = 1216;
} // namespace NotifyCanWriteFileDlg

// The header form of a function window (form 594).
namespace HeaderForm {
inline constexpr int Form = 594;
inline constexpr int OutlineNumberLabel = 1000;
inline constexpr int OutlineNumber = 1002;
inline constexpr int NameLabel = 1018;
inline constexpr int Name = 1004;
inline constexpr int UniqueLabelLabel = 1598;
inline constexpr int UniqueLabel = 1599;
inline constexpr int AssignUniqueLabel = 1600;
inline constexpr int RequirementLabel = 1022;
inline constexpr int Requirement = 1008;
inline constexpr int UpdateRequirement = 1591;
inline constexpr int AttributeLabel = 1034;
inline constexpr int Attribute = 1045;
inline constexpr int CodeSymbolLabel = 2607;
inline constexpr int CodeSymbol = 1798;
inline constexpr int OwnEffortLabel = 1024;
inline constexpr int OwnEffort = 1014;
inline constexpr int OwnEffortUnit = 1191;
inline constexpr int SubtotalLabel = 1010;
inline constexpr int Subtotal = 1012;
inline constexpr int TotalLabel = 1026;
inline constexpr int Total = 1016;
// Own effort and total each have a unit id, 1191 and 1192; the subtotal has none.
inline constexpr int TotalUnit = 1192;
inline constexpr int ReasonLabel = 1614;
inline constexpr int Reason = 1615;
inline constexpr int ReasonDetail = 1616;
inline constexpr int OmitReason = 1078;
inline constexpr int OmitReasonHelp = 2627;
inline constexpr int ContentCaption = 1700;
inline constexpr int OpenClose = 1818;
inline constexpr int FullHeader = 2730;
// The four Move ids run from 1819 to 1822 in this order, directly after OpenClose at 1818;
// renumbering one breaks the run.
inline constexpr int MoveUp = 1819;
inline constexpr int MoveDown = 1820;
inline constexpr int MoveParent = 1821;
inline constexpr int MoveChild = 1822;
} // namespace HeaderForm
