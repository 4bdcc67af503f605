#include "editor/OutsidePictures.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/FileRefusal.h"
#include "docfile/RtfEmbeddedObject.h"
#include "docfile/SystemErrorText.h"
#include "platform/core/RegularFile.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <cerrno>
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

QString KindName(const QByteArray &kind)
{
    return QString::fromLatin1(kind).toUpper();
}

// A picture that is not PNG or JPEG, kept as PNG.
stTaken AsPng(const QString &source, const QImage &image, const QByteArray &kind, QSize shownPixels)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    const QByteArray bytes = PngBytesOf(image);
    if (bytes.isEmpty())
        return RefusedPicture(source, catalogue.PictureDataNotReadable());
    if (bytes.size() > kMaxPictureBytes)
        return RefusedPicture(source, catalogue.PictureAsPngLargerThanLimit(
                                          KindName(kind), int(kMaxPictureBytes / (1024 * 1024))));
    return {MakeRtfPictureGroup(bytes, stRtfPicture::Format::Png, image.size(),
                                ShownSize(shownPixels, image.size())),
            QString()};
}

std::optional<QString> PixelRefusal(QSize pixels)
{
    if (qint64(pixels.width()) * pixels.height() <= qint64(kMaxPictureMegapixels) * 1000 * 1000)
        return std::nullopt;
    return GetMessageCatalog().PictureTooManyPixels(pixels.width(), pixels.height(), kMaxPictureMegapixels);
}

// Why the file was not read, as its reading found it: not there, not a regular file, refused.
QString ReadRefusal(const QString &path, const stFileContents &file)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    if (const QString refusal = FileRefusalMessage(path, file.status, kMaxPictureBytes); !refusal.isEmpty())
        return refusal;
    if (file.status == FileReadStatus::CannotOpen && file.systemErrorCode == ENOENT)
        return catalogue.PictureFileNotFound(path);
    if (file.systemErrorCode == 0)
        return catalogue.FileCannotOpen(path);
    return catalogue.FileCannotOpen(path) + u'\n' + SystemErrorText(file.systemErrorCode);
}

// PNG and JPEG bytes are kept as they are, read no further than their header: the window
// decodes them at the size it shows them.
stTaken FromBytes(const QString &source, QByteArray bytes, QSize shownPixels)
{
    const CMessageCatalog &catalogue = GetMessageCatalog();
    if (bytes.size() > kMaxPictureBytes)
        return RefusedPicture(source,
                              catalogue.PictureLargerThanLimit(int(kMaxPictureBytes / (1024 * 1024))));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QByteArray kind = reader.format();
    const QSize pixels = reader.size();
    if (kind.isEmpty())
        return RefusedPicture(source, catalogue.PictureDataNotReadable());
    if (const std::optional<QString> refusal = PixelRefusal(pixels))
        return RefusedPicture(source, *refusal);
    const bool jpeg = kind == "jpeg" || kind == "jpg";
    if (kind == "png" || jpeg) {
        if (pixels.isEmpty())
            return RefusedPicture(source, catalogue.PictureDataNotReadable());
        return {MakeRtfPictureGroup(bytes, jpeg ? stRtfPicture::Format::Jpeg : stRtfPicture::Format::Png,
                                    pixels, ShownSize(shownPixels, pixels)),
                QString()};
    }
    const QImage image = reader.read();
    if (image.isNull())
        return RefusedPicture(source, catalogue.PictureDataNotReadable());
    if (const std::optional<QString> refusal = PixelRefusal(image.size()))
        return RefusedPicture(source, *refusal);
    return AsPng(source, image, kind, shownPixels);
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
    if (file.status != FileReadStatus::Read)
        return RefusedPicture(trimmed, ReadRefusal(path, file));
    return FromBytes(trimmed, file.bytes, shownPixels);
}

stTaken FromEncoded(const QString &format, const QByteArray &bytes)
{
    return FromBytes(format, bytes, QSize());
}

stTaken FromImage(const QImage &image, const QString &format)
{
    if (image.isNull())
        return RefusedPicture(format, GetMessageCatalog().PictureDataNotReadable());
    if (const std::optional<QString> refusal = PixelRefusal(image.size()))
        return RefusedPicture(format, *refusal);
    return AsPng(format, image, format.section(u'/', -1).toLatin1(), image.size());
}

namespace {

// The bytes of a data: URL or a regular local file within the limit; empty otherwise.
QByteArray GuardedBytes(const QUrl &name)
{
    if (name.scheme().compare(QStringLiteral("data"), Qt::CaseInsensitive) == 0) {
        const std::optional<QByteArray> bytes = DataUrlBytes(name.toString());
        return bytes && bytes->size() <= kMaxPictureBytes ? *bytes : QByteArray();
    }
    const bool bare = name.scheme().isEmpty() && QDir::isAbsolutePath(name.path());
    if (!name.isLocalFile() && !bare)
        return QByteArray();
    const stFileContents file = ReadRegularFile(bare ? name.path() : name.toLocalFile(), kMaxPictureBytes);
    return file.status == FileReadStatus::Read ? file.bytes : QByteArray();
}

QImage EmptyPicture()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The picture decoded no larger than the resource side; an empty one when it is not a picture
// within the limits.
QImage ResourcePicture(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize pixels = reader.size();
    if (pixels.isEmpty() || PixelRefusal(pixels))
        return EmptyPicture();
    if (pixels.width() > kMaxResourceSide || pixels.height() > kMaxResourceSide)
        reader.setScaledSize(pixels.scaled(kMaxResourceSide, kMaxResourceSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    return image.isNull() ? EmptyPicture() : image;
}

} // namespace

QVariant GuardedResource(int type, const QUrl &name)
{
    const QByteArray bytes = GuardedBytes(name);
    if (type != QTextDocument::ImageResource)
        return bytes;
    return bytes.isEmpty() ? EmptyPicture() : ResourcePicture(bytes);
}

QVariant UnreadResource(int type)
{
    if (type == QTextDocument::ImageResource)
        return EmptyPicture();
    return QByteArray();
}

} // namespace OutsidePictures
