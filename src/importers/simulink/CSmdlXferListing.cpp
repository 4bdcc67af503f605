/*
 * Builds the decision listing and the formula summary from the finished block and state tables.
 * CollectDecisionInfo picks root blocks in each section and gathers behind each root the cone of
 * blocks that feed it. WriteDecisionListing turns the cones into rows of labels, members and
 * formulas, and SimplifyFormulas keeps a reduced record of each row. WriteFormulaSummary merges
 * those records and writes called unit functions into their callers. Members and formulas travel
 * as two comma-separated texts whose cells belong together by position, so a step that adds or
 * drops a cell must do so in both.
 */
#include "importers/simulink/CFormulaCallerIndex.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlSignalNames.h"

#include <QHash>
#include <QSet>
#include <queue>

#include <tuple>
#include <unordered_map>

namespace {

// These texts are searched for inside members and formulas. SimplifyFormulas builds the label of a
// unit function with kFn, and the summary finds calls by that same text, so the spelling must
// agree everywhere.
const QString kOr = QStringLiteral("∨");
const QString kFn = QStringLiteral("Fn [");
const QString kBus = QStringLiteral("Bus(");
const QString kScope = QStringLiteral("Scope(");

struct stFormulaPair
{
    QString member;
    QString formula;

    bool operator==(const stFormulaPair &other) const = default;
};

size_t qHash(const stFormulaPair &pair, size_t seed = 0)
{
    return qHashMulti(seed, pair.member, pair.formula);
}

// The cells of a member list and a formula list side by side; the shorter list's
// missing cells are empty.
std::vector<stFormulaPair> SplitPairs(const QString &members, const QString &formulas)
{
    // "a,b" and "x" give the pairs (a, x) and (b, empty). Empty texts still give one empty pair,
    // as split returns one empty cell.
    const QStringList m = members.split(u',');
    const QStringList f = formulas.split(u',');
    std::vector<stFormulaPair> pairs(size_t(std::max(m.size(), f.size())));
    for (size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {m.value(qsizetype(i)), f.value(qsizetype(i))};
    return pairs;
}

// "(" at the start whose matching ")" is the last character.
bool WhollyParenthesised(const QString &text)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')'))
        return false;
    // Looking at the ends alone is not enough: "(a)∨(b)" starts and ends with parentheses, but its
    // depth is back at 0 after "(a)", so it is not one group.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')' && --depth == 0)
            return i == text.size() - 1;
    }
    return false;
}

// Every occurrence of the member in the formula becomes the member's own formula, in
// parentheses unless it has them already or the member stands in parentheses.
QString Substitute(const QString &formula, const QString &member, const QString &replacement)
{
    // With x standing for "a∧b", "x∨y" becomes "(a∧b)∨y" and "(x)∨y" becomes the same, without a
    // second pair.
    const bool bare = formula.contains(u'(' + member + u')') || WhollyParenthesised(replacement);
    return ReplaceAllText(formula, member, bare ? replacement : u'(' + replacement + u')');
}

} // namespace

const QString CSmdlXfer::kFormulaCutMark = QStringLiteral("…（以下省略）");

QString CSmdlXfer::OrCombineFormulas(const QString &a, const QString &b)
{
    // Just the first and last characters are looked at, so a disjunction made here is not wrapped
    // again: "(a)∨(b)" combined with "c" gives "(a)∨(b)∨(c)".
    auto wrapped = [](const QString &text) {
        return text.startsWith(u'(') && text.endsWith(u')') ? text : u'(' + text + u')';
    };
    return wrapped(a) + kOr + wrapped(b);
}

