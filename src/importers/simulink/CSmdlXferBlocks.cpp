/*
 * Turns one Simulink block at a time into rows that pair a member text with a state text.
 * RunRoutine picks a block routine by number; the routine builds its texts from the block's
 * parameters and from the signal names at its ports, then appends records to StateTBL and pairs to
 * MemberStateTBL. A record holds index ranges for its condition, then and else pairs, so it must
 * be added before its pairs, which must follow in that order and in the announced number.
 * Tables.CurrentBlock is a working copy, and each change of its state range is written back to
 * BlockTBL at Pos.
 */
#include "importers/simulink/CSmdlXfer.h"
#include "importers/simulink/SmdlModelLine.h"
#include "importers/simulink/SmdlSignalNames.h"
#include "model/TextUtilities.h"

#include <array>

namespace {

using Routine = bool (CSmdlXfer::*)();

// A comparison parameter's text and its symbol; an unknown text has none.
QString Symbol(const QString &text, std::initializer_list<std::pair<const char *, const char16_t *>> table)
{
    // The match is exact, including case and spaces, and the first matching entry wins.
    for (const auto &[name, symbol] : table) {
        if (text == QLatin1String(name))
            return QString::fromUtf16(symbol);
    }
    return {};
}

// c0*v^(n-1)+...+c(n-2)*v+c(n-1) in parentheses; one coefficient stands alone.
QString Polynomial(const QStringList &coefficients, const QString &v)
{
    // value(0) yields an empty string for an empty list, where indexing would be out of range.
    if (coefficients.size() <= 1)
        return coefficients.value(0);
    QString text = QStringLiteral("(");
    const qsizetype last = coefficients.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        // The power falls from last to 1 over the loop, and the constant term follows after it.
        // Coefficients 1, 2, 3 with v = x give (1*x^2+2*x+3).
        const qsizetype power = last - i;
        text += coefficients[i] + u'*' + v;
        if (power > 1)
            text += u'^' + QString::number(power);
        text += u'+';
    }
    return text + coefficients[last] + u')';
}

// A limit text: subtracting "-x" is written as adding x.
QString Offset(const QString &input, const QString &limit)
{
    // The sign is folded into the operator: limit -5 gives input＋5 and limit 5 gives input‐5.
    // These are not the ASCII signs; SumBlock joins its terms with the same two characters.
    if (limit.startsWith(u'-'))
        return input + u'＋' + limit.mid(1);
    return input + u'‐' + limit;
}

} // namespace

// Returns false for a number outside the table, otherwise whatever the chosen routine reports.
bool CSmdlXfer::RunRoutine(int64_t routine)
{
    // The position in this list is the routine number, so inserting or reordering entries changes
    // what existing numbers call. DemuxBlock is listed twice because two numbers share it. Too few
    // entries for kRoutineCount would still compile and leave null pointers at the end, which the
    // range check below does not catch.
    static const std::array<Routine, kRoutineCount> kRoutines = {
        &CSmdlXfer::SubSystemBlock,
        &CSmdlXfer::BusCreatorBlock,
        &CSmdlXfer::ConstantBlock,
        &CSmdlXfer::BusSelectorBlock,
        &CSmdlXfer::DataTypeConversionBlock,
        &CSmdlXfer::DeadZoneBlock,
        &CSmdlXfer::DemuxBlock,
        &CSmdlXfer::DigitalClockBlock,
        &CSmdlXfer::FromBlock,
        &CSmdlXfer::GainBlock,
        &CSmdlXfer::GotoBlock,
        &CSmdlXfer::GroundBlock,
        &CSmdlXfer::InportBlock,
        &CSmdlXfer::IntegratorBlock,
        &CSmdlXfer::LogicBlock,
        &CSmdlXfer::MatlabFcnBlock,
        &CSmdlXfer::MultiPortSwitchBlock,
        &CSmdlXfer::MuxBlock,
        &CSmdlXfer::OutportBlock,
        &CSmdlXfer::ProductBlock,
        &CSmdlXfer::RandomNumberBlock,
        &CSmdlXfer::DemuxBlock,
        &CSmdlXfer::RelationalOperatorBlock,
        &CSmdlXfer::RelayBlock,
        &CSmdlXfer::SaturateBlock,
        &CSmdlXfer::SqrtBlock,
        &CSmdlXfer::SumBlock,
        &CSmdlXfer::SwitchBlock,
        &CSmdlXfer::TransferFcnBlock,
        &CSmdlXfer::TransportDelayBlock,
        &CSmdlXfer::ReferenceBlock,
        &CSmdlXfer::TriggerPortBlock,
        &CSmdlXfer::ScopeBlock,
        &CSmdlXfer::DerivativeBlock,
    };
    if (routine < 0 || routine >= kRoutineCount)
        return false;
    return (this->*kRoutines[size_t(routine)])();
}

