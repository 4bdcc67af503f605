/*
 * Prints or previews the hierarchical index once a trial preparation has found something to print.
 * Both ways end in PrintHierarchicalIndex, on the preview's target or on the application's
 * printer.
 */
#include "app/HierarchyPrinting.h"

#include "app/PrinterSetup.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "panes/CHierarchicalPrintJob.h"

#include <QPrintDialog>
#include <QPrinter>

bool RunHierarchicalIndexPrint(QWidget *parent, bool preview)
{
    CDocumentData &data = GetDocumentData();
    QPrinter &printer = ApplicationPrinter();
    // Taken once, so that the trial and the later printing start from the same unit function.
    CZupFunction *active = CCoreServices::ActiveFunction();
    // The same preparation as the printing itself: nothing to print is said before any dialog.
    CHierarchicalPrintJob probe(data, printer, QRect(0, 0, 1, 1));
    // The trial job only prepares and draws nothing, so a one-by-one rectangle is enough for it.
    if (!probe.PreparePrint(active)) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(GetMessageCatalog().NoFunctionToPrint(), CCoreServices::Icon::Warning,
                                 CCoreServices::Buttons::Ok);
        return false;
    }
    if (preview) {
        RunPrintPreview(parent, [&data, active](QPrinter &target) {
            return PrintHierarchicalIndex(data, target, active);
        });
        // True here means only that there was something to preview; what the drawing returned is
        // not passed on.
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return PrintThroughDialog(dialog, [&] { return PrintHierarchicalIndex(data, printer, active); });
}