// "((X))" becomes "(X)" wherever a pair of parentheses holds nothing but another pair,
// in one pass: the outer pair of each such nesting goes.
void CSmdlXfer::RemoveDoubleParentheses(QString &text)
{
    std::vector<qsizetype> open;
    std::vector<bool> drop(size_t(text.size()), false);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(') {
            open.push_back(i);
        } else if (text[i] == u')' && !open.empty()) {
            const qsizetype start = open.back();
            open.pop_back();
            // In "((X))" the inner pair is at 1 and 3, with "(" before it and ")" behind it, so 0
            // and 4 are dropped. In "((a)∨(b))" neither inner pair has both neighbours, so the
            // outer pair stays. Marks are set now and applied later, which keeps the positions
            // valid during the pass.
            if (start > 0 && text[start - 1] == u'(' && i + 1 < text.size() && text[i + 1] == u')' &&
                !open.empty() && open.back() == start - 1) {
                drop[size_t(start - 1)] = true;
                drop[size_t(i + 1)] = true;
            }
        }
    }
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!drop[size_t(i)])
            kept += text[i];
    }
    text = kept;
}

void CSmdlXfer::CapFormula(QString &formula)
{
    // Substitution can multiply a formula's length at each step, so the callers cap after each one
    // and not just at the end.
    if (formula.size() <= kMaxFormulaLength)
        return;
    formula.truncate(kMaxFormulaLength);
    // A marker cut in two would stay in the written listing.
    for (const QString &marker : {SmdlMarkers::kInportBegin, SmdlMarkers::kSignalEnd}) {
        // Tries the longest incomplete beginning of the marker first. A complete marker at the end
        // is left alone, since ListingBytes and the summary remove whole ones.
        for (qsizetype k = marker.size() - 1; k > 0; --k) {
            if (formula.endsWith(QStringView(marker).left(k))) {
                formula.chop(k);
                break;
            }
        }
    }
    formula += kFormulaCutMark;
    m_formulaCut = true;
}

QString CSmdlXfer::GetBlockLabel(int64_t row)
{
    // A label is given when the subsystem changes and is empty while it stays the same, so the
    // result depends on the call before. The caller sets m_lastLabelledBlock to -2 to force a
    // label, even for the root, whose row is -1.
    if (row == m_lastLabelledBlock)
        return {};
    m_lastLabelledBlock = row;
    if (row < 0)
        return QStringLiteral("【ROOT】");
    return u'【' + FunctionName(Tables.BlockTBL[size_t(row)]) + u'】';
}

// --- Names of Goto signals on the Outports of the subsystem that feeds the Goto ---

void CSmdlXfer::AssignGotoNamesToOutports()
{
    // Two passes: the first collects the Goto names in row order together with the blocks that
    // lead to them, the second hands the names out to the Outports inside those blocks.
    QStringList names;
    std::vector<int64_t> contributors;
    const int64_t rows = int64_t(Tables.BlockTBL.size());
    for (int64_t row = 0; row < rows; ++row) {
        const stBlockTBL &block = Tables.BlockTBL[size_t(row)];
        const qsizetype before = names.size();
        for (int64_t b = block.OutputBranchTBL_Sidx; b >= 0 && b <= block.OutputBranchTBL_Eidx; ++b) {
            const stOutputBranchTBL &branch = Tables.OutputBranchTBL[size_t(b)];
            // A branch with a signal name of its own does not take one from the Goto.
            if (!branch.SignalName.isEmpty())
                continue;
            // An unset range starts at -1, which ends the loop before its first turn.
            for (int64_t o = branch.OutputTBL_Sidx; o >= 0 && o <= branch.OutputTBL_Eidx; ++o) {
                const int64_t dst = Tables.OutputTBL[size_t(o)].DstBlockTBL_idx;
                if (dst < 0 || dst >= rows || Tables.BlockTBL[size_t(dst)].BlockType != kGotoType)
                    continue;
                const stBlockTBL &gotoBlock = Tables.BlockTBL[size_t(dst)];
                for (int64_t g = gotoBlock.OutputBranchTBL_Sidx;
                     g >= 0 && g <= gotoBlock.OutputBranchTBL_Eidx; ++g) {
                    if (!Tables.OutputBranchTBL[size_t(g)].SignalName.isEmpty())
                        names.append(Tables.OutputBranchTBL[size_t(g)].SignalName);
                }
            }
        }
        if (names.size() > before)
            contributors.push_back(row);
    }
    if (contributors.empty())
        return;
    // Grouping the Outports by parent once saves a search of all rows for each contributor. Within
    // a group they stay in row order.
    std::unordered_map<int64_t, std::vector<int64_t>> outportsOf;
    for (int64_t row = 0; row < rows; ++row) {
        if (Tables.BlockTBL[size_t(row)].BlockType == kOutportType)
            outportsOf[Tables.BlockTBL[size_t(row)].ParentBlockTBL_idx].push_back(row);
    }
    qsizetype next = 0;
    for (int64_t parent : contributors) {
        for (int64_t row : outportsOf[parent]) {
            if (next >= names.size())
                return;
            // The name is used up even when the Outport has no pair to write it to, so the names
            // that follow do not shift to other Outports.
            const QString member = WrapSignal(names[next++]);
            const int64_t first = Tables.BlockTBL[size_t(row)].StateTBL_Sidx;
            if (first < 0 || first >= int64_t(Tables.StateTBL.size()))
                continue;
            const int64_t pair = Tables.StateTBL[size_t(first)].MemberStateTBL_S2idx;
            // Just the member side of the pair is renamed; the state it is given stays.
            if (pair >= 0 && pair < int64_t(Tables.MemberStateTBL.size()))
                Tables.MemberStateTBL[size_t(pair)].MemberIdx = MemberTexts.Intern(member);
        }
    }
}

