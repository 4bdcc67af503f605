/*
 * Keeps a unit function's Fn lines and its children list in step, labels and orders functions by
 * their outline positions, and writes the brackets and quantifier memos shown on logic lines. The
 * two syncs run in opposite directions, so the caller must know which side holds the truth: one
 * rewrites Lines from Children, the other Children from Lines. Both compare through
 * GetCalledFunctions, which resolves the ids in the lines through a holder. Outline positions,
 * placement counts and the cycle flag are only read here, so labels and brackets are as current as
 * those figures. Where no holder or quantifier list is passed, the open document supplies it.
 */
#include "model/CZupFunction.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CReachabilityMemo.h"
#include "model/TextUtilities.h"
#include "model/stQuantifier.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kUnplacedLabel = QStringLiteral("+%1");
const QString kPositionSeparator = QStringLiteral("/");
const QString kLoopMark = QStringLiteral("-LOOP");
const QString kInfinitePlacements = QStringLiteral("∞");
constexpr int32_t kSharedPlacements = 2;

const stEnvironmentSettings &Environment()
{
    return GetDocumentData().environment;
}

CFunctionHolder &Holder()
{
    return GetDocumentData().functionHolder;
}

QString Keyword(int kind)
{
    return GetDocumentData().constructionTable.GetKeyword(kind);
}

// Callers run this before they index the caller's Lines, so a bad index ends in an exception
// instead of a read outside the list.
void CheckLineIndex(const CZupFunction &function, qsizetype lineIndex)
{
    if (lineIndex < 0 || lineIndex >= function.Lines.size())
        throw std::invalid_argument("logic line index out of range");
}

// Index pairs (line, child) of the longest run of Fn lines that call the children in
// their order; these lines can stay as they are.
QList<std::pair<qsizetype, qsizetype>> MatchFnLinesToChildren(const QList<stLogicLine> &lines,
                                                              const QList<CZupFunction *> &children)
{
    QList<qsizetype> fnLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].ConstNo == LineKind::Fn)
            fnLines.append(i);
    }
    // common[r][c] is the length of the longest common run between the Fn lines from r on and the
    // children from c on. The extra row and column stay 0 and stand for an exhausted side, so the
    // loops fill the table from the end backwards.
    const qsizetype rows = fnLines.size();
    const qsizetype columns = children.size();
    std::vector<std::vector<int>> common(rows + 1, std::vector<int>(columns + 1, 0));
    for (qsizetype r = rows - 1; r >= 0; --r) {
        for (qsizetype c = columns - 1; c >= 0; --c) {
            const bool same = lines[fnLines[r]].FunctionDescriptor == children[c]->InternalID;
            common[r][c] = same ? common[r + 1][c + 1] + 1 : std::max(common[r + 1][c], common[r][c + 1]);
        }
    }
    QList<std::pair<qsizetype, qsizetype>> matches;
    // Walks the table forwards and skips the side whose loss keeps the longer run; on a tie the Fn
    // line is skipped. With Fn lines calling A, B, C and children B, C, A, the start compares
    // common[1][0] = 2 with common[0][1] = 1, so the line for A is passed over and B and C are
    // matched.
    for (qsizetype r = 0, c = 0; r < rows && c < columns;) {
        if (lines[fnLines[r]].FunctionDescriptor == children[c]->InternalID) {
            matches.append({fnLines[r], c});
            ++r;
            ++c;
        } else if (common[r + 1][c] >= common[r][c + 1]) {
            ++r;
        } else {
            ++c;
        }
    }
    return matches;
}

stLogicLine ProvisionalFnLine(int64_t column, const CZupFunction &callee)
{
    stLogicLine line;
    MakeFnLine(line, column, callee, 1);
    return line;
}

struct QuantifierExplanation
{
    QString text;
    int32_t markBit = 0; // 0 when the line needs no explanation
};

QString ExplainSingleQuantifier(const stQuantifier &entry)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const bool universal = entry.type == QuantifierType::Universal;
    QString format;
    if (universal)
        format =
            entry.infix == 0 ? catalog.UniversalQuantifierAtMemberTop() : catalog.UniversalQuantifierNamed();
    else
        format =
            entry.infix == 0 ? catalog.ExistentialQuantifierAtMemberTop() : catalog.IsExistentialQuantifier();
    return FillPlaceholders(format, {entry.word});
}

