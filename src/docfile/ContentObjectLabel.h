#pragma once

#include "docfile/RtfEmbeddedObject.h"

#include <QSize>
#include <QString>

// How a kept group of a content is named where it is not drawn as its picture: in the box
// the window shows while it cannot draw it, and in print.
namespace ContentObjectLabel {

// The size the group is shown at, in twips; a picture that states no size takes its own pixels.
QSize ShownTwips(const stRtfEmbedded &embedded, QSize ownPixels);
// "PNG picture, 80 × 60 mm", "Object Excel.Sheet.8, …", "Linked file …"; empty for a hidden group.
QString Of(const stRtfEmbedded &embedded, QSize twips);

} // namespace ContentObjectLabel
