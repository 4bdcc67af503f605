#pragma once

#include <QString>

class CDocumentData;

// Takes over the environment settings of another document file; quotes around the
// path are dropped. False when the file cannot be read as a document, and then
// nothing changed. When the columns shown change, the open function windows are
// laid out again.
bool ImportEnvironmentFromFile(CDocumentData &data, const QString &path);
