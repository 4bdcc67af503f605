#pragma once

#include <functional>

class QPrintDialog;
class QPrinter;
class QWidget;

// The printer that printing uses, with the settings chosen last in this process.
QPrinter &ApplicationPrinter();
// The printer-setup dialog: all pages, no page numbers, no selection, no
// printing to a file. The chosen printer becomes the application's printer;
// false when cancelled.
bool RunPrinterSetup(QWidget *parent);
// Runs the print dialog of a print and then the print; false when cancelled or
// when the print fails. A print into a file is proposed beside the document
// under its name (unless a file was chosen before in this process), takes the
// file's name only once written whole, and says where it went or why it failed.
bool PrintThroughDialog(QPrintDialog &dialog, const std::function<bool()> &print);
