#pragma once

#include "model/stFunctionType.h"

#include <QString>

#include <set>
#include <vector>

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
// After the table was replaced by one whose keys mean other definitions (read
// from another document): each unit function takes the key of the definition
// with its former symbol, or no attribute when the new table has none.
void MapFunctionAttributesBySymbol(CDocumentData &data, const std::vector<stFunctionType> &before);
// The definitions of the document's table that some unit function carries and
// the given table lacks (by symbol), in the document's order.
std::vector<stFunctionType> AttributesInUseMissingFrom(const CDocumentData &data,
                                                       const std::vector<stFunctionType> &table);
// Appends the definitions to the table, each with the smallest key the table
// does not use, as far as the table has room; the definitions that found none.
std::vector<stFunctionType> CarryOverAttributes(std::vector<stFunctionType> &table,
                                                const std::vector<stFunctionType> &definitions);
// Brings every unit function's attribute in line with the table: the symbol of
// its key's definition, or no attribute for a key without one. True when a
// unit function changed.
bool AlignFunctionAttributes(CDocumentData &data);

// The number at the start of the text as the factor edits read it (blanks,
// sign, digits, decimals, exponent); 0 when the text starts otherwise.
double ParseLeadingNumber(const QString &text);
// The page shows factors with two decimals, so a factor changed only when
// the two-decimal forms differ.
bool FactorDiffers(float stored, double entered);
