/*
 * Sorts a link into a kind and acts on it: web links go straight to the desktop, local documents
 * after a question, the rest nowhere. IsOpenableScheme is the coarser test by scheme alone, so a
 * file link can pass it and still be refused by ClassifyLink.
 */
#include "ui/LinkOpening.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

// Compares exactly, so callers pass the scheme in lower case.
bool IsWebScheme(const QString &scheme)
{
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

// A desktop entry launches whatever its Exec line names, so it counts as a program.
bool IsProgram(const QFileInfo &file)
{
    // Goes by execute permission, not content: a plain text file marked executable counts as a
    // program too.
    return file.isExecutable() || file.suffix().compare(u"desktop", Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsOpenableScheme(const QString &scheme)
{
    const QString lower = scheme.toLower();
    return IsWebScheme(lower) || lower == u"file";
}

LinkKind ClassifyLink(const QUrl &url)
{
    if (!url.isValid())
        return LinkKind::Refused;
    const QString scheme = url.scheme().toLower();
    if (IsWebScheme(scheme))
        return url.host().isEmpty() && scheme != u"mailto" ? LinkKind::Refused : LinkKind::Web;
    if (!url.isLocalFile())
        return LinkKind::Refused;
    const QFileInfo file(url.toLocalFile());
    // isFile is false for folders and for paths that do not exist, so both are refused here.
    if (!file.isFile() || IsProgram(file))
        return LinkKind::Refused;
    return LinkKind::LocalDocument;
}

bool OpenLinkSafely(const QUrl &url)
{
    CCoreServices *services = CCoreServices::Instance();
    const QString address = url.toDisplayString();
    switch (ClassifyLink(url)) {
    case LinkKind::Web:
        return QDesktopServices::openUrl(url);
    case LinkKind::LocalDocument:
        // The question comes before the desktop call; a missing user interface counts as a no.
        if (!services ||
            services->MessageBox(GetMessageCatalog().OpenLinkQuestion(address), CCoreServices::Icon::Question,
                                 CCoreServices::Buttons::YesNo) != CCoreServices::Answer::Yes)
            return false;
        return QDesktopServices::openUrl(url);
    case LinkKind::Refused:
        if (services)
            services->MessageBox(GetMessageCatalog().LinkNotOpened(address), CCoreServices::Icon::Warning,
                                 CCoreServices::Buttons::Ok);
        return false;
    }
    return false;
}
