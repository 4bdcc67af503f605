/*
 * Decides which commands the menus of the logic editor offer for a given caret, selection and
 * clipboard. Free functions read the structure around a line: its loop, its switch, its neighbours
 * on the same level, or whether a range is balanced. CEnabling turns the answers into on and off
 * entries, and the two Enable functions at the end run its steps. Their order matters, because a
 * later step overwrites the entry an earlier one left. Pasting lines has its own test, which reads
 * a packed summary of the form ClipboardBlockKinds builds.
 */
#include "editor/LogicAvailability.h"

#include "editor/CommandIds.h"
#include "editor/ConstructCloser.h"
#include "ui/CommandIds.h"

#include <algorithm>
#include <initializer_list>

namespace {

namespace Ed = EditorCommand;
namespace Main = MainCommand;

// The placeholder and the exit do not count here; ClassifyInsertionPoint tracks them apart, since
// they restrict what may stand beside them.
bool IsStatement(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::Fn, LineKind::Do, LineKind::TransitState, LineKind::Attribute});
}

bool IsCommentOrBlank(int kind)
{
    return kind == LineKind::Comment || kind == LineKind::Blank;
}

bool IsLoopCloserKind(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor});
}

// The line is an exitlp or stands after one with only comments and blank lines
// between: nothing but comments may follow an exit in its branch.
bool FollowsExitlp(const QList<stLogicLine> &lines, qsizetype line)
{
    while (line >= 0 && line < lines.size() && IsCommentOrBlank(lines[line].ConstNo))
        --line;
    return line >= 0 && line < lines.size() && lines[line].ConstNo == LineKind::ExitLp;
}

// A construct that holds lines of its own: a branch holding one holds more than a placeholder.
bool OpensCompound(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::If, LineKind::Switch, LineKind::Loop, LineKind::While,
                                    LineKind::For});
}

// Bits of the block summary.
constexpr int kBlockLoop = 0x01;
// The kind bits fill the low byte. ClipboardBlockKinds puts the depth of the ifs above it, so a
// further bit at 0x100 would collide with the depth.
constexpr int kBlockSwitch = 0x02;
constexpr int kBlockFn = 0x04;
constexpr int kBlockAction = 0x08;
constexpr int kBlockIf = 0x10;
constexpr int kBlockDoNothing = 0x20;
constexpr int kBlockExitlp = 0x40;
constexpr int kBlockCommentOrBlank = 0x80;

// The insert items of the menu of a line.
constexpr int kInsertItems[] = {Ed::InsertFnBelow,        Ed::InsertIfBelow,        Ed::InsertDoBelow,
                                Ed::InsertSwitchBelow,    Ed::InsertCaseBelow,      Ed::InsertLoopBelow,
                                Ed::InsertExitlpBelow,    Ed::InsertDoNothingBelow, Ed::InsertCommentBelow,
                                Ed::InsertBlankLineBelow, Ed::InsertTransitState,   Ed::InsertAttribute,
                                Ed::InsertWhileBelow,     Ed::InsertForBelow};
constexpr int kReplaceItems[] = {Ed::ReplaceWithFn, Ed::ReplaceWithDo, Ed::ReplaceWithTransitState,
                                 Ed::ReplaceWithAttribute};
constexpr int kWrapItems[] = {Ed::WrapInIfElse, Ed::WrapInElseEndif, Ed::WrapInLoop, Ed::WrapInWhile,
                              Ed::WrapInFor};

// Collects the entries for one state. It keeps a reference, so the state must outlive it, and Take
// moves the result out, so it must be the last call. CaretLine indexes without a check and needs
// HasLine to be true first.
class CEnabling
{
  public:
    explicit CEnabling(const stMenuState &state) : m_state(state) {}

    void Set(int command, bool enabled) { m_result.items[command] = enabled; }
    void Gray(int command) { Set(command, false); }
    void Enable(int command) { Set(command, true); }
    bool IsEnabled(int command) const { return m_result.IsEnabled(command); }

