#pragma once

#include <QString>

class CCoreServices;
class CDocumentData;
class CZupFunction;

struct stPrefixOutcome
{
    int changed = 0;
    int refused = 0;
};

// Puts the prefix before every member name of the unit function's logic that
// the vocabulary does not hold, as far as the part stays within its length,
// and reports each change and refusal through the services (results pane)
// with a jump to the line. The changed lines carry the change bar.
stPrefixOutcome PrefixUnregisteredMemberNames(CDocumentData &data, CZupFunction &function,
                                              const QString &prefix, CCoreServices *services);

// The prefix dialog's OK: the active function window's unit function gets the
// prefix; its logic column shows the new names and cannot undo across them,
// and the document is marked modified when a name changed.
void AppendPrefixToUnregisteredMemberNames(const QString &prefix);
