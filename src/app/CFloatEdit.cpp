#include "app/CFloatEdit.h"

#include "app/CEditEx.h"

#include <QKeyEvent>

namespace {

// The characters accepted beside the digits.
const QString &ExtraCharacters()
{
    static const QString extra = QStringLiteral(".");
    return extra;
}

// Keys that reach the dialog (default button, cancel, focus change) rather
// than typing a character into the field.
bool IsDialogKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
           key == Qt::Key_Backtab;
}

bool IsAccepted(QChar character)
{
    return character.isDigit() || ExtraCharacters().contains(character) || character == u'\b';
}

} // namespace

void CFloatEdit::GetSelectedText(QString &buffer) const
{
    GetSelectedTextOfEdit(*this, buffer);
}

void CFloatEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.isEmpty() || IsDialogKey(event->key()) || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!std::all_of(typed.begin(), typed.end(), IsAccepted)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
