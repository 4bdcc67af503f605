/*
 * Hands out a line edit's selected text and selects the n-th match of a search text in it,
 * counting from the start of the field on each call, so no search position is kept between calls.
 */
#include "app/CEditEx.h"

void GetSelectedTextOfEdit(const QLineEdit &edit, QString &buffer)
{
    if (!edit.hasSelectedText())
        return;
    buffer = edit.selectedText().left(kSelectedTextLimit);
}

qsizetype NthOccurrence(const QString &content, const QString &text, int count)
{
    if (count <= 0 || text.isEmpty())
        return -1;
    qsizetype start = -1;
    qsizetype from = 0;
    for (int found = 0; found < count; ++found) {
        start = content.indexOf(text, from);
        if (start < 0)
            return -1;
        // Matches may not overlap: "aa" in "aaaa" is found at 0 and 2, not at 1.
        from = start + text.size();
    }
    return start;
}

void SelectOccurrenceInEdit(QLineEdit &edit, const QString &text, int count, qsizetype expectedStart)
{
    const qsizetype start = NthOccurrence(edit.text(), text, count);
    if (start < 0 || (expectedStart != -1 && expectedStart != start)) {
        edit.setCursorPosition(0);
        return;
    }
    edit.setSelection(int(start), int(text.size()));
}
