/*
 * Turns the Line sections of one model level into links between block rows. ReadLines copies the
 * sections into LineTBL and DstTBL, ConnectableLines sorts out those without a usable source port,
 * and three passes then fill the output, input and trigger tables of the blocks. Names are
 * resolved through FindBlockInLevel, which sees just the rows of the current level, so the level's
 * blocks must be in BlockTBL first. Connections that cannot be placed are noted in m_skipped and
 * the others go on. Links are stored as row numbers, with -1 for a range or entry not yet given.
 */
#include "importers/simulink/CInternedNames.h"
#include "importers/simulink/CSmdlXfer.h"
#include "model/TextUtilities.h"

#include <QHash>

namespace {

// The line of each port, by port number - 1; the table's size is the highest port.
std::vector<int64_t> PortTable(const std::vector<std::pair<int64_t, int64_t>> &portsAndLines)
{
    int64_t size = 0;
    for (const auto &[port, line] : portsAndLines)
        size = std::max(size, port);
    std::vector<int64_t> table(size_t(size), -1);
    for (const auto &[port, line] : portsAndLines)
        table[size_t(port - 1)] = line;
    return table;
}

} // namespace

int64_t CSmdlXfer::FindBlockInLevel(const QString &name)
{
    // The name index grows with the level: m_levelNamesTo is the last row already in it, and a
    // call adds just the rows that came since. It is built anew when the level starts at another
    // row or has become shorter than what was indexed.
    if (m_levelNamesFirst != m_levelFirst || m_levelNamesTo > m_levelLast) {
        m_levelNames.clear();
        m_levelNamesFirst = m_levelFirst;
        m_levelNamesTo = m_levelFirst - 1;
    }
    for (; m_levelNamesTo < m_levelLast; ++m_levelNamesTo) {
        const int64_t row = m_levelNamesTo + 1;
        // The first row with a name keeps it, so a repeated name leads to the earlier block. An
        // unknown name gives -1.
        if (!m_levelNames.contains(Tables.BlockTBL[size_t(row)].BlockName))
            m_levelNames.insert(Tables.BlockTBL[size_t(row)].BlockName, row);
    }
    return m_levelNames.value(name, -1);
}

void CSmdlXfer::ReadLines()
{
    // These tables hold one level at a time. The port texts run parallel to them, one source text
    // for a line and one destination text for a destination, so they must be cleared and filled
    // together.
    Tables.LineTBL.clear();
    Tables.DstTBL.clear();
    m_srcPortTexts.clear();
    m_dstPortTexts.clear();
    while (Pos < m_levelEnd && Key(Pos) == SmdlWords::Line) {
        const int64_t start = Pos;
        stLineTBL line;
        QString srcPortText;
        int64_t cursor = start;
        // A key that is found moves the cursor on; one that is missing sends it back to the start
        // of the section, so the next key is searched for from there. All three keys may thus be
        // absent.
        auto search = [&](const char *key) {
            const int64_t found = FindKey(cursor + 1, QString::fromLatin1(key));
            cursor = found >= 0 ? found : start;
            return found;
        };
        if (const int64_t at = search("Name"); at >= 0)
            line.SignalName = CInternedNames::ReplaceAngles(Value(at));
        if (const int64_t at = search("SrcBlock"); at >= 0)
            line.SrcBlock = CInternedNames::ReplaceAngles(Value(at));
        if (const int64_t at = search("SrcPort"); at >= 0) {
            srcPortText = Value(at);
            line.SrcPort = ParseLenientInt(srcPortText);
        }
        line.DstTBL_Sidx = int64_t(Tables.DstTBL.size());
        QString destination;
        // The depth starts at 1 for the brace that the Line itself opened. Nested sections raise
        // and lower it, so the destinations in all branches are gathered under the one line until
        // its own brace closes.
        int depth = 1;
        int64_t i = cursor + 1;
        for (; i < LineCount(); ++i) {
            if (Key(i) == QLatin1String("DstBlock")) {
                // The block name is held until its DstPort arrives, so an entry is made at the
                // port and not at the name.
                destination = CInternedNames::ReplaceAngles(Value(i));
            } else if (Key(i) == QLatin1String("DstPort")) {
                const bool trigger = Value(i) == QLatin1String("trigger");
                const int64_t port = trigger ? kTriggerPort : ParseLenientInt(Value(i));
                // The limit is checked before the number is narrowed to 32 bits and before
                // PortTable makes a table of that size.
                if (!trigger && port > kMaxPorts)
                    Fail(kTooManyPortsMessage.arg(m_lines[size_t(i)].number).arg(kMaxPorts));
                Tables.DstTBL.push_back({destination, int32_t(port)});
                m_dstPortTexts.push_back(Value(i));
            } else if (Value(i) == SmdlWords::Open) {
                ++depth;
            } else if (Key(i) == SmdlWords::Close && --depth == 0) {
                break;
            }
        }
        if (i >= LineCount())
            Fail(kUnclosedMessage.arg(m_lines[size_t(start)].number));
        if (line.SrcPort > kMaxPorts)
            Fail(kTooManyPortsMessage.arg(m_lines[size_t(start)].number).arg(kMaxPorts));
        // A line without destinations gets an end one below its start, which the loops over the
        // range take as empty.
        line.DstTBL_Eidx = int64_t(Tables.DstTBL.size()) - 1;
        Tables.LineTBL.push_back(line);
        m_srcPortTexts.push_back(srcPortText);
        // On return Pos rests on the closing brace of the last Line section, not behind it. It is
        // moved on just when another Line follows directly.
        Pos = i;
        if (Pos + 1 >= m_levelEnd || Key(Pos + 1) != SmdlWords::Line)
            break;
        ++Pos;
    }
}

