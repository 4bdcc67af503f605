#pragma once

class CFunctionUnit;
class CToggleButton;

// What the boxes of the hierarchical index ask of the view that creates, lays
// out and deletes them.
class CHierarchicalViewBase
{
  public:
    virtual ~CHierarchicalViewBase() = default;

    // Expands every collapsed box on the way to the box, lays the diagram out
    // again, turns to the box's printed page and scrolls the box to the centre.
    virtual void RevealBox(CFunctionUnit &box) = 0;
    virtual void Relayout(bool resetScroll) = 0;
    // Marks the box's item expanded and shows its children, each subtree in its
    // own stored state (CFunctionUnit::Expand), then lays the diagram out again.
    virtual void ExpandNode(CFunctionUnit &box) = 0;
    // The box whose children the button shows or hides.
    virtual CFunctionUnit *FindNodeByToggle(const CToggleButton &toggle) = 0;
    // Shows or hides the box with its button and subtree (CFunctionUnit::ShowWithSubtree).
    virtual void ShowSubtree(CFunctionUnit &box, bool show) = 0;
    // Clears the selected flag of the index items of every box.
    virtual void ClearBoxSelection() = 0;
};
