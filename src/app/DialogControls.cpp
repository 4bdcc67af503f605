#include "app/DialogControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

QLabel *NewLabel(const QString &text, int id)
{
    return WithControlId(new QLabel(text), id);
}

QPushButton *NewButton(const QString &text, int id)
{
    auto *button = WithControlId(new QPushButton(text), id);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *NewReadOnlyEdit(int id, const QString &text)
{
    auto *edit = WithControlId(new QLineEdit(text), id);
    edit->setReadOnly(true);
    return edit;
}

QLineEdit *NewDigitsEdit(int id, int maxDigits)
{
    auto *edit = WithControlId(new QLineEdit, id);
    edit->setMaxLength(maxDigits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}
