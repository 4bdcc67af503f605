#pragma once

#include "model/stLiteral.h"

#include <QList>
#include <QString>

class CZupFunction;

struct stTestCondition
{
    // The member as written; for a negated condition with its quantifier made dual.
    QString member;
    stLiteral state;
};

// One test item: the conditions under which an action line is reached (the outermost
// first) and the action, the expected result.
struct stTestItem
{
    QList<stTestCondition> conditions;
    QString actionMember;
    stLiteral actionState;
    const CZupFunction *function = nullptr;
};
