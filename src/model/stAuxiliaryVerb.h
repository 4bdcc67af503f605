#pragma once

#include <QString>

#include <cstdint>

// One auxiliary verb that conditions and cases may end with.
struct stAuxiliaryVerb
{
    static constexpr int kTextCapacity = 256;

    uint8_t ID = 0;
    QString text;
    // Set for verbs that draw attention; they are shown in the second verb font.
    uint8_t Flg = 0;
};
