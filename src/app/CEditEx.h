#pragma once

#include <QLineEdit>
#include <QString>

// The most characters a selection hands out; longer selections are cut.
inline constexpr int kSelectedTextLimit = 256;

// The selected text of the field, cut to its first 256 characters, into the
// buffer; an empty selection leaves the buffer as it was.
void GetSelectedTextOfEdit(const QLineEdit &edit, QString &buffer);

// The start of the n-th of the non-overlapping occurrences of the text, or -1
// when there are fewer.
qsizetype NthOccurrence(const QString &content, const QString &text, int count);

// Selects the n-th occurrence of the text when it exists and, unless the
// expected start is -1, starts there; otherwise (and for a count of 0) the
// caret goes to the start.
void SelectOccurrenceInEdit(QLineEdit &edit, const QString &text, int count, qsizetype expectedStart);

// An edit field whose occurrences can be selected and whose selection can be
// handed out, for finding text in the header fields.
class CEditEx : public QLineEdit
{
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

    void GetSelectedText(QString &buffer) const { GetSelectedTextOfEdit(*this, buffer); }
};
