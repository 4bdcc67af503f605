#pragma once

// A sentence of the prose analysis on its way to logic lines: a condition or action
// (CZupLogicUnitSentence) or a comment (CZupLogicComment).
class CZupLogicSentence
{
  public:
    virtual ~CZupLogicSentence() = default;
};
