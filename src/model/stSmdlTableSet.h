#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

// The tables of an imported Simulink model. Rows refer to each other by index:
// -1 is none, and an empty first/last range is -1/-2 so that a loop over it runs
// zero times.

// One block of an imported Simulink model.
struct stBlockTBL
{
    QString BlockName;
    int64_t BlockType = 0;
    int64_t Sid = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int64_t ParentBlockTBL_idx = 0;
    int64_t InputTBL_Sidx = 0;
    int64_t InputTBL_Eidx = 0;
    int64_t TriggerTBL_idx = 0;
    int64_t OutputBranchTBL_Sidx = 0;
    int64_t OutputBranchTBL_Eidx = 0;
    int64_t StateTBL_Sidx = 0;
    int64_t StateTBL_Eidx = 0;

    bool operator==(const stBlockTBL &other) const = default;
};

// Three start and end rows in the member-state table: conditions, then, else.
struct stStateTBL
{
    int64_t MemberStateTBL_S1idx = 0;
    int64_t MemberStateTBL_E1idx = 0;
    int64_t MemberStateTBL_S2idx = 0;
    int64_t MemberStateTBL_E2idx = 0;
    int64_t MemberStateTBL_S3idx = 0;
    int64_t MemberStateTBL_E3idx = 0;

    bool operator==(const stStateTBL &other) const = default;
};

// One input port, or the trigger port, and the line that reaches it.
struct stInputTBL
{
    QString SignalName;
    int64_t SrcBlockTBL_idx = -1;

    bool operator==(const stInputTBL &other) const = default;
};

using stTriggerTBL = stInputTBL;

// One output port and the destination blocks of its line.
struct stOutputBranchTBL
{
    QString SignalName;
    int64_t OutputTBL_Sidx = -1;
    int64_t OutputTBL_Eidx = -2;

    bool operator==(const stOutputBranchTBL &other) const = default;
};

struct stOutputTBL
{
    int64_t DstBlockTBL_idx = -1;

    bool operator==(const stOutputTBL &other) const = default;
};

struct stMemberStateTBL
{
    int64_t MemberIdx = -1;
    int64_t StateIdx = -1;

    bool operator==(const stMemberStateTBL &other) const = default;
};

// A SubSystem block and the model lines between which its contents stand.
struct stSubnoTBL
{
    int64_t BlockTBL_idx = -1;
    int64_t StartLine = -1;
    int64_t EndLine = -1;

    bool operator==(const stSubnoTBL &other) const = default;
};

// A dispatch entry: the translation routine of a block-type index.
struct stBlkFuncTBL
{
    int64_t BlockType = -1;
    int64_t Handler = -1; // routine number of the converter

    bool operator==(const stBlkFuncTBL &other) const = default;
};

struct stParamTBL
{
    QString ParamName;
    QString ParamValue;

    bool operator==(const stParamTBL &other) const = default;
};

// A destination of a line; port 10000 is the trigger port.
struct stDstTBL
{
    QString DstBlock;
    int32_t DstPort = 0;

    bool operator==(const stDstTBL &other) const = default;
};

struct stLineTBL
{
    QString SignalName;
    QString SrcBlock;
    int64_t SrcPort = 0;
    int64_t DstTBL_Sidx = -1;
    int64_t DstTBL_Eidx = -2;

    bool operator==(const stLineTBL &other) const = default;
};

struct stFncInfTBL
{
    QString FunctionName;
    int64_t StateTBL_Sidx = -1;
    int64_t StateTBL_Eidx = -1;

    bool operator==(const stFncInfTBL &other) const = default;
};

struct stGoToFromTagTBL
{
    int64_t BlockTBL_idx = -1;
    int64_t ParentBlockTBL_idx = -1;
    int64_t TagIdx = -1;

    bool operator==(const stGoToFromTagTBL &other) const = default;
};

