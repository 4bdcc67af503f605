#pragma once

#include "platform/core/TextEncoding.h"

#include <QByteArrayView>
#include <QString>

#include <utility>

// The text a reader of outside text is given: the bytes as the one encoding decision reads
// them, or, where it refuses them, one character a byte, so that the reader still meets
// every shape of text.
inline QString FuzzText(QByteArrayView bytes)
{
    TextEncoding::stDecision decision = TextEncoding::Decide(bytes, TextEncoding::Home::Cp932);
    return decision.outcome == TextEncoding::Outcome::Read ? std::move(decision.text)
                                                           : QString::fromLatin1(bytes);
}
