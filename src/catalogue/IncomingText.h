#pragma once

#include "platform/core/TextEncoding.h"

#include <QByteArrayView>
#include <QString>

// Text from outside, decoded by the one encoding decision (TextEncoding::Decide), or the
// refusal in the interface language, naming the file, the line and the encoding.
struct stIncomingText
{
    QString text;
    // Empty when the text was read.
    QString refusal;
    // The encoding the text was read in.
    QString encoding;

    bool Read() const { return refusal.isEmpty(); }
};

stIncomingText DecodeIncomingText(QByteArrayView bytes, const QString &path,
                                  TextEncoding::Home home = TextEncoding::Home::Cp932,
                                  QByteArrayView declared = {});
