/*
 * Decodes embedded pictures away from the caller's thread. Find answers from the kept entries or
 * queues a Decode; the image returns through the event loop to Store, which keeps it, trims the
 * total and emits Decoded, so that the caller can ask again. The worker handles only its own
 * copies of key, group and size, so entries, pending keys and counters need no lock as long as
 * Find is called on the cache's thread.
 */
#include "editor/CPictureCache.h"

#include "docfile/RtfEmbeddedObject.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>

#include <algorithm>

namespace {

// Enough for the pictures a few windows show at once on a large screen.
constexpr qint64 kBudgetBytes = 128 * 1024 * 1024;

QByteArray EntryKey(const QByteArray &key, QSize pixels)
{
    // One picture shown at 200 by 100 and at 400 by 200 makes two entries, ending in /200x100 and
    // /400x200.
    return key + '/' + QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height());
}

} // namespace

CPictureCache &CPictureCache::Instance()
{
    static CPictureCache cache;
    return cache;
}

CPictureCache::CPictureCache()
{
    m_workers.setMaxThreadCount(1);
}

CPictureCache::~CPictureCache()
{
    // Decodes not yet started are dropped; the one running is waited for, because it still uses
    // this object.
    m_workers.clear();
    m_workers.waitForDone();
}

QByteArray CPictureCache::KeyOf(const QByteArray &group)
{
    return QCryptographicHash::hash(group, QCryptographicHash::Sha1);
}

QImage CPictureCache::Decode(const QByteArray &group, QSize pixels)
{
    using Format = stRtfPicture::Format;
    const stRtfEmbedded embedded = ReadRtfEmbedded(group);
    const stRtfPicture &picture = embedded.picture;
    if (picture.format != Format::Png && picture.format != Format::Jpeg)
        return QImage();
    QByteArray bytes = picture.data;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, picture.format == Format::Png ? "png" : "jpeg");
    // A 4000 by 3000 picture asked for at 800 by 800 is read at 800 by 600. A 5000 by 2 one at 100
    // by 100 would come to height 0, which the lower bound of 1 prevents.
    const QSize own = reader.size();
    // A JPEG decodes straight at the smaller size; a PNG is made smaller as it is read.
    if (own.isValid() && pixels.isValid() && (own.width() > pixels.width() || own.height() > pixels.height()))
        reader.setScaledSize(own.scaled(pixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

CPictureCache::stLookup CPictureCache::Find(const QByteArray &key, const QByteArray &group, QSize pixels)
{
    const QByteArray entryKey = EntryKey(key, pixels);
    const auto found = m_entries.find(entryKey);
    if (found != m_entries.end()) {
        found->lastUse = ++m_uses;
        return {found->failed ? State::Failed : State::Ready, found->image};
    }
    if (m_pending.contains(entryKey))
        return {};
    m_pending.insert(entryKey);
    // The cache waits for its worker before it goes, so the answer always finds it.
    m_workers.start([this, entryKey, group, pixels] {
        const QImage image = Decode(group, pixels);
        QMetaObject::invokeMethod(
            this, [this, entryKey, image] { Store(entryKey, image); }, Qt::QueuedConnection);
    });
    return {};
}

void CPictureCache::Store(const QByteArray &entryKey, const QImage &image)
{
    m_pending.remove(entryKey);
    stEntry entry;
    entry.image = image;
    entry.failed = image.isNull();
    entry.lastUse = ++m_uses;
    // Find starts no second decode for a key that is pending or kept, so no entry is replaced here
    // and its bytes counted twice.
    m_keptBytes += image.sizeInBytes();
    m_entries.insert(entryKey, entry);
    KeepWithinBudget();
    Q_EMIT Decoded();
}

void CPictureCache::KeepWithinBudget()
{
    // The last entry stays even when it alone exceeds the budget, else it would be decoded anew at
    // every Find.
    while (m_keptBytes > kBudgetBytes && m_entries.size() > 1) {
        auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const stEntry &a, const stEntry &b) { return a.lastUse < b.lastUse; });
        m_keptBytes -= oldest->image.sizeInBytes();
        m_entries.erase(oldest);
    }
}
