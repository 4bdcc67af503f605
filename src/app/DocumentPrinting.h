#pragma once

class CMainFrame;
class QWidget;

// Print, Print Preview and Save as PDF of the document through the print
// engine of the outline-number index pane, and the pages of the print-items
// sheet. Print and Print Preview print the targets chosen on the sheet; a
// fixed-target command prints its own target.
void InstallDocumentPrinting(CMainFrame &frame);

// Prints or previews the targets of the mask (bit 1 << target) on the
// application's printer; a run with nothing to print warns and returns false.
bool RunDocumentPrint(CMainFrame &frame, int targets, bool preview);

// Print from a function window: the kind of print job prepared last
// (outline-number index, hierarchical index, unit functions, title page,
// results or notes) is printed again; nothing before the first job.
bool RepeatLastPrintJob(CMainFrame &frame);
