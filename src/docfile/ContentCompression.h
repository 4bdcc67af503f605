#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The content column's rich text is kept compressed with zlib inside the
// document. Sizes arrive from files, so decompression checks them first.

// The largest rich text a unit function's content may expand to.
inline constexpr int64_t kMaxContentSize = 256 * 1024 * 1024;

QByteArray CompressContent(const QByteArray &richText);

// The rich text of exactly originalSize bytes, or nothing when the size is
// implausible for the compressed bytes or zlib does not return exactly that many.
std::optional<QByteArray> UncompressContent(const QByteArray &compressed, int64_t originalSize);
