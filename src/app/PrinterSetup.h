#pragma once

#include <functional>

class QPrintDialog;
class QPainter;
class QPrinter;
class QWidget;

// The printer that printing uses, with the settings chosen last in this process.
QPrinter &ApplicationPrinter();
// The printer-setup dialog: all pages, no page numbers, no selection, no
// printing to a file. The chosen printer becomes the application's printer;
// false when cancelled.
bool RunPrinterSetup(QWidget *parent);
// Runs the print dialog of a print and then the print; false when the dialog was
// cancelled, true once the print ran, whether it printed or failed and said why
// (a print stopped from its progress window says nothing). A print into a file is proposed beside the
// document under its name (unless a file was chosen before in this process), takes the file's name only once
// written whole, and says where it went or why it failed.
bool PrintThroughDialog(QPrintDialog &dialog, const std::function<bool()> &print);
// Runs the print on the printer as chosen: a print into a PDF file goes through the one safe
// print (a new file beside the target, a fresh PDF writer, the target replaced only by a
// whole file, and the outcome told); false when the print fails.
bool PrintOnPrinter(QPrinter &printer, const std::function<bool()> &print);
// The print preview of pages counted before on the application's printer (their paper and
// resolution are taken from it): its own window draws the pages as they come into view. Its
// Print runs print with the preview as the parent, which prints through the print dialog and
// PrintOnPrinter like every other print; the preview closes once print answers true.
void RunPrintPreview(QWidget *parent, int pages, const std::function<void(QPainter &, int page)> &draw,
                     const std::function<bool(QWidget *)> &print);
