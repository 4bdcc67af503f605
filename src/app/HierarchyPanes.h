#pragma once

#include "panes/CHierarchicalView.h"
#include "panes/CStructureDiagram.h"

class CMainFrame;

// The hierarchical index and the structure diagram with their settings pages,
// wired to the frame's refreshes and index selection.
CHierarchicalView *CreateHierarchicalPane(CMainFrame &frame);
CStructureDiagram *CreateStructureDiagramPane(CMainFrame &frame);