// --- Texts of the current block's signals ---

namespace {

// A port's line name, or the name of the block that drives it; false when neither.
bool SignalOf(const stSmdlTableSet &tables, const stInputTBL &input, QString &text)
{
    // A name on the line takes precedence over the name of the driving block.
    if (!input.SignalName.isEmpty()) {
        text = input.SignalName;
        return true;
    }
    // On failure text keeps its old content, so callers must test the result before using it.
    if (input.SrcBlockTBL_idx < 0 || input.SrcBlockTBL_idx >= int64_t(tables.BlockTBL.size()))
        return false;
    text = tables.BlockTBL[size_t(input.SrcBlockTBL_idx)].BlockName;
    return true;
}

// The Port parameter as a 0-based index of the parent's ports; an empty one is port 1.
int64_t ParentPortIndex(const stBlockInf &parameters)
{
    // Port "3" gives 2. A Port of 0 gives -1, which falls below the parent's first port and is
    // rejected by the range checks in both callers.
    const QString &port = parameters[stBlockInf::Port];
    return port.isEmpty() ? 0 : int64_t(ParseLenientInt(port)) - 1;
}

} // namespace

// Starts from the block's own name and replaces it only when a better one is found, so the result
// falls back to that name. The text is wrapped by WrapSignal at the end on every path.
void CSmdlXfer::GetOutputText(QString &text) const
{
    const stBlockTBL &block = Tables.CurrentBlock;
    text = block.BlockName;
    if (block.OutputBranchTBL_Sidx >= 0) {
        // Only a block with exactly one output branch entry takes the signal's name. With several
        // entries no single name would fit, so the block name stays.
        if (block.OutputBranchTBL_Sidx == block.OutputBranchTBL_Eidx &&
            !Tables.OutputBranchTBL[size_t(block.OutputBranchTBL_Sidx)].SignalName.isEmpty())
            text = Tables.OutputBranchTBL[size_t(block.OutputBranchTBL_Sidx)].SignalName;
    } else if (block.ParentBlockTBL_idx >= 0) {
        // An Outport names the signal that leaves its subsystem at the same port.
        const stBlockTBL &parent = Tables.BlockTBL[size_t(block.ParentBlockTBL_idx)];
        // With the parent's outputs at 10 to 12 and Port 2, this is entry 11. The sum means
        // nothing when the parent has no outputs, hence the test of the start index before the
        // table is read.
        const int64_t port = parent.OutputBranchTBL_Sidx + ParentPortIndex(Tables.CurrentBlockInf);
        if (parent.OutputBranchTBL_Sidx >= 0 && port >= parent.OutputBranchTBL_Sidx &&
            port <= parent.OutputBranchTBL_Eidx) {
            const QString &name = Tables.OutputBranchTBL[size_t(port)].SignalName;
            text = name.isEmpty() ? parent.BlockName : name;
        }
    }
    text = WrapSignal(text);
}

