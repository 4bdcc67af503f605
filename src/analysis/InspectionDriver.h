#pragma once

class CInspectionOutput;
class CZupFunction;

// The commands that start an inspection of many unit functions, as the main
// frame passes them on.
namespace InspectionCommand {
inline constexpr int AllItems = 32795;
inline constexpr int Syntax = 32881;
inline constexpr int Redundancy = 32882;
inline constexpr int Contradiction = 32883;
inline constexpr int SyntaxWithoutMenu = 33211;
inline constexpr int RedundancyT0 = 33212;
inline constexpr int ContradictionT0 = 33214;
inline constexpr int AllItemsT0 = 33215;
} // namespace InspectionCommand

// Modes of the inspection of the current unit function.
namespace InspectionMode {
inline constexpr int AllItems = 1;
inline constexpr int Syntax = 2;
inline constexpr int Redundancy = 3;
inline constexpr int Contradiction = 4;
} // namespace InspectionMode

// The current unit function's own lines, Fn calls not expanded, with
// banners and counts. Throws CInspectionProgressExceptionAbort when the
// running inspection is cancelled.
void InspectCurrentFunction(int mode, const CZupFunction &function, CInspectionOutput &output);

// All unit functions (scope 0) or the current one and its descendants
// (scope 1): reasons, syntax, then the paths of the expanded logic. Throws
// CInspectionProgressExceptionAbort when the running inspection is cancelled.
void InspectDocument(int commandId, int scope, const CZupFunction &current, CInspectionOutput &output);

// InspectDocument for the worker: a cancelled run ends with "Interrupted."
// and no end banner. The caller arms the progress state first, so that a
// stop asked for before the run began is not lost.
void RunWholeInspection(int commandId, int scope, const CZupFunction &current, CInspectionOutput &output);

// InspectCurrentFunction for the worker, ending as RunWholeInspection does.
void RunCurrentFunctionInspection(int mode, const CZupFunction &function, CInspectionOutput &output);