// --- Decision roots and their cones ---

void CSmdlXfer::CollectDecisionRoots(int64_t first, int64_t end)
{
    // The rows from first up to end share one parent, so the first row tells for all whether the
    // section is at the top level. The three lists exist for the order of the result.
    std::vector<int64_t> triggers;
    std::vector<int64_t> outports;
    std::vector<int64_t> others;
    const bool topLevel = Tables.BlockTBL[size_t(first)].ParentBlockTBL_idx < 0;
    for (int64_t row = first; row < end; ++row) {
        const stBlockTBL &block = Tables.BlockTBL[size_t(row)];
        const bool inputs = block.InputTBL_Sidx >= 0;
        const bool outputs = block.OutputBranchTBL_Sidx >= 0;
        // A top-level sink passes two of these tests; it is still one root.
        const bool root = (inputs && !outputs) ||
                          (topLevel && block.InputTBL_Sidx > block.OutputBranchTBL_Sidx) ||
                          (!inputs && !outputs);
        if (!root)
            continue;
        if (block.BlockType == kTriggerPortType)
            triggers.push_back(row);
        else if (block.BlockType == kOutportType)
            outports.push_back(row);
        else
            others.push_back(row);
    }
    // Triggers must come first: WriteDecisionListing takes the condition from the trigger's cone
    // and puts it on the formulas of the cones that follow in the section.
    m_decisionRoots = std::move(triggers);
    m_decisionRoots.insert(m_decisionRoots.end(), outports.begin(), outports.end());
    m_decisionRoots.insert(m_decisionRoots.end(), others.begin(), others.end());
}