    const QList<stLogicLine> &Lines() const { return *m_state.lines; }
    bool HasLine() const
    {
        return m_state.lines && m_state.caret >= 0 && m_state.caret < m_state.lines->size();
    }
    const stLogicLine &CaretLine() const { return Lines()[m_state.caret]; }

    void InsertCommands();
    void DeleteCommands();
    void EditCommands();
    void StructureCommands();
    void ReplaceCommands();
    void AttributeCommands();

    stMenuEnabling Take() { return std::move(m_result); }
    stMenuEnabling &Result() { return m_result; }

  private:
    const stMenuState &m_state;
    stMenuEnabling m_result;
};

// The special places come first and return early: under a switch only case, comment and blank line
// fit, and after an exit only comment and blank line, plus a case where the branch ends. Elsewhere
// the nesting and the insertion point decide.
void CEnabling::InsertCommands()
{
    const stMenuState &s = m_state;
    const auto grayAll = [this] {
        for (int command : kInsertItems)
            Gray(command);
    };
    if (!s.lines || s.fnLinesChanged || !HasLine())
        return grayAll();
    const QList<stLogicLine> &lines = Lines();
    const stLogicLine &line = CaretLine();
    if (line.ConstNo == LineKind::Switch || IsBeforeFirstCase(lines, s.caret)) {
        grayAll();
        for (int command : {Ed::InsertCaseBelow, Ed::InsertCommentBelow, Ed::InsertBlankLineBelow})
            Enable(command);
        return;
    }
    if (FollowsExitlp(lines, s.caret)) {
        grayAll();
        Enable(Ed::InsertCommentBelow);
        Enable(Ed::InsertBlankLineBelow);
        const qsizetype after = s.caret + 1;
        if (after < lines.size() && LineKind::IsOneOf(lines[after].ConstNo, {LineKind::Case, LineKind::Elsw}))
            Enable(Ed::InsertCaseBelow);
        return;
    }
    Gray(Ed::InsertCaseBelow);
    Gray(Ed::InsertExitlpBelow);
    Set(Ed::InsertDoNothingBelow, line.ConstNo != LineKind::Loop);
    const bool loop = IsInsideLoop(lines, s.caret);
    // A loop allows one level more. With maxNest 5 and step 2 an if is grayed from Next 10 on,
    // inside a loop from 12 on.
    const int64_t limit = (s.maxNest + (loop ? 1 : 0)) * s.step;
    if (loop)
        Enable(Ed::InsertExitlpBelow);
    if (line.Next >= limit)
        Gray(Ed::InsertIfBelow);
    const stInsertionPoint point = ClassifyInsertionPoint(lines, s.caret, loop, s.step);
    // No placeholder or exit was found, but the branch has neighbours or a case bound. A neighbour
    // on the level (0x0F) rules out a placeholder; one below the caret (0x0A) rules out an exit,
    // which must stand last.
    if (point.code <= 0 && point.bits != 0) {
        if (point.bits & 0x0F)
            Gray(Ed::InsertDoNothingBelow);
        if (loop)
            Enable(Ed::InsertExitlpBelow);
        if (point.bits & 0x0A)
            Gray(Ed::InsertExitlpBelow);
    } else if (point.code > 0) {
        Gray(Ed::InsertDoNothingBelow);
        Gray(Ed::InsertExitlpBelow);
        // Codes 1 to 3 mean a placeholder in the branch or an exit above, which leaves only
        // comment and blank line. With code 4, an exit further down, statements can still go in
        // before it.
        if (point.code <= 3) {
            for (int command :
                 {Ed::InsertIfBelow, Ed::InsertDoBelow, Ed::InsertTransitState, Ed::InsertAttribute,
                  Ed::InsertFnBelow, Ed::InsertSwitchBelow, Ed::InsertCaseBelow, Ed::InsertLoopBelow,
                  Ed::InsertWhileBelow, Ed::InsertForBelow})
                Gray(command);
        }
    }
    const qsizetype after = s.caret + 1;
    // Comes last because the lists above gray the case command: where the next case or the elsw
    // follows directly, a new case fits whatever the branch holds.
    if (after < lines.size() && LineKind::IsOneOf(lines[after].ConstNo, {LineKind::Case, LineKind::Elsw}))
        Enable(Ed::InsertCaseBelow);
}

