#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;

// Pictures that come into a content from other programs (a clipboard, a drop) as
// the content keeps them: a picture group of PNG or JPEG bytes. A picture is taken
// from its data (a data: URL) or a readable file of this computer, never fetched
// from the network; one that cannot be kept is refused with the reason.
namespace OutsidePictures {

// The most bytes a picture from outside may bring: a content beyond a few megabytes is not shown.
inline constexpr qsizetype kMaxPictureBytes = 1024 * 1024;

struct stTaken
{
    QByteArray group; // empty when refused
    QString refusal;  // the message that names the picture and the reason
};

// A picture a web page names in its "src": a data: URL, a file: URL or a local path.
// The size shown is the page's (pixels), or the picture's own where the page gives none.
stTaken FromSource(const QString &source, QSize shownPixels);
// A picture a clipboard holds as an image.
stTaken FromImage(const QImage &image);

} // namespace OutsidePictures
