#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <cstdint>

// What a kept group of a content (a picture, an embedded or linked object, an
// ignorable destination) holds for the eye: read from the group's bytes, which
// stay as they are.
struct stRtfPicture
{
    enum class Format { None, Png, Jpeg, Dib, Wmf, Emf, MacPict, DeviceBitmap };

    Format format = Format::None;
    // The picture's own bytes (its hex or binary data decoded).
    QByteArray data;
    // \picw and \pich: pixels of a bitmap, hundredths of a millimetre of a metafile.
    int64_t pictureWidth = 0;
    int64_t pictureHeight = 0;
    // \picwgoal and \pichgoal in twips; 0 when not given.
    int64_t goalWidth = 0;
    int64_t goalHeight = 0;
    // \picscalex and \picscaley in per cent.
    int64_t scaleX = 100;
    int64_t scaleY = 100;

    bool IsMetafile() const { return format == Format::Wmf || format == Format::Emf; }
    // The size the picture is shown at, in twips: its goal, else its stated size, else
    // the pixels of its decoded image (at 96 per inch), times its scale; at least 1 twip.
    QSize ShownTwips(QSize decodedPixels = QSize()) const;
};

struct stRtfEmbedded
{
    enum class Kind { Hidden, Picture, Object };

    Kind kind = Kind::Hidden;
    // The picture, or the picture an object shows for itself (its \result); format None when none.
    stRtfPicture picture;
    // An object's class ("Excel.Sheet.8", "Package") and the file a linked object names.
    QString objectClass;
    QString linkedFile;
    bool linked = false;
    // \objw and \objh in twips.
    int64_t objectWidth = 0;
    int64_t objectHeight = 0;
};

// The largest side a kept group is shown at, in twips (22 inches).
inline constexpr int kMaxShownTwips = 22 * 1440;

// Reads a kept group; anything it does not recognise is Hidden. Linear in the
// group's size, and nested no deeper than the RTF reader allows.
stRtfEmbedded ReadRtfEmbedded(QByteArrayView group);

// A picture group of PNG or JPEG bytes, shown at the size given in pixels of 96 per inch.
QByteArray MakeRtfPictureGroup(const QByteArray &bytes, stRtfPicture::Format format, QSize pixels,
                               QSize shownPixels);
