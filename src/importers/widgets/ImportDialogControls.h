#pragma once

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The controls both importer dialogs share: a labelled path with "参照..." beside it,
// then "変換" and the default button "キャンセル", which rejects the dialog.
struct stImportDialogControls
{
    QLabel *label = nullptr;
    QLineEdit *path = nullptr;
    QPushButton *refer = nullptr;
    QPushButton *convert = nullptr;
    QPushButton *cancel = nullptr;
};

struct stImportDialogIds
{
    int label;
    int path;
    int refer;
    int convert;
    int cancel;
};

// Lays the controls out in the dialog; the path edit is made by the caller.
stImportDialogControls BuildImportDialogControls(QDialog *dialog, const stImportDialogIds &ids,
                                                 const QString &label, QLineEdit *path);
