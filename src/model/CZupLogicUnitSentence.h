#pragma once

#include "model/CZupLogicSentence.h"

#include <QString>

#include <array>
#include <cstdint>

// A condition (becomes an if line) or an action (becomes a Do line).
class CZupLogicUnitSentence : public CZupLogicSentence
{
  public:
    static constexpr int TextCount = 4;

    // Member, particle, state and closing particle.
    std::array<QString, TextCount> Texts;
    uint8_t IsCondition = 0;
};