// All four start grayed, so without a caret line nothing can be deleted. On an else, an elsw or a
// closer only the selected lines can go, as such a line is just one piece of its construct.
void CEnabling::DeleteCommands()
{
    for (int command : {Ed::DeleteLine, Ed::DeleteBlock, Ed::DeleteFrame, Ed::DeleteSelectedLines})
        Gray(command);
    if (!m_state.lines || !HasLine())
        return;
    const auto set = [this](bool line, bool block, bool frame, bool selection) {
        Set(Ed::DeleteLine, line);
        Set(Ed::DeleteBlock, block);
        Set(Ed::DeleteFrame, frame);
        Set(Ed::DeleteSelectedLines, selection);
    };
    if (m_state.selectionSpansLines) {
        if (Lines().size() > 1)
            set(true, true, true,
                IsBalancedSelection(Lines(), m_state.selectionFirst, m_state.selectionLast));
        return;
    }
    const int kind = CaretLine().ConstNo;
    if (kind == LineKind::Case) {
        // The elsw is not counted. In a switch with three cases one may be deleted whole; with two
        // the command stays grayed.
        const bool whole = CountSwitchCases(Lines(), m_state.caret) >= 3;
        set(false, whole, whole, true);
    } else if (LineKind::IsOneOf(
                   kind, {LineKind::If, LineKind::Switch, LineKind::Loop, LineKind::While, LineKind::For})) {
        set(false, true, true, true);
    } else if (LineKind::IsOneOf(kind, {LineKind::Fn, LineKind::Do, LineKind::DoNothing, LineKind::Comment,
                                        LineKind::Blank, LineKind::TransitState, LineKind::Attribute})) {
        set(true, false, false, true);
    } else if (LineKind::IsOneOf(kind, {LineKind::Else, LineKind::EndIf, LineKind::Elsw, LineKind::EndSw,
                                        LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor})) {
        set(false, false, false, true);
    } else {
        set(true, true, true, true);
    }
}

// Starts with everything enabled and takes away. The entry for pasting lines is provisional: it
// says only that the clipboard holds a block, and EnableLineMenu narrows it with CanPasteLines.
void CEnabling::EditCommands()
{
    const stMenuState &s = m_state;
    for (int command : {Main::EditCut, Main::EditCopy, Main::EditPaste, Ed::PasteLines, Main::EditClear})
        Enable(command);
    if (s.selectionSpansLines) {
        for (int command : {Main::EditCut, Main::EditPaste, Ed::PasteLines, Main::EditClear})
            Gray(command);
    } else if (s.selectionEmpty) {
        for (int command : {Main::EditCut, Main::EditCopy, Main::EditClear})
            Gray(command);
    }
    if (s.textOutsidePart) {
        for (int command : {Main::EditCut, Main::EditPaste, Main::EditClear})
            Gray(command);
    }
    // The clipboard of this platform always opens.
    if (!s.clipboardHasText)
        Gray(Main::EditPaste);
    if (s.clipboardBlockKinds == 0)
        Gray(Ed::PasteLines);
    if (!HasLine()) {
        Gray(Main::EditPaste);
        // An empty function has no caret line, yet a block can go in at position 0. This overrides
        // a gray set further up.
        if (s.lines && s.lines->isEmpty() && s.caret == 0 && s.clipboardBlockKinds != 0)
            Enable(Ed::PasteLines);
        return;
    }
    // Text can be pasted only into these kinds; lines such as else, endif or exitlp take none.
    if (!LineKind::IsOneOf(CaretLine().ConstNo, {LineKind::Fn, LineKind::If, LineKind::Do, LineKind::Switch,
                                                 LineKind::Case, LineKind::Comment, LineKind::TransitState,
                                                 LineKind::Attribute, LineKind::While, LineKind::For}))
        Gray(Main::EditPaste);
}