// Finds the signal at the 0-based input n, or at the trigger when n is kTriggerPort. When nothing
// is found text is left untouched, so a caller can preset a default; InportBlock relies on this.
void CSmdlXfer::GetInputText(QString &text, int64_t n) const
{
    const stBlockTBL &block = Tables.CurrentBlock;
    QString found;
    bool have = false;
    // The trigger line belongs to the enclosing subsystem, so it is looked up through the parent
    // and not among the current block's inputs.
    if (n == kTriggerPort) {
        if (block.ParentBlockTBL_idx >= 0) {
            const stBlockTBL &parent = Tables.BlockTBL[size_t(block.ParentBlockTBL_idx)];
            if (parent.TriggerTBL_idx >= 0)
                have = SignalOf(Tables, Tables.TriggerTBL[size_t(parent.TriggerTBL_idx)], found);
        }
    } else if (block.InputTBL_Sidx >= 0) {
        // The end index is inclusive: inputs 4 to 6 accept n from 0 to 2. A larger n finds nothing
        // and does not fall through to the parent.
        if (n >= 0 && n <= block.InputTBL_Eidx - block.InputTBL_Sidx)
            have = SignalOf(Tables, Tables.InputTBL[size_t(block.InputTBL_Sidx + n)], found);
    } else if (block.ParentBlockTBL_idx >= 0) {
        // An Inport reads the signal that enters its subsystem at the same port.
        const stBlockTBL &parent = Tables.BlockTBL[size_t(block.ParentBlockTBL_idx)];
        // Here n plays no part; the block's own Port parameter selects the parent's input.
        const int64_t port = parent.InputTBL_Sidx + ParentPortIndex(Tables.CurrentBlockInf);
        if (parent.InputTBL_Sidx >= 0 && port >= parent.InputTBL_Sidx && port <= parent.InputTBL_Eidx)
            have = SignalOf(Tables, Tables.InputTBL[size_t(port)], found);
    }
    if (have)
        text = WrapSignal(found);
}

// Takes k from 1, as Simulink counts its ports, and returns an empty text when that input has no
// signal.
QString CSmdlXfer::Input(int64_t k) const
{
    QString text;
    GetInputText(text, k - 1);
    return text;
}

int64_t CSmdlXfer::InputCount() const
{
    // The range is inclusive, so 4 to 6 counts as 3, and an empty pair such as -1 and -2 counts as
    // 0.
    return std::max<int64_t>(0, Tables.CurrentBlock.InputTBL_Eidx - Tables.CurrentBlock.InputTBL_Sidx + 1);
}

// --- Records and pairs ---

void CSmdlXfer::AddPair(const QString &member, const QString &state)
{
    // Pairs are only appended, so they land in the ranges that the latest AddStateRecord reserved,
    // in the order of the calls.
    Tables.MemberStateTBL.push_back({MemberTexts.Intern(member), StateTexts.Intern(state)});
}

// Opens a record for a condition pairs, b then pairs and c else pairs. The counts are promises:
// the caller must push exactly a + b + c pairs before it adds another record, or later ranges
// point at the wrong pairs.
void CSmdlXfer::AddStateRecord(int64_t a, int64_t b, int64_t c)
{
    const int64_t s = int64_t(Tables.StateTBL.size());
    // The block now covers this record alone. A routine that adds several must remember the first
    // index and call Finish, or only the last record stays attached to the block.
    Tables.CurrentBlock.StateTBL_Sidx = s;
    Tables.CurrentBlock.StateTBL_Eidx = s;
    Tables.BlockTBL[size_t(Pos)] = Tables.CurrentBlock;
    // A negative count means none; MultiPortSwitchBlock passes -1 as c when it has no inputs.
    a = std::max<int64_t>(a, 0);
    b = std::max<int64_t>(b, 0);
    c = std::max<int64_t>(c, 0);
    // The ranges start at the present end of the table, which is why no pair of this record may be
    // pushed earlier.
    const int64_t p = int64_t(Tables.MemberStateTBL.size());
    auto range = [](int64_t first, int64_t count) {
        // An empty range is written as -1 to -2, so that end - start + 1 still gives 0.
        return count > 0 ? std::pair<int64_t, int64_t>(first, first + count - 1)
                         : std::pair<int64_t, int64_t>(-1, -2);
    };
    // With p = 20 and counts 1, 0, 3 the ranges are 20 to 20, -1 to -2, and 21 to 23.
    const auto [s1, e1] = range(p, a);
    const auto [s2, e2] = range(p + a, b);
    const auto [s3, e3] = range(p + a + b, c);
    Tables.StateTBL.push_back({s1, e1, s2, e2, s3, e3});
}

