#pragma once

class QWidget;

// Print or Print Preview of the hierarchical index on the application's
// printer, starting from the active unit function or the root as the print
// settings' range says; with nothing to print the user is told so and false
// is returned. The print routing runs it for its hierarchical-index target.
bool RunHierarchicalIndexPrint(QWidget *parent, bool preview);
