#pragma once

#include <QSize>

#include <cstdint>
#include <functional>

class QPainter;

// Both diagrams copy themselves to the clipboard as an image drawn by their
// own painting code. A side above 32767 pixels is asked about first; an image
// over the memory cap, or one that cannot be allocated, is refused with a
// message instead of failing.
namespace DiagramImageCopy {

inline constexpr int kMaxQuietSide = 32767;
inline constexpr int64_t kMaxImageBytes = int64_t(512) << 20;

enum class SizeCheck { Fits, Ask, Refuse };
SizeCheck CheckSize(QSize size, int64_t maxBytes = kMaxImageBytes);

// Draws into a white image of the size and puts it on the clipboard; false
// when the user cancelled, the image was refused or nothing was drawn.
bool Copy(QSize size, const std::function<void(QPainter &)> &draw, int64_t maxBytes = kMaxImageBytes);

} // namespace DiagramImageCopy