bool CSmdlXfer::PlaceableDestination(int64_t dst) const
{
    // A port below 1 cannot index a port table. The trigger port passes as well, because it has a
    // table of its own.
    const int32_t port = Tables.DstTBL[size_t(dst)].DstPort;
    return port == kTriggerPort || port >= 1;
}

// Lines with a source that a port table can hold. A state port, an enable or an
// action port has no number: such a connection is listed in the notice and left
// out, and the rest of the model is still connected.
std::vector<bool> CSmdlXfer::ConnectableLines()
{
    std::vector<bool> connectable(Tables.LineTBL.size(), false);
    for (size_t l = 0; l < Tables.LineTBL.size(); ++l) {
        const stLineTBL &line = Tables.LineTBL[l];
        // A line drawn without a source connects nothing and is not worth a notice.
        if (line.SrcBlock.isEmpty())
            continue;
        // The notice shows the port as the model wrote it, since a word such as "state" is lost in
        // the parsed number.
        const QString source = line.SrcBlock + u':' + m_srcPortTexts[l];
        if (line.SrcPort < 1) {
            m_skipped.append(QStringLiteral("  %1 → (%2)").arg(source, line.SignalName));
            continue;
        }
        // One bad destination does not disqualify the line: it is noted here, and the passes below
        // skip it by the same test.
        connectable[l] = true;
        for (int64_t d = line.DstTBL_Sidx; d <= line.DstTBL_Eidx; ++d) {
            if (!PlaceableDestination(d))
                m_skipped.append(
                    QStringLiteral("  %1 → %2:%3")
                        .arg(source, Tables.DstTBL[size_t(d)].DstBlock, m_dstPortTexts[size_t(d)]));
        }
    }
    return connectable;
}

bool CSmdlXfer::ResolveLines()
{
    ReadLines();
    const std::vector<bool> connectable = ConnectableLines();
    // Both results are stored before they are combined. With the calls inside the && a mismatch in
    // the outputs would keep the inputs from being connected.
    const bool outputsWhole = ResolveOutputs(connectable);
    const bool inputsWhole = ResolveInputs(connectable);
    ResolveTriggers(connectable);
    return outputsWhole && inputsWhole;
}

// Lines are grouped by source block with a hash, so a level is connected in one
// pass over its lines however many blocks it holds.
bool CSmdlXfer::ResolveOutputs(const std::vector<bool> &connectable)
{
    // The hash finds the group; the vectors keep the groups in the order in which their sources
    // were first met, so the table order does not depend on hashing.
    QHash<QString, size_t> groupOf;
    std::vector<std::vector<std::pair<int64_t, int64_t>>> groups; // (port, line)
    std::vector<QString> groupSource;
    for (size_t l = 0; l < Tables.LineTBL.size(); ++l) {
        if (!connectable[l])
            continue;
        const QString &source = Tables.LineTBL[l].SrcBlock;
        auto found = groupOf.constFind(source);
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(source, groups.size());
            groups.emplace_back();
            groupSource.push_back(source);
        }
        groups[found.value()].push_back({Tables.LineTBL[l].SrcPort, int64_t(l)});
    }
    bool whole = true;
    for (size_t g = 0; g < groups.size(); ++g) {
        const int64_t row = FindBlockInLevel(groupSource[g]);
        if (row < 0)
            continue;
        const std::vector<int64_t> ports = PortTable(groups[g]);
        stBlockTBL &block = Tables.BlockTBL[size_t(row)];
        // A block without a range gets a new one as long as its highest connected port. A range
        // that exists already must have exactly that length: with rows 4 to 5 and a line on port 3
        // the block is reported and left as it is, because writing three entries would run into
        // the next block's.
        if (block.OutputBranchTBL_Sidx < 0) {
            block.OutputBranchTBL_Sidx = int64_t(Tables.OutputBranchTBL.size());
            Tables.OutputBranchTBL.resize(Tables.OutputBranchTBL.size() + ports.size());
            block.OutputBranchTBL_Eidx = int64_t(Tables.OutputBranchTBL.size()) - 1;
        } else if (block.OutputBranchTBL_Eidx - block.OutputBranchTBL_Sidx + 1 != int64_t(ports.size())) {
            m_skipped.append(QStringLiteral("  %1: 出力ポート数が線と合いません").arg(block.BlockName));
            whole = false;
            continue;
        }
        for (size_t p = 0; p < ports.size(); ++p) {
            stOutputBranchTBL &output = Tables.OutputBranchTBL[size_t(block.OutputBranchTBL_Sidx) + p];
            // The entry is reset first, so a port without a line ends up with no name and no
            // destinations. The reference stays valid below because the loop adds to OutputTBL,
            // not to OutputBranchTBL.
            output = stOutputBranchTBL();
            if (ports[p] < 0)
                continue;
            const stLineTBL &line = Tables.LineTBL[size_t(ports[p])];
            output.SignalName = line.SignalName;
            output.OutputTBL_Sidx = int64_t(Tables.OutputTBL.size());
            for (int64_t d = line.DstTBL_Sidx; d <= line.DstTBL_Eidx; ++d) {
                if (!PlaceableDestination(d))
                    continue;
                // A destination whose block is not in this level adds no entry, so the range may
                // be shorter than the line's list.
                const int64_t target = FindBlockInLevel(Tables.DstTBL[size_t(d)].DstBlock);
                if (target >= 0)
                    Tables.OutputTBL.push_back({target});
            }
            output.OutputTBL_Eidx = int64_t(Tables.OutputTBL.size()) - 1;
        }
    }
    return whole;
}

