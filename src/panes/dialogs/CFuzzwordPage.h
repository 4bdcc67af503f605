#pragma once

#include "model/CListedSettings.h"

#include <QDialog>

class CDialogSearchRun;
class CDocumentData;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The ambiguous-word search: the list of words the user wants to forbid or
// restrict, where to look for them, and the list's one-column CSV file. OK
// stores the list and the targets in the document and starts the search on a
// worker; the dialog stays open. A running search is stopped and waited for
// before another starts and before the dialog closes.
class CFuzzwordPage : public QDialog
{
    Q_OBJECT

  public:
    // New adds a word while the list holds at most this many.
    static constexpr size_t kWordLimit = 1000;

    explicit CFuzzwordPage(CDocumentData &data, QWidget *parent = nullptr);
    ~CFuzzwordPage() override;

    bool IsSearching() const;
    const CListedSettings &Words() const { return m_words; }

    void accept() override;
    void reject() override;

  Q_SIGNALS:
    // The search ended by itself (finished or aborted).
    void SearchFinished();

  private:
    void BuildControls();
    void OnInitDialog();
    void SetTexts();
    void RefreshWordList();
    void RefreshWordEdit();
    int SelectedItem() const;
    void OnBnClickedNew();
    void OnBnClickedDelete();
    void OnEnChangeWord(const QString &text);
    void OnBnClickedExportBrowse();
    void OnBnClickedImportBrowse();
    void OnBnClickedExport();
    void OnBnClickedImport();
    bool ResolveListProblems();
    void StartSearch();
    QString KindText() const;

    CDocumentData &m_data;
    CListedSettings m_words;
    CDialogSearchRun *m_run = nullptr;

    QListWidget *m_list = nullptr;
    QLineEdit *m_word = nullptr;
    QPushButton *m_delete = nullptr;
    QCheckBox *m_content = nullptr;
    QCheckBox *m_logic = nullptr;
    QLineEdit *m_exportPath = nullptr;
    QLineEdit *m_importPath = nullptr;
};
