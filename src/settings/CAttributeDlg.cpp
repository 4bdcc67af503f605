/*
 * Moves function attributes between the document and a CSV file, or lists them. Each handler makes
 * a short-lived CAttributeCsv on the document, so no exchange state is kept between clicks. Export
 * and Import run as a chain of steps in which a refused or failed one returns early and leaves the
 * dialog open for another try. Only a completed action closes it.
 */
#include "settings/CAttributeDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAttributeCsv.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/FileMessages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ExchangeDialogs;

CAttributeDlg::CAttributeDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::Attribute);
    setWindowTitle(QStringLiteral("機能属性"));
    auto *grid = new QGridLayout(this);
    const stExchangeRows rows =
        AddExchangeRows(this, grid,
                        {AttributeControl::Help, AttributeControl::ExportPath, AttributeControl::BrowseExport,
                         AttributeControl::Export, AttributeControl::ImportPath,
                         AttributeControl::BrowseImport, AttributeControl::Import, AttributeControl::List});
    m_exportPath = rows.exportPath;
    m_importPath = rows.importPath;
    AddCloseButton(this, grid, 4);
    connect(rows.exportButton, &QPushButton::clicked, this, &CAttributeDlg::Export);
    connect(rows.importButton, &QPushButton::clicked, this, &CAttributeDlg::Import);
    connect(rows.list, &QPushButton::clicked, this, &CAttributeDlg::List);

    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString last = m_data.fileNames.attributeExportFileName;
    // The file name kept in the document wins; a default built from the list's title is used only
    // when none is stored.
    m_exportPath->setText(last.isEmpty() ? DefaultExportPath(catalog.ListOfFunctionAttributes()) : last);
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.FunctionAttributeInOut());
    rows.help->setText(catalog.FunctionAttributeInOutHelp());
    rows.list->setText(catalog.ShowList());
}

void CAttributeDlg::Export()
{
    const QString path = m_exportPath->text();
    if (!ConfirmReplacingFile(path))
        return;
    CCp932CsvWriter writer;
    CAttributeCsv(m_data).BuildExport(writer);
    if (!WriteCsv(writer, path, GetMessageCatalog().ListOfFunctionAttributes()))
        return;
    // Reached only after the file was written, so a refused or failed export leaves the remembered
    // name as it was.
    StoreFileName(m_data.fileNames.attributeExportFileName, path);
    accept();
}

void CAttributeDlg::Import()
{
    // The browse button is passed along for the case where the field gives no path. A result that
    // is still empty ends the import with nothing changed.
    const QString path =
        PathOrChosenFile(m_importPath, FindControl<QPushButton>(this, AttributeControl::BrowseImport));
    if (path.isEmpty())
        return;
    // Unlike the export, the name is remembered before the file is read, so it is kept even when
    // reading or importing fails.
    m_data.fileNames.attributeImportFileName = path;
    QString text;
    if (!ReadCsv(path, text))
        return;
    const QList<QStringList> records = ParseCsvRecords(text);
    if (records.isEmpty())
        return;
    if (!CAttributeCsv(m_data).Import(records))
        return;
    // The panes are refreshed only after Import reported success, so they show the new attributes.
    if (CCoreServices *services = CCoreServices::Instance())
        services->UpdateAllPanes();
    // Closing first lets the message appear without the dialog behind it; the text needs only the
    // local path.
    accept();
    Inform(GetMessageCatalog().FunctionAttributesImportedFrom(path));
}

void CAttributeDlg::List()
{
    CAttributeCsv(m_data).List();
    accept();
}
