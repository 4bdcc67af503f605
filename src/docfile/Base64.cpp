/*
 * Converts byte blocks to and from wrapped Base64 text. Both directions share one alphabet string,
 * from which the decoding table is built at compile time. The writer works out the exact length
 * first and fills it through a pointer; the decoder passes digits through a small bit buffer and
 * trims the result at the end.
 */
#include "docfile/Base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGroupsPerLine = 19;
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table{};
    for (int &entry : table)
        entry = kNotInAlphabet;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kDecodeTable = MakeDecodeTable();

} // namespace

std::string WriteBase64Text(const char *bytes, size_t size)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    const size_t groups = size / 3;
    // Must equal what is written below, as nothing checks the pointer against the end. 58 bytes
    // make 19 full groups: 60 / 3 * 4 = 80 characters plus 2 for one line break, 82 in all.
    std::string text((size + 2) / 3 * 4 + groups / kGroupsPerLine * 2, '\0');
    char *out = text.data();
    for (size_t g = 0; g < groups; ++g) {
        const unsigned value = unsigned(in[3 * g]) << 16 | unsigned(in[3 * g + 1]) << 8 | in[3 * g + 2];
        *out++ = kAlphabet[value >> 18 & 63];
        *out++ = kAlphabet[value >> 12 & 63];
        *out++ = kAlphabet[value >> 6 & 63];
        *out++ = kAlphabet[value & 63];
        // A full last line gets its break too: 57 bytes give 76 characters and a CR LF.
        if ((g + 1) % kGroupsPerLine == 0) {
            *out++ = '\r';
            *out++ = '\n';
        }
    }
    const size_t rest = size - groups * 3;
    if (rest == 0)
        return text;
    const unsigned value =
        unsigned(in[3 * groups]) << 16 | (rest == 2 ? unsigned(in[3 * groups + 1]) << 8 : 0);
    *out++ = kAlphabet[value >> 18 & 63];
    *out++ = kAlphabet[value >> 12 & 63];
    *out++ = rest == 2 ? kAlphabet[value >> 6 & 63] : '=';
    *out = '=';
    return text;
}

std::string WriteBase64Text(const QByteArray &bytes)
{
    return WriteBase64Text(bytes.constData(), size_t(bytes.size()));
}

QByteArray DecodeBase64Text(std::string_view text)
{
    // Every four digits give three bytes at most: the bytes are written in place and the rest cut off.
    QByteArray bytes(qsizetype(text.size() / 4 * 3 + 3), Qt::Uninitialized);
    char *out = bytes.data();
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '\0')
            break;
        const int digit = kDecodeTable[static_cast<unsigned char>(c)];
        if (digit == kNotInAlphabet)
            continue;
        value = (value << 6 | unsigned(digit)) & 0xFFFFFF;
        bits += 6;
        // At most 6 bits wait between digits, so one digit completes one byte at most. "TQ=="
        // brings 12 bits: 8 give "M", and the 4 left over are dropped.
        if (bits >= 8) {
            bits -= 8;
            *out++ = char(value >> bits & 0xFF);
        }
    }
    bytes.truncate(qsizetype(out - bytes.constData()));
    return bytes;
}
