#pragma once

#include "model/CListedSettings.h"
#include "model/stQuantifier.h"

#include <QDialog>
#include <QList>

class CDocumentData;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// One quantifier of the dialog's list; the word is its key.
class CQuantifierListedSettingsItem : public CListedSettingsItem
{
  public:
    explicit CQuantifierListedSettingsItem(const stQuantifier &quantifier);

    stQuantifier Quantifier() const;
    void Set(const stQuantifier &quantifier);

    QString dual;
    int32_t type = QuantifierType::Universal;
    int32_t infix = 0;
};

// The quantifier dialog (dialog 808). The rows of the symbols "∀" and "∃"
// stay first and keep their words and types; only their infix flag changes.
class CQuantifierDialog : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 808;
    enum ControlId {
        List = 1068,
        New = 1620,
        Delete = 1546,
        Up = 1612,
        Down = 1619,
        Default = 1553,
        WordLabel = 1726,
        Word = 1623,
        DualLabel = 1727,
        Dual = 1184,
        TypeGroup = 1728,
        Universal = 1621,
        Existential = 1622,
        Infix = 1078,
    };
    static constexpr int kFixedRows = 2;
    static constexpr int kWordLimit = 64;

    explicit CQuantifierDialog(QWidget *parent = nullptr);

    // The table shown; after OK the accepted table in list order.
    QList<stQuantifier> quantifiers;

    int GetSelectedIndex() const;
    void Select(int row);
    void accept() override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void LoadItems();
    void RefillList();
    void ShowSelectedQuantifier(int row);
    void StoreEdits();
    void OnNew();
    void OnDelete();
    void OnMove(int step);
    void OnDefault();
    CQuantifierListedSettingsItem &Item(int row) const;

    CListedSettings m_items;
    bool m_loaded = false;
    bool m_showing = false;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QLineEdit *m_word = nullptr;
    QLineEdit *m_dual = nullptr;
    QRadioButton *m_universal = nullptr;
    QRadioButton *m_existential = nullptr;
    QCheckBox *m_infix = nullptr;
};

// Runs the dialog on the document's quantifiers; after OK the document takes
// the table, every logic line's quantifier explanation is written again and
// the document is marked modified. True after OK.
bool EditQuantifiers(CDocumentData &data, QWidget *parent);
