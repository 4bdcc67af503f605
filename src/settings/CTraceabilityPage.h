#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;

// The traceability matrix (dialog 618): export, import with a backup taken
// first, undo of the last import, list, and clearing every requirement id.
class CTraceabilityPage : public QDialog
{
    Q_OBJECT

  public:
    // The backup of the matrix before an import lives at the given path.
    CTraceabilityPage(CDocumentData &data, const QString &backupPath, QWidget *parent = nullptr);

  private:
    void Export();
    void Import();
    void Undo();
    void Clear();
    // Writes the matrix as it is now to the backup; false after a message when it cannot be written.
    bool WriteBackup();
    bool ImportFile(const QString &path);

    CDocumentData &m_data;
    QString m_backupPath;
    QLineEdit *m_exportPath = nullptr;
    QLineEdit *m_importPath = nullptr;
};