// The tests go from the most particular case to the general one, and the first that fits decides.
// The cases that question the wording carry QuantifierNote; only a single quantifier that passes
// them all gets QuantifierExplanation. No quantifier gives the empty result with markBit 0.
QuantifierExplanation ChooseQuantifierExplanation(const stLogicLine &line,
                                                  const QList<stQuantifier> &quantifiers)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString &member = line.Parts[0].Text;
    const QList<stQuantifier> found = FindQuantifiers(quantifiers, member);
    if (found.isEmpty())
        return {};
    if (found.size() > 1) {
        // With three or more quantifiers the message still names just the first two found.
        return {FillPlaceholders(catalog.MultipleQuantifiers(), {found[0].word, found[1].word}),
                MarkBits::QuantifierNote};
    }
    const stQuantifier &entry = found.first();
    if (entry.word == member)
        return {catalog.MemberNameIsQuantifier(member), MarkBits::QuantifierNote};
    // An action with a universal quantifier is not stopped here and falls through to the plain
    // explanation at the end.
    if (IsActionKind(line.ConstNo) && entry.type == QuantifierType::Existential) {
        return {
            FillPlaceholders(catalog.ExistentialQuantifierNotAllowed(), {Keyword(LineKind::Do), entry.word}),
            MarkBits::QuantifierNote};
    }
    if (line.ConstNo == LineKind::Switch) {
        return {FillPlaceholders(catalog.QuantifierNotAllowedInStatement(),
                                 {Keyword(LineKind::Switch), entry.word}),
                MarkBits::QuantifierNote};
    }
    return {ExplainSingleQuantifier(entry), MarkBits::QuantifierExplanation};
}

bool TakesQuantifierExplanation(int kind)
{
    return kind == LineKind::If || kind == LineKind::Switch || IsActionKind(kind);
}

// The marks and memos a line takes from its member phrase: a memo that only held
// the explanation last written follows the new one, a memo of the user's stays.
struct stExplainedQuantifiers
{
    int32_t mark = 0;
    int32_t quantifierMark = 0;
    QString memo;
    QString quantifierMemo;
};

// An older file's bits that the flag does not account for were the user's marks.
int32_t SortedMarks(const stLogicLine &line, int32_t quantifierMark)
{
    // With Mark 4, UnsortedMarks 3 and quantifierMark 1, bit 1 is dropped as generated and bit 2
    // is kept as the user's, giving 4 | 2 = 6.
    return line.Mark | (line.UnsortedMarks & ~quantifierMark);
}

// Works out the new values without touching the line, so that the refresh and the check for a
// difference share the same rules.
stExplainedQuantifiers ExplainedQuantifiers(const stLogicLine &line, const QList<stQuantifier> &quantifiers)
{
    if (!TakesQuantifierExplanation(line.ConstNo))
        return {SortedMarks(line, 0), 0, line.Memo, line.QuantifierMemo};
    const QuantifierExplanation explanation = ChooseQuantifierExplanation(line, quantifiers);
    // A memo counts as generated only while it equals the text recorded at the last refresh; once
    // the user edits it, the two differ and it is left alone.
    const bool memoIsGenerated = !line.Memo.isEmpty() && line.Memo == line.QuantifierMemo;
    stExplainedQuantifiers explained{
        SortedMarks(line, explanation.markBit), explanation.markBit, line.Memo, {}};
    // The line no longer needs an explanation: a generated memo goes with it, while the user's
    // memo stays. The recorded text is already empty in the result.
    if (explanation.markBit == 0) {
        if (memoIsGenerated)
            explained.memo.clear();
        return explained;
    }
    // Cut before the comparison below, so that a stored memo that was cut to the same length is
    // still recognised as this text.
    const QString text = explanation.text.left(LineLimits::MemoLength);
    // A memo that already equals the text is adopted as generated even when no recorded text says
    // so, and later refreshes may then replace it. A different memo of the user's stays, with the
    // flag set and the recorded text empty.
    if (line.Memo.isEmpty() || memoIsGenerated || line.Memo == text) {
        explained.memo = text;
        explained.quantifierMemo = text;
    }
    return explained;
}

} // namespace

