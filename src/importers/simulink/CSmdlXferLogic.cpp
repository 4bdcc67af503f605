/*
 * Turns the translated block tables into lines of logic text, one section for each run of blocks
 * that share a parent. GenerateLogicText walks BlockTBL run by run, queues the blocks without
 * inputs, and lets WriteSubsystemBlocks follow the connections, so that a block's lines come after
 * those of the blocks feeding it, feedback loops apart. The lines collect in m_generatedLines in
 * table order; SortSections then copies them to m_outputLines in outline order, so it has to run
 * afterwards. Headings and logic lines are read back as they are appended, and the first that does
 * not read as meant is kept in m_unreadableLine.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/LogicTextReadBack.h"
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlSignalNames.h"
#include "model/FunctionNameRules.h"
#include "model/stLogicLine.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

const QString kIndent = QStringLiteral("    ");
const QString kDoNothing = QStringLiteral("    Do nothing");

// Member Speed, port <input> and state 5 give Do<Speed><input>を{5}せよ; an empty port leaves nothing
// between the two brackets.
QString DoLine(const QString &indent, const QString &member, const QString &port, const QString &state)
{
    return indent + QStringLiteral("Do<") + member + u'>' + port + QStringLiteral("を{") + state +
           QStringLiteral("}せよ");
}

// WriteBlockLines tests for this opening and also cuts its length off to get the name, so both
// follow when the text changes.
const QString kFnLineOpening = QStringLiteral("Fn [");

// The texts compared are those PortText returns. A change on one side alone would make the kind 0,
// and the read-back would expect the wrong signal.
uint8_t SignalKindOfPort(const QString &port)
{
    if (port == QLatin1String("<input>"))
        return 1;
    return port == QLatin1String("<output>") ? 2 : 0;
}

} // namespace

// Works on a copy, since CleanSignalName edits its argument in place and the table's name must
// stay as it is.
QString CSmdlXfer::FunctionName(const stBlockTBL &block)
{
    QString name = block.BlockName;
    CleanSignalName(name);
    return name;
}

// Two lookups: the pair gives a member number, the number gives the text. An index out of range at
// either step yields a static empty string, so the returned reference stays valid.
const QString &CSmdlXfer::PairMember(int64_t pair) const
{
    static const QString kNone;
    if (pair < 0 || pair >= int64_t(Tables.MemberStateTBL.size()))
        return kNone;
    const int64_t member = Tables.MemberStateTBL[size_t(pair)].MemberIdx;
    return member >= 0 && member < MemberTexts.Size() ? MemberTexts.At(member) : kNone;
}

// Works like PairMember for the other half of the pair. WriteBlockLines takes an empty state to
// mean that the member text is a whole line by itself.
const QString &CSmdlXfer::PairState(int64_t pair) const
{
    static const QString kNone;
    if (pair < 0 || pair >= int64_t(Tables.MemberStateTBL.size()))
        return kNone;
    const int64_t state = Tables.MemberStateTBL[size_t(pair)].StateIdx;
    return state >= 0 && state < StateTexts.Size() ? StateTexts.At(state) : kNone;
}

// --- Sections ---

void CSmdlXfer::NumberSubsystems()
{
    // Numbers count within one parent, which relies on siblings standing in consecutive rows:
    // subsystems with parents -1, -1, 0, 0 get 1, 2, 1, 2. Rows of other block types keep 0 in
    // m_fnNo.
    Tables.FnNoTBL.clear();
    m_fnNo.assign(Tables.BlockTBL.size(), 0);
    int64_t counter = 1;
    for (size_t i = 0; i < Tables.BlockTBL.size(); ++i) {
        const stBlockTBL &block = Tables.BlockTBL[i];
        // Tested before the type check, because a run may begin with a block that is not a
        // subsystem and the restart must not be skipped with it.
        if (i > 0 && block.ParentBlockTBL_idx != Tables.BlockTBL[i - 1].ParentBlockTBL_idx)
            counter = 1;
        if (block.BlockType != kSubSystemType)
            continue;
        Tables.FnNoTBL.push_back({int64_t(i), counter});
        m_fnNo[i] = counter++;
    }
}

// Climbs from the subsystem to the top level, putting each number in front of the heading but
// behind the digits already stored. Subsystem 2 inside subsystem 1 gives <1.2.>Name and the digits
// 2, 1, so the subsystem's own number is at OutlineOwn_idx and the top-level one at
// OutlineTop_idx.
void CSmdlXfer::AddSectionHeading(int64_t row)
{
    QString heading = u'>' + FunctionName(Tables.BlockTBL[size_t(row)]);
    const int64_t own = int64_t(m_outlineDigits.size());
    // A parent is read before its contents, so its row is always the smaller one.
    for (int64_t r = row; r >= 0;) {
        heading.prepend(QString::number(m_fnNo[size_t(r)]) + u'.');
        m_outlineDigits.push_back(m_fnNo[size_t(r)]);
        const int64_t parent = Tables.BlockTBL[size_t(r)].ParentBlockTBL_idx;
        // A parent row that is not smaller ends the climb, so the loop finishes whatever the table
        // holds.
        r = parent < r ? parent : -1;
    }
    // Stored before the heading is appended, so Line_idx points at the heading itself. Rank stays
    // -1 until SortSections sets it.
    Tables.SortTBL.push_back(
        {int64_t(m_outlineDigits.size()) - 1, own, int64_t(m_generatedLines.size()), -1});
    AppendHeading(u'<' + heading);
}

// Sorts indexes and notes the result as Rank instead of moving the SortTBL rows, because
// ReorderSections finds the end of a section from the row after it.
void CSmdlXfer::SortSections()
{
    std::vector<size_t> order(Tables.SortTBL.size());
    std::iota(order.begin(), order.end(), 0);
    // Outline paths from the top-level number down: 1. before 1.1. before 1.2. before 2.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const stSortTBL &x = Tables.SortTBL[a];
        const stSortTBL &y = Tables.SortTBL[b];
        int64_t i = x.OutlineTop_idx;
        int64_t j = y.OutlineTop_idx;
        // The own number is stored first, so both paths are walked downwards from the top-level
        // number. Digits compare as numbers: 1.2. comes before 1.10., which a text comparison
        // would turn round.
        for (; i >= x.OutlineOwn_idx && j >= y.OutlineOwn_idx; --i, --j) {
            if (m_outlineDigits[size_t(i)] != m_outlineDigits[size_t(j)])
                return m_outlineDigits[size_t(i)] < m_outlineDigits[size_t(j)];
        }
        // One path ran out while all digits were equal: the shorter one, the enclosing subsystem,
        // goes first. Equal paths give false both ways, as a strict ordering must.
        return i >= x.OutlineOwn_idx ? false : j >= y.OutlineOwn_idx;
    });
    for (size_t rank = 0; rank < order.size(); ++rank)
        Tables.SortTBL[order[rank]].Rank = int64_t(rank);
    ReorderSections();
}

void CSmdlXfer::ReorderSections()
{
    const std::vector<stSortTBL> &sections = Tables.SortTBL;
    // Lines ahead of the first section, the <0.> heading and the top-level blocks, have no SortTBL
    // row and stay in front.
    const qsizetype firstHeading = sections.empty() ? m_generatedLines.size() : sections.front().Line_idx;
    m_outputLines = m_generatedLines.mid(0, firstHeading);
    std::vector<size_t> byRank(sections.size());
    for (size_t i = 0; i < sections.size(); ++i)
        byRank[size_t(sections[i].Rank)] = i;
    for (size_t i : byRank) {
        // A section ends where the next one begins in generation order, not in rank order: with 12
        // lines and headings at 4 and 9, the sections are 4 to 8 and 9 to 11.
        const qsizetype end = i + 1 < sections.size() ? sections[i + 1].Line_idx : m_generatedLines.size();
        m_outputLines.append(m_generatedLines.mid(sections[i].Line_idx, end - sections[i].Line_idx));
    }
}

// --- Blocks of a section ---

void CSmdlXfer::GenerateLogicText()
{
    m_generatedLines.clear();
    m_outputLines.clear();
    m_outlineDigits.clear();
    Tables.SortTBL.clear();
    NumberSubsystems();
    // Cleared before the first heading, since AppendHeading may already set it.
    m_unreadableLine.clear();
    AppendHeading(QStringLiteral("<0.>") + ModelName);
    const int64_t rows = int64_t(Tables.BlockTBL.size());
    // These hold the run in which a block was queued or written, not a flag. A run is named by its
    // first row, so stepping to the next one makes the old marks stale without clearing them.
    m_pendingIn.assign(size_t(rows), -1);
    m_doneIn.assign(size_t(rows), -1);
    m_triggerState = 0;
    bool connected = false;
    for (int64_t first = 0; first < rows;) {
        const int64_t parent = Tables.BlockTBL[size_t(first)].ParentBlockTBL_idx;
        int64_t end = first + 1;
        while (end < rows && Tables.BlockTBL[size_t(end)].ParentBlockTBL_idx == parent)
            ++end;
        if (first > 0 && parent >= 0)
            AddSectionHeading(parent);
        m_group = first;
        m_pending.clear();
        for (int64_t row = first; row < end; ++row) {
            const stBlockTBL &block = Tables.BlockTBL[size_t(row)];
            if (block.BlockType == kTriggerPortType) {
                // State 1 waits for a condition; WriteConditionBlock turns it to 2 once the if
                // line is written, and later Do lines from action records are then indented. The
                // trigger port is written during this scan, before WriteSubsystemBlocks, so its if
                // line stands ahead of the section's other blocks.
                m_triggerState = 1;
                MarkWritten(row);
                // Without a condition there is no section to open.
                if (m_triggerState == 1)
                    m_triggerState = 0;
            } else if (block.InputTBL_Sidx < 0) {
                MarkPending(row);
            }
        }
        // Connecting again would change nothing, so once is enough.
        if (!connected && !Tables.GotoTagTBL.empty()) {
            ConnectGotoFrom();
            connected = true;
        }
        WriteSubsystemBlocks();
        // Closes the if that the trigger port opened, after the last block of the section.
        if (m_triggerState == 2)
            m_generatedLines.append({QStringLiteral("else"), kDoNothing, QStringLiteral("endif")});
        m_triggerState = 0;
        first = end;
    }
}

void CSmdlXfer::ConnectGotoFrom()
{
    // The key holds the parent as well as the tag, so a Goto meets a From of its own subsystem;
    // emplace keeps the first From when several share a tag.
    std::map<std::pair<int64_t, int64_t>, int64_t> firstFrom;
    for (const stGoToFromTagTBL &from : Tables.FromTagTBL)
        firstFrom.emplace(std::pair(from.ParentBlockTBL_idx, from.TagIdx), from.BlockTBL_idx);
    // A Goto without a From of its tag is left as it is; the pairs after it are still connected.
    for (const stGoToFromTagTBL &gotoTag : Tables.GotoTagTBL) {
        const auto found = firstFrom.find(std::pair(gotoTag.ParentBlockTBL_idx, gotoTag.TagIdx));
        if (found == firstFrom.end())
            continue;
        stBlockTBL &gotoBlock = Tables.BlockTBL[size_t(gotoTag.BlockTBL_idx)];
        stBlockTBL &fromBlock = Tables.BlockTBL[size_t(found->second)];
        // Following the outputs of the Goto now reaches the blocks behind the From, and the From
        // counts as ready once the blocks feeding the Goto are written.
        gotoBlock.OutputBranchTBL_Sidx = fromBlock.OutputBranchTBL_Sidx;
        gotoBlock.OutputBranchTBL_Eidx = fromBlock.OutputBranchTBL_Eidx;
        fromBlock.InputTBL_Sidx = gotoBlock.InputTBL_Sidx;
        fromBlock.InputTBL_Eidx = gotoBlock.InputTBL_Eidx;
    }
}

// True when the inputs, and the trigger if there is one, come from the given source or from blocks
// written in this run. A negative source row counts as not fed; a block with neither inputs nor
// trigger passes.
bool CSmdlXfer::FedOnlyBy(const stBlockTBL &block, int64_t source) const
{
    auto fed = [&](int64_t src) {
        return src >= 0 &&
               (src == source || (src < int64_t(m_doneIn.size()) && m_doneIn[size_t(src)] == m_group));
    };
    for (int64_t k = block.InputTBL_Sidx; k >= 0 && k <= block.InputTBL_Eidx; ++k) {
        if (!fed(Tables.InputTBL[size_t(k)].SrcBlockTBL_idx))
            return false;
    }
    return block.TriggerTBL_idx < 0 || fed(Tables.TriggerTBL[size_t(block.TriggerTBL_idx)].SrcBlockTBL_idx);
}

bool CSmdlXfer::IsReady(const stBlockTBL &block) const
{
    // -1 matches no source, because negative rows are rejected first, so here written blocks alone
    // count.
    return FedOnlyBy(block, -1);
}

std::vector<int64_t> CSmdlXfer::Destinations(const stBlockTBL &block) const
{
    // A block reached by two lines is listed twice; callers test IsWaiting before they queue it.
    std::vector<int64_t> rows;
    for (int64_t b = block.OutputBranchTBL_Sidx; b >= 0 && b <= block.OutputBranchTBL_Eidx; ++b) {
        const stOutputBranchTBL &branch = Tables.OutputBranchTBL[size_t(b)];
        for (int64_t o = branch.OutputTBL_Sidx; o >= 0 && o <= branch.OutputTBL_Eidx; ++o) {
            const int64_t dst = Tables.OutputTBL[size_t(o)].DstBlockTBL_idx;
            if (dst >= 0 && dst < int64_t(Tables.BlockTBL.size()))
                rows.push_back(dst);
        }
    }
    return rows;
}

// Also true for a block already written, so testing it before MarkPending keeps a block from being
// queued twice in one run.
bool CSmdlXfer::IsWaiting(int64_t row) const
{
    return m_pendingIn[size_t(row)] == m_group || m_doneIn[size_t(row)] == m_group;
}

void CSmdlXfer::MarkPending(int64_t row)
{
    m_pending.push_back(row);
    m_pendingIn[size_t(row)] = m_group;
}

void CSmdlXfer::MarkWritten(int64_t row)
{
    const stBlockTBL &block = Tables.BlockTBL[size_t(row)];
    // A block without state records adds no lines but is still marked below, or the blocks behind
    // it would never count as fed.
    if (block.StateTBL_Sidx >= 0)
        WriteBlockLines(block);
    m_doneIn[size_t(row)] = m_group;
    m_pendingIn[size_t(row)] = -1;
}

// The first pending block with a destination that waits for it alone: a block neither
// pending nor written whose inputs come from it or from written blocks. -1 when none.
int64_t CSmdlXfer::ForcibleBlock() const
{
    // The result is a position in m_pending, not a block row.
    for (size_t i = 0; i < m_pending.size(); ++i) {
        for (int64_t dst : Destinations(Tables.BlockTBL[size_t(m_pending[i])])) {
            if (!IsWaiting(dst) && FedOnlyBy(Tables.BlockTBL[size_t(dst)], m_pending[i]))
                return int64_t(i);
        }
    }
    return -1;
}

// Scans the queue until a scan writes nothing, then breaks a loop by force. If A and D feed S and
// S feeds D, A is written and S queued but not ready; S is forced because D waits for it alone,
// and D follows in the next scan.
void CSmdlXfer::WriteSubsystemBlocks()
{
    for (;;) {
        bool took = false;
        // Blocks appended during the scan are reached in the same scan.
        for (size_t i = 0; i < m_pending.size(); ++i) {
            const int64_t row = m_pending[i];
            if (row < 0 || !IsReady(Tables.BlockTBL[size_t(row)]))
                continue;
            // Blanked rather than erased, so positions hold during the scan. MarkPending may
            // reallocate m_pending, which is why the loop goes by index.
            m_pending[i] = -1;
            MarkWritten(row);
            for (int64_t dst : Destinations(Tables.BlockTBL[size_t(row)])) {
                if (!IsWaiting(dst))
                    MarkPending(dst);
            }
            took = true;
        }
        std::erase(m_pending, -1);
        if (m_pending.empty())
            return;
        if (took)
            continue;
        // A feedback loop: write the first block that releases a waiting one, and queue
        // only the blocks that wait for it alone; a block already written is not queued
        // again, so that no block is written twice.
        const int64_t forced = ForcibleBlock();
        if (forced < 0)
            return;
        // Read before the erase, which shifts the entries behind it.
        const int64_t row = m_pending[size_t(forced)];
        m_pending.erase(m_pending.begin() + forced);
        for (int64_t dst : Destinations(Tables.BlockTBL[size_t(row)])) {
            if (!IsWaiting(dst) && FedOnlyBy(Tables.BlockTBL[size_t(dst)], row))
                MarkPending(dst);
        }
        MarkWritten(row);
    }
}

// --- Lines of a block ---

QString CSmdlXfer::PortText(const stBlockTBL &block) const
{
    if (block.BlockType == kInportType)
        return QStringLiteral("<input>");
    if (block.BlockType == kOutportType)
        return QStringLiteral("<output>");
    return {};
}

// The ranges a record carries choose its form: no S1 range gives plain lines from S2, S1 with S3
// but no S2 gives a switch, and any other record with S1 gives an if block.
void CSmdlXfer::WriteBlockLines(const stBlockTBL &block)
{
    const QString port = PortText(block);
    const int64_t last = std::min(block.StateTBL_Eidx, int64_t(Tables.StateTBL.size()) - 1);
    for (int64_t s = block.StateTBL_Sidx; s >= 0 && s <= last; ++s) {
        const stStateTBL &record = Tables.StateTBL[size_t(s)];
        if (record.MemberStateTBL_S1idx < 0) {
            const QString indent = m_triggerState == 2 ? kIndent : QString();
            for (int64_t p = record.MemberStateTBL_S2idx; p >= 0 && p <= record.MemberStateTBL_E2idx; ++p) {
                const QString &member = PairMember(p);
                const QString &state = PairState(p);
                // Without a state the member text is the line itself: Fn [Calc] is checked as a
                // function line named Calc, and other text is appended without a read-back.
                if (!state.isEmpty())
                    AppendLogicLine(DoLine(indent, member, port, state), LineKind::Do, member, state, port);
                else if (member.startsWith(kFnLineOpening) && member.endsWith(u']'))
                    AppendLogicLine(member, LineKind::Fn, member.mid(kFnLineOpening.size()).chopped(1));
                else
                    m_generatedLines.append(member);
            }
        } else if (record.MemberStateTBL_S2idx >= 0 || record.MemberStateTBL_S3idx < 0) {
            // A trigger port gives only the condition its section stands under.
            const bool trigger = m_triggerState == 1;
            // The flag above is taken first because this call moves m_triggerState from 1 to 2.
            WriteConditionBlock(record, port);
            if (trigger)
                return;
        } else {
            WriteSwitchBlock(record, port);
        }
    }
}

void CSmdlXfer::WriteConditionBlock(const stStateTBL &record, const QString &port)
{
    for (int64_t p = record.MemberStateTBL_S1idx; p >= 0 && p <= record.MemberStateTBL_E1idx; ++p) {
        AppendLogicLine(QStringLiteral("if <") + PairMember(p) + u'>' + port + QStringLiteral("が{") +
                            PairState(p) + u'}',
                        LineKind::If, PairMember(p), PairState(p), port);
        // For a trigger port the first condition is enough: the section's blocks become the body,
        // and GenerateLogicText writes the else and endif.
        if (m_triggerState == 1) {
            m_triggerState = 2;
            return;
        }
    }
    // A branch without a range still gets a Do nothing line, so neither side of the else is empty.
    auto actions = [&](int64_t first, int64_t last) {
        if (first < 0)
            m_generatedLines.append(kDoNothing);
        for (int64_t p = first; p >= 0 && p <= last; ++p)
            AppendLogicLine(DoLine(kIndent, PairMember(p), port, PairState(p)), LineKind::Do, PairMember(p),
                            PairState(p), port);
    };
    actions(record.MemberStateTBL_S2idx, record.MemberStateTBL_E2idx);
    m_generatedLines.append(QStringLiteral("else"));
    actions(record.MemberStateTBL_S3idx, record.MemberStateTBL_E3idx);
    m_generatedLines.append(QStringLiteral("endif"));
}

// The cases count from the selector's first value: ports numbered from 1 give case{1}
// for the first data port, ports numbered from 0 give case{0}.
void CSmdlXfer::WriteSwitchBlock(const stStateTBL &record, const QString &port)
{
    const int64_t condition = record.MemberStateTBL_S1idx;
    AppendLogicLine(QStringLiteral("switch <") + PairMember(condition) + u'>' + port + QStringLiteral("が"),
                    LineKind::Switch, PairMember(condition));
    // Only the text 0 starts the count at 0; any other state, an empty one included, starts it at
    // 1.
    int64_t number = PairState(condition) == QLatin1String("0") ? 0 : 1;
    for (int64_t p = record.MemberStateTBL_S3idx; p >= 0 && p <= record.MemberStateTBL_E3idx; ++p) {
        m_generatedLines.append(QStringLiteral("case{%1}").arg(number++));
        AppendLogicLine(DoLine(kIndent, PairMember(p), QString(), PairState(p)), LineKind::Do, PairMember(p),
                        PairState(p));
    }
    m_generatedLines.append({QStringLiteral("elsw"), kDoNothing, QStringLiteral("endsw")});
}

// --- Lines as the reader reads them back ---

void CSmdlXfer::AppendHeading(const QString &line)
{
    m_generatedLines.append(line);
    // The stored line keeps its signal markers; the read-back sees the text without them.
    const QString written = RemoveSignalMarkers(line);
    if (!LogicTextReadBack::ReadsAsHeading(written))
        KeepUnreadable(written);
}

void CSmdlXfer::AppendLogicLine(const QString &line, uint8_t kind, const QString &member,
                                const QString &state, const QString &port)
{
    m_generatedLines.append(line);
    // Only the first unreadable line is kept, so once there is one the costlier check is skipped,
    // though the line itself is already stored.
    if (!m_unreadableLine.isEmpty())
        return;
    const QString written = RemoveSignalMarkers(line);
    stIntendedLogicLine intended{kind, {{0, RemoveSignalMarkers(member)}}, std::nullopt};
    // A function line is compared by its cleaned name and a switch by its member alone; if and Do
    // lines also carry a state and the signal kind of their port.
    if (kind == LineKind::Fn) {
        intended.parts = {{0, CleanFunctionName(RemoveSignalMarkers(member))}};
    } else if (kind != LineKind::Switch) {
        intended.parts.emplace_back(2, RemoveSignalMarkers(state));
        intended.signalKind = SignalKindOfPort(port);
    }
    if (!LogicTextReadBack::ReadsAs(written, intended))
        KeepUnreadable(written);
}

void CSmdlXfer::KeepUnreadable(const QString &line)
{
    if (m_unreadableLine.isEmpty())
        m_unreadableLine = line;
}
