/*
 * Lays out a path row above a button row and returns pointers to the controls, which the dialog
 * owns through its layout. Only the cancel button is connected here; the caller connects the
 * others through the returned pointers.
 */
#include "importers/widgets/ImportDialogControls.h"

#include "platform/ui/DialogControls.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

stImportDialogControls BuildImportDialogControls(QDialog *dialog, const stImportDialogIds &ids,
                                                 const QString &label, QLineEdit *path)
{
    stImportDialogControls controls;
    auto *layout = new QVBoxLayout(dialog);
    auto *pathRow = new QHBoxLayout;
    controls.label = MakeLabel(dialog, ids.label, label);
    pathRow->addWidget(controls.label);
    // The caller's edit may come without a parent: adding its row to the dialog's layout makes it
    // a child of the dialog.
    controls.path = WithControlId(path, ids.path);
    controls.path->setMinimumWidth(360);
    pathRow->addWidget(controls.path, 1);
    controls.refer = MakeButton(dialog, ids.refer, QStringLiteral("参照..."));
    // Keeps Enter from opening the path selection in place of the default button set below.
    controls.refer->setAutoDefault(false);
    pathRow->addWidget(controls.refer);
    layout->addLayout(pathRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Enter after typing the path converts: the conversion is what the dialog is for.
    controls.convert = MakeButton(dialog, ids.convert, QStringLiteral("変換"));
    controls.convert->setDefault(true);
    buttons->addWidget(controls.convert);
    controls.cancel = MakeButton(dialog, ids.cancel, QStringLiteral("キャンセル"));
    buttons->addWidget(controls.cancel);
    layout->addLayout(buttons);
    QObject::connect(controls.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return controls;
}
