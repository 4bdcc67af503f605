#pragma once

#include "model/stLogicLine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The fixed byte layout of logic lines as they travel between running instances in the
// line clipboard block: little-endian, reserved bytes zero, texts NUL-terminated UTF-16.
// Encoding cuts over-long texts to their field; decoding refuses a block that breaks the
// layout and says why in errorString().
class CLogicLineCodec
{
  public:
    static constexpr qsizetype CharFormatSize = 156;
    static constexpr qsizetype LinePartSize = 672;
    static constexpr qsizetype LineSize = 10184;
    // More lines than any unit function holds; larger blocks are refused unread.
    static constexpr qsizetype MaxLines = 100000;

    // The clipboard block: the tag "Zup_2_2" (UTF-16, NUL-terminated, 20 bytes),
    // the signed 32-bit count, then the records.
    static constexpr qsizetype BlockHeaderSize = 24;

    static QByteArray EncodeLine(const stLogicLine &line);
    // The records one after another.
    static QByteArray EncodeLines(const QList<stLogicLine> &lines);

    // The header and the records, for the line clipboard.
    static QByteArray EncodeBlock(const QList<stLogicLine> &lines);

    // Exactly one record.
    bool DecodeLine(QByteArrayView bytes, stLogicLine &line);
    // One or more whole records; on failure the list is left untouched.
    bool DecodeLines(QByteArrayView block, QList<stLogicLine> &lines);

    // A clipboard block from any process: refused unless it has the tag, a count
    // of 1 to MaxLines and exactly that many records.
    bool DecodeBlock(QByteArrayView block, QList<stLogicLine> &lines);

    QString errorString() const { return m_error; }

  private:
    bool DecodeRecord(QByteArrayView record, stLogicLine &line);
    bool Fail(const QString &error);

    QString m_error;
};