// Grays entries that EnableLineMenu may enable again afterwards, so it must run before those
// tests. The first block matters below the last line, where InsertCommands does not run.
void CEnabling::StructureCommands()
{
    if (m_state.fnLinesChanged || !m_state.lines) {
        for (int command : kInsertItems)
            Gray(command);
        Gray(Ed::InsertBlankLineFirst);
    }
    for (int command :
         {Ed::InsertBlankLineFirst, Ed::InsertDoNothingHere, Ed::InsertCaseHere, Ed::InsertExitlpHere,
          Ed::AddHankakuNegation, Ed::AddZenkakuNegation, Ed::SetEventAttribute, Ed::SetStateAttribute,
          Ed::ClearEventStateAttribute, Ed::RegisterThisMemberName, Ed::SelectSameNameFunction})
        Gray(command);
    for (int command : kReplaceItems)
        Gray(command);
}

// The caller must have checked HasLine. A statement can be replaced by the three other kinds but
// not by its own, a placeholder or an exit by each of the four.
void CEnabling::ReplaceCommands()
{
    for (int command : kReplaceItems)
        Gray(command);
    Gray(Ed::ProvisionalToDecision);
    Gray(Ed::IsolateFromSharedFunction);
    const auto enableBut = [this](int grayed) {
        for (int command : kReplaceItems)
            Set(command, command != grayed);
    };
    switch (CaretLine().ConstNo) {
    case LineKind::Fn:
        enableBut(Ed::ReplaceWithFn);
        Enable(Ed::ProvisionalToDecision);
        Enable(Ed::IsolateFromSharedFunction);
        break;
    case LineKind::Do:
        enableBut(Ed::ReplaceWithDo);
        break;
    case LineKind::TransitState:
        enableBut(Ed::ReplaceWithTransitState);
        break;
    case LineKind::Attribute:
        enableBut(Ed::ReplaceWithAttribute);
        break;
    case LineKind::DoNothing:
    case LineKind::ExitLp:
        enableBut(0);
        break;
    default:
        break;
    }
    // Must follow the switch, where enableBut may have enabled this command.
    if (m_state.fnLinesChanged)
        Gray(Ed::ReplaceWithFn);
}

// The command for the attribute the line already has is grayed: 2 is event, 1 is state, 0 is none.
// On other lines, and for a selection over several lines, the entries stay as StructureCommands
// left them.
void CEnabling::AttributeCommands()
{
    if (!HasLine() || m_state.selectionSpansLines)
        return;
    const stLogicLine &line = CaretLine();
    if (line.ConstNo != LineKind::If && line.ConstNo != LineKind::Switch)
        return;
    Set(Ed::SetEventAttribute, line.SttAttribute != 2);
    Set(Ed::SetStateAttribute, line.SttAttribute != 1);
    Set(Ed::ClearEventStateAttribute, line.SttAttribute != 0);
}

} // namespace

// Skips comments and blank lines in both directions and wants a case below and a switch above. The
// switch line itself gives false, so InsertCommands asks for it separately.
bool IsBeforeFirstCase(const QList<stLogicLine> &lines, qsizetype line)
{
    if (line < 0 || line >= lines.size() || !IsCommentOrBlank(lines[line].ConstNo))
        return false;
    qsizetype below = line + 1;
    while (below < lines.size() && IsCommentOrBlank(lines[below].ConstNo))
        ++below;
    qsizetype above = line - 1;
    while (above >= 0 && IsCommentOrBlank(lines[above].ConstNo))
        --above;
    return below < lines.size() && lines[below].ConstNo == LineKind::Case && above >= 0 &&
           lines[above].ConstNo == LineKind::Switch;
}

// Scans upward and pairs each closer with an opener above it; an opener with no closer left to
// pair is the enclosing loop. For loop, endlp, fn the scan from fn counts one closer, spends it on
// the loop and returns false. A loop line counts as inside its own loop, its closer does not.
bool IsInsideLoop(const QList<stLogicLine> &lines, qsizetype line)
{
    // Read from the constructs, not the indents: a loop closed above the line holds it no more.
    int closed = 0;
    for (qsizetype i = std::min(line, lines.size() - 1); i >= 0; --i) {
        const int kind = lines[i].ConstNo;
        if (LineKind::IsOneOf(kind, {LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor}))
            ++closed;
        else if (LineKind::IsOneOf(kind, {LineKind::Loop, LineKind::While, LineKind::For}) && closed-- == 0)
            return true;
    }
    return false;
}