// Stretches the block's range from first to the newest record. The records of one block must
// therefore be consecutive, with none for another block added in between.
void CSmdlXfer::Finish(int64_t first)
{
    Tables.CurrentBlock.StateTBL_Sidx = first;
    Tables.CurrentBlock.StateTBL_Eidx = int64_t(Tables.StateTBL.size()) - 1;
    Tables.BlockTBL[size_t(Pos)] = Tables.CurrentBlock;
}

// Adds up to two records after the block's existing ones: below the lower limit the member takes
// that limit, above the upper limit it takes the upper one.
void CSmdlXfer::AddLimitRecords(const QString &member, const QString &lower, const QString &upper,
                                const QString &lowerSkip, const QString &upperSkip)
{
    // Must be read before any record is added here, since AddStateRecord overwrites it. The caller
    // must already have added the block's first record; with that at 5 and both limits present,
    // the block ends up with 5 to 7.
    const int64_t first = Tables.CurrentBlock.StateTBL_Sidx;
    // Limits are compared as text, not as numbers. An empty skip text excludes nothing further,
    // because empty limits are already left out.
    if (!lower.isEmpty() && lower != lowerSkip) {
        AddStateRecord(1, 1, 0);
        AddPair(member, member + u'＜' + lower);
        AddPair(member, lower);
    }
    if (!upper.isEmpty() && upper != upperSkip) {
        AddStateRecord(1, 1, 0);
        AddPair(member, member + u'＞' + upper);
        AddPair(member, upper);
    }
    Finish(first);
}

// Writes the unconditional assignment first, so the limit records that follow act on the value it
// has just set.
void CSmdlXfer::AddLimitedAssignment(const QString &lower, const QString &upper, const QString &lowerSkip,
                                     const QString &upperSkip, const QString &prefix)
{
    QString out;
    GetOutputText(out);
    AddStateRecord(0, 1, 0);
    AddPair(out, prefix + Input(1));
    AddLimitRecords(out, lower, upper, lowerSkip, upperSkip);
}

void CSmdlXfer::AddLimits(const QString &out)
{
    AddLimitRecords(out, Param(stBlockInf::OutMin), Param(stBlockInf::OutMax), QString(), QString());
}

// [member | open + IN1 + "，" + ... + INn + close]
void CSmdlXfer::AddSignalListRecord(const QString &member, const QString &open, const QString &close)
{
    // Without inputs the list is empty and the state is just open followed by close.
    QStringList inputs;
    for (int64_t k = 1; k <= InputCount(); ++k)
        inputs.append(Input(k));
    AddStateRecord(0, 1, 0);
    AddPair(member, open + inputs.join(u'，') + close);
}

// [out | state]
bool CSmdlXfer::AssignOutput(const QString &state)
{
    QString out;
    GetOutputText(out);
    AddStateRecord(0, 1, 0);
    AddPair(out, state);
    return true;
}

// [out | state], then the records of the block's output limits
bool CSmdlXfer::AssignLimitedOutput(const QString &state)
{
    QString out;
    GetOutputText(out);
    AddStateRecord(0, 1, 0);
    AddPair(out, state);
    AddLimits(out);
    return true;
}