void CSmdlXfer::CollectCone(int64_t root)
{
    const int64_t rows = int64_t(Tables.BlockTBL.size());
    const int64_t parent = Tables.BlockTBL[size_t(root)].ParentBlockTBL_idx;
    int64_t depth = 0;
    // Counts the parents up to the top: a top-level block has depth 0, a block in a top-level
    // subsystem depth 1. A parent is expected in an earlier row than its child; the test for this
    // also makes the loop end on a circular chain.
    for (int64_t p = parent, below = root; p >= 0 && p < below;
         below = p, p = Tables.BlockTBL[size_t(p)].ParentBlockTBL_idx)
        ++depth;
    const int64_t start = int64_t(m_coneBlocks.size());
    // The block furthest right goes first, then the lowest, then the one met first.
    struct stEntry
    {
        int32_t x2;
        int32_t y2;
        int64_t order;
        int64_t row;
    };
    // The queue yields its greatest entry. The order is negated so that among blocks with equal
    // corners the one met earlier is the greater.
    auto before = [](const stEntry &a, const stEntry &b) {
        return std::tuple(a.x2, a.y2, -a.order) < std::tuple(b.x2, b.y2, -b.order);
    };
    std::priority_queue<stEntry, std::vector<stEntry>, decltype(before)> work(before);
    int64_t order = 0;
    auto add = [&](int64_t row) {
        // The cone's start position serves as its mark. A cone holds at least its root, so no two
        // cones share a start, and m_inCone needs no clearing between them. The mark also stops
        // the walk in feedback loops.
        if (row < 0 || row >= rows || m_inCone[size_t(row)] == start)
            return;
        m_inCone[size_t(row)] = start;
        // Blocks enter the cone when they are met, not when they leave the queue. The root is thus
        // first, and the queue decides whose sources are added next.
        m_coneBlocks.push_back(row);
        const stBlockTBL &block = Tables.BlockTBL[size_t(row)];
        work.push({block.x2, block.y2, order++, row});
    };
    add(root);
    while (!work.empty()) {
        // The row is read before the pop removes its entry. The reference points into BlockTBL,
        // which the walk does not change.
        const stBlockTBL &block = Tables.BlockTBL[size_t(work.top().row)];
        work.pop();
        for (int64_t k = block.InputTBL_Sidx; k >= 0 && k <= block.InputTBL_Eidx; ++k)
            add(Tables.InputTBL[size_t(k)].SrcBlockTBL_idx);
        if (block.TriggerTBL_idx >= 0)
            add(Tables.TriggerTBL[size_t(block.TriggerTBL_idx)].SrcBlockTBL_idx);
    }
    Tables.DecisionInfTBL.push_back({{depth, parent, start, int64_t(m_coneBlocks.size()) - 1}});
}

void CSmdlXfer::CollectDecisionInfo()
{
    const int64_t rows = int64_t(Tables.BlockTBL.size());
    m_coneBlocks.clear();
    Tables.DecisionInfTBL.clear();
    m_inCone.assign(size_t(rows), -1);
    // A section is a run of neighbouring rows with the same parent, so rows of one level that
    // stood apart would be handled as separate sections.
    for (int64_t first = 0; first < rows;) {
        int64_t end = first + 1;
        while (end < rows && Tables.BlockTBL[size_t(end)].ParentBlockTBL_idx ==
                                 Tables.BlockTBL[size_t(first)].ParentBlockTBL_idx)
            ++end;
        CollectDecisionRoots(first, end);
        for (int64_t root : m_decisionRoots)
            CollectCone(root);
        first = end;
    }
}

// --- The listing ---

