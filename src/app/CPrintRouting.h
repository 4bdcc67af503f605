#pragma once

#include <functional>
#include <span>

// Print and Print Preview of the main frame: the print target chosen on the
// print-items sheet, or the fixed target of a command, is prepared by the
// print engine and then printed or previewed.
class CPrintRouting
{
  public:
    enum Target { IndentIndex = 0, HierarchicalIndex, Functions, Title, Results, Notes };
    // Print and Print Preview: every target chosen on the print-items sheet.
    static constexpr int ChosenTargets = -2;
    struct stHooks
    {
        // Prepares the target's job; false (after the engine's own warning) when there is nothing to print.
        std::function<bool(int target)> prepare;
        std::function<void()> print;
        std::function<void()> preview;
    };

    void SetHooks(stHooks hooks) { m_hooks = std::move(hooks); }
    bool IsReady() const { return m_hooks.prepare && m_hooks.print && m_hooks.preview; }
    // A target or ChosenTargets; any other value does nothing. False when nothing was printed or previewed.
    bool Run(int target, bool preview) const;
    // The fixed target of a command and whether it previews; -1 for other commands.
    static int FixedTarget(int commandId, bool &preview);
    // The fixed-target commands, print and preview of each target.
    static std::span<const int> FixedTargetCommands();

  private:
    stHooks m_hooks;
};