// if [member | condition] then [out | whenTrue] else [out | whenFalse]
bool CSmdlXfer::AssignDecision(const QString &member, const QString &condition, const QString &whenTrue,
                               const QString &whenFalse)
{
    QString out;
    GetOutputText(out);
    // One pair for each of the three ranges. The calls below must keep this order, because a
    // pair's place alone decides whether it is the condition, the then part or the else part.
    AddStateRecord(1, 1, 1);
    AddPair(member, condition);
    AddPair(out, whenTrue);
    AddPair(out, whenFalse);
    return true;
}

// [out | open + IN1 + "，" + ... + INn + ")"]
bool CSmdlXfer::AssignSignalList(const QString &open)
{
    QString out;
    GetOutputText(out);
    AddSignalListRecord(out, open, QStringLiteral(")"));
    return true;
}

// Keeps the block's index, its parent's index and the interned tag in the given table. No state
// record is added, so the block's state range stays as it was.
bool CSmdlXfer::AddTagRecord(std::vector<stGoToFromTagTBL> &tags)
{
    tags.push_back(
        {Pos, Tables.CurrentBlock.ParentBlockTBL_idx, GotoTags.Intern(Param(stBlockInf::GotoTag))});
    return true;
}

// --- The routines ---

bool CSmdlXfer::SubSystemBlock()
{
    // The function name forms the member, and the state is deliberately empty since nothing is
    // assigned here.
    AddStateRecord(0, 1, 0);
    AddPair(QStringLiteral("Fn [") + FunctionName(Tables.CurrentBlock) + u']', QString());
    return true;
}

bool CSmdlXfer::BusCreatorBlock()
{
    return AssignSignalList(QStringLiteral("Bus("));
}

bool CSmdlXfer::ConstantBlock()
{
    return AssignOutput(Param(stBlockInf::Value));
}

bool CSmdlXfer::BusSelectorBlock()
{
    const stBlockTBL &block = Tables.CurrentBlock;
    // Needs exactly one input and at least a first output entry; otherwise it fails before any
    // table is changed.
    if (block.InputTBL_Sidx < 0 || block.InputTBL_Sidx != block.InputTBL_Eidx ||
        block.OutputBranchTBL_Sidx < 0)
        return false;
    // The markers come off so that the element index can be placed inside them: the whole of
    // bus(1) is marked again below, not just the bus name.
    const QString bus = RemoveSignalMarkers(Input(1));
    const int64_t first = block.OutputBranchTBL_Sidx;
    const int64_t count = block.OutputBranchTBL_Eidx - first + 1;
    const QString blockName = block.BlockName;
    // One record carries all outputs as then pairs, so the loop must push exactly count of them.
    AddStateRecord(0, count, 0);
    for (int64_t k = 0; k < count; ++k) {
        // Elements count from 0. For bus B, a second output named spd gives the pair spd and B(1);
        // unnamed, its member is built from the block name and (1).
        const QString suffix = QStringLiteral("(%1)").arg(k);
        QString member = Tables.OutputBranchTBL[size_t(first + k)].SignalName;
        if (member.isEmpty())
            member = blockName + suffix;
        CleanSignalName(member);
        AddPair(member, SmdlMarkers::kSignalBegin + bus + suffix + SmdlMarkers::kSignalEnd);
    }
    return true;
}

bool CSmdlXfer::DataTypeConversionBlock()
{
    // With an empty prefix this is a plain copy of the input, and with empty skip texts each limit
    // that is present gets a record.
    AddLimitedAssignment(Param(stBlockInf::OutMin), Param(stBlockInf::OutMax), QString(), QString(),
                         QString());
    return true;
}

