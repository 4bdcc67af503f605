/*
 * Runs a print or preview through three hooks supplied from outside: prepare first, then print or
 * preview. Commands with a fixed target are turned into that target by a table whose row numbers
 * are the Target values, so the rows must keep the enum's order. A new target needs its pair of
 * commands in both tables below, as the second one is the flat list handed out to callers.
 */
#include "app/CPrintRouting.h"

#include "ui/CommandIds.h"

#include <iterator>

namespace {

namespace Cmd = MainCommand;

struct stFixedTarget
{
    int print;
    int preview;
};

// Indexed by target.
const stFixedTarget kFixedTargets[] = {
    {Cmd::PrintIndentIndex, Cmd::PreviewIndentIndex},
    {Cmd::PrintHierarchicalIndex, Cmd::PreviewHierarchicalIndex},
    {Cmd::PrintFunctions, Cmd::PreviewFunctions},
    {Cmd::PrintTitle, Cmd::PreviewTitle},
    {Cmd::PrintResults, Cmd::PreviewResults},
    {Cmd::PrintNotes, Cmd::PreviewNotes},
};

const int kFixedTargetCommands[] = {Cmd::PrintIndentIndex,
                                    Cmd::PreviewIndentIndex,
                                    Cmd::PrintHierarchicalIndex,
                                    Cmd::PreviewHierarchicalIndex,
                                    Cmd::PrintFunctions,
                                    Cmd::PreviewFunctions,
                                    Cmd::PrintTitle,
                                    Cmd::PreviewTitle,
                                    Cmd::PrintResults,
                                    Cmd::PreviewResults,
                                    Cmd::PrintNotes,
                                    Cmd::PreviewNotes};

} // namespace

bool CPrintRouting::Run(int target, bool preview) const
{
    // ChosenTargets is -2 and lies outside the enum's range, so it is let through by name. The -1
    // that FixedTarget gives for a foreign command is refused here.
    if (!IsReady() || (target != ChosenTargets && (target < IndentIndex || target > Notes)))
        return false;
    // A target that cannot be prepared ends the run before either output hook is called.
    if (!m_hooks.prepare(target))
        return false;
    if (preview)
        m_hooks.preview();
    else
        m_hooks.print();
    return true;
}

int CPrintRouting::FixedTarget(int commandId, bool &preview)
{
    for (int target = 0; target < int(std::size(kFixedTargets)); ++target) {
        // PreviewTitle, for example, matches row 3, which gives Title with preview true; for a
        // command in no row, preview keeps the caller's value.
        if (kFixedTargets[target].print == commandId || kFixedTargets[target].preview == commandId) {
            preview = kFixedTargets[target].preview == commandId;
            return target;
        }
    }
    return -1;
}

std::span<const int> CPrintRouting::FixedTargetCommands()
{
    return kFixedTargetCommands;
}
