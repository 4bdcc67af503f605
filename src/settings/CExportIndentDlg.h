#pragma once

#include "panes/PacedFileWrite.h"

#include <QDialog>

class CDocumentData;
class QLineEdit;
class QSpinBox;

// Writes the indented table of contents as a text file (dialog 842). The path
// of the last OK is kept for the life of the process; the indent starts at 4.
// The text is made and written on a worker under the run's progress window: a
// Cancel before the file is complete leaves a file there before as it was.
class CExportIndentDlg : public QDialog
{
    Q_OBJECT

  public:
    static QString &LastPath();

    explicit CExportIndentDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    PacedFileWrite WriteUnderProgress(const QString &path, QString *failure) const;

    CDocumentData &m_data;
    QSpinBox *m_indent = nullptr;
    QLineEdit *m_path = nullptr;
};