bool CSmdlXfer::DeadZoneBlock()
{
    const QString lower = Param(stBlockInf::LowerValue);
    const QString upper = Param(stBlockInf::UpperValue);
    // With either limit missing the block gets no record, yet the routine still reports success.
    if (lower.isEmpty() || upper.isEmpty())
        return true;
    QString out;
    GetOutputText(out);
    const QString in = Input(1);
    AddStateRecord(1, 1, 0);
    // Taken right after the first record, because the next AddStateRecord moves the start index.
    const int64_t first = Tables.CurrentBlock.StateTBL_Sidx;
    AddPair(out, lower + u'≦' + out + u'≦' + upper);
    AddPair(out, QStringLiteral("0"));
    // A limit written exactly as 0 gets no record of its own, so the block has between one and
    // three records.
    if (lower != QLatin1String("0")) {
        AddStateRecord(1, 1, 0);
        AddPair(out, out + u'＜' + lower);
        // A lower limit of -2 gives the input ＋2, and in the branch below an upper limit of 3
        // gives the input ‐3.
        AddPair(out, Offset(in, lower));
    }
    if (upper != QLatin1String("0")) {
        AddStateRecord(1, 1, 0);
        AddPair(out, out + u'＞' + upper);
        AddPair(out, Offset(in, upper));
    }
    Finish(first);
    return true;
}

bool CSmdlXfer::DemuxBlock()
{
    // Uses the first input only. With several output entries GetOutputText supplies the block
    // name, so one pair stands for all of them.
    return AssignOutput(Input(1));
}

bool CSmdlXfer::DigitalClockBlock()
{
    QString out;
    GetOutputText(out);
    const QString period = Param(stBlockInf::SampleTime);
    // The output's own markers are removed first, so that the full mod expression sits inside a
    // single pair of markers.
    const QString clock = SmdlMarkers::kSignalBegin + RemoveSignalMarkers(out) + QStringLiteral(" mod ") +
                          period + SmdlMarkers::kSignalEnd;
    // One condition with two outcomes: a period of 0.1 puts +0.1 in the then pair and +0 in the
    // else pair.
    AddStateRecord(1, 1, 1);
    AddPair(clock, QStringLiteral("0"));
    AddPair(out, u'+' + period);
    AddPair(out, QStringLiteral("+0"));
    return true;
}

bool CSmdlXfer::FromBlock()
{
    return AddTagRecord(Tables.FromTagTBL);
}

bool CSmdlXfer::GainBlock()
{
    return AssignOutput(Input(1) + QStringLiteral(" * ") + Param(stBlockInf::Gain));
}

bool CSmdlXfer::GotoBlock()
{
    return AddTagRecord(Tables.GotoTagTBL);
}

bool CSmdlXfer::GroundBlock()
{
    return AssignOutput(QStringLiteral("0"));
}

// Inside a subsystem the state is the signal that enters it at the Inport's port,
// marked so that later steps can tell a value from outside; at the top level it
// stays the Inport's own output.
bool CSmdlXfer::InportBlock()
{
    QString out;
    GetOutputText(out);
    // Preset because GetInputText leaves its argument alone when no entering signal is found.
    QString source = out;
    GetInputText(source, 0);
    AddStateRecord(0, 1, 0);
    AddPair(out, ReplaceAllText(source, SmdlMarkers::kSignalBegin, SmdlMarkers::kInportBegin));
    return true;
}

bool CSmdlXfer::IntegratorBlock()
{
    // The exact texts -inf and inf count as no limit. Limits -inf and 10 give the ∫ assignment and
    // one record for the upper limit.
    AddLimitedAssignment(Param(stBlockInf::LowerSaturationLimit), Param(stBlockInf::UpperSaturationLimit),
                         QStringLiteral("-inf"), QStringLiteral("inf"), QStringLiteral("∫"));
    return true;
}

bool CSmdlXfer::LogicBlock()
{
    const QString op = Param(stBlockInf::Operator);
    QString prefix;
    QString joint;
    // AND and OR set the text between inputs, so a and b give a∧b; NOT sets only a prefix, giving
    // ￢a.
    if (op == QLatin1String("AND"))
        joint = QStringLiteral("∧");
    else if (op == QLatin1String("OR"))
        joint = QStringLiteral("∨");
    else if (op == QLatin1String("NOT"))
        prefix = QStringLiteral("￢");
    QStringList inputs;
    for (int64_t k = 1; k <= InputCount(); ++k)
        inputs.append(Input(k));
    return AssignOutput(prefix + inputs.join(joint));
}

