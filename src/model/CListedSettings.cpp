/*
 * Backs the list dialogs with two checks, empty items and repeated keys, and with the deletions
 * that settle them. Everything rests on the virtual GetKey and IsEmpty of the items, so one set of
 * loops serves lists whose keys are worked out differently. HasProblems descends from a list into
 * the nested lists of its items, where the state list applies stricter rules of its own.
 */
#include "model/CListedSettings.h"

#include "model/stLiteral.h"
#include "model/stLogicLine.h"

#include <set>

CListedSettingsItem::CListedSettingsItem(QString text) : text(std::move(text)) {}

// Defined here, where CListedSettings is complete: the header only forward-declares it ahead of
// the item, and deleting children needs the full type.
CListedSettingsItem::~CListedSettingsItem() = default;

CListedSettings::CListedSettings() = default;

CListedSettings::~CListedSettings() = default;

bool CListedSettings::HasProblems() const
{
    QString key;
    for (const auto &item : m_items) {
        if (item->IsInvalid() || item->IsEmpty())
            return true;
    }
    // Empty items were ruled out above, so a key found twice here is a real name and not two
    // blanks.
    if (FindDuplicate(key))
        return true;
    for (const auto &item : m_items) {
        if (item->children && item->children->HasProblems())
            return true;
    }
    return false;
}

CListedSettingsItem &CListedSettings::Append(std::unique_ptr<CListedSettingsItem> item)
{
    m_items.push_back(std::move(item));
    return *m_items.back();
}

void CListedSettings::RemoveAt(size_t index)
{
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CListedSettings::HasEmptyItem() const
{
    for (const auto &item : m_items) {
        if (item->IsEmpty())
            return true;
    }
    return false;
}

void CListedSettings::RemoveEmptyItems()
{
    std::erase_if(m_items, [](const auto &item) { return item->IsEmpty(); });
}

bool CListedSettings::FindDuplicate(QString &key) const
{
    std::set<QString> seen;
    for (const auto &item : m_items) {
        QString itemKey = item->GetKey();
        if (!seen.insert(itemKey).second) {
            key = std::move(itemKey);
            return true;
        }
    }
    return false;
}

void CListedSettings::RemoveDuplicatesOf(const QString &key)
{
    bool first = true;
    // The flag is captured by reference, so it outlives any copy of the predicate that the
    // algorithm makes.
    std::erase_if(m_items, [&](const auto &item) {
        if (item->GetKey() != key)
            return false;
        const bool remove = !first;
        first = false;
        return remove;
    });
}

CMemberDlgStateListedSettingsItem::CMemberDlgStateListedSettingsItem(QString name, QString definition)
    : name(std::move(name)), definition(std::move(definition))
{
}

QString CMemberDlgStateListedSettingsItem::GetKey() const
{
    return NormalNegationForm(name);
}

// Replaces the base check and does not descend further. A name with two or more marks is a problem
// even when its key is unique.
bool CMemberDlgStateListedSettings::HasProblems() const
{
    QString key;
    if (HasEmptyItem() || FindDuplicate(key))
        return true;
    for (size_t i = 0; i < Count(); ++i) {
        const QString &name = ItemAt<CMemberDlgStateListedSettingsItem>(i).name;
        if (ContainsNotationBracket(name) || IsNegationMarksOnly(name) || HasMultipleNegations(name))
            return true;
    }
    return false;
}

CMemberDlgMemberListedSettingsItem::CMemberDlgMemberListedSettingsItem(QString name, QString definition)
    : name(std::move(name)), definition(std::move(definition))
{
    // Created at once, because States() dereferences it unchecked.
    children = std::make_unique<CMemberDlgStateListedSettings>();
}

bool CMemberDlgMemberListedSettingsItem::IsInvalid() const
{
    return ContainsNotationBracket(name);
}

CFunctionTypeListedSettingsItem::CFunctionTypeListedSettingsItem(QString symbol, QString explanation, int key)
    : symbol(std::move(symbol)), explanation(std::move(explanation)), key(key)
{
}

QString NormalNegationForm(const QString &stateName)
{
    return ParseNegationPrefix(stateName).GetText();
}

bool IsNegationMarksOnly(const QString &stateName)
{
    const stLiteral literal = ParseNegationPrefix(stateName);
    return literal.count > 0 && literal.text.isEmpty();
}

bool HasMultipleNegations(const QString &stateName)
{
    return ParseNegationPrefix(stateName).count > 1;
}
