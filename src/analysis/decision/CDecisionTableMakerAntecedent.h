#pragma once

#include "model/stLiteral.h"

#include <QString>

#include <set>

// What holds where a decision-table rule's action stands: a condition (an assumption) or
// an action met earlier on the same path (a former action). The objects are shared by the
// antecedent sets of many rules; the raw table owns them.
class CDecisionTableMakerAntecedent
{
  public:
    virtual ~CDecisionTableMakerAntecedent() = default;

    QString GetMember() const { return member; }
    // The text that stands in the member's cell of a table.
    virtual QString GetText() const = 0;
    virtual bool IsAssumption() const = 0;

    std::set<int> positions;
    QString member;
    stLiteral literal;
};

class CDecisionTableMakerAssumption : public CDecisionTableMakerAntecedent
{
  public:
    QString GetText() const override { return literal.GetText(); }
    bool IsAssumption() const override { return true; }
};

class CDecisionTableMakerFormerAction : public CDecisionTableMakerAntecedent
{
  public:
    QString GetText() const override { return u'[' + literal.GetText() + u']'; }
    bool IsAssumption() const override { return false; }
};

// Member, then negated before affirmative, then state text; the class is no part of the
// key, so an assumption and a former action of one literal are one element of a set.
struct AntecedentLess
{
    bool operator()(const CDecisionTableMakerAntecedent *a, const CDecisionTableMakerAntecedent *b) const;
};

using AntecedentSet = std::set<CDecisionTableMakerAntecedent *, AntecedentLess>;

// Inserts the antecedent; when the set holds an equal one, that one takes the positions
// of the new one instead.
void InsertAntecedent(AntecedentSet &set, CDecisionTableMakerAntecedent *antecedent);
