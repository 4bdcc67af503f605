#pragma once

#include "app/CWorkerRuns.h"

class CMainFrame;

// The inspection engine of the frame's worker runs: its progress dialog and
// the reason inspection.
CWorkerRuns::stInspectionEngine MakeInspectionEngine(CMainFrame &frame);

// The condition/conclusion list dialog.
void RunCorrespondenceListDialog(CMainFrame &frame);
// The list of same-member rules, and the editor of one new rule.
void RunIntraMemberRules(CMainFrame &frame);
void AddSameMemberRule(CMainFrame &frame);
// The list of semantic relations, and the editor of one new relation.
void RunSemanticRelations(CMainFrame &frame);
void AddSemanticRelation(CMainFrame &frame);
