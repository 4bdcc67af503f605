#pragma once

#include "model/CZupLogicSentence.h"

#include <QString>

// A comment that becomes a comment line.
class CZupLogicComment : public CZupLogicSentence
{
  public:
    CZupLogicComment() = default;
    explicit CZupLogicComment(const QString &text) : Text(text) {}

    QString Text;
};