// The parameters of one block: one text per model parameter, empty when absent.
struct stBlockInf
{
    enum Slot {
        BlockType,
        Inputs,
        OutputSignals,
        Value,
        OutMin,
        OutMax,
        RndMeth,
        LowerValue,
        UpperValue,
        SampleTime,
        Outputs,
        GotoTag,
        Gain,
        Multiplication,
        ParamMin,
        ParamMax,
        Port,
        PortDimensions,
        InitialCondition,
        UpperSaturationLimit,
        LowerSaturationLimit,
        WrappedStateUpperValue,
        WrappedStateLowerValue,
        Operator,
        MATLABFcn,
        DataPortOrder,
        DataPortIndices,
        DataPortForDefault,
        OutDataTypeStr,
        BusObject,
        InitialOutput,
        CollapseMode,
        CollapseDim,
        Mean,
        Variance,
        Seed,
        X0,
        zeroidx,
        OutPortSampleTimeOpt,
        OutPortSampleTimeMultiple,
        OnSwitchValue,
        OffSwitchValue,
        OnOutputValue,
        OffOutputValue,
        UpperLimit,
        LowerLimit,
        Iterations,
        Criteria,
        Threshold,
        TriggerType,
        Numerator,
        Denominator,
        DelayTime,
        BufferSize,
        PadeOrder,
        SourceType,
        P,
        I,
        D,
        N,
        relop,
        Const,
        SlotCount
    };
    // The parameter names of the slots, in slot order.
    static const std::array<QString, SlotCount> &Names();

    std::array<QString, SlotCount> values;

    const QString &operator[](Slot slot) const { return values[slot]; }
    QString &operator[](Slot slot) { return values[slot]; }
    bool operator==(const stBlockInf &other) const = default;
};

struct stFnNoTBL
{
    int64_t BlockTBL_idx = -1;
    int64_t FnNo = 0;

    bool operator==(const stFnNoTBL &other) const = default;
};

struct stSortTBL
{
    int64_t OutlineTop_idx = -1;
    int64_t OutlineOwn_idx = -1;
    int64_t Line_idx = -1;
    int64_t Rank = -1;

    bool operator==(const stSortTBL &other) const = default;
};

struct stDecisionInfTBL
{
    std::array<int64_t, 4> values{};

    bool operator==(const stDecisionInfTBL &other) const = default;
};

struct stLogicalFormulaTBL
{
    std::array<QString, 3> texts;

    bool operator==(const stLogicalFormulaTBL &other) const = default;
};

struct stLogicalFormulaDMTBL
{
    QString text;
    int64_t first = 0;
    int64_t second = 0;

    bool operator==(const stLogicalFormulaDMTBL &other) const = default;
};

struct stLogicalFormulaDTBL
{
    std::array<QString, 2> texts;

    bool operator==(const stLogicalFormulaDTBL &other) const = default;
};

// The tables of one Simulink conversion; the document keeps a copy of the last
// successful one, of which its file saves the block and state tables.
struct stSmdlTableSet
{
    std::vector<stBlockTBL> BlockTBL;
    stBlockTBL CurrentBlock;
    std::vector<stInputTBL> InputTBL;
    std::vector<stTriggerTBL> TriggerTBL;
    std::vector<stOutputBranchTBL> OutputBranchTBL;
    std::vector<stOutputTBL> OutputTBL;
    std::vector<stStateTBL> StateTBL;
    std::vector<stMemberStateTBL> MemberStateTBL;
    std::vector<stSubnoTBL> SubnoTBL;
    std::vector<stBlkFuncTBL> BlkFuncTBL;
    std::vector<stParamTBL> ParamTBL;
    std::vector<stDstTBL> DstTBL;
    std::vector<stLineTBL> LineTBL;
    std::vector<stFncInfTBL> FncInfTBL;
    // Keyed by SID: one huge SID in a model costs one record, not SID + 1 of them.
    std::unordered_map<int64_t, stBlockInf> BlockInfTBL;
    std::vector<stBlockInf> DefaultBlockInfTBL;
    stBlockInf CurrentBlockInf;
    std::vector<stGoToFromTagTBL> GotoTagTBL;
    std::vector<stGoToFromTagTBL> FromTagTBL;
    std::vector<stFnNoTBL> FnNoTBL;
    std::vector<stSortTBL> SortTBL;
    std::vector<stDecisionInfTBL> DecisionInfTBL;
    std::vector<stLogicalFormulaTBL> LogicalFormulaTBL;
    std::vector<stLogicalFormulaDMTBL> LogicalFormulaDMTBL;
    std::vector<stLogicalFormulaDTBL> LogicalFormulaDTBL;

    bool operator==(const stSmdlTableSet &other) const = default;
};