// Codes: 0 free, 1 placeholder at or above the line, 2 placeholder below, 3 exit at or above, 4
// exit below, 5 right under a switch, 6 on a loop opener, at level 0, or one step in inside a
// loop. Bits: 0x01 a statement and 0x04 a compound at or above the line, 0x02 and 0x08 the same
// below, 0x10 and 0x20 the case, elsw or endsw that bounds the branch.
stInsertionPoint ClassifyInsertionPoint(const QList<stLogicLine> &lines, qsizetype n, bool insideLoop,
                                        int64_t step)
{
    stInsertionPoint point;
    if (n < 0 || n >= lines.size())
        return point;
    const stLogicLine &line = lines[n];
    int64_t level = line.Top;
    const int kind = line.ConstNo;
    bool inside = false;
    if (LineKind::IsOneOf(kind, {LineKind::If, LineKind::Else, LineKind::Case, LineKind::Elsw})) {
        // New lines go into the branch that this line opens, one step deeper. Nothing of that
        // branch can stand above the line, so the upward scan is skipped.
        level += step;
        inside = true;
    } else if (kind == LineKind::Switch) {
        point.code = 5;
        return point;
    } else if (LineKind::IsOneOf(kind, {LineKind::Loop, LineKind::While, LineKind::For})) {
        point.code = 6;
        return point;
    } else if (level == 0 || (level == step && insideLoop)) {
        point.code = 6;
        return point;
    }
    int bits = 0;
    if (!inside) {
        bool placeholder = false;
        bool exit = false;
        // Begins at the line itself, which therefore counts as above. Deeper lines belong to
        // nested constructs and are passed over; the first shallower line ends the branch.
        for (qsizetype i = n; i >= 0; --i) {
            const stLogicLine &above = lines[i];
            const int aboveKind = above.ConstNo;
            if (above.Top < level) {
                // Right below a switch line only case lines may follow.
                if (aboveKind == LineKind::Switch) {
                    point.code = 5;
                    return point;
                }
                if (aboveKind == LineKind::Case)
                    bits |= 0x10;
                else if (aboveKind == LineKind::Elsw)
                    bits |= 0x20;
                break;
            }
            if (above.Top != level)
                continue;
            if (IsStatement(aboveKind))
                bits |= 0x01;
            else if (OpensCompound(aboveKind))
                bits |= 0x04;
            else if (aboveKind == LineKind::DoNothing)
                placeholder = true;
            else if (aboveKind == LineKind::ExitLp)
                exit = true;
        }
        // A placeholder wins over an exit. The return comes before the downward scan, so with
        // codes 1 and 3 the bits describe only the part above.
        if (placeholder || exit) {
            point.bits = bits;
            point.code = placeholder ? 1 : 3;
            return point;
        }
    }
    bool placeholder = false;
    bool exit = false;
    for (qsizetype i = n + 1; i < lines.size(); ++i) {
        const stLogicLine &below = lines[i];
        const int belowKind = below.ConstNo;
        if (below.Top < level) {
            if (belowKind == LineKind::Case || belowKind == LineKind::Elsw)
                bits |= 0x10;
            else if (belowKind == LineKind::EndSw)
                bits |= 0x20;
            break;
        }
        if (below.Top != level)
            continue;
        if (IsStatement(belowKind))
            bits |= 0x02;
        else if (OpensCompound(belowKind))
            bits |= 0x08;
        else if (belowKind == LineKind::DoNothing)
            placeholder = true;
        else if (belowKind == LineKind::ExitLp)
            exit = true;
    }
    point.bits = bits;
    point.code = placeholder ? 2 : exit ? 4 : 0;
    return point;
}

