#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CDocumentData;
class CWordUses;
class CZupFunction;
class QMenu;

// The input candidates for the caret of a logic line: member names at an empty
// member field, state names at an empty state field, auxiliary verbs at an
// empty auxiliary-verb field, the called unit functions at an empty Fn line.
struct stCandidates
{
    enum Kind { None = 0, Members = 1, States = 2, Callees = 3, AuxiliaryVerbs = 5 };

    QStringList texts;
    int kind = None;
    // Index of the first unregistered name behind registered ones; 0 for none.
    int separator = 0;
    bool negationMarkAllowed = false;
    bool sameNameSelectable = false;
};

// The candidates of line `line` of the function at a column; returns the field's
// code, which may be non-zero with an empty list.
int CollectInputCandidates(const CDocumentData &data, const CZupFunction &function, const CWordUses &uses,
                           qsizetype line, int64_t column, stCandidates &out);

// The first id of the candidate items of the context menu.
inline constexpr int kFirstCandidateCommand = 1000;
inline constexpr int kMaxCandidateItems = 64;
// Fills the candidate submenu (its placeholder goes); a separator stands before
// entry `separator` when it is not 0, and the ids after it skip one.
void FillCandidateMenu(QMenu *submenu, const stCandidates &candidates);
// The entry a candidate command stands for; -1 for an id that is none.
int CandidateIndexOfCommand(int command, int separator);
