/*
 * Makes line edits for dialogs, one read-only and one that a validator limits to digits.
 */
#include "app/DialogControls.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit *MakeReadOnlyEdit(QWidget *parent, int id, const QString &text)
{
    auto *edit = WithControlId(new QLineEdit(text, parent), id);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit *MakeDigitsEdit(QWidget *parent, int id, int maxDigits)
{
    QLineEdit *edit = MakeLineEdit(parent, id, maxDigits);
    // The star also admits an empty field. The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}
