#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// One control word ("\b0", "\picwgoal1440") or control symbol ("\'82", "\*") of rich text.
struct stRtfControl
{
    QByteArray word; // empty for a control symbol
    char symbol = 0;
    bool hasParameter = false;
    int64_t parameter = 0;
};

// The value of a hexadecimal digit, or -1.
int RtfHexValue(char c);
// Whether the character may stand in a control word.
bool IsRtfLetter(char c);
// Reads the control word or symbol whose backslash stands at `pos` and moves `pos` past it
// (and past the one blank that ends a word). A word is kept to its first 32 letters and a
// parameter to 2^31. False when the text ends inside it.
bool ReadRtfControl(QByteArrayView rtf, qsizetype &pos, stRtfControl &control);
