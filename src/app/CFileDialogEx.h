#pragma once

#include <QFileDialog>
#include <QString>

class QCheckBox;

// The program's file dialog of the table-data import and export. It carries
// the extension of its design below the file list: a "transpose" box and the
// title and display row and column counts; their values are not used.
class CFileDialogEx : public QFileDialog
{
    Q_OBJECT

  public:
    // Open (true) or save dialog, with the default extension and a filter of
    // the catalogue's form.
    CFileDialogEx(bool openFileDialog, const QString &defaultExtension, const QString &filter);

  private:
    void AddExtension();
};
