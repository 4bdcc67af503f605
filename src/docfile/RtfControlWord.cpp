/*
 * Takes rich text apart one backslash at a time, using IsRtfLetter to tell words from symbols and
 * RtfHexValue to decode the two digits of a hex escape, with the caller's position as the only
 * state between calls.
 */
#include "docfile/RtfControlWord.h"

#include <algorithm>

namespace {

constexpr int kMaxRtfControlWordLength = 32;
constexpr int64_t kRtfParameterLimit = int64_t(1) << 31;

} // namespace

int RtfHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsRtfLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The control must come in fresh: digits are added onto the parameter it already holds, and fields
// that are not met keep their values.
bool ReadRtfControl(QByteArrayView rtf, qsizetype &pos, stRtfControl &control)
{
    ++pos; // the backslash
    if (pos >= rtf.size())
        return false;
    const char first = rtf[pos];
    if (!IsRtfLetter(first)) {
        control.symbol = first;
        ++pos;
        if (first != '\'')
            return true;
        if (pos + 2 > rtf.size())
            return false;
        const int high = RtfHexValue(rtf[pos]);
        const int low = RtfHexValue(rtf[pos + 1]);
        pos += 2;
        // \'4D gives 4 * 16 + 13 = 77; a bad digit still uses up both characters but leaves no
        // parameter.
        control.hasParameter = high >= 0 && low >= 0;
        control.parameter = control.hasParameter ? high * 16 + low : 0;
        return true;
    }
    const qsizetype start = pos;
    while (pos < rtf.size() && IsRtfLetter(rtf[pos]))
        ++pos;
    control.word =
        rtf.sliced(start, std::min<qsizetype>(pos - start, kMaxRtfControlWordLength)).toByteArray();
    const bool negative = pos < rtf.size() && rtf[pos] == '-';
    if (negative)
        ++pos;
    while (pos < rtf.size() && rtf[pos] >= '0' && rtf[pos] <= '9') {
        control.hasParameter = true;
        // Limited at each digit, so the multiplication cannot overflow however long the number is.
        control.parameter = std::min(control.parameter * 10 + (rtf[pos] - '0'), kRtfParameterLimit);
        ++pos;
    }
    if (negative)
        control.parameter = -control.parameter;
    if (pos < rtf.size() && rtf[pos] == ' ')
        ++pos;
    return true;
}
