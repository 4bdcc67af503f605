/*
 * Checks the nesting of lines with a stack of open branches, one CRuleScan::Take call per line in
 * order. Openers push an entry, else, case and elsw reset the top entry for the next branch, and
 * closing lines pop it. FirstRuleBreak stops at the first refused line.
 */
#include "editor/LogicRules.h"

#include "editor/ConstructCloser.h"

#include <initializer_list>

namespace {

bool IsRuleStatement(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::Fn, LineKind::Do, LineKind::TransitState, LineKind::Attribute});
}

bool OpensRuleConstruct(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::If, LineKind::Switch, LineKind::Loop, LineKind::While,
                                    LineKind::For});
}

// One open branch: the construct it belongs to (-1 for the top level), how far
// the construct got, and what the branch holds so far.
struct stRuleBranch
{
    int kind = -1;
    // If: 0 before else, 1 after it. Switch: 0 before the first case, 1 in the cases, 2 after
    // elsw. Loops stay at 0.
    int stage = 0;
    bool placeholder = false;
    bool content = false;
    bool exited = false;
};

class CRuleScan
{
  public:
    // False when the line breaks a rule.
    bool Take(int kind)
    {
        stRuleBranch &branch = m_branches.last();
        const bool empty = LineKind::IsOneOf(kind, {LineKind::Comment, LineKind::Blank, LineKind::Empty});
        if (branch.kind == LineKind::Switch && branch.stage == 0 && kind != LineKind::Case && !empty)
            return false;
        if (empty)
            return true;
        if (kind == LineKind::DoNothing)
            return Hold(branch, true);
        if (IsRuleStatement(kind))
            return Hold(branch, false);
        if (kind == LineKind::ExitLp) {
            if (!InsideLoop() || !Hold(branch, false))
                return false;
            branch.exited = true;
            return true;
        }
        if (OpensRuleConstruct(kind)) {
            // Hold must run before the append, which may move the list's storage and leave branch
            // dangling.
            if (!Hold(branch, false))
                return false;
            m_branches.append({kind, 0, false, false, false});
            return true;
        }
        if (kind == LineKind::Else)
            return NextBranch(branch, LineKind::If, 0, 1);
        // Stage 0 or 1 leads to 1, so cases may repeat, but none may follow elsw.
        if (kind == LineKind::Case)
            return branch.stage <= 1 && NextBranch(branch, LineKind::Switch, branch.stage, 1);
        if (kind == LineKind::Elsw)
            return NextBranch(branch, LineKind::Switch, 1, 2);
        // Kinds without a rule of their own pass; a closing kind that does not match the innermost
        // open construct is refused.
        if (m_branches.size() < 2 || ConstructCloser(branch.kind) != kind)
            return !LineKind::IsOneOf(kind, {LineKind::EndIf, LineKind::EndSw, LineKind::EndLp,
                                             LineKind::EndWhile, LineKind::EndFor});
        // Else and elsw are required: switch, case, endsw breaks at endsw, where the stage is
        // still 1.
        if ((kind == LineKind::EndIf && branch.stage != 1) || (kind == LineKind::EndSw && branch.stage != 2))
            return false;
        m_branches.removeLast();
        return true;
    }

    bool Closed() const { return m_branches.size() == 1; }

  private:
    // A statement, construct or exit joins the branch, or a placeholder does.
    static bool Hold(stRuleBranch &branch, bool placeholder)
    {
        if (branch.placeholder || branch.exited || (placeholder && branch.content))
            return false;
        branch.placeholder = placeholder;
        branch.content = true;
        return true;
    }

    bool NextBranch(stRuleBranch &branch, int kind, int stage, int nextStage)
    {
        if (branch.kind != kind || branch.stage != stage)
            return false;
        branch = {kind, nextStage, false, false, false};
        return true;
    }

    bool InsideLoop() const
    {
        // The whole stack counts, so exitlp may stand in an if within a loop.
        for (const stRuleBranch &branch : m_branches) {
            if (LineKind::IsOneOf(branch.kind, {LineKind::Loop, LineKind::While, LineKind::For}))
                return true;
        }
        return false;
    }

    // The bottom entry stands for the top level and is not popped, so last() has an entry to
    // return.
    QList<stRuleBranch> m_branches{stRuleBranch{}};
};

} // namespace

qsizetype FirstRuleBreak(const QList<stLogicLine> &lines)
{
    CRuleScan scan;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!scan.Take(lines[i].ConstNo))
            return i;
    }
    return scan.Closed() ? -1 : lines.size();
}

bool KeepsNotationRules(const QList<stLogicLine> &lines)
{
    return FirstRuleBreak(lines) < 0;
}
