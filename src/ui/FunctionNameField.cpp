#include "ui/FunctionNameField.h"

#include "model/FunctionNameRules.h"

#include <QLineEdit>

#include <algorithm>

void KeepFunctionNameClean(QLineEdit &field)
{
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&field](const QString &text) {
        const QString cleaned = CleanFunctionName(text);
        if (cleaned == text)
            return;
        // The caret keeps its place after what came in, less what was cleaned away.
        const qsizetype caret = field.cursorPosition() - (text.size() - cleaned.size());
        field.setText(cleaned);
        field.setModified(true);
        field.setCursorPosition(int(std::clamp<qsizetype>(caret, 0, cleaned.size())));
    });
}
