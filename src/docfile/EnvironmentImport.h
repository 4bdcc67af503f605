#pragma once

#include <QString>

class CDocumentData;

// Takes over the environment settings of another document file: everything
// the "Environment" element carries except the title and the file names that
// belong to one document only. The path may stand in double quotes. False,
// with nothing changed, when the file cannot be read or is not a document file.
// columnsChanged tells whether the antecedent or consequent column was switched,
// so that the open function windows lay out their columns again.
bool ImportEnvironmentFromFile(CDocumentData &data, QString path, bool *columnsChanged);
