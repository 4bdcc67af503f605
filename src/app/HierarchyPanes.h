#pragma once

#include "panes/CHierarchicalView.h"
#include "panes/CStructureDiagram.h"

class CMainFrame;

// The hierarchical index and the structure diagram, wired to the frame's
// refreshes and index selection and filled from the document they meet.
CHierarchicalView *CreateHierarchicalPane(CMainFrame &frame);
CStructureDiagram *CreateStructureDiagramPane(CMainFrame &frame);
// Their settings pages, which reach the views only when the settings change:
// registered with the frame whether or not the views are built yet.
void RegisterHierarchyPanePages(CMainFrame &frame);
