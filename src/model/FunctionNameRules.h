#pragma once

#include <QString>

class CDocumentData;
class CZupFunction;

// Names of unit functions, as the create, rename and isolate dialogs check and set them.

// The name as a unit function may hold it: one line without control characters, as
// every single-line field holds its text (CleanSingleLine), and without blanks at
// either end, so that a name of blanks is the empty name and a padded name is the
// name it pads. Every path that sets a name (fields, dialogs, imports, reading a
// document) goes through it, so names compare as they are held.
QString CleanFunctionName(const QString &name);

// False, after an error box, for a name that a unit function already has while the
// document does not allow duplicate names: one text for a placed unit function,
// another for one that stands only in the function list. The empty name (also one
// of blanks) is always accepted, and so is the name of the unit function being
// renamed. The name is checked as it will be set, cleaned.
bool AcceptFunctionName(CDocumentData &document, const QString &name, const CZupFunction *renamed = nullptr);

// Gives the unit function the name, cleaned, also in every Fn line that calls
// it, marks the document modified and refreshes the views.
void RenameFunction(CDocumentData &document, CZupFunction &function, const QString &name);
