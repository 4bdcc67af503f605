#pragma once

#include <QSortFilterProxyModel>

// Leaves the program's own owner files ("~$" before a document's name, which mark
// a document as being edited) out of a file dialog's list: they are no documents.
class CHideOwnerFilesProxy : public QSortFilterProxyModel
{
    Q_OBJECT

  public:
    explicit CHideOwnerFilesProxy(QObject *parent = nullptr);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