void CSmdlXfer::AppendRecordFormulas(const stStateTBL &record, const stTriggerTexts &trigger,
                                     const QString &label, int64_t &previousCondition,
                                     stFormulaLines &lines) const
{
    // A record has up to three ranges of pairs: the condition, the values when it holds and the
    // values otherwise. A start of -1 means that the range is absent, and which ones are present
    // picks the form of the text.
    const bool condition = record.MemberStateTBL_S1idx >= 0;
    const bool then = record.MemberStateTBL_S2idx >= 0;
    const bool otherwise = record.MemberStateTBL_S3idx >= 0;
    if (!condition) {
        // Pieces from earlier conditional records end in "∨" to await the next one. An
        // unconditional record ends that chain, so the sign becomes the comma that closes the
        // cell.
        if (lines.formulas.endsWith(kOr))
            lines.formulas.replace(lines.formulas.size() - 1, 1, u',');
        for (int64_t p = record.MemberStateTBL_S2idx; p >= 0 && p <= record.MemberStateTBL_E2idx; ++p) {
            lines.label += label + u',';
            lines.members += PairMember(p) + u',';
            if (trigger.condition.isEmpty())
                lines.formulas += PairState(p) + u',';
            else
                lines.formulas += trigger.parenthesised + u'[' + PairState(p) + QStringLiteral("，‐],");
        }
        return;
    }
    const QString &member = PairMember(record.MemberStateTBL_S1idx);
    const QString &state = PairState(record.MemberStateTBL_S1idx);
    // Member a with state 1 gives "(a＝1)["; a state that names the member itself, such as "a>1",
    // is taken as it is and gives "(a>1)[". A trigger condition goes in front, joined by "∧".
    const QString test = u'(' + trigger.prefix + (state.contains(member) ? QString() : member + u'＝') +
                         state + QStringLiteral(")[");
    if (then && !otherwise) {
        lines.formulas += test + PairState(record.MemberStateTBL_S2idx) + QStringLiteral("，‐]") + kOr;
        const int64_t pair = record.MemberStateTBL_S1idx;
        const int64_t memberIdx =
            pair < int64_t(Tables.MemberStateTBL.size()) ? Tables.MemberStateTBL[size_t(pair)].MemberIdx : -1;
        // Records on the same condition member chain into one cell: a with states 1 and 2 gives
        // "(a＝1)[x，‐]∨(a＝2)[y，‐]∨". The label and the member are therefore written for the first
        // of them and not for the rest.
        if (memberIdx != previousCondition) {
            lines.label += label + u',';
            lines.members += PairMember(record.MemberStateTBL_S2idx) + u',';
        }
        previousCondition = memberIdx;
    } else if (then) {
        // With values for both outcomes the text is complete, as in "(a＝1)[x，y],", and the cell is
        // closed at once.
        lines.label += label + u',';
        lines.members += PairMember(record.MemberStateTBL_S2idx) + u',';
        lines.formulas += test + PairState(record.MemberStateTBL_S2idx) + u'，' +
                          PairState(record.MemberStateTBL_S3idx) + QStringLiteral("],");
    } else if (otherwise) {
        // Without a range for the met condition the member works as a selector over all pairs of
        // the last range: "a[x，y，z],". The cell is named after the first of these pairs.
        QStringList states;
        for (int64_t p = record.MemberStateTBL_S3idx; p <= record.MemberStateTBL_E3idx; ++p)
            states.append(PairState(p));
        lines.label += label + u',';
        lines.members += PairMember(record.MemberStateTBL_S3idx) + u',';
        lines.formulas += trigger.prefix + member + u'[' + states.join(u'，') + QStringLiteral("],");
    }
}