// Counts the cases of the innermost switch around the line, first upward with the line itself,
// then downward; nested keeps the cases of inner switches out. From the first of three cases the
// upward loop finds 1 and the downward loop 2.
int CountSwitchCases(const QList<stLogicLine> &lines, qsizetype line)
{
    if (line < 0 || line >= lines.size())
        return 0;
    int cases = 0;
    int nested = 0;
    for (qsizetype i = line; i >= 0; --i) {
        const int kind = lines[i].ConstNo;
        // An endsw on the starting line closes the switch being counted, so it must not open a
        // nested one.
        if (kind == LineKind::EndSw && i != line)
            ++nested;
        else if (kind == LineKind::Switch && nested-- == 0)
            break;
        else if (kind == LineKind::Case && nested == 0)
            ++cases;
    }
    // Stopping at the enclosing switch leaves nested at -1, which would spoil the second loop
    // without this reset.
    nested = 0;
    for (qsizetype i = line + 1; i < lines.size(); ++i) {
        const int kind = lines[i].ConstNo;
        if (kind == LineKind::Switch)
            ++nested;
        else if (kind == LineKind::EndSw && nested-- == 0)
            break;
        else if (kind == LineKind::Case && nested == 0)
            ++cases;
    }
    return cases;
}

// Walks the range once with a stack of open constructs and fails at the first line that does not
// fit. Two forms pass: whole statements and constructs, or whole cases of a switch that begins
// above the range. An else, elsw or closer whose opener is not in the range fails.
bool IsBalancedSelection(const QList<stLogicLine> &lines, qsizetype first, qsizetype last)
{
    if (first < 0 || last < first || last >= lines.size())
        return false;
    // Each open construct with how far it got: an if before or after its else,
    // a switch before its first case, among its cases or after its elsw.
    struct stOpen
    {
        int kind;
        int stage;
    };
    QList<stOpen> open;
    int looseCases = 0;
    for (qsizetype i = first; i <= last; ++i) {
        const int kind = lines[i].ConstNo;
        // Points into the list, so it is fetched anew for each line and must not be used after an
        // append or removeLast.
        stOpen *inner = open.isEmpty() ? nullptr : &open.last();
        if (inner && inner->kind == LineKind::Switch && inner->stage == 0 && !IsCommentOrBlank(kind) &&
            kind != LineKind::Case)
            return false;
        if (OpensCompound(kind)) {
            open.append({kind, 0});
        } else if (kind == LineKind::Else) {
            if (!inner || inner->kind != LineKind::If || inner->stage != 0)
                return false;
            inner->stage = 1;
        } else if (kind == LineKind::Case) {
            if (!inner) {
                // Whole cases of a switch outside the selection, from the first line on.
                if (i != first && looseCases == 0)
                    return false;
                ++looseCases;
            } else if (inner->kind != LineKind::Switch || inner->stage > 1) {
                return false;
            } else {
                inner->stage = 1;
            }
        } else if (kind == LineKind::Elsw) {
            if (!inner || inner->kind != LineKind::Switch || inner->stage != 1)
                return false;
            inner->stage = 2;
        } else if (kind == LineKind::EndIf || kind == LineKind::EndSw || IsLoopCloserKind(kind)) {
            // An endif needs its else and an endsw its elsw to have been passed; loop closers only
            // have to match their opener.
            const bool matches = inner && ConstructCloser(inner->kind) == kind &&
                                 (kind == LineKind::EndIf   ? inner->stage == 1
                                  : kind == LineKind::EndSw ? inner->stage == 2
                                                            : true);
            if (!matches)
                return false;
            open.removeLast();
        }
    }
    if (!open.isEmpty())
        return false;
    if (looseCases == 0)
        return true;
    // The cases end where the next case, the elsw or the endsw begins, and one case stays.
    const qsizetype after = last + 1;
    // Of three cases in a switch, two may be selected (3 > 2) but not all three.
    return after < lines.size() &&
           LineKind::IsOneOf(lines[after].ConstNo, {LineKind::Case, LineKind::Elsw, LineKind::EndSw}) &&
           CountSwitchCases(lines, first) > looseCases;
}

