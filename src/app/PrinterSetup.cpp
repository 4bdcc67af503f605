#include "app/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>

QPrinter &ApplicationPrinter()
{
    // Kept until the process ends: a printer torn down after the application object is not safe.
    static QPrinter *printer = new QPrinter;
    return *printer;
}

bool RunPrinterSetup(QWidget *parent)
{
    QPrinter &printer = ApplicationPrinter();
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}
