/*
 * Puts the shared name controls into a dialog and returns the name field, through which the caller
 * reaches the entered text. The controls are created first and their texts set afterwards from the
 * message catalogue.
 */
#include "panes/dialogs/FunctionNameControls.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "ui/FunctionNameField.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QLineEdit *AddFunctionNameControls(QDialog *dialog, const QString &title)
{
    auto *layout = new QVBoxLayout(dialog);
    QLabel *prompt =
        MakeLabel(dialog, PaneControl::NamePrompt, QStringLiteral("単位機能名を入力してください。"));
    QLineEdit *nameField = MakeLineEdit(dialog, PaneControl::NameField, kMaxFunctionNameLength);
    KeepFunctionNameClean(*nameField);
    layout->addWidget(prompt);
    layout->addWidget(nameField);
    AddOkCancelRow(dialog, layout);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(dialog);
    dialog->setWindowTitle(title);
    // Set after the caption pass, so this text is the one that stays, replacing the literal given
    // at creation.
    prompt->setText(catalog.EnterFunctionName());
    nameField->setFocus();
    return nameField;
}
