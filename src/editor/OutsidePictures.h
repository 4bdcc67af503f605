#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;
class QUrl;
class QVariant;

// Pictures that come into a content from other programs (a clipboard, a drop) as
// the content keeps them: a picture group of PNG or JPEG bytes. A picture is taken
// from its data (a data: URL) or a readable file of this computer, never fetched
// from the network; one that cannot be kept is refused with the reason.
namespace OutsidePictures {

// The most bytes a picture from outside may bring: a content beyond a few megabytes is not shown.
inline constexpr qsizetype kMaxPictureBytes = 1024 * 1024;
// The most pixels a picture from outside may have, in millions: more would not decode in the window.
inline constexpr int kMaxPictureMegapixels = 40;

struct stTaken
{
    QByteArray group; // empty when refused
    QString refusal;  // the message that names the picture and the reason
};

// A picture a web page names in its "src": a data: URL, a file: URL or a local path.
// The size shown is the page's (pixels), or the picture's own where the page gives none.
stTaken FromSource(const QString &source, QSize shownPixels);
// A picture a clipboard holds as the encoded bytes of its format ("image/jpeg"): PNG and
// JPEG bytes are kept as they come, any other picture as PNG.
stTaken FromEncoded(const QString &format, const QByteArray &bytes);
// A picture a clipboard holds as an image only, named by the clipboard's format.
stTaken FromImage(const QImage &image, const QString &format);

// What a resource an outside page names (a picture, a background, a style sheet) reads as, for a
// text document's loadResource: from the bytes of a data: URL or of a regular local file of at
// most kMaxPictureBytes, a picture decoded no larger than kMaxResourceSide a side. Never null: a
// picture that is not read is an empty one, so that the text control never opens the path
// itself. Never blocks on a FIFO or a device, never reads more than the limit, never reaches
// the network.
QVariant GuardedResource(int type, const QUrl &name);
// What a resource reads as where nothing is read at all: the page is read for its text alone.
QVariant UnreadResource(int type);

// The largest side a picture of an outside page is decoded at.
inline constexpr int kMaxResourceSide = 2048;

} // namespace OutsidePictures
