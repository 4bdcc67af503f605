/*
 * Packs and unpacks rich text with zlib's one-shot calls. The packed bytes do not tell the
 * original size, so the caller keeps it and passes it back for unpacking.
 */
#include "docfile/ContentCompression.h"

#include <zlib.h>

namespace {

// deflate cannot expand data by more than about 1032 to 1.
constexpr int64_t kMaxExpansion = 1032;
constexpr int64_t kStreamOverhead = 64;

} // namespace

QByteArray CompressContent(const QByteArray &richText)
{
    // The bound covers the worst case; compress then sets size to the bytes really used, and the
    // array is cut to that.
    uLongf size = compressBound(uLong(richText.size()));
    QByteArray compressed(qsizetype(size), Qt::Uninitialized);
    const int result =
        compress(reinterpret_cast<Bytef *>(compressed.data()), &size,
                 reinterpret_cast<const Bytef *>(richText.constData()), uLong(richText.size()));
    if (result != Z_OK)
        return {};
    compressed.resize(qsizetype(size));
    return compressed;
}

std::optional<QByteArray> UncompressContent(const QByteArray &compressed, int64_t originalSize)
{
    if (originalSize <= 0 || originalSize > kMaxContentSize || compressed.isEmpty())
        return std::nullopt;
    // Checked before the allocation, so a false size costs no memory: 10 compressed bytes allow at
    // most 10 * 1032 + 64 = 10384.
    if (originalSize > int64_t(compressed.size()) * kMaxExpansion + kStreamOverhead)
        return std::nullopt;
    QByteArray richText(qsizetype(originalSize), Qt::Uninitialized);
    uLongf size = uLongf(originalSize);
    const int result =
        uncompress(reinterpret_cast<Bytef *>(richText.data()), &size,
                   reinterpret_cast<const Bytef *>(compressed.constData()), uLong(compressed.size()));
    if (result != Z_OK || int64_t(size) != originalSize)
        return std::nullopt;
    return richText;
}
