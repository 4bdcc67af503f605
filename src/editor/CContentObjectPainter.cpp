#include "editor/CContentObjectPainter.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/RtfEmbeddedObject.h"
#include "editor/RtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440;
// A decoded picture is kept at most at twice the resolution of a screen of 96 per inch.
constexpr double kKeptPixelsPerInch = 192;
// An object that states no size shows as a box of this size.
constexpr int kObjectBoxWidthTwips = 2 * 1440;
constexpr int kObjectBoxHeightTwips = 720;

QString PictureKindName(stRtfPicture::Format format)
{
    using Format = stRtfPicture::Format;
    switch (format) {
    case Format::Png:
        return QStringLiteral("PNG");
    case Format::Jpeg:
        return QStringLiteral("JPEG");
    case Format::Dib:
    case Format::DeviceBitmap:
        return QStringLiteral("BMP");
    case Format::Wmf:
        return QStringLiteral("WMF");
    case Format::Emf:
        return QStringLiteral("EMF");
    case Format::MacPict:
        return QStringLiteral("PICT");
    case Format::None:
        break;
    }
    return QStringLiteral("?");
}

QString MillimetresOf(QSize twips)
{
    const auto mm = [](int side) { return QString::number(std::lround(side * 25.4 / kTwipsPerInch)); };
    // Kept on one line.
    return QStringLiteral("%1\u00A0×\u00A0%2\u00A0mm").arg(mm(twips.width()), mm(twips.height()));
}

// The picture decoded, no larger than it is shown at twice a screen's resolution; null when it does not
// decode.
QImage DecodedPicture(const stRtfPicture &picture)
{
    using Format = stRtfPicture::Format;
    if (picture.format != Format::Png && picture.format != Format::Jpeg)
        return QImage();
    QByteArray bytes = picture.data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, picture.format == Format::Png ? "png" : "jpeg");
    QImage image = reader.read();
    if (image.isNull())
        return image;
    const QSize twips = picture.ShownTwips(image.size());
    const QSize most(int(std::ceil(twips.width() / kTwipsPerInch * kKeptPixelsPerInch)),
                     int(std::ceil(twips.height() / kTwipsPerInch * kKeptPixelsPerInch)));
    if (image.width() > most.width() || image.height() > most.height())
        image = image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

double DotsPerInch(QTextDocument *document, bool horizontal)
{
    if (QPaintDevice *device = document ? document->documentLayout()->paintDevice() : nullptr)
        return horizontal ? device->logicalDpiX() : device->logicalDpiY();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return 96;
}

} // namespace

void CContentObjectPainter::Describe(QTextCharFormat &format, const QByteArray &group)
{
    const stRtfEmbedded embedded = ReadRtfEmbedded(group);
    const CMessageCatalog &catalogue = GetMessageCatalog();
    QImage image;
    QSize twips;
    QString label;
    switch (embedded.kind) {
    case stRtfEmbedded::Kind::Hidden:
        break;
    case stRtfEmbedded::Kind::Picture:
        image = DecodedPicture(embedded.picture);
        twips = embedded.picture.ShownTwips(image.size());
        if (image.isNull())
            label =
                catalogue.ContentPictureBox(PictureKindName(embedded.picture.format), MillimetresOf(twips));
        break;
    case stRtfEmbedded::Kind::Object: {
        image = DecodedPicture(embedded.picture);
        twips = embedded.picture.format != stRtfPicture::Format::None
                    ? embedded.picture.ShownTwips(image.size())
                    : QSize(kObjectBoxWidthTwips, kObjectBoxHeightTwips);
        if (embedded.objectWidth > 0 && embedded.objectHeight > 0)
            twips = QSize(int(std::min<int64_t>(embedded.objectWidth, kMaxShownTwips)),
                          int(std::min<int64_t>(embedded.objectHeight, kMaxShownTwips)));
        if (!image.isNull())
            break;
        label = embedded.linked && !embedded.linkedFile.isEmpty()
                    ? catalogue.ContentLinkedFileBox(embedded.linkedFile)
                    : catalogue.ContentObjectBox(embedded.objectClass, MillimetresOf(twips));
        break;
    }
    }
    format.setProperty(RtfText::kObjectTwipsProperty, twips);
    format.setProperty(RtfText::kObjectLabelProperty, label);
    if (image.isNull())
        format.clearProperty(RtfText::kObjectImageProperty);
    else
        format.setProperty(RtfText::kObjectImageProperty, image);
}

QSizeF CContentObjectPainter::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    const QSize twips = format.property(RtfText::kObjectTwipsProperty).toSize();
    if (twips.isEmpty())
        return QSizeF(0, 0);
    return QSizeF(twips.width() / kTwipsPerInch * DotsPerInch(document, true),
                  twips.height() / kTwipsPerInch * DotsPerInch(document, false));
}

void CContentObjectPainter::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                       const QTextFormat &format)
{
    if (rect.isEmpty())
        return;
    painter->save();
    const QImage image = format.property(RtfText::kObjectImageProperty).value<QImage>();
    if (!image.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, image);
        painter->restore();
        return;
    }
    painter->setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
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
    if (inside.height() >= 2 * metrics.height()) {
        painter->drawText(inside, Qt::AlignCenter | Qt::TextWordWrap, label);
    } else {
        painter->drawText(inside, Qt::AlignCenter | Qt::TextSingleLine,
                          metrics.elidedText(label, Qt::ElideMiddle, inside.width()));
    }
    painter->restore();
}
