#pragma once

#include "panes/CJumper.h"

#include <QString>

// The jump target of a likely contradiction's heading: proposes the
// same-member rule that would accept the two states, in the rule editor. OK
// adds the rule to the document's list, sorted, and marks the document
// modified; Cancel drops it.
class CJumperToIntraMemberConsistency : public CJumper
{
  public:
    CJumperToIntraMemberConsistency(const QString &member, const QString &firstState,
                                    const QString &secondState)
        : m_member(member), m_firstState(firstState), m_secondState(secondState)
    {
    }
    void Jump() override;

  private:
    QString m_member;
    QString m_firstState;
    QString m_secondState;
};
