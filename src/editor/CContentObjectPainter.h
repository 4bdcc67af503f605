#pragma once

#include <QImage>
#include <QObject>
#include <QTextObjectInterface>

class QPainter;
class QTextCharFormat;
class QTextDocument;

// Draws the kept groups of a content: a PNG or JPEG picture at its stored size,
// decoded on a worker at the size it covers (CPictureCache) and shown as its box
// while it decodes; a metafile, a picture that does not decode or an object as a framed
// box that names its kind and size, or the file a linked object names; an
// ignorable destination not at all. What a group shows is worked out once, from
// the picture's header, when it enters the text (Describe), and travels in its
// character format. A print decodes at once.
class CContentObjectPainter : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

  public:
    // Belongs to the document, whose views it has draw again once a picture is decoded.
    explicit CContentObjectPainter(QTextDocument *document);

    // Gives the format of a group's object character what it shows.
    static void Describe(QTextCharFormat &format, const QByteArray &group);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

  private:
    static QImage PictureFor(QPainter &painter, const QRectF &rect, const QTextFormat &format);

    QTextDocument *m_document;
};
