#include "app/PrinterSetup.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "ui/FileMessages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The dialog's own proposal is a "print.pdf" in the home folder, far from the document.
void ProposeFileBesideDocument(QPrintDialog &dialog)
{
    const CCoreServices *services = CCoreServices::Instance();
    const QString document = services ? services->DocumentPath() : QString();
    const QPrinter *printer = dialog.printer();
    if (document.isEmpty() || !printer || !printer->outputFileName().isEmpty())
        return;
    const QFileInfo info(document);
    const QString proposal = info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    // Qt's Unix dialog keeps the file name in this field; other dialogs have none and keep theirs.
    if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        field->setText(proposal);
}

} // namespace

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
    // The dialog shows the printer printing will use: the system's default until one is chosen.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // A setup chooses the printer and how it prints; what to print and how many copies
    // belong to printing, whose own dialog asks for them (Qt's Unix dialog keeps them on this tab).
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabs"));
    if (auto *jobTab = dialog.findChild<QWidget *>(QStringLiteral("copiesTab")); tabs && jobTab)
        tabs->removeTab(tabs->indexOf(jobTab));
    // It sets the printer up and prints nothing: its title and its button say so.
    const CMessageCatalog &catalog = GetMessageCatalog();
    dialog.setWindowTitle(catalog.PrinterSettings());
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(catalog.OK());
    }
    return dialog.exec() == QDialog::Accepted;
}

bool PrintThroughDialog(QPrintDialog &dialog, const std::function<bool()> &print)
{
    ProposeFileBesideDocument(dialog);
    if (dialog.exec() != QDialog::Accepted || !print())
        return false;
    const QPrinter *printer = dialog.printer();
    if (printer && printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        ShowPrintedToFileMessage(printer->outputFileName());
    return true;
}
