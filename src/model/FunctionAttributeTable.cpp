/*
 * Moves function-attribute definitions between the document's table and an editable item list, and
 * keeps the unit functions in step with the table. A function carries a definition's key and a
 * copy of its symbol, with key 0 for no attribute, so a change of the table must be followed by
 * AlignFunctionAttributes. The same set of used keys has to go through filling, resetting and
 * storing the items. Two helpers read and compare factors.
 */
#include "model/FunctionAttributeTable.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CListedSettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Starts at 1 because 0 means no attribute, and records the key at once so that the next call
// gives another: {1, 2, 4} yields 3, then 5.
int SmallestUnusedKey(std::set<int> &usedKeys)
{
    int key = 1;
    while (usedKeys.contains(key))
        ++key;
    usedKeys.insert(key);
    return key;
}

QString DefaultExplanation(const char16_t *japanese, const char16_t *english)
{
    const bool isJapanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    return isJapanese ? QString::fromUtf16(japanese) : Capitalize(QString::fromUtf16(english));
}

} // namespace

void AppendFunctionAttributeItems(const CDocumentData &data, CListedSettings &items, std::set<int> &usedKeys)
{
    for (const stFunctionType &type : data.functionTypes) {
        items.Append(std::make_unique<CFunctionTypeListedSettingsItem>(type.mark, type.Details, type.ID));
        usedKeys.insert(type.ID);
    }
}

void ResetFunctionAttributeItems(CListedSettings &items, std::set<int> &usedKeys)
{
    items.Clear();
    items.Append(std::make_unique<CFunctionTypeListedSettingsItem>(
        QStringLiteral("FS"), DefaultExplanation(u"機能安全", u"functional safety"), 1));
    items.Append(std::make_unique<CFunctionTypeListedSettingsItem>(
        QStringLiteral("SE"), DefaultExplanation(u"セキュリティ", u"security"), 2));
    // Earlier keys stay in the set, so a new item cannot take a key that unit functions may still
    // carry from a removed definition.
    usedKeys.insert({1, 2});
}

bool StoreFunctionAttributeItems(CDocumentData &data, CListedSettings &items, std::set<int> &usedKeys)
{
    std::vector<stFunctionType> table;
    for (size_t i = 0; i < items.Count(); ++i) {
        auto &item = items.ItemAt<CFunctionTypeListedSettingsItem>(i);
        // A negative key marks an item that has not been stored yet.
        if (item.key < 0)
            item.key = SmallestUnusedKey(usedKeys);
        table.push_back({uint8_t(item.key), item.symbol, item.explanation});
    }
    // The comparison must come before the move, which empties the new table.
    const bool changed = table != data.functionTypes;
    data.functionTypes = std::move(table);
    data.functionTypeCount = data.functionTypes.size();
    // The alignment stands on the left so that it runs even when the table changed; the other way
    // round, the short circuit would skip it.
    return AlignFunctionAttributes(data) || changed;
}

// The whole key map is built before any function changes, so no function is mapped twice. If A=1,
// B=2 became B=1, functions with 2 get 1 and those with 1 get 0.
void MapFunctionAttributesBySymbol(CDocumentData &data, const std::vector<stFunctionType> &before)
{
    std::map<uint8_t, uint8_t> keys;
    for (const stFunctionType &old : before) {
        const auto now = std::find_if(data.functionTypes.begin(), data.functionTypes.end(),
                                      [&old](const stFunctionType &type) { return type.mark == old.mark; });
        keys.emplace(old.ID, now == data.functionTypes.end() ? 0 : now->ID);
    }
    for (auto &[id, function] : data.functionHolder.Functions()) {
        const auto key = keys.find(function.WorkNum.TypeNo);
        function.WorkNum.TypeNo = key == keys.end() ? 0 : key->second;
    }
    // Only the keys are new so far; this brings the symbol copies in line.
    AlignFunctionAttributes(data);
}

std::vector<stFunctionType> AttributesInUseMissingFrom(const CDocumentData &data,
                                                       const std::vector<stFunctionType> &table)
{
    std::set<uint8_t> used;
    for (const auto &[id, function] : std::as_const(data.functionHolder).Functions()) {
        if (function.WorkNum.TypeNo != 0)
            used.insert(function.WorkNum.TypeNo);
    }
    std::vector<stFunctionType> missing;
    for (const stFunctionType &type : data.functionTypes) {
        // Symbols are compared, not keys, as the same key may mean different definitions in the
        // two tables.
        const bool known = std::any_of(table.begin(), table.end(), [&type](const stFunctionType &other) {
            return other.mark == type.mark;
        });
        if (used.contains(type.ID) && !known)
            missing.push_back(type);
    }
    return missing;
}

// Symbols are not checked against the table, so the caller passes only definitions it lacks, as
// AttributesInUseMissingFrom finds them. The keys are new ones; functions with the former keys
// need MapFunctionAttributesBySymbol.
std::vector<stFunctionType> CarryOverAttributes(std::vector<stFunctionType> &table,
                                                const std::vector<stFunctionType> &definitions)
{
    std::set<int> keys;
    for (const stFunctionType &type : table)
        keys.insert(type.ID);
    std::vector<stFunctionType> left;
    for (const stFunctionType &type : definitions) {
        if (table.size() >= size_t(kMaxFunctionAttributes)) {
            left.push_back(type);
            continue;
        }
        table.push_back({uint8_t(SmallestUnusedKey(keys)), type.mark, type.Details});
    }
    return left;
}

bool AlignFunctionAttributes(CDocumentData &data)
{
    bool changed = false;
    for (auto &[id, function] : data.functionHolder.Functions()) {
        stFunctionType type;
        data.GetFunctionAttribute(function.WorkNum.TypeNo, type);
        // The ID is compared with the key to tell a definition that was found from one that was
        // not.
        const bool defined = function.WorkNum.TypeNo != 0 && type.ID == function.WorkNum.TypeNo;
        const uint8_t key = defined ? function.WorkNum.TypeNo : 0;
        // The comparison below uses the shortened symbol too, so a long mark does not count as a
        // change on every call.
        const QString symbol = defined ? type.mark.left(FunctionDefaults::TypeLength) : QString();
        if (function.WorkNum.TypeNo == key && function.WorkNum.Type == symbol)
            continue;
        function.WorkNum.TypeNo = key;
        function.WorkNum.Type = symbol;
        changed = true;
    }
    return changed;
}

double ParseLeadingNumber(const QString &text)
{
    // Text after the number is ignored: "1.5h" gives 1.5, ".5" gives 0.5 and "x2" gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

bool FactorDiffers(float stored, double entered)
{
    // Rounding to hundredths hides float error: a stored 1.1 and an entered 1.1 both give 110,
    // while 1.11 gives 111.
    return std::llround(double(stored) * 100.0) != std::llround(entered * 100.0);
}
