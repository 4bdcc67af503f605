#pragma once

#include <QString>

#include <memory>
#include <vector>

class CListedSettings;

// One entry of a settings list edited in a dialog. Items compare by their key;
// an item may own a nested list (a member name's state names).
class CListedSettingsItem
{
  public:
    explicit CListedSettingsItem(QString text = QString());
    virtual ~CListedSettingsItem();
    CListedSettingsItem(const CListedSettingsItem &) = delete;
    CListedSettingsItem &operator=(const CListedSettingsItem &) = delete;

    virtual bool IsInvalid() const { return false; }
    virtual bool IsEmpty() const { return GetKey().isEmpty(); }
    virtual QString GetKey() const { return text; }

    QString text;
    std::unique_ptr<CListedSettings> children;
};

// The ordered, owning list behind the list dialogs: it finds empty and
// duplicated items and deletes them when the user agrees.
class CListedSettings
{
  public:
    CListedSettings();
    virtual ~CListedSettings();
    CListedSettings(const CListedSettings &) = delete;
    CListedSettings &operator=(const CListedSettings &) = delete;

    virtual bool HasProblems() const;

    size_t Count() const { return m_items.size(); }
    CListedSettingsItem &At(size_t index) const { return *m_items[index]; }
    template <class Item> Item &ItemAt(size_t index) const { return static_cast<Item &>(*m_items[index]); }
    CListedSettingsItem &Append(std::unique_ptr<CListedSettingsItem> item);
    void RemoveAt(size_t index);
    void Clear() { m_items.clear(); }

    bool HasEmptyItem() const;
    void RemoveEmptyItems();
    // True with the key of the first item whose key an earlier item has; the
    // key is left untouched otherwise.
    bool FindDuplicate(QString &key) const;
    // Keeps the first item with the key and deletes the later ones.
    void RemoveDuplicatesOf(const QString &key);

  private:
    std::vector<std::unique_ptr<CListedSettingsItem>> m_items;
};

// A state name of the description-support list; "¬on", "￢on" and "¬¬¬on"
// share one key.
class CMemberDlgStateListedSettingsItem : public CListedSettingsItem
{
  public:
    CMemberDlgStateListedSettingsItem(QString name, QString definition);

    bool IsEmpty() const override { return name.isEmpty(); }
    QString GetKey() const override;

    QString name;
    QString definition;
};

// The state names of one member name.
class CMemberDlgStateListedSettings : public CListedSettings
{
  public:
    bool HasProblems() const override;
};

// A member name of the description-support list, owning its state names.
class CMemberDlgMemberListedSettingsItem : public CListedSettingsItem
{
  public:
    CMemberDlgMemberListedSettingsItem(QString name, QString definition);

    bool IsInvalid() const override;
    bool IsEmpty() const override { return name.isEmpty(); }
    QString GetKey() const override { return name; }
    CListedSettings &States() const { return *children; }

    QString name;
    QString definition;
};

// A function-attribute definition; the key is -1 until the page hands one out.
class CFunctionTypeListedSettingsItem : public CListedSettingsItem
{
  public:
    CFunctionTypeListedSettingsItem(QString symbol, QString explanation, int key = -1);

    QString GetKey() const override { return symbol; }

    QString symbol;
    QString explanation;
    int key = -1;
};

// The state name in its normal negation form: one "¬" for an odd number of
// leading marks, none for an even number.
QString NormalNegationForm(const QString &stateName);
// True when the name is made of negation marks only.
bool IsNegationMarksOnly(const QString &stateName);
// True when the name begins with two or more negation marks.
bool HasMultipleNegations(const QString &stateName);