bool CSmdlXfer::MatlabFcnBlock()
{
    const QString name = Param(stBlockInf::MATLABFcn);
    for (const stFncInfTBL &function : Tables.FncInfTBL) {
        if (function.FunctionName != name)
            continue;
        // The block points at the function's existing records instead of getting copies. Blocks
        // that call the same function share these rows, so editing them for one block changes the
        // others.
        Tables.CurrentBlock.StateTBL_Sidx = function.StateTBL_Sidx;
        Tables.CurrentBlock.StateTBL_Eidx = function.StateTBL_Eidx;
        Tables.BlockTBL[size_t(Pos)] = Tables.CurrentBlock;
        return true;
    }
    // No function of that name: the block is left unchanged and the failure is reported.
    return false;
}

bool CSmdlXfer::MultiPortSwitchBlock()
{
    // Only the exact text off makes the cases start at 1; an empty or different setting starts
    // them at 0.
    const QString firstCase =
        Param(stBlockInf::zeroidx) == QLatin1String("off") ? QStringLiteral("1") : QStringLiteral("0");
    const int64_t n = InputCount();
    QString out;
    GetOutputText(out);
    // The first input selects, and the rest are data inputs placed in the third range while the
    // second stays empty. Four inputs give one condition pair and three data pairs.
    AddStateRecord(1, 0, n - 1);
    AddPair(Input(1), firstCase);
    for (int64_t k = 2; k <= n; ++k)
        AddPair(out, Input(k));
    AddLimits(out);
    return true;
}

bool CSmdlXfer::MuxBlock()
{
    return AssignSignalList(QStringLiteral("Vect("));
}

// An Outport copies its input within its output limits, as a type conversion does.
bool CSmdlXfer::OutportBlock()
{
    return DataTypeConversionBlock();
}

// A sign missing from a short Inputs text (Inputs may give only a count) multiplies.
bool CSmdlXfer::ProductBlock()
{
    const QString signs = Param(stBlockInf::Inputs);
    QString text = signs.startsWith(u'/') ? QStringLiteral("1/") + Input(1) : Input(1);
    for (int64_t k = 2; k <= InputCount(); ++k) {
        // k counts from 1 and the signs from 0. The size test must come first to keep the index in
        // range; Inputs 2 with two inputs a and b has no second sign and gives a*b.
        const bool multiply = k > signs.size() || signs[k - 1] == u'*';
        text += (multiply ? u'*' : u'/') + Input(k);
    }
    return AssignLimitedOutput(text);
}

bool CSmdlXfer::RandomNumberBlock()
{
    // Succeeds without adding a record, so the block keeps its earlier state range.
    return true;
}

bool CSmdlXfer::RelationalOperatorBlock()
{
    const QString symbol =
        Symbol(Param(stBlockInf::Operator),
               {{">", u"＞"}, {">=", u"≧"}, {"<", u"＜"}, {"<=", u"≦"}, {"==", u"＝"}, {"~=", u"≠"}});
    const QString in1 = Input(1);
    // The first input serves as the member and as the left side: a, <= and b give the condition
    // a≦b.
    return AssignDecision(in1, in1 + symbol + Input(2), QStringLiteral("TRUE"), QStringLiteral("FALSE"));
}

bool CSmdlXfer::RelayBlock()
{
    const QString in1 = Input(1);
    // An input a with on value 5 and outputs 1 and 0 gives the condition a＞5, then 1, else 0.
    return AssignDecision(in1, in1 + u'＞' + Param(stBlockInf::OnSwitchValue),
                          Param(stBlockInf::OnOutputValue), Param(stBlockInf::OffOutputValue));
}

bool CSmdlXfer::SaturateBlock()
{
    AddLimitedAssignment(Param(stBlockInf::LowerLimit), Param(stBlockInf::UpperLimit), QString(), QString(),
                         QString());
    return true;
}

