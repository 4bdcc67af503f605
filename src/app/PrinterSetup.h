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
// Runs the print on the printer as chosen: a print into a PDF file goes through the one safe
// print (a new file beside the target, a fresh PDF writer, the target replaced only by a
// whole file, and the outcome told); false when the print fails.
bool PrintOnPrinter(QPrinter &printer, const std::function<bool()> &print);
// The print preview of what paint draws on the application's printer; the preview's own
// Print goes through PrintOnPrinter like every other print. The pages are painted before the
// preview comes up: when paint returns false (stopped, or nothing painted) no preview comes,
// and when a later painting of them (another orientation) returns false the preview closes.
// A later painting runs with the preview's page view out of sight, so that nothing the painting
// lets through shows the pages it is still making.
void RunPrintPreview(QWidget *parent, const std::function<bool(QPrinter &)> &paint);
// Whether the printer paints the pages of a preview rather than printing them.
bool IsPreviewPainting(QPrinter &printer);
