#pragma once

#include "importers/dictionary/CSignalList.h"
#include "importers/dictionary/CSmdlVerification.h"

#include <QDialog>

class CDocumentData;
class CLexicographicalView;
class QLineEdit;
class QPoint;
class QTreeWidget;

// Copies the check boxes of the table of contents into the unit functions'
// check marks; an entry without a box (the root, or any entry outside check
// mode) leaves its unit function's mark as stored. True when a mark changed.
bool SaveTreeChecks(const CLexicographicalView &view);

// The signal selection: lists the if and Do lines of the ticked unit
// functions, lets the user select signals, stores the selection into the lines
// on OK and writes the inspection-expression file on request.
class CSmdlVerificationDlg : public QDialog
{
    Q_OBJECT

  public:
    // The check boxes of the index view, when given, are copied into the unit
    // functions first (only while a function window is active).
    explicit CSmdlVerificationDlg(CDocumentData &document, QWidget *parent = nullptr,
                                  const CLexicographicalView *indexView = nullptr);

    const CSignalList &Signals() const { return m_signals; }
    QTreeWidget *List() const { return m_list; }

    void CollectSignals();
    void FillSignalList();
    // A context-menu command on the row (-1: none) as if right-clicked there.
    void RunMenuCommand(int commandId, int row);
    void OnChooseFile();
    void OnExecute();
    void accept() override;

  private:
    void BuildControls();
    void OnInitDialog(const CLexicographicalView *indexView);
    void OnRClickSignalList(const QPoint &position);
    void ReadListSelection();
    void ShowSignalSelection();
    QString DefaultFileName() const;

    CDocumentData &m_document;
    CSignalList m_signals;
    CSmdlVerification m_verification;
    int m_clickedRow = -1;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_fileName = nullptr;
};
