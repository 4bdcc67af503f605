#pragma once

#include <QString>
#include <QStringList>

class CDocumentData;

// What taking over another document's settings did.
struct stEnvironmentImport
{
    bool read = false;
    // The user chose not to read, after being told what could not be kept.
    bool cancelled = false;
    // The symbols of the function attributes the other document does not define,
    // carried over so that the unit functions keep them.
    QStringList carriedAttributes;
    // Why nothing was read, in the user's words, when the file gave a reason
    // (it holds no settings, it is no document); shown below the failure.
    QString reason;

    explicit operator bool() const { return read; }
};

// Takes over the environment settings of another document file; quotes around
// the path are dropped. Nothing changes (no modified flag, no undo step) when
// the file cannot be read as a document, holds no settings, or when the user, asked about a function attribute that cannot be
// kept, declines. Otherwise every unit function keeps its attribute (the
// definitions the other document lacks are carried over while the table has
// room), every line is derived again with the tables read, the document is
// marked modified and Edit > Undo takes the whole import back; when the
// columns shown change, the open function windows are laid out again.
stEnvironmentImport ImportEnvironmentFromFile(CDocumentData &data, const QString &path);
