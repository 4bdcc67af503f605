#pragma once

#include <QDialog>

class CDocumentData;
class QTreeWidget;

// The version-management dialog: lists the stored versions of the document,
// newest first, and stores a new one, opens one in another process, deletes
// one or shows its properties.
class CFileControl : public QDialog
{
    Q_OBJECT

  public:
    explicit CFileControl(CDocumentData &data, QWidget *parent = nullptr);

  private:
    void BuildControls();
    // Run at opening and again after a deletion.
    void OnInitDialog();
    void OnSave();
    void OnOpen();
    void OnDelete();
    void OnShowComment();
    // The history index of the marked row, or -1 when no row is marked.
    int MarkedVersion() const;

    CDocumentData &m_data;
    QTreeWidget *m_list = nullptr;
};