bool CSmdlXfer::SqrtBlock()
{
    return AssignOutput(u'√' + Input(1));
}

// A sign missing from a short Inputs text adds.
bool CSmdlXfer::SumBlock()
{
    const QString signs = Param(stBlockInf::Inputs);
    QString text;
    for (int64_t k = 1; k <= InputCount(); ++k) {
        // Signs +- with a and b give a‐b, and -+ gives ‐a＋b. As in ProductBlock, the size test
        // guards the index.
        const bool plus = k > signs.size() || signs[k - 1] == u'+';
        text += (plus ? u'＋' : u'‐') + Input(k);
    }
    // Each term was given a sign in the loop, so a leading plus is dropped; a leading minus
    // carries meaning and stays.
    if (text.startsWith(u'＋'))
        text.remove(0, 1);
    return AssignLimitedOutput(text);
}

bool CSmdlXfer::SwitchBlock()
{
    // The keys are the full Criteria texts, so a variant in spacing finds no symbol.
    const QString symbol = Symbol(Param(stBlockInf::Criteria), {{"u2 > Threshold", u"＞"},
                                                                {"u2 >= Threshold", u"≧"},
                                                                {"u2 < Threshold", u"＜"},
                                                                {"u2 <= Threshold", u"≦"},
                                                                {"u2 = Threshold", u"＝"},
                                                                {"u2 ~= Threshold", u"≠"}});
    const QString in2 = Input(2);
    // The second input is the control: when its condition holds the first input passes, otherwise
    // the third.
    return AssignDecision(in2, in2 + symbol + Param(stBlockInf::Threshold), Input(1), Input(3));
}

// The input's own text stands for the variable of the polynomials.
bool CSmdlXfer::TransferFcnBlock()
{
    const QString v = Input(1);
    // A single coefficient 1 over coefficients 1 and 2, with input u, gives 1/(1*u+2).
    const QString numerator = Polynomial(SplitMdlLine(Param(stBlockInf::Numerator)), v);
    const QString denominator = Polynomial(SplitMdlLine(Param(stBlockInf::Denominator)), v);
    return AssignOutput(numerator + u'/' + denominator);
}

bool CSmdlXfer::TransportDelayBlock()
{
    // The Japanese text says that the input is delayed by DelayTime seconds.
    return AssignOutput(Input(1) + QStringLiteral("を") + Param(stBlockInf::DelayTime) +
                        QStringLiteral("sec遅延させる"));
}

bool CSmdlXfer::ReferenceBlock()
{
    // Library references of other source types are accepted but get no record.
    if (Param(stBlockInf::SourceType) != QLatin1String("Compare To Constant"))
        return true;
    const QString symbol =
        Symbol(Param(stBlockInf::relop),
               {{">", u"＞"}, {">=", u"≧"}, {"<", u"＜"}, {"<=", u"≦"}, {"=", u"＝"}, {"~=", u"≠"}});
    const QString in1 = Input(1);
    return AssignDecision(in1, in1 + symbol + Param(stBlockInf::Const), QStringLiteral("TRUE"),
                          QStringLiteral("FALSE"));
}

bool CSmdlXfer::TriggerPortBlock()
{
    QString trigger;
    GetInputText(trigger, kTriggerPort);
    // A condition without any action: the record states only which signal triggers the subsystem
    // and how. The trigger text stays empty when the parent has none.
    AddStateRecord(1, 0, 0);
    AddPair(trigger, Param(stBlockInf::TriggerType));
    return true;
}

bool CSmdlXfer::ScopeBlock()
{
    QString out;
    GetOutputText(out);
    // The scope's name goes into the member, and the state is the bare list of inputs without
    // brackets.
    AddSignalListRecord(QStringLiteral("Scope(") + out + u')', QString(), QString());
    return true;
}

bool CSmdlXfer::DerivativeBlock()
{
    return AssignOutput(u'Δ' + Input(1) + QStringLiteral("／Δt"));
}