void CSmdlXfer::WriteDecisionListing()
{
    m_listing.clear();
    m_summary.clear();
    Tables.LogicalFormulaTBL.clear();
    m_currentDepth = 6;
    stTriggerTexts trigger;
    for (size_t r = 0; r < Tables.DecisionInfTBL.size(); ++r) {
        ReportProgress(Stage::Listing, int64_t(r), int64_t(Tables.DecisionInfTBL.size()));
        const auto [depth, parent, first, last] = Tables.DecisionInfTBL[r].values;
        if (depth != m_currentDepth) {
            m_listing.append(QStringLiteral("●%1階層").arg(depth));
            m_currentDepth = depth;
        }
        // Another parent means another section, so a trigger condition must not carry over from
        // the one before.
        if (r == 0 || parent != Tables.DecisionInfTBL[r - 1].values[1])
            trigger = stTriggerTexts();
        // A trigger port's cone writes nothing: its condition goes before the section's outputs.
        if (const auto port = std::find_if(
                m_coneBlocks.begin() + first, m_coneBlocks.begin() + last + 1,
                [this](int64_t row) { return Tables.BlockTBL[size_t(row)].BlockType == kTriggerPortType; });
            port != m_coneBlocks.begin() + last + 1) {
            const int64_t record = Tables.BlockTBL[size_t(*port)].StateTBL_Sidx;
            const int64_t pair = record >= 0 ? Tables.StateTBL[size_t(record)].MemberStateTBL_S1idx : -1;
            trigger.condition = PairMember(pair) + u'：' + PairState(pair);
            trigger.parenthesised = u'(' + trigger.condition + u')';
            trigger.prefix = trigger.condition + QStringLiteral("∧");
            continue;
        }
        // No row has the number -2 and the root is -1, so the cone's first label is written in any
        // case.
        m_lastLabelledBlock = -2;
        stFormulaLines lines;
        lines.label = GetBlockLabel(parent);
        for (int64_t c = first; c <= last; ++c) {
            const stBlockTBL &block = Tables.BlockTBL[size_t(m_coneBlocks[size_t(c)])];
            // The condition goes on blocks without output branches. Blocks that pass a signal on
            // get empty texts, otherwise the condition would turn up again at each intermediate
            // signal.
            const stTriggerTexts texts = block.OutputBranchTBL_Sidx < 0 ? trigger : stTriggerTexts();
            // Blocks of the root's own section leave their label cell empty, as the label at the
            // start of the row covers them.
            const QString label =
                block.ParentBlockTBL_idx == parent ? QString() : GetBlockLabel(block.ParentBlockTBL_idx);
            // Differs from each value a record can bring, including the -1 for a pair outside the
            // table, so a block's first conditional record writes its member.
            int64_t previousCondition = -2;
            const int64_t lastRecord = std::min(block.StateTBL_Eidx, int64_t(Tables.StateTBL.size()) - 1);
            // The records are taken from last to first, with the end held inside StateTBL. An
            // unset range does not enter the loop.
            for (int64_t s = lastRecord; s >= 0 && s >= block.StateTBL_Sidx; --s)
                AppendRecordFormulas(Tables.StateTBL[size_t(s)], texts, label, previousCondition, lines);
        }
        if (lines.members.isEmpty())
            continue;
        // A chain of conditional pieces that another cell's comma follows ends in "∨,", and the
        // sign that waited for a next piece goes. The next replacement writes "-1*x" as "-x".
        lines.formulas.replace(kOr + u',', QStringLiteral(","));
        lines.formulas.replace(QStringLiteral("-1*"), QStringLiteral("-"));
        // The reduced record is kept for the summary, while the row below shows the formulas
        // before substitution.
        SimplifyFormulas(lines.label, lines.members, lines.formulas, -1);
        m_listing.append(
            {lines.label, lines.members,
             ReplaceAllText(lines.formulas, SmdlMarkers::kInportBegin, SmdlMarkers::kSignalBegin),
             QString()});
    }
    m_summary.append({QString(), QStringLiteral("--------------------------------------"), QString()});
    WriteFormulaSummary();
}

