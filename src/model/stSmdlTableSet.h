#pragma once

#include <QString>

#include <cstdint>
#include <vector>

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

// Three start and end rows in the member-state table.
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

// The tables of the last Simulink import that the document file keeps.
struct stSmdlTableSet
{
    std::vector<stBlockTBL> blockTable;
    std::vector<stStateTBL> stateTable;

    bool operator==(const stSmdlTableSet &other) const = default;
};
