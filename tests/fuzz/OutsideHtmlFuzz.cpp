// libFuzzer target: a web page pasted into a content, as the content column takes it. The
// page is read (nothing it names read meanwhile), every picture it names is kept or refused,
// every kept picture is decoded as the window draws it, and every picture is read as the
// function window's bottom pane reads it, through the guarded read. Nothing may crash, hang, block on a FIFO
// or a device, or allocate without bound; every kept group must read back as a picture with a size, and every
// refusal must say why.

#include "docfile/RtfEmbeddedObject.h"
#include "editor/COutsideHtmlPage.h"
#include "editor/CPictureCache.h"
#include "editor/OutsidePictures.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The most a fuzzed picture is decoded at: the window never draws one larger than it shows.
constexpr int kDecodedSide = 256;

void CheckPicture(const QTextImageFormat &image)
{
    // As the bottom pane of a function window reads it.
    const QVariant resource =
        OutsidePictures::GuardedResource(QTextDocument::ImageResource, QUrl(image.name()));
    const QImage read = resource.value<QImage>();
    if (resource.isNull() || read.isNull() || read.width() > OutsidePictures::kMaxResourceSide ||
        read.height() > OutsidePictures::kMaxResourceSide)
        abort();
    const QSize shown(int(std::lround(std::clamp(image.width(), -1.0, 1e6))),
                      int(std::lround(std::clamp(image.height(), -1.0, 1e6))));
    const OutsidePictures::stTaken taken = OutsidePictures::FromSource(image.name(), shown);
    if (taken.group.isEmpty()) {
        if (taken.refusal.isEmpty())
            abort();
        return;
    }
    const stRtfEmbedded embedded = ReadRtfEmbedded(taken.group);
    if (embedded.kind != stRtfEmbedded::Kind::Picture || embedded.picture.ShownTwips().isEmpty())
        abort();
    const QImage decoded = CPictureCache::Decode(taken.group, QSize(kDecodedSide, kDecodedSide));
    if (decoded.width() > kDecodedSide || decoded.height() > kDecodedSide)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_outside_html_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    const COutsideHtmlPage page(QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                CheckPicture(fragment.charFormat().toImageFormat());
        }
    }
    return 0;
}