void CSmdlXfer::SimplifyFormulas(QString label, const QString &members, const QString &formulas,
                                 int64_t target)
{
    // "【Sub】,," becomes "Fn [Sub]", the form in which a caller's lists name this unit function.
    label.remove(u',');
    label.replace(u'【', kFn);
    label.replace(u'】', u']');
    std::vector<stFormulaPair> pairs = SplitPairs(members, formulas);
    // The comma behind the last cell leaves an empty pair. Going backwards keeps the lower
    // positions valid while erasing, and the first pair stays even if it is empty.
    for (size_t i = pairs.size(); i-- > 1;) {
        if (pairs[i].member.isEmpty() && pairs[i].formula.isEmpty())
            pairs.erase(pairs.begin() + qsizetype(i));
    }
    QSet<stFormulaPair> seen;
    // The first of equal pairs stays and the order is kept, which the bus step relies on since it
    // looks at neighbours.
    std::erase_if(pairs, [&seen](const stFormulaPair &pair) {
        if (seen.contains(pair))
            return true;
        seen.insert(pair);
        return false;
    });
    // A bus followed by its own member: the bus's formula takes in the next one's.
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        stFormulaPair &bus = pairs[i];
        if (bus.member.isEmpty() || !bus.formula.contains(kBus) || bus.formula.contains(kFn) ||
            pairs[i + 1].member != bus.member || !bus.formula.contains(bus.member))
            continue;
        // Member b with "Bus(b)" followed by b with "x∨y" becomes "Bus(x∨y)", and the second pair
        // goes because its content is now in the first.
        bus.formula = Substitute(bus.formula, bus.member, pairs[i + 1].formula);
        CapFormula(bus.formula);
        pairs.erase(pairs.begin() + qsizetype(i + 1));
    }
    // Each intermediate signal is written into the formulas that use it, and goes.
    if (!members.contains(kFn)) {
        // With out = "t∧c" and t = "a∨b", t is written into out as "(a∨b)∧c" and its pair is
        // erased. A signal that no other formula uses stays as a result. Lists that still hold a
        // unit function's call are left alone: WriteFormulaSummary calls again once the calls are
        // resolved.
        for (size_t i = pairs.size(); i-- > 0;) {
            const stFormulaPair used = pairs[i];
            if (used.member.isEmpty())
                continue;
            bool replaced = false;
            for (size_t j = 0; j < pairs.size(); ++j) {
                if (j == i || !pairs[j].formula.contains(used.member) || pairs[j].formula.contains(kBus))
                    continue;
                pairs[j].formula = Substitute(pairs[j].formula, used.member, used.formula);
                CapFormula(pairs[j].formula);
                replaced = true;
            }
            if (replaced)
                pairs.erase(pairs.begin() + qsizetype(i));
        }
    }
    QStringList memberList;
    QStringList formulaList;
    for (const stFormulaPair &pair : pairs) {
        if (pair.member.isEmpty())
            continue;
        memberList.append(pair.member);
        // A member without a formula stands for itself, so that no formula cell is left empty.
        formulaList.append(pair.formula.isEmpty() ? pair.member : pair.formula);
    }
    stLogicalFormulaTBL record{{label, memberList.join(u','), formulaList.join(u',')}};
    // This comes after the substitutions, which compare names together with their markers.
    if (!record.texts[1].contains(kFn))
        record.texts[2] =
            ReplaceAllText(record.texts[2], SmdlMarkers::kInportBegin, SmdlMarkers::kSignalBegin);
    // A target overwrites the record in place, so row numbers held by the summary stay good. The
    // arguments may be texts of that very record, which is why it is written at the end, after the
    // last use of them.
    if (target < 0)
        Tables.LogicalFormulaTBL.push_back(record);
    else
        Tables.LogicalFormulaTBL[size_t(target)] = record;
}

