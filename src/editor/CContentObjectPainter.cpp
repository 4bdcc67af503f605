/*
 * Shows an embedded picture or object of a text as one inline object. Describe parses the group
 * once and stores its size, label and, for a readable picture, pixel size and cache key in the
 * character format. The layout then calls intrinsicSize for the room to reserve and drawObject to
 * paint, and both work from those properties alone, so a format that did not pass through Describe
 * has no size. A picture not yet decoded is drawn as a labelled box, and the cache's Decoded
 * signal brings the repaint that replaces it.
 */
#include "editor/CContentObjectPainter.h"

#include "docfile/ContentObjectLabel.h"
#include "docfile/RtfEmbeddedObject.h"
#include "editor/CPictureCache.h"
#include "editor/RtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440;

// The picture's own size in pixels, read from its header only; invalid when it is no PNG or JPEG
// this program reads.
QSize OwnPixels(const stRtfPicture &picture)
{
    using Format = stRtfPicture::Format;
    if (picture.format != Format::Png && picture.format != Format::Jpeg)
        return QSize();
    // QBuffer keeps a pointer to the array, so the array has to outlive the reader.
    QByteArray bytes = picture.data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, picture.format == Format::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    return size.isEmpty() ? QSize() : size;
}

// The layout's own paint device comes first, so that objects scale like the text around them; the
// primary screen and then 96 stand in when there is none.
double DotsPerInch(QTextDocument *document, bool horizontal)
{
    if (QPaintDevice *device = document ? document->documentLayout()->paintDevice() : nullptr)
        return horizontal ? device->logicalDpiX() : device->logicalDpiY();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return 96;
}

// Whether the painter draws for paper or a file, where nothing can be drawn later.
bool DrawsOnce(const QPainter &painter)
{
    const int type = painter.device()->devType();
    return type == QInternal::Printer || type == QInternal::Picture;
}

} // namespace

// The document is the parent and so deletes the painter. With the painter as its context, the
// connection to the cache ends at that moment too.
CContentObjectPainter::CContentObjectPainter(QTextDocument *document)
    : QObject(document), m_document(document)
{
    // A picture decoded since the document was last drawn: the views draw it again.
    connect(&CPictureCache::Instance(), &CPictureCache::Decoded, this,
            [this] { Q_EMIT m_document->documentLayout()->update(); });
}

void CContentObjectPainter::Describe(QTextCharFormat &format, const QByteArray &group)
{
    const stRtfEmbedded embedded = ReadRtfEmbedded(group);
    const QSize own = OwnPixels(embedded.picture);
    // The order matters: the size shown may depend on the picture's own pixels, and the label is
    // made from the size shown.
    const QSize twips = ContentObjectLabel::ShownTwips(embedded, own);
    format.setProperty(RtfText::kObjectTwipsProperty, twips);
    format.setProperty(RtfText::kObjectLabelProperty, ContentObjectLabel::Of(embedded, twips));
    if (own.isValid()) {
        format.setProperty(RtfText::kObjectPixelsProperty, own);
        format.setProperty(RtfText::kObjectPictureKeyProperty, CPictureCache::KeyOf(group));
    } else {
        // The format may come from another group's character; a key left in it would make
        // PictureFor look up the wrong picture.
        format.clearProperty(RtfText::kObjectPixelsProperty);
        format.clearProperty(RtfText::kObjectPictureKeyProperty);
    }
}

QSizeF CContentObjectPainter::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QSize twips = format.property(RtfText::kObjectTwipsProperty).toSize();
    // An object without a size takes no room, and drawObject leaves at once for its empty
    // rectangle.
    if (twips.isEmpty())
        return QSizeF(0, 0);
    // 2880 twips are 2 inches, which makes 192 pixels at 96 dots per inch.
    return QSizeF(twips.width() / kTwipsPerInch * DotsPerInch(document, true),
                  twips.height() / kTwipsPerInch * DotsPerInch(document, false));
}

QImage CContentObjectPainter::PictureFor(QPainter &painter, const QRectF &rect, const QTextFormat &format)
{
    const QByteArray key = format.property(RtfText::kObjectPictureKeyProperty).toByteArray();
    if (key.isEmpty())
        return QImage();
    // The pixels the picture covers on the device, never more than its own.
    const QSize own = format.property(RtfText::kObjectPixelsProperty).toSize();
    const double ratio = painter.device()->devicePixelRatioF();
    const QRectF device = painter.transform().mapRect(rect);
    // Each side is limited on its own. A 100 x 50 rectangle under a twofold zoom and a pixel ratio
    // of 1.5 covers 300 x 150 pixels; a picture of 200 x 400 is then asked for at 200 x 150. The
    // lower limit of one pixel keeps a tiny rectangle from asking for an empty size.
    const QSize pixels =
        QSize(int(std::ceil(device.width() * ratio)), int(std::ceil(device.height() * ratio)))
            .boundedTo(own)
            .expandedTo(QSize(1, 1));
    const QByteArray group = format.property(RtfText::kGroupBytesProperty).toByteArray();
    // Paper gets no second drawing, so the picture is decoded here and now; a screen view takes
    // what the cache has and may get a null image for the time being.
    if (DrawsOnce(painter))
        return CPictureCache::Decode(group, pixels);
    return CPictureCache::Instance().Find(key, group, pixels).image;
}

void CContentObjectPainter::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                       const QTextFormat &format)
{
    if (rect.isEmpty())
        return;
    // Pen, font, clip and render hint change below, and both ways out must restore them for the
    // text drawn next.
    painter->save();
    const QImage image = PictureFor(*painter, rect, format);
    if (!image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, image);
        painter->restore();
        return;
    }
    // What cannot be drawn, or is still decoding: a box that names it.
    painter->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
    // Half a pixel inwards, so that the one-pixel line lies inside the rectangle.
    painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    QFont font = format.toCharFormat().font();
    if (QPaintDevice *device = document ? document->documentLayout()->paintDevice() : nullptr)
        font = QFont(font, device);
    painter->setFont(font);
    painter->setPen(Qt::darkGray);
    painter->setClipRect(rect);
    // Wrapped where two lines fit, else one line shortened in its middle, which keeps
    // the kind and the end of a file's name.
    const QRectF inside = rect.adjusted(3, 1, -3, -1);
    const QString label = format.property(RtfText::kObjectLabelProperty).toString();
    const QFontMetricsF metrics(font, painter->device());
    // With a line height of 15 the inside must be 30 high, so the box itself at least 32.
    if (inside.height() >= 2 * metrics.height()) {
        painter->drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, label);
    } else {
        painter->drawText(inside, Qt::AlignCenter | Qt::TextSingleLine,
                          metrics.elidedText(label, Qt::ElideMiddle, inside.width()));
    }
    painter->restore();
}
