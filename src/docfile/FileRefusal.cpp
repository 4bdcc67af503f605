/*
 * Turns the outcome of a file check into text for the user: a refusal for the file's kind or size
 * comes first, and failing that the general message with the system's reason on a second line.
 */
#include "docfile/FileRefusal.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SystemErrorText.h"

namespace {

constexpr int64_t kBytesPerMegabyte = 1024 * 1024;

} // namespace

QString FileRefusalMessage(const QString &path, FileReadStatus status, int64_t maxBytes)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (status) {
    case FileReadStatus::NotRegularFile:
        return catalog.NotRegularFile(path);
    case FileReadStatus::TooLarge:
        // Whole megabytes, the remainder dropped: a cap of 1,572,864 bytes is named as 1.
        return catalog.FileTooLarge(path, int(maxBytes / kBytesPerMegabyte));
    default:
        return {};
    }
}

QString FileOpenRefusal(const QString &path)
{
    const stFileContents check = CheckRegularFile(path);
    if (check.status == FileReadStatus::Read)
        return {};
    const QString refusal = FileRefusalMessage(path, check.status);
    if (!refusal.isEmpty())
        return refusal;
    return GetMessageCatalog().FileCannotOpen(path) + u'\n' + SystemErrorText(check.systemErrorCode);
}
