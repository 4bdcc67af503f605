/*
 * Helps export dialogs to propose a file name, let the user choose where to save, and report a
 * changed document. It builds on ExchangeDialogs for the documents folder and the title.
 */
#include "settings/ExportDialogSupport.h"

#include "ui/FileDialogFilter.h"
#include "model/CCoreServices.h"
#include "model/TextUtilities.h"
#include "settings/ExchangeDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace ExportDialogs {

QString ChooseSaveFile(QWidget *parent, const QString &filter, const QString &suffix, const QString &initial)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With no suffix given, a name typed without an extension stays without one.
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    dialog.setNameFilters(NameFiltersFromFilter(filter));
    const QString start = initial.isEmpty() ? ExchangeDialogs::DocumentsFolder() : initial;
    const QFileInfo info(start);
    dialog.setDirectory(info.isDir() ? start : info.absolutePath());
    if (!info.isDir())
        dialog.selectFile(info.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

// A document without a path, or a run without core services, falls back to the title.
// completeBaseName drops only the last extension, so "plan.v2.zup" gives "plan.v2".
QString DocumentBaseName()
{
    const CCoreServices *services = CCoreServices::Instance();
    const QString path = services ? services->DocumentPath() : QString();
    if (path.isEmpty())
        return ExchangeDialogs::DocumentTitle();
    return QFileInfo(path).completeBaseName();
}

// The folder is added outside the cleaning, so its separators survive.
QString InDocumentsFolder(const QString &name)
{
    return ExchangeDialogs::DocumentsFolder() + u'/' + MakeSafeFileName(name);
}

// Does nothing when there are no core services.
void MarkDocumentModified()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

} // namespace ExportDialogs
