#include "editor/OutsidePictures.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/FileRefusal.h"
#include "docfile/RtfEmbeddedObject.h"
#include "platform/core/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QUrl>

#include <optional>

namespace OutsidePictures {

namespace {

constexpr int kShownSourceLength = 60;

QString ShownSource(const QString &source)
{
    return source.size() > kShownSourceLength ? source.left(kShownSourceLength) + QChar(0x2026) : source;
}

stTaken RefusedPicture(const QString &source, const QString &reason)
{
    return {QByteArray(), GetMessageCatalog().ContentPictureNotPasted(ShownSource(source), reason)};
}

// The bytes of a data: URL; nothing when it is malformed.
std::optional<QByteArray> DataUrlBytes(const QString &source)
{
    const qsizetype comma = source.indexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const QString header = source.left(comma);
    const QByteArray payload = source.mid(comma + 1).toLatin1();
    if (!header.endsWith(QStringLiteral(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromPercentEncoding(payload);
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

bool IsNetworkScheme(const QString &scheme)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"),  QStringLiteral("ftps"),
                                        QStringLiteral("sftp"), QStringLiteral("smb")};
    return schemes.contains(scheme.toLower());
}

QSize ShownSize(QSize shownPixels, QSize ownPixels)
{
    if (shownPixels.width() > 0 && shownPixels.height() > 0)
        return shownPixels;
    if (ownPixels.isEmpty())
        return ownPixels;
    // One side given: the other keeps the picture's proportions.
    if (shownPixels.width() > 0)
        return QSize(shownPixels.width(),
                     std::max(1, int(qint64(ownPixels.height()) * shownPixels.width() / ownPixels.width())));
    if (shownPixels.height() > 0)
        return QSize(std::max(1, int(qint64(ownPixels.width()) * shownPixels.height() / ownPixels.height())),
                     shownPixels.height());
    return ownPixels;
}

// The picture as PNG bytes, made in memory; empty when it cannot be written.
QByteArray PngBytesOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer memory(&bytes);
    if (!memory.open(QBuffer::WriteOnly) || !image.save(&memory, "PNG"))
        return QByteArray();
    return bytes;
}

stTaken FromBytes(const QString &source, QByteArray bytes, QSize shownPixels)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    const int limitMegabytes = int(kMaxPictureBytes / (1024 * 1024));
    if (bytes.size() > kMaxPictureBytes)
        return RefusedPicture(source, catalogue.PictureLargerThanLimit(limitMegabytes));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QByteArray kind = reader.format();
    const QImage image = reader.read();
    if (image.isNull())
        return RefusedPicture(source, catalogue.PictureDataNotReadable());
    stRtfPicture::Format format =
        kind == "jpeg" || kind == "jpg" ? stRtfPicture::Format::Jpeg : stRtfPicture::Format::Png;
    if (kind != "png" && format != stRtfPicture::Format::Jpeg) {
        bytes = PngBytesOf(image);
        if (bytes.isEmpty())
            return RefusedPicture(source, catalogue.PictureDataNotReadable());
        if (bytes.size() > kMaxPictureBytes)
            return RefusedPicture(source, catalogue.PictureLargerThanLimit(limitMegabytes));
    }
    return {MakeRtfPictureGroup(bytes, format, image.size(), ShownSize(shownPixels, image.size())),
            QString()};
}

} // namespace

stTaken FromSource(const QString &source, QSize shownPixels)
{
    const QString trimmed = source.trimmed();
    const CMessageCatalog &catalogue = GetMessageCatalog();
    if (trimmed.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive)) {
        const std::optional<QByteArray> bytes = DataUrlBytes(trimmed);
        if (!bytes)
            return RefusedPicture(trimmed, catalogue.PictureDataNotReadable());
        return FromBytes(trimmed, *bytes, shownPixels);
    }
    const QUrl url(trimmed);
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (QDir::isAbsolutePath(trimmed))
        path = trimmed;
    else if (IsNetworkScheme(url.scheme()))
        return RefusedPicture(trimmed, catalogue.PictureOnTheNetworkNotFetched());
    else
        return RefusedPicture(trimmed, catalogue.PictureFileNotFound(trimmed));
    const stFileContents file = ReadRegularFile(path, kMaxPictureBytes);
    if (file.status == FileReadStatus::TooLarge)
        return RefusedPicture(trimmed,
                              catalogue.PictureLargerThanLimit(int(kMaxPictureBytes / (1024 * 1024))));
    if (file.status != FileReadStatus::Read) {
        const QString refusal = FileOpenRefusal(path);
        return RefusedPicture(trimmed, refusal.isEmpty() ? catalogue.PictureFileNotFound(path) : refusal);
    }
    return FromBytes(trimmed, file.bytes, shownPixels);
}

stTaken FromImage(const QImage &image)
{
    const QString source = QStringLiteral("image/png");
    if (image.isNull())
        return RefusedPicture(source, GetMessageCatalog().PictureDataNotReadable());
    return FromBytes(source, PngBytesOf(image), image.size());
}

} // namespace OutsidePictures
