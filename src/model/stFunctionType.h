#pragma once

#include <QString>

#include <cstdint>

// One function attribute (type) of the document.
struct stFunctionType
{
    static constexpr int kMarkCapacity = 4;
    static constexpr int kDetailsCapacity = 128;

    uint8_t ID = 0;
    QString mark;
    QString Details;

    bool operator==(const stFunctionType &other) const = default;
};

// Effort units of the document.
struct stWorkTable
{
    int32_t UseWorkNo = 0;
    int32_t ImportUnit = 1;
    float UnitDayToHour = 8.0f;
    float UnitMonthToDay = 20.0f;
    float UnitYearToMonth = 12.0f;

    bool operator==(const stWorkTable &other) const = default;
};

// Column titles of the effort views; capacities exclude the terminator.
struct stTitleTable
{
    QString IDTitle;
    QString FuncNameTitle;
    QString FuncTitle;
    QString SignTitle;
    QString ChildTitle;
    QString WorkTitle;
    QString TotalTitle;

    bool operator==(const stTitleTable &other) const = default;
};
