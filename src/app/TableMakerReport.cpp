/*
 * Holds the steps around a run of the table makers: proposing an output path, browsing for one,
 * confirming it and reporting the outcome. The path travels as plain text between these steps, and
 * the messages go through the core services. The application object may be absent, in which case
 * the paths are built without a document title or document path.
 */
#include "app/TableMakerReport.h"

#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/TextUtilities.h"
#include "platform/core/Registry.h"
#include "ui/CFileDialogHlp.h"
#include "ui/FileMessages.h"

#include <QFileInfo>

namespace {

// Without core services the message is dropped, and the callers' results do not depend on it.
void Show(const QString &text, CCoreServices::Icon icon)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

} // namespace

QString DefaultTableMakerPath(const QString &what)
{
    const QString folder = HasApp() ? theApp().GetDocumentsFolder() : GetDocumentsFolder();
    if (folder.isEmpty())
        return QString();
    const QString title = HasApp() ? theApp().m_strTitle : QString();
    // Only the file name goes through MakeSafeFileName, as the folder's separators have to
    // survive. Without a title the name given to it starts with the underscore.
    return folder + u'/' + MakeSafeFileName(title + u'_' + what) + QStringLiteral(".csv");
}

QString BrowseTableMakerPath(QWidget *parent, const QString &current, const QString &what)
{
    // The dialog itself does not ask about overwriting; ConfirmTableMakerPath puts that question,
    // and asking here too would double it.
    CFileDialogHlp dialog(false, QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog,
                          GetMessageCatalog().CsvFileFilter());
    // Setting a parent without flags would clear the window flags and turn the dialog into an
    // embedded child, so its own flags are passed along.
    dialog.setParent(parent, dialog.windowFlags());
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QString documentPath = HasApp() ? theApp().m_strPathName : QString();
    const QString initial =
        current.isEmpty() ? BuildOutputFileName(documentPath, what, QStringLiteral("csv")) : current;
    // The folder is set first because selectFile gets the bare name.
    dialog.setDirectory(QFileInfo(initial).absolutePath());
    dialog.selectFile(QFileInfo(initial).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool ConfirmTableMakerPath(const QString &typed)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (typed.isEmpty()) {
        Show(catalog.FileNameIsEmpty(), CCoreServices::Icon::Warning);
        return false;
    }
    // The question names the file that would be replaced, not the name as typed.
    return ConfirmReplacingFile(EnsureCsvExtension(typed));
}

// The result tells whether the dialog may close, not whether the run succeeded: a file that cannot
// be written also gives true, while a loop, a refusal or a cancelled run gives false and keeps the
// dialog open.
bool ReportTableMakerOutcome(const stTableMakerOutcome &outcome, const QString &what,
                             const QString &fnLoopMessage)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (outcome.status) {
    case TableMakerStatus::Written:
        Show(catalog.ExportedToFile(outcome.fileName, what), CCoreServices::Icon::Information);
        // The file has been written at this point; the warning about lost characters only adds to
        // the export message.
        if (!outcome.lossWarning.isEmpty())
            Show(outcome.lossWarning, CCoreServices::Icon::Warning);
        return true;
    case TableMakerStatus::CannotWrite:
        Show(CannotWriteFileMessage(outcome.fileName, outcome.error), CCoreServices::Icon::Warning);
        return true;
    case TableMakerStatus::FnLoop:
        Show(fnLoopMessage, CCoreServices::Icon::Warning);
        return false;
    case TableMakerStatus::BadStructure:
    case TableMakerStatus::TooLarge:
    case TableMakerStatus::TooDeep:
        Show(DescribeRefusal(outcome), CCoreServices::Icon::Warning);
        return false;
    case TableMakerStatus::Cancelled:
        Show(catalog.TableMakerCancelled(), CCoreServices::Icon::Information);
        return false;
    }
    return false;
}
