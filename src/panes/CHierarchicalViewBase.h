#pragma once

class CFunctionUnit;

// What the boxes of the hierarchical index ask of the view that creates, lays
// out, binds and deletes them.
class CHierarchicalViewBase
{
  public:
    virtual ~CHierarchicalViewBase() = default;

    // Expands every collapsed box on the way to the box, lays the diagram out
    // again, turns to the box's printed page and scrolls the box to the centre.
    virtual void RevealBox(CFunctionUnit &box) = 0;
    // Places every box again from the items' folded states.
    virtual void Relayout(bool resetScroll) = 0;
    // Clears the selected flag of the index items of every box.
    virtual void ClearBoxSelection() = 0;
};
