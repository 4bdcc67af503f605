/*
 * Works out the size and the wording of the box that stands for an embedded picture or object.
 * Both public functions branch on the kind; ShownTwips gives a size in the unit that Of takes, and
 * Of turns it into millimetres for the catalogue's text.
 */
#include "docfile/ContentObjectLabel.h"

#include "catalogue/CMessageCatalog.h"

#include <algorithm>
#include <cmath>

namespace ContentObjectLabel {

namespace {

constexpr double kTwipsPerInch = 1440;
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
    // An inch is 25.4 mm, so a box of 2880 by 720 twips gives 50.8 and 12.7, shown as 51 and 13.
    const auto mm = [](int side) { return QString::number(std::lround(side * 25.4 / kTwipsPerInch)); };
    // Kept on one line.
    return QStringLiteral("%1\u00A0×\u00A0%2\u00A0mm").arg(mm(twips.width()), mm(twips.height()));
}

} // namespace

QSize ShownTwips(const stRtfEmbedded &embedded, QSize ownPixels)
{
    switch (embedded.kind) {
    case stRtfEmbedded::Kind::Hidden:
        // A default QSize has sides of -1, so isValid tells it from a real size.
        return QSize();
    case stRtfEmbedded::Kind::Picture:
        return embedded.picture.ShownTwips(ownPixels);
    case stRtfEmbedded::Kind::Object:
        break;
    }
    // Both sides must be stated; with one missing, the object's picture decides, or else the
    // default box. The minimum is taken in 64 bits, before the cast, so a huge size cannot wrap.
    if (embedded.objectWidth > 0 && embedded.objectHeight > 0)
        return QSize(int(std::min<int64_t>(embedded.objectWidth, kMaxShownTwips)),
                     int(std::min<int64_t>(embedded.objectHeight, kMaxShownTwips)));
    return embedded.picture.format != stRtfPicture::Format::None
               ? embedded.picture.ShownTwips(ownPixels)
               : QSize(kObjectBoxWidthTwips, kObjectBoxHeightTwips);
}

QString Of(const stRtfEmbedded &embedded, QSize twips)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    switch (embedded.kind) {
    case stRtfEmbedded::Kind::Hidden:
        return QString();
    case stRtfEmbedded::Kind::Picture:
        return catalogue.ContentPictureBox(PictureKindName(embedded.picture.format), MillimetresOf(twips));
    case stRtfEmbedded::Kind::Object:
        break;
    }
    // A link without a file name falls back to the object's class and size.
    return embedded.linked && !embedded.linkedFile.isEmpty()
               ? catalogue.ContentLinkedFileBox(embedded.linkedFile)
               : catalogue.ContentObjectBox(embedded.objectClass, MillimetresOf(twips));
}

} // namespace ContentObjectLabel
