#pragma once

#include "catalogue/CMessageSettings.h"
#include "settings/CEnvironmentPage.h"

#include <QStringList>

class QLineEdit;
class QTreeWidget;

// The terms page (dialog 827): the user's texts of every term key, in
// Japanese and in English singular and plural. It edits a copy of the running
// term store with what earlier applies of this run stored over it, and writes
// the settings store only when a term changed; the running program keeps its
// texts until it starts again.
class CMessageSettingsPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 827;
    enum ControlId {
        List = 1068,
        JapaneseLabel = 1697,
        Japanese = 1693,
        SingularLabel = 1698,
        Singular = 1184,
        PluralLabel = 1699,
        Plural = 1179,
        Default = 1694,
        AllDefault = 1546,
        Import = 1695,
        Export = 1553,
        Explanation = 2603,
    };

    explicit CMessageSettingsPage(QWidget *parent = nullptr);

    static QString GetTermNote(const QString &key);
    const CMessageSettings &Terms() const { return m_terms; }
    // Write or read a terms file and report it; false when the file cannot be used
    // (or, read, gives no term a text).
    bool ExportTo(const QString &path);
    bool ImportFrom(const QString &path);

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    void RefillList();
    void ShowSelectedTerm();
    void AbstractOnChange();
    void OnDefault();
    void OnAllDefault();
    void OnImport();
    void OnExport();
    int Selected() const;
    QString Text(const QString &key, int language, const char16_t *number) const;
    void SetRowTexts(int row);

    CMessageSettings m_terms;
    // The terms as stored when the page was filled or last applied: OK with no
    // change from them writes nothing, and an earlier apply of this run is kept.
    CMessageSettings m_stored;
    QStringList m_keys;
    bool m_showing = false;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_edits[3] = {};
};