// A balanced range that starts with a case holds cases of an outer switch, not statements. The
// balance test must stand first, as it also checks the bounds for the index.
bool HoldsWholeStatements(const QList<stLogicLine> &lines, qsizetype first, qsizetype last)
{
    return IsBalancedSelection(lines, first, last) && lines[first].ConstNo != LineKind::Case;
}

// Packs a block into one int: kind bits in the low byte, and above it how far its ifs reach in
// from the shallowest line. CanPasteLines takes 0 as nothing to paste. An if with Top 2 and Next 4
// that holds an if with Next 6 has depth 6 - 2 = 4, so 4 << 8 is added.
int ClipboardBlockKinds(const QList<stLogicLine> &block, int maxNest)
{
    if (block.isEmpty())
        return 0;
    int kinds = 0;
    int64_t shallowest = int64_t(maxNest) * 2 + 2;
    int64_t deepest = 0;
    for (const stLogicLine &line : block) {
        switch (line.ConstNo) {
        case LineKind::Fn:
            kinds |= kBlockFn;
            break;
        case LineKind::If:
            kinds |= kBlockIf;
            break;
        case LineKind::Else:
        case LineKind::EndIf:
        case LineKind::Case:
        case LineKind::Elsw:
        case LineKind::EndSw:
            // A branch marker drops the placeholder and exit bits set before it, so only those
            // after the last marker remain. For if, placeholder, else, fn, endif the bit is set at
            // the second line and cleared at the third.
            kinds &= ~(kBlockDoNothing | kBlockExitlp);
            break;
        case LineKind::Do:
        case LineKind::TransitState:
        case LineKind::Attribute:
            kinds |= kBlockAction;
            break;
        case LineKind::Switch:
            kinds |= kBlockSwitch;
            break;
        case LineKind::DoNothing:
            kinds |= kBlockDoNothing;
            break;
        case LineKind::Comment:
        case LineKind::Blank:
            kinds |= kBlockCommentOrBlank;
            break;
        case LineKind::Loop:
        case LineKind::While:
        case LineKind::For:
            kinds |= kBlockLoop;
            break;
        case LineKind::ExitLp:
            kinds |= kBlockExitlp;
            break;
        default:
            break;
        }
        shallowest = std::min(shallowest, line.Top);
        if (line.ConstNo == LineKind::If)
            deepest = std::max(deepest, line.Next);
    }
    // Only ifs raise deepest, so a block without one has depth 0 however its loops nest.
    if (deepest > 0)
        kinds += int((deepest - shallowest) << 8);
    return kinds;
}

// Tests in turn the nesting, the loop that an exit needs, and what the branch at the caret
// accepts. A block of nothing but comments and blank lines passes beside a placeholder, after an
// exit and under a switch, where other blocks are refused.
bool CanPasteLines(const stMenuState &s)
{
    const int kinds = s.clipboardBlockKinds;
    if (s.fnLinesChanged || kinds == 0 || !s.lines)
        return false;
    const QList<stLogicLine> &lines = *s.lines;
    if (s.caret < 0 || s.caret >= lines.size())
        return lines.isEmpty() && s.caret == 0;
    const stLogicLine &line = lines[s.caret];
    const int64_t depth = kinds >> 8;
    const bool loop = IsInsideLoop(lines, s.caret);
    // With maxNest 5, step 2, Next 8 and depth 4 the block would reach 12: too deep for the limit
    // of 10, but allowed inside a loop, where the limit is 12.
    if (s.maxNest * s.step < line.Next + depth && !(loop && (s.maxNest + 1) * s.step >= line.Next + depth))
        return false;
    if ((kinds & kBlockExitlp) && !loop)
        return false;
    if (FollowsExitlp(lines, s.caret) && (kinds & 0xFF) != kBlockCommentOrBlank)
        return false;
    const stInsertionPoint point = ClassifyInsertionPoint(lines, s.caret, loop, s.step);
    if (LineKind::IsOneOf(point.code, {1, 2, 3, 5}) && (kinds & 0xFF) != kBlockCommentOrBlank)
        return false;
    // A placeholder must be alone in its branch, so a statement or compound on either side refuses
    // it.
    if ((kinds & kBlockDoNothing) && (point.code != 0 || (point.bits & 0x0F)))
        return false;
    // An exit may follow other lines but must be the last, so only neighbours below the caret
    // refuse it.
    if (kinds & kBlockExitlp)
        return point.code == 0 && !(point.bits & 0x0A);
    return true;
}

