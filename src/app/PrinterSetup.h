#pragma once

class QPrinter;
class QWidget;

// The printer that printing uses, with the settings chosen last in this process.
QPrinter &ApplicationPrinter();
// The printer-setup dialog: all pages, no page numbers, no selection, no
// printing to a file. The chosen printer becomes the application's printer;
// false when cancelled.
bool RunPrinterSetup(QWidget *parent);