bool CSmdlXfer::ResolveInputs(const std::vector<bool> &connectable)
{
    // The same grouping as for the outputs, but by destination row: a line that branches to three
    // blocks is entered in three groups.
    QHash<int64_t, size_t> entryOf;
    std::vector<std::vector<std::pair<int64_t, int64_t>>> entries; // (port, line)
    std::vector<int64_t> entryBlock;
    for (size_t l = 0; l < Tables.LineTBL.size(); ++l) {
        if (!connectable[l])
            continue;
        const stLineTBL &line = Tables.LineTBL[l];
        for (int64_t d = line.DstTBL_Sidx; d <= line.DstTBL_Eidx; ++d) {
            const stDstTBL &dst = Tables.DstTBL[size_t(d)];
            // Trigger connections are left to ResolveTriggers, and PortTable must not get a port
            // below 1.
            if (dst.DstPort == kTriggerPort || dst.DstPort < 1)
                continue;
            const int64_t row = FindBlockInLevel(dst.DstBlock);
            if (row < 0)
                continue;
            auto found = entryOf.constFind(row);
            if (found == entryOf.constEnd()) {
                found = entryOf.insert(row, entries.size());
                entries.emplace_back();
                entryBlock.push_back(row);
            }
            entries[found.value()].push_back({dst.DstPort, int64_t(l)});
        }
    }
    bool whole = true;
    for (size_t e = 0; e < entries.size(); ++e) {
        const std::vector<int64_t> ports = PortTable(entries[e]);
        stBlockTBL &block = Tables.BlockTBL[size_t(entryBlock[e])];
        // Lines on ports 1 and 3 make three entries, the second one empty, so an entry's place in
        // the range is still its port number minus 1.
        if (block.InputTBL_Sidx < 0) {
            block.InputTBL_Sidx = int64_t(Tables.InputTBL.size());
            Tables.InputTBL.resize(Tables.InputTBL.size() + ports.size());
            block.InputTBL_Eidx = int64_t(Tables.InputTBL.size()) - 1;
        } else if (block.InputTBL_Eidx - block.InputTBL_Sidx + 1 != int64_t(ports.size())) {
            m_skipped.append(QStringLiteral("  %1: 入力ポート数が線と合いません").arg(block.BlockName));
            whole = false;
            continue;
        }
        for (size_t p = 0; p < ports.size(); ++p) {
            // A port without a line, or with an unknown source, keeps what its entry held. The
            // output pass, by contrast, resets its entries.
            if (ports[p] < 0)
                continue;
            const stLineTBL &line = Tables.LineTBL[size_t(ports[p])];
            const int64_t source = FindBlockInLevel(line.SrcBlock);
            if (source >= 0)
                Tables.InputTBL[size_t(block.InputTBL_Sidx) + p] = {line.SignalName, source};
        }
    }
    return whole;
}

void CSmdlXfer::ResolveTriggers(const std::vector<bool> &connectable)
{
    for (size_t l = 0; l < Tables.LineTBL.size(); ++l) {
        if (!connectable[l])
            continue;
        const stLineTBL &line = Tables.LineTBL[l];
        for (int64_t d = line.DstTBL_Sidx; d <= line.DstTBL_Eidx; ++d) {
            if (Tables.DstTBL[size_t(d)].DstPort != kTriggerPort)
                continue;
            const int64_t row = FindBlockInLevel(Tables.DstTBL[size_t(d)].DstBlock);
            if (row < 0)
                continue;
            stBlockTBL &block = Tables.BlockTBL[size_t(row)];
            // A block has one trigger entry, made at its first trigger line. A further line to the
            // same trigger with a known source overwrites it.
            if (block.TriggerTBL_idx < 0) {
                block.TriggerTBL_idx = int64_t(Tables.TriggerTBL.size());
                Tables.TriggerTBL.push_back(stTriggerTBL());
            }
            const int64_t source = FindBlockInLevel(line.SrcBlock);
            if (source >= 0)
                Tables.TriggerTBL[size_t(block.TriggerTBL_idx)] = {line.SignalName, source};
        }
    }
}
