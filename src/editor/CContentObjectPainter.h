#pragma once

#include <QObject>
#include <QTextObjectInterface>

class QTextCharFormat;

// Draws the kept groups of a content: a picture the platform decodes at its stored
// size; a metafile, a picture that does not decode or an object as a framed box
// that names its kind and size, or the file a linked object names; an ignorable
// destination not at all. What a group shows is worked out once, when it enters
// the text (Describe), and travels in its character format.
class CContentObjectPainter : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    using QObject::QObject;

    // Gives the format of a group's object character what it shows.
    static void Describe(QTextCharFormat &format, const QByteArray &group);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;
};
