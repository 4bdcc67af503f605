#include "app/PrinterSetup.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "ui/CPrintPreviewWindow.h"
#include "ui/FileMessages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// The PDF writer says nothing when a write fails, on a full disk say: its file just
// ends early. A whole file ends with its trailer, and its cross-reference table stands
// where the trailer says.
bool EndsWithItsTable(int fd)
{
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0)
        return false;
    const qint64 size = info.st_size;
    QByteArray tail(std::min<qint64>(size, 1024), Qt::Uninitialized);
    if (pread(fd, tail.data(), size_t(tail.size()), size - tail.size()) != tail.size())
        return false;
    tail = tail.trimmed();
    const QByteArray keyword = QByteArrayLiteral("startxref");
    const qsizetype at = tail.lastIndexOf(keyword);
    if (!tail.endsWith("%%EOF") || at < 0)
        return false;
    bool number = false;
    const qint64 table = tail.mid(at + keyword.size()).chopped(5).trimmed().toLongLong(&number);
    QByteArray start(4, Qt::Uninitialized);
    return number && table >= 0 && table < size && pread(fd, start.data(), 4, table) == 4 && start == "xref";
}

bool IsWholePdf(int fd, QString *reason)
{
    if (EndsWithItsTable(fd))
        return true;
    *reason = GetMessageCatalog().PrintedFileCutShort();
    return false;
}

// Once a write of the printer's PDF writer failed, on a full disk say, the writer writes
// nothing more into any file. A writer made anew, with the printer's settings, for every
// print lets a print succeed once there is room again.
void RenewPdfWriter(QPrinter &printer)
{
    const QPagedPaintDevice::PdfVersion version = printer.pdfVersion();
    printer.setPdfVersion(version == QPagedPaintDevice::PdfVersion_1_6 ? QPagedPaintDevice::PdfVersion_1_4
                                                                       : QPagedPaintDevice::PdfVersion_1_6);
    printer.setPdfVersion(version);
}

// The print goes into a new file beside the chosen one, which takes the chosen name only
// once it is written whole and on the disk: a print that fails leaves the file that was
// there as it was, and says so.
bool PrintIntoFile(QPrinter &printer, const std::function<bool()> &print)
{
    const QString target = printer.outputFileName();
    if (RefuseFolderName(target))
        return false;
    QString reason;
    int lock = -1;
    const QString written = CreateFileBeside(target, &reason, &lock);
    if (written.isEmpty()) {
        ShowCannotPrintToFileMessage(target, reason);
        return false;
    }
    // The file stays locked until it has the target's name or is gone: a write beside it
    // meanwhile, of this instance or another, never takes it for a leftover.
    const std::unique_ptr<int, void (*)(int *)> held(&lock, [](int *fd) { close(*fd); });
    RenewPdfWriter(printer);
    printer.setOutputFileName(written);
    const bool printed = print();
    printer.setOutputFileName(target);
    if (!printed) {
        QFile::remove(written);
        return false;
    }
    if (!ReplaceFileWith(written, target, &reason, IsWholePdf)) {
        ShowCannotPrintToFileMessage(target, reason);
        return false;
    }
    ShowPrintedToFileMessage(target);
    return true;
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
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QPrinter *printer = dialog.printer();
    if (printer)
        PrintOnPrinter(*printer, print);
    else
        print();
    return true;
}

bool PrintOnPrinter(QPrinter &printer, const std::function<bool()> &print)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintIntoFile(printer, print);
    return print();
}

void RunPrintPreview(QWidget *parent, int pages, const std::function<void(QPainter &, int page)> &draw,
                     const std::function<bool(QWidget *)> &print)
{
    const QPrinter &printer = ApplicationPrinter();
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    stPreviewPages shown;
    shown.count = pages;
    shown.paper = layout.fullRectPixels(resolution).size();
    shown.resolution = resolution;
    shown.printable = layout.paintRectPixels(resolution).topLeft();
    shown.draw = draw;
    CPrintPreviewWindow preview(std::move(shown), print, parent);
    preview.exec();
}
