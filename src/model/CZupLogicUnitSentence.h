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
    // An action that ends the conditions open before it; the actions chained after a
    // condition ("〜場合、Aし、Bする") leave it open for the next one.
    uint8_t ClosesBranches = 1;
};