QString CZupFunction::GetLabel() const
{
    if (OutlinePositions.empty())
        return kUnplacedLabel.arg(UnplacedNumber);
    if (Environment().DistinguishPrimaryOutlineNumber)
        return FormatOutlineNumber(PrimaryOutlinePosition);
    return FormatOutlinePositions();
}

QString CZupFunction::FormatOutlinePositions() const
{
    QStringList numbers;
    for (const OutlinePath &position : OutlinePositions)
        numbers.append(FormatOutlineNumber(position));
    return numbers.join(kPositionSeparator);
}

// Placed functions come before unplaced ones, and unplaced ones go by their number. Paths compare
// number by number, so {1, 2} comes before {1, 10}, and a path comes before its own extensions.
// Without the primary setting the whole position sets are compared, starting from the smallest
// path of each.
bool CZupFunction::PrecedesInOutline(const CZupFunction &other) const
{
    const bool placed = !OutlinePositions.empty();
    const bool otherPlaced = !other.OutlinePositions.empty();
    if (!placed)
        return !otherPlaced && UnplacedNumber < other.UnplacedNumber;
    if (!otherPlaced)
        return true;
    if (Environment().DistinguishPrimaryOutlineNumber)
        return PrimaryOutlinePosition < other.PrimaryOutlinePosition;
    return OutlinePositions < other.OutlinePositions;
}

// Callees come in line order, with repeats kept. A call whose id the holder does not know is
// skipped, so the list can be shorter than the number of call lines, and an index into it is not a
// line index.
void CZupFunction::GetCalledFunctions(QList<CZupFunction *> &callees, CFunctionHolder *holder) const
{
    CFunctionHolder &lookup = holder ? *holder : Holder();
    callees.clear();
    for (const stLogicLine &line : Lines) {
        if (!IsCallLine(line))
            continue;
        if (CZupFunction *callee = lookup.FindById(line.FunctionDescriptor))
            callees.append(callee);
    }
}

// Compares pointers position by position, so order and repeats count as well as membership.
bool CZupFunction::ChildrenMatchFnLines(CFunctionHolder *holder) const
{
    QList<CZupFunction *> callees;
    GetCalledFunctions(callees, holder);
    return callees == Children;
}

void CZupFunction::SyncFnLinesWithChildren()
{
    if (ChildrenMatchFnLines())
        return;
    // The matches hold indexes into the present Lines, so the result is built in a separate list
    // and assigned at the end. For children A, B, C and a single Fn line calling B at column 4,
    // the match is (line, 1): A is added before the line, B stays, C follows it, and both new
    // lines stand at column 4.
    const QList<std::pair<qsizetype, qsizetype>> matches = MatchFnLinesToChildren(Lines, Children);
    QList<stLogicLine> lines;
    qsizetype nextChild = 0;
    qsizetype nextMatch = 0;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        const stLogicLine &line = Lines[i];
        const bool kept = nextMatch < matches.size() && matches[nextMatch].first == i;
        // A Fn line outside the longest run is dropped here even if it calls a child; that child
        // gets a provisional line at its own place instead.
        if (line.ConstNo == LineKind::Fn && !kept)
            continue;
        if (!kept) {
            lines.append(line);
            continue;
        }
        // Children before the first kept line go before it, the others after their
        // predecessor in the children list, all at the kept line's column.
        const qsizetype matchedChild = matches[nextMatch].second;
        // Runs only at the first kept line: after each kept line the loop below has already
        // brought nextChild up to the next match.
        for (; nextChild < matchedChild; ++nextChild)
            lines.append(ProvisionalFnLine(line.Top, *Children[nextChild]));
        lines.append(line);
        ++nextChild;
        ++nextMatch;
        const qsizetype followingChild =
            nextMatch < matches.size() ? matches[nextMatch].second : Children.size();
        for (; nextChild < followingChild; ++nextChild)
            lines.append(ProvisionalFnLine(line.Top, *Children[nextChild]));
    }
    // No line was kept, so there is no column to follow: the children go in front of all remaining
    // lines at column 0, and the rising insert index keeps their order.
    if (matches.isEmpty()) {
        for (qsizetype n = 0; n < Children.size(); ++n)
            lines.insert(n, ProvisionalFnLine(0, *Children[n]));
    }
    Lines = lines;
    LineCount = Lines.size();
}

