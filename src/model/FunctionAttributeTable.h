#pragma once

#include <QString>

#include <set>

class CDocumentData;
class CListedSettings;

// The document's function-attribute definitions as the header page edits them.

inline constexpr int kMaxFunctionAttributes = 16;

// One item per definition, with the definition's key; every key goes into the used keys.
void AppendFunctionAttributeItems(const CDocumentData &data, CListedSettings &items, std::set<int> &usedKeys);
// Replaces the items by the two default definitions FS (key 1) and SE (key 2).
void ResetFunctionAttributeItems(CListedSettings &items, std::set<int> &usedKeys);
// Gives each item without a key the smallest key not used in this showing of
// the page (written back, so a second apply keeps it), replaces the table and
// brings every unit function's attribute in line: a key without definition
// becomes no attribute. True when the table or a unit function changed.
bool StoreFunctionAttributeItems(CDocumentData &data, CListedSettings &items, std::set<int> &usedKeys);

// The number at the start of the text as the factor edits read it (blanks,
// sign, digits, decimals, exponent); 0 when the text starts otherwise.
double ParseLeadingNumber(const QString &text);
// The page shows factors with two decimals, so a factor changed only when
// the two-decimal forms differ.
bool FactorDiffers(float stored, double entered);
