/*
 * Maps an errno value to a text with one switch, in which codes that call for the same message
 * share a case, and leaves any code not listed to Qt's system text.
 */
#include "docfile/SystemErrorText.h"

#include "catalogue/CMessageCatalog.h"

#include <cerrno>

QString SystemErrorText(int code)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (code) {
    case ENOSPC:
    // A used-up quota is reported like a full disk.
    case EDQUOT:
        return catalog.NoSpaceOnDisk();
    case EACCES:
    case EPERM:
        return catalog.AccessDenied();
    case EISDIR:
        return catalog.NameTakenByFolder();
    case EROFS:
        return catalog.ReadOnlyFileSystem();
    case EFBIG:
        return catalog.FileSizeLimitExceeded();
    case EIO:
        return catalog.InputOutputError();
    case ENOENT:
    case ENOTDIR:
        return catalog.NoSuchFileOrFolder();
    case ENAMETOOLONG:
        return catalog.FileNameTooLong();
    case ELOOP:
        return catalog.SymbolicLinkLoop();
    default:
        return qt_error_string(code);
    }
}
