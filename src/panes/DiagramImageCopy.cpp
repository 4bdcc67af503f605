/*
 * Paints a diagram into a memory image through the caller's drawing function and puts it on the
 * clipboard. Copy first asks about an overlong side, then applies the limits of CheckSize, and
 * only then allocates and draws. Messages appear in Japanese or English, by the catalogue's
 * language.
 */
#include "panes/DiagramImageCopy.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace DiagramImageCopy {

namespace {

// Matches Format_RGB32. The default cap of 512 MiB thus admits 11585 x 11585 pixels but not 11586
// x 11586.
constexpr int kBytesPerPixel = 4;

bool Japanese()
{
    return GetMessageCatalog().GetLanguage() == kLanguageJapanese;
}

CCoreServices::Answer Ask(const QString &text, CCoreServices::Icon icon, CCoreServices::Buttons buttons)
{
    CCoreServices *services = CCoreServices::Instance();
    // Without core services nobody can be asked, and the answer counts as Ok, so Copy goes on.
    return services ? services->MessageBox(text, icon, buttons) : CCoreServices::Answer::Ok;
}

void Refuse(QSize size)
{
    const QString pixels = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    Ask(Japanese() ? QStringLiteral("画像が大きすぎるためコピーできません (%1 ピクセル)。").arg(pixels)
                   : QStringLiteral("The image is too large to copy (%1 pixels).").arg(pixels),
        CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

} // namespace

SizeCheck CheckSize(QSize size, int64_t maxBytes)
{
    if (size.width() <= 0 || size.height() <= 0)
        return SizeCheck::Refuse;
    // Widened before multiplying: 40000 x 40000 pixels need 6.4 billion bytes, more than an int
    // holds.
    if (int64_t(size.width()) * size.height() * kBytesPerPixel > maxBytes)
        return SizeCheck::Refuse;
    if (size.width() > kMaxQuietSide || size.height() > kMaxQuietSide)
        return SizeCheck::Ask;
    return SizeCheck::Fits;
}

bool Copy(QSize size, const std::function<void(QPainter &)> &draw, int64_t maxBytes)
{
    const bool tooLarge = size.width() > kMaxQuietSide || size.height() > kMaxQuietSide;
    if (tooLarge &&
        Ask(Japanese() ? QStringLiteral("画像が大きいため正常にコピーされない場合があります。")
                       : QStringLiteral("Too large image."),
            CCoreServices::Icon::Warning, CCoreServices::Buttons::OkCancel) != CCoreServices::Answer::Ok)
        return false;
    if (CheckSize(size, maxBytes) == SizeCheck::Refuse) {
        Refuse(size);
        return false;
    }
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        Refuse(size);
        return false;
    }
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is handed on.
        QPainter painter(&image);
        draw(painter);
    }
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

} // namespace DiagramImageCopy
