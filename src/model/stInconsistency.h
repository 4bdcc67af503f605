#pragma once

#include <QString>

#include <array>
#include <cstdint>

// A same-member non-contradiction rule: two if conditions and the statement
// that, placed between them, keeps the second from contradicting the first.
struct stNonInconsistency
{
    static constexpr int kNameCapacity = 72;

    int32_t DoFlg = 0;
    QString If1Member;
    QString If1Status;
    QString If2Member;
    QString If2Status;
    QString DoMember;
    QString DoStatus;

    bool operator==(const stNonInconsistency &other) const = default;
};

// A semantic relation: conditions that contradict each other, with its message.
struct stInconsistency
{
    static constexpr int kConditionCapacity = 10;
    static constexpr int kNameCapacity = 72;
    static constexpr int kMessageCapacity = 63;

    struct Condition
    {
        QString Member;
        QString Status;

        bool operator==(const Condition &other) const = default;
    };

    int64_t ConditionCount = 0;
    std::array<Condition, kConditionCapacity> conditions;
    QString Message;

    bool operator==(const stInconsistency &other) const = default;
};
