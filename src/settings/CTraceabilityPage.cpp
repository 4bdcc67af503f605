/*
 * Moves the link between requirements and unit functions out to CSV and back, and can empty it.
 * Import() and Clear() first write the present matrix to the backup path, and Undo() reads that
 * file back through the same parser and CTraceabilityMatrix::Import() that an ordinary import
 * uses. A CTraceabilityMatrix is built on the document for each action, so the dialog itself holds
 * no matrix data, just the backup path and the two path fields. An action that succeeds closes the
 * dialog, while a refused or failed one returns early and leaves it open.
 */
#include "settings/CTraceabilityPage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CTraceabilityMatrix.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "model/RequirementIdSets.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <set>
#include <vector>

using namespace ExchangeDialogs;

CTraceabilityPage::CTraceabilityPage(CDocumentData &data, const QString &backupPath, QWidget *parent)
    : QDialog(parent), m_data(data), m_backupPath(backupPath)
{
    SetDialogId(this, VocabularyDialog::Traceability);
    setWindowTitle(QStringLiteral("トレーサビリティ"));
    auto *grid = new QGridLayout(this);
    const stExchangeRows rows = AddExchangeRows(
        this, grid,
        {TraceabilityControl::Help, TraceabilityControl::ExportPath, TraceabilityControl::BrowseExport,
         TraceabilityControl::Export, TraceabilityControl::ImportPath, TraceabilityControl::BrowseImport,
         TraceabilityControl::Import, TraceabilityControl::List});
    m_exportPath = rows.exportPath;
    m_importPath = rows.importPath;
    // The exchange rows come first in the grid, so the dialog's own rows start at 4. Labels made
    // with an empty text get their wording from the table at the end of the constructor.
    grid->addWidget(MakeLabel(this, TraceabilityControl::UndoLabel, QString()), 4, 0, 1, 2);
    grid->addWidget(MakeButton(this, TraceabilityControl::Undo, QStringLiteral("元に戻す")), 4, 2);
    grid->addWidget(MakeLabel(this, TraceabilityControl::ClearLabel, QString()), 5, 0, 1, 2);
    grid->addWidget(MakeButton(this, TraceabilityControl::Clear, QStringLiteral("クリア")), 5, 2);
    auto *legend = WithControlId(new QGroupBox(this), TraceabilityControl::LegendGroup);
    auto *legendLayout = new QVBoxLayout(legend);
    legendLayout->addWidget(MakeLabel(legend, TraceabilityControl::OwnLegend, QString()));
    legendLayout->addWidget(MakeLabel(legend, TraceabilityControl::InheritedLegend, QString()));
    grid->addWidget(legend, 6, 0, 1, 3);
    AddCloseButton(this, grid, 7);
    const auto click = [this](int id, auto handler) {
        connect(FindControl<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    };
    click(TraceabilityControl::Export, [this] { Export(); });
    click(TraceabilityControl::Import, [this] { Import(); });
    click(TraceabilityControl::Undo, [this] { Undo(); });
    click(TraceabilityControl::Clear, [this] { Clear(); });
    click(TraceabilityControl::List, [this] {
        CTraceabilityMatrix(m_data).List();
        accept();
    });

    const CMessageCatalog &catalog = GetMessageCatalog();
    // Without a remembered export the field proposes a default path named after the matrix. The
    // import field may stay empty, because Import() then lets the user choose a file.
    const QString last = m_data.fileNames.traceExportFileName;
    m_exportPath->setText(last.isEmpty() ? DefaultExportPath(catalog.TraceabilityMatrix()) : last);
    m_importPath->setText(m_data.fileNames.traceImportFileName);
    // Looked at once, while the dialog is built; Undo() tests the file again because it may have
    // gone since.
    FindControl(this, TraceabilityControl::Undo)
        ->setEnabled(!m_backupPath.isEmpty() && QFile::exists(m_backupPath));
    // The general translation runs before the specific texts below, so that the title and captions
    // set afterwards are the ones that stay.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.TraceabilityConfirmation());
    const std::pair<int, QString> texts[] = {
        {TraceabilityControl::Help, catalog.RequirementFunctionMappingHelp()},
        {TraceabilityControl::List, LanguageText(u"一覧を表示", u"show list")},
        {TraceabilityControl::UndoLabel,
         LanguageText(u"インポート実行前の状態に戻す",
                      u"restore the state before the import")},
        {TraceabilityControl::ClearLabel, catalog.ClearAllInheritedRequirements()},
        {TraceabilityControl::OwnLegend, catalog.OwnRequirementLegend()},
        {TraceabilityControl::InheritedLegend, catalog.InheritedRequirementLegend()},
    };
    // The ids belong to labels and buttons alike, so each is looked up as a label first and then
    // as a button; an id found as neither is skipped.
    for (const auto &[id, text] : texts) {
        if (auto *label = FindControl<QLabel>(this, id))
            label->setText(text);
        else if (auto *button = FindControl<QPushButton>(this, id))
            button->setText(text);
    }
    legend->setTitle(
        LanguageText(u"エクスポート一覧表の記号説明", u"legend of the export table's marks"));
}

void CTraceabilityPage::Export()
{
    const QString path = m_exportPath->text();
    if (!ConfirmReplacingFile(path))
        return;
    CCp932CsvWriter writer;
    CTraceabilityMatrix(m_data).BuildExport(writer);
    if (!WriteCsv(writer, path, GetMessageCatalog().TraceabilityMatrix()))
        return;
    // Reached only after the file was written, so a refused or failed export leaves the remembered
    // path as it was.
    StoreFileName(m_data.fileNames.traceExportFileName, path);
    accept();
}

bool CTraceabilityPage::WriteBackup()
{
    // The same rows as in Export(), so Import() can read them back. The empty path is tested
    // before WriteCsv(), so without a backup path nothing is written and the result is false.
    CCp932CsvWriter writer;
    CTraceabilityMatrix(m_data).BuildExport(writer);
    // The backup is the program's own copy: in UTF-8 every id comes back as it was.
    return !m_backupPath.isEmpty() &&
           WriteCsv(writer, m_backupPath, QString(), CCp932CsvWriter::Encoding::Utf8WithBom);
}

// Used by Undo(). Unlike Import() it neither takes a backup nor remembers the path; false covers
// both an unreadable file and a refused matrix, and Undo() then keeps the backup.
bool CTraceabilityPage::ImportFile(const QString &path)
{
    QString text;
    if (!ReadCsv(path, text))
        return false;
    return CTraceabilityMatrix(m_data).Import(ParseCsvRecords(text));
}

void CTraceabilityPage::Import()
{
    const QString path =
        PathOrChosenFile(m_importPath, FindControl<QPushButton>(this, TraceabilityControl::BrowseImport));
    if (path.isEmpty())
        return;
    // Remembered before reading, so the field shows this path again even when the file could not
    // be read.
    m_data.fileNames.traceImportFileName = path;
    // The file is read before the backup is written: an unreadable file must not replace the
    // backup of an earlier import with the present state.
    QString text;
    if (!ReadCsv(path, text))
        return;
    // The import goes on without a backup, as it always did; the message said why undo will not work.
    WriteBackup();
    if (!CTraceabilityMatrix(m_data).Import(ParseCsvRecords(text)))
        return;
    // Closes the dialog first, so the message appears after it has gone.
    accept();
    Inform(GetMessageCatalog().TraceabilityMatrixImportedFrom(path));
}

void CTraceabilityPage::Undo()
{
    if (m_backupPath.isEmpty() || !QFile::exists(m_backupPath))
        return;
    if (!ImportFile(m_backupPath))
        return;
    // Removed only once the matrix has been restored, so a failed undo can be tried again and a
    // successful one cannot be repeated until Import() or Clear() writes a new backup.
    QFile::remove(m_backupPath);
    accept();
}

void CTraceabilityPage::Clear()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (!AskOkCancel(catalog.ConfirmClearAllInheritedRequirements()))
        return;
    // Clearing can be undone like an import: the matrix is backed up first.
    WriteBackup();
    // Copies of the requirement sets before and after show whether clearing changed anything. With
    // {R1}, {}, {R2} before and three empty sets after, the vectors differ and the document counts
    // as modified; if all were empty already, they are equal and it does not.
    std::vector<std::set<QString>> before;
    for (const auto &[id, function] : std::as_const(m_data.functionHolder).Functions())
        before.push_back(function.Requirements);
    ClearRequirementIdSets(m_data.functionHolder.GetRoot());
    std::vector<std::set<QString>> after;
    for (const auto &[id, function] : std::as_const(m_data.functionHolder).Functions())
        after.push_back(function.Requirements);
    const bool changed = before != after;
    // The panes are refreshed even when nothing changed; without the services the clearing still
    // stands, just unannounced.
    if (CCoreServices *services = CCoreServices::Instance()) {
        if (changed)
            services->SetDocumentModified();
        services->UpdateAllPanes();
    }
    accept();
}