// The callee list becomes the children list as it is, repeats included. PrimaryParent of the
// children is not changed here.
void CZupFunction::SyncChildrenWithFnLines(CFunctionHolder *holder)
{
    QList<CZupFunction *> callees;
    GetCalledFunctions(callees, holder);
    if (callees != Children)
        Children = callees;
}

// Keeps the first occurrence of each child, so A, B, A becomes A, B. Fn lines are left alone, so
// afterwards the two lists may disagree until one of the syncs runs.
void CZupFunction::RemoveDuplicateChildren()
{
    QList<CZupFunction *> unique;
    for (CZupFunction *child : std::as_const(Children)) {
        if (!unique.contains(child))
            unique.append(child);
    }
    Children = unique;
}

// The child must not be null. An existing primary parent is kept, and no Fn line is added for the
// child; SyncFnLinesWithChildren can do that afterwards.
void CZupFunction::InsertChild(CZupFunction *child, qsizetype index)
{
    if (index < 0 || index > Children.size())
        throw std::invalid_argument("child index out of range");
    Children.insert(index, child);
    if (!child->PrimaryParent)
        child->PrimaryParent = this;
}

bool CZupFunction::IsShared() const
{
    return PlacementCount >= kSharedPlacements;
}

QString CZupFunction::FormatPlacementCount() const
{
    return OnCycle ? kInfinitePlacements : QString::number(PlacementCount);
}

bool CZupFunction::IsRepeatedSharedCall(const CZupFunction &caller, qsizetype lineIndex) const
{
    return IsShared() && !IsFirstCallOfCallee(caller, lineIndex);
}

QString CZupFunction::FormatFnOpening(const CZupFunction &caller, qsizetype lineIndex,
                                      const CFunctionHolder *holder) const
{
    CheckLineIndex(caller, lineIndex);
    QString text = Keyword(LineKind::Fn);
    // This function is the callee. If the caller can be reached from it, the call closes a loop; a
    // function that calls itself counts too, since it reaches itself.
    if (IsFunctionReachable(this, &caller, holder))
        text += kLoopMark;
    if (!caller.Lines[lineIndex].ProvisionalPlacement)
        return text + QStringLiteral(" [ ");
    return text + (IsRepeatedSharedCall(caller, lineIndex) ? QStringLiteral(" {{ ") : QStringLiteral(" { "));
}

QString CZupFunction::FormatFnClosing(const CZupFunction &caller, qsizetype lineIndex) const
{
    CheckLineIndex(caller, lineIndex);
    const bool provisional = caller.Lines[lineIndex].ProvisionalPlacement != 0;
    QString text;
    // Square brackets close a settled call and braces a provisional one. A shared callee adds to
    // that: a doubled bracket for a repeated call, an exclamation mark otherwise. With outline
    // numbers shown, a settled call to an unplaced function numbered 5 ends in " ]  (+5)".
    if (!IsShared())
        text = provisional ? QStringLiteral(" } ") : QStringLiteral(" ] ");
    else if (IsRepeatedSharedCall(caller, lineIndex))
        text = provisional ? QStringLiteral(" }} ") : QStringLiteral(" ]] ");
    else
        text = provisional ? QStringLiteral(" }! ") : QStringLiteral(" ]! ");
    if (Environment().ShowOutlineNumberInFnStatement)
        text += QStringLiteral(" (") + GetLabel() + u')';
    return text;
}

QString CZupFunction::GetEnclosingSwitchMember() const
{
    // Used as a stack: for Switch a, Switch b, EndSw it ends holding a alone. An EndSw with
    // nothing open is ignored.
    QStringList open;
    for (const stLogicLine &line : Lines) {
        if (line.ConstNo == LineKind::Switch)
            open.append(line.Parts[0].Text);
        else if (line.ConstNo == LineKind::EndSw && !open.isEmpty())
            open.removeLast();
    }
    return open.isEmpty() ? QString() : open.last();
}

void CZupFunction::ExplainQuantifiers(stLogicLine &line)
{
    ExplainQuantifiers(line, GetDocumentData().quantifiers);
}

