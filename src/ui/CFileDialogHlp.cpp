/*
 * Configures a Qt file dialog in its constructor: opening demands one existing file, while saving
 * also takes a new name.
 */
#include "ui/CFileDialogHlp.h"

#include "ui/FileDialogFilter.h"

CFileDialogHlp::CFileDialogHlp(bool openFileDialog, QFileDialog::Options options, const QString &filter)
{
    setOptions(options);
    setAcceptMode(openFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(openFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setNameFilters(NameFiltersFromFilter(filter));
}