// StructureCommands grays entries that later tests enable again, so it has to run before them.
// Below the last line the insert, replace and attribute steps are left out, and the function
// returns early.
stMenuEnabling EnableLineMenu(const stMenuState &state, bool belowLastLine)
{
    CEnabling menu(state);
    stMenuEnabling &result = menu.Result();
    result.submenus[0] = false;
    menu.Set(Main::EditUndo, state.undoAvailable);
    menu.Set(Main::EditRedo, state.redoAvailable);
    if (belowLastLine) {
        result.submenus[2] = result.submenus[3] = result.submenus[4] = false;
        menu.DeleteCommands();
        menu.EditCommands();
        menu.StructureCommands();
        if (menu.IsEnabled(Ed::PasteLines))
            menu.Set(Ed::PasteLines, CanPasteLines(state));
        menu.Set(Ed::Font, state.canEditFont);
        return menu.Take();
    }
    result.submenus[4] = state.caret == 0;
    menu.InsertCommands();
    menu.DeleteCommands();
    menu.EditCommands();
    menu.StructureCommands();
    if (menu.HasLine()) {
        const int kind = menu.CaretLine().ConstNo;
        // The comparison relies on the numbering of the kinds: those above Blank are let through
        // as well. ReplaceCommands then sorts out the kinds that have no replacement, such as a
        // comment, and leaves their entries grayed.
        if (LineKind::IsOneOf(kind, {LineKind::Fn, LineKind::Do, LineKind::DoNothing, LineKind::Comment,
                                     LineKind::ExitLp}) ||
            kind > LineKind::Blank)
            menu.ReplaceCommands();
    }
    if (result.submenus[4])
        menu.Enable(Ed::InsertBlankLineFirst);
    if (menu.IsEnabled(Ed::PasteLines))
        menu.Set(Ed::PasteLines, CanPasteLines(state));
    if (state.sameNameSelectable)
        menu.Enable(Ed::SelectSameNameFunction);
    // Registering the name is offered only when there are no candidates to choose from.
    if (state.hasCandidates)
        result.submenus[0] = true;
    else if (state.canRegisterMemberName)
        menu.Enable(Ed::RegisterThisMemberName);
    if (state.negationMarkAllowed) {
        menu.Enable(Ed::AddHankakuNegation);
        menu.Enable(Ed::AddZenkakuNegation);
    }
    menu.AttributeCommands();
    // Lines win over text when both could be pasted. This must follow the CanPasteLines test,
    // which has the final word on the entry read here.
    if (menu.IsEnabled(Ed::PasteLines))
        menu.Gray(Main::EditPaste);
    menu.Set(Ed::Font, state.canEditFont);
    return menu.Take();
}

stMenuEnabling EnableSelectionMenu(const stMenuState &state)
{
    CEnabling menu(state);
    menu.DeleteCommands();
    // Stays true only if each selected line is a comment or blank line between a switch and its
    // first case. Wrapping there would put a construct where only a case may follow, so the wrap
    // commands are grayed.
    bool beforeFirstCase = state.lines != nullptr;
    for (qsizetype i = state.selectionFirst; state.lines && i <= state.selectionLast; ++i)
        beforeFirstCase = beforeFirstCase && IsBeforeFirstCase(*state.lines, i);
    const bool wrap = state.wrappable && !state.fnLinesChanged && !beforeFirstCase;
    for (int command : kWrapItems)
        menu.Set(command, wrap);
    menu.Set(Ed::CutLines, state.copyable);
    menu.Set(Ed::CopyLines, state.copyable);
    menu.Set(Ed::Font, state.canEditFont);
    return menu.Take();
}