void CZupFunction::ExplainQuantifiers(stLogicLine &line, const QList<stQuantifier> &quantifiers)
{
    // All new values are worked out before the first assignment, because they depend on the line's
    // old marks and memos.
    stExplainedQuantifiers explained = ExplainedQuantifiers(line, quantifiers);
    line.Mark = explained.mark;
    line.QuantifierMark = explained.quantifierMark;
    // The bits are now divided between Mark and the quantifier flag. Left here, they would be
    // sorted again at the next refresh, and QuantifierExplanationDiffers would keep returning
    // true.
    line.UnsortedMarks = 0;
    line.Memo = std::move(explained.memo);
    line.QuantifierMemo = std::move(explained.quantifierMemo);
}

bool CZupFunction::QuantifierExplanationDiffers(const stLogicLine &line,
                                                const QList<stQuantifier> &quantifiers)
{
    // A refresh always clears these bits, so the line changes whatever the explanation says. Past
    // this point Mark needs no comparison, since without unsorted bits it comes back unchanged.
    if (line.UnsortedMarks != 0)
        return true;
    const stExplainedQuantifiers explained = ExplainedQuantifiers(line, quantifiers);
    return explained.quantifierMark != line.QuantifierMark || explained.memo != line.Memo ||
           explained.quantifierMemo != line.QuantifierMemo;
}

bool IsFunctionReachable(const CZupFunction *a, const CZupFunction *b, const CFunctionHolder *holder)
{
    return CReachabilityMemo::IsReachable(holder ? *holder : Holder(), a, b);
}

// Starts from the children only: callees that appear just in this function's own Fn lines are not
// followed, whereas for the functions below it both children and callees are. Being inserted
// first, the function also stops any path that leads back to it.
void CollectDescendants(CZupFunction *function, std::set<CZupFunction *> &functions)
{
    functions.insert(function);
    for (CZupFunction *child : std::as_const(function->Children))
        CollectReachableFunctions(child, functions);
}

void CollectReachableFunctions(CZupFunction *function, std::set<CZupFunction *> &functions,
                               CFunctionHolder *holder)
{
    // Ends the recursion on cycles and on shared functions. Functions already in the set on entry
    // act as a border: they are not walked again, so what lies behind them is reached only by
    // another path.
    if (!functions.insert(function).second)
        return;
    for (CZupFunction *child : std::as_const(function->Children))
        CollectReachableFunctions(child, functions, holder);
    QList<CZupFunction *> callees;
    function->GetCalledFunctions(callees, holder);
    for (CZupFunction *callee : std::as_const(callees))
        CollectReachableFunctions(callee, functions, holder);
}

// Sets only the fields below, so the line must come in initialised. The callee is bound by its id;
// the text is its name at this moment. With column 4, a first-part offset of 3 and a name of 5
// UTF-16 units, Home is 7 and End is 12.
void MakeFnLine(stLogicLine &line, int64_t column, const CZupFunction &callee, uint8_t provisional)
{
    line.FunctionDescriptor = callee.InternalID;
    line.ProvisionalPlacement = provisional;
    line.Top = column;
    line.Next = column;
    line.Home = column + GetDocumentData().constructionTable.GetFirstPartOffset(LineKind::Fn);
    line.Home2 = 0;
    line.End = line.Home + callee.Name.size();
    line.ConstNo = LineKind::Fn;
    line.DataNum = 1;
    line.Parts[0].Format = stCharFormat();
    line.Parts[0].Text = callee.Name;
}

QString FormatFnLineOpening()
{
    return Keyword(LineKind::Fn) + QStringLiteral(" [ ");
}

QString FormatFnLineClosing()
{
    return Environment().ShowOutlineNumberInFnStatement ? QStringLiteral(" ] ()") : QStringLiteral(" ]");
}

void CZupFunction::ValidateAttribute()
{
    // Cleared first, so that a number from another file's table cannot survive when the text is
    // empty or unknown. The number is then taken from the open document's table by the text alone.
    WorkNum.TypeNo = 0;
    if (WorkNum.Type.isEmpty())
        return;
    for (const stFunctionType &type : GetDocumentData().functionTypes) {
        if (type.mark == WorkNum.Type) {
            WorkNum.TypeNo = type.ID;
            return;
        }
    }
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->AddHeaderJumpLine(
            QStringLiteral("単位機能 [") + Name + QStringLiteral("] の機能属性 \"") + WorkNum.Type +
                QStringLiteral("\" は登録されていません。この機能属性は削除されました。"),
            InternalID);
    }
    // Cleared after the report, which quotes the text, and also when there are no services to
    // report to.
    WorkNum.Type.clear();
}