void CSmdlXfer::WriteFormulaSummary()
{
    std::vector<stLogicalFormulaTBL> &records = Tables.LogicalFormulaTBL;
    Tables.LogicalFormulaDTBL.clear();
    Tables.LogicalFormulaDMTBL.clear();
    // Records with a Scope member are left out of the groups, and as the records are rebuilt from
    // the groups they do not reach the summary.
    auto scope = [](const stLogicalFormulaTBL &record) { return record.texts[1].contains(kScope); };
    // Records of one unit function next to each other become one; a member that two of
    // them give different formulas gets their disjunction.
    std::vector<bool> merged(records.size(), false);
    for (size_t i = records.size(); i-- > 0;) {
        if (merged[i] || scope(records[i]))
            continue;
        const int64_t start = int64_t(Tables.LogicalFormulaDTBL.size());
        QHash<QString, int64_t> at;
        for (const stFormulaPair &pair : SplitPairs(records[i].texts[1], records[i].texts[2])) {
            at.insert(pair.member, int64_t(Tables.LogicalFormulaDTBL.size()));
            Tables.LogicalFormulaDTBL.push_back({{pair.member, pair.formula}});
        }
        // Goes back over the neighbours with the same label and ends at the first other one, so
        // equal labels further away stay separate.
        for (size_t j = i; j-- > 0 && records[j].texts[0] == records[i].texts[0];) {
            if (scope(records[j]))
                continue;
            merged[j] = true;
            for (const stFormulaPair &pair : SplitPairs(records[j].texts[1], records[j].texts[2])) {
                const auto found = at.constFind(pair.member);
                if (found == at.constEnd()) {
                    at.insert(pair.member, int64_t(Tables.LogicalFormulaDTBL.size()));
                    Tables.LogicalFormulaDTBL.push_back({{pair.member, pair.formula}});
                    continue;
                }
                QString &formula = Tables.LogicalFormulaDTBL[size_t(found.value())].texts[1];
                // Equal formulas are not doubled; "x" and "y" become "(x)∨(y)". The reference into
                // LogicalFormulaDTBL is valid here because rows are added just for new members, on
                // the path above.
                if (formula != pair.formula) {
                    formula = OrCombineFormulas(formula, pair.formula);
                    CapFormula(formula);
                }
            }
        }
        Tables.LogicalFormulaDMTBL.push_back(
            {records[i].texts[0], start, int64_t(Tables.LogicalFormulaDTBL.size()) - 1});
    }
    records.clear();
    // The groups were collected from the last record to the first, so reading them backwards
    // restores the order of the listing.
    for (auto group = Tables.LogicalFormulaDMTBL.rbegin(); group != Tables.LogicalFormulaDMTBL.rend();
         ++group) {
        QStringList members;
        QStringList formulas;
        for (int64_t p = group->first; p <= group->second; ++p) {
            members.append(Tables.LogicalFormulaDTBL[size_t(p)].texts[0]);
            formulas.append(Tables.LogicalFormulaDTBL[size_t(p)].texts[1]);
        }
        records.push_back({{group->text, members.join(u','), formulas.join(u',')}});
    }
    // A unit function's call in its caller's formulas becomes what the function gives.
    // Only the records that may name the function are searched: a model of many small
    // subsystems would otherwise search every earlier record for every function.
    CFormulaCallerIndex callers;
    for (size_t r = 0; r < records.size(); ++r)
        callers.File(r, records[r].texts[1]);
    // Works from the last record to the first. When a function's turn comes, the later functions
    // have already been written into it, so what it passes on to its callers is resolved that far.
    // Record 0 has no record before it that could call it.
    for (size_t k = records.size(); k-- > 1;) {
        ReportProgress(Stage::Summary, int64_t(records.size() - k), int64_t(records.size()));
        if (scope(records[k]))
            continue;
        // With the calls gone the intermediate signals can be written out, a step that
        // SimplifyFormulas left undone while a call stood in the member list.
        if (!records[k].texts[1].contains(kFn))
            SimplifyFormulas(records[k].texts[0], records[k].texts[1], records[k].texts[2], int64_t(k));
        const stLogicalFormulaTBL callee = records[k];
        for (size_t e : callers.Candidates(callee.texts[0], k)) {
            // The index names records that may hold the call; this test confirms it.
            if (!records[e].texts[1].contains(callee.texts[0]))
                continue;
            // A call cell is replaced in both lists. If the function has the members p,q and the
            // formulas f,g, one cell becomes two on either side and the positions still match.
            records[e].texts[1] = ReplaceAllText(records[e].texts[1], callee.texts[0], callee.texts[1]);
            records[e].texts[2] = ReplaceAllText(records[e].texts[2], callee.texts[0], callee.texts[2]);
            CapFormula(records[e].texts[2]);
            // The caller's members now include those of the function, so it is filed again for the
            // functions still to come.
            callers.File(e, records[e].texts[1]);
        }
    }
    for (const stLogicalFormulaTBL &record : records) {
        m_summary.append(u'○' + record.texts[0]);
        for (const stFormulaPair &pair : SplitPairs(record.texts[1], record.texts[2])) {
            QString formula = pair.formula;
            formula.remove(SmdlMarkers::kSignalBegin);
            formula.remove(SmdlMarkers::kSignalEnd);
            // Parentheses are reduced after the markers are gone, since a marker between two of
            // them would hide that they are neighbours.
            RemoveDoubleParentheses(formula);
            QString member = pair.member;
            member.remove(SmdlMarkers::kSignalBegin);
            member.remove(SmdlMarkers::kSignalEnd);
            m_summary.append({member, formula, QString()});
        }
        m_summary.append(QString());
    }
}
