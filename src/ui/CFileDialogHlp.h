#pragma once

#include <QFileDialog>
#include <QString>

// The program's file dialog of the document manager's Open and Save As and of
// the state-transition text import and export; its creator sets the help
// context that the help command shows while it is open.
class CFileDialogHlp : public QFileDialog
{
    Q_OBJECT

  public:
    // Open (true) or save dialog with the dialog options and a filter of the
    // catalogue's form.
    CFileDialogHlp(bool openFileDialog, QFileDialog::Options options, const QString &filter);

    int m_nHelpContext = 0;
};
