#include "platform/core/CodePage.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace CodePage {
namespace {

class Converter
{
  public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool Valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns errno of the stop, 0 when all input was taken.
    int Convert(const char *&in, size_t &inLeft, QByteArray &out)
    {
        while (inLeft > 0) {
            char buffer[4096];
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char *inPtr = const_cast<char *>(in);
            const size_t result = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            in = inPtr;
            out.append(buffer, outPtr - buffer);
            if (result != static_cast<size_t>(-1))
                continue;
            if (errno != E2BIG)
                return errno;
        }
        return 0;
    }

    // Converts the whole input into out; false, with the state reset, when some of it failed.
    bool ConvertWhole(const QByteArray &input, QByteArray &out)
    {
        const char *in = input.constData();
        size_t inLeft = size_t(input.size());
        if (Convert(in, inLeft, out) == 0)
            return true;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return false;
    }

  private:
    iconv_t m_cd;
};

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
qsizetype Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The UTF-16 offsets of byte offsets into UTF-8 text, asked in rising order: one walk in all.
class Utf16Offsets
{
  public:
    explicit Utf16Offsets(const QByteArray &utf8) : m_utf8(utf8) {}

    qsizetype At(qsizetype byte)
    {
        for (; m_byte < byte; ++m_byte) {
            const auto unit = static_cast<unsigned char>(m_utf8[m_byte]);
            // Every sequence counts at its lead byte; four-byte ones are surrogate pairs.
            if ((unit & 0xC0) != 0x80)
                m_offset += unit >= 0xF0 ? 2 : 1;
        }
        return m_offset;
    }

  private:
    const QByteArray &m_utf8;
    qsizetype m_byte = 0;
    qsizetype m_offset = 0;
};

// For each character beyond ASCII the one CP932 reads back in its place, where that is
// another; 0 elsewhere. Each character is converted alone, with no replacement: a run over
// all of them at once would stop and restart at every character the code page lacks, which
// costs far more than the others.
std::vector<char16_t> MakeCp932ReadBackTable()
{
    std::vector<char16_t> table(0x10000, 0);
    Converter to("CP932", "UTF-8");
    Converter back("UTF-8", "CP932");
    if (!to.Valid() || !back.Valid())
        return table;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QChar character{char16_t(c)};
        QByteArray code;
        QByteArray read;
        if (!to.ConvertWhole(QString(character).toUtf8(), code) || !back.ConvertWhole(code, read))
            continue;
        const QString line = QString::fromUtf8(read);
        if (line.size() == 1 && line[0] != character && line[0] != u'?')
            table[c] = line[0].unicode();
    }
    return table;
}

} // namespace

Encoded ToCp932(QStringView text)
{
    Encoded encoded;
    const QByteArray utf8 = text.toUtf8();
    Converter converter("CP932", "UTF-8");
    if (!converter.Valid()) {
        encoded.bytes = QByteArray(utf8.size(), '?');
        encoded.replaced = int(text.size());
        return encoded;
    }
    encoded.bytes.reserve(utf8.size());
    const char *in = utf8.constData();
    size_t inLeft = size_t(utf8.size());
    Utf16Offsets offsets(utf8);
    while (converter.Convert(in, inLeft, encoded.bytes) != 0) {
        if (encoded.replacedAt.size() < kMaxReplacedPositions)
            encoded.replacedAt.append(offsets.At(in - utf8.constData()));
        const size_t skip = std::min<size_t>(inLeft, Utf8SequenceLength(static_cast<unsigned char>(*in)));
        in += skip;
        inLeft -= skip;
        encoded.bytes.append('?');
        ++encoded.replaced;
    }
    return encoded;
}

QString FromCp932(QByteArrayView bytes)
{
    Converter converter("UTF-8", "CP932");
    if (!converter.Valid())
        return QString::fromLatin1(bytes);
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    const char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    while (converter.Convert(in, inLeft, utf8) != 0) {
        ++in;
        --inLeft;
        utf8.append("\xEF\xBF\xBD");
    }
    return QString::fromUtf8(utf8);
}

Decoded DecodeStrict(QByteArrayView bytes, const char *encoding)
{
    Decoded decoded;
    Converter converter("UTF-8", encoding);
    if (!converter.Valid()) {
        decoded.known = false;
        return decoded;
    }
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    const char *in = bytes.data();
    size_t inLeft = size_t(bytes.size());
    if (converter.Convert(in, inLeft, utf8) != 0)
        decoded.firstBadByte = in - bytes.data();
    decoded.text = QString::fromUtf8(utf8);
    return decoded;
}

QString Cp932Characters()
{
    constexpr char16_t kFirstUserDefined = 0xE000;
    constexpr char16_t kLastUserDefined = 0xF8FF;
    QByteArray codes;
    const auto add = [&codes](int lead, int trail) {
        codes.append(char(lead));
        if (trail != 0)
            codes.append(char(trail));
        codes.append('\n');
    };
    for (int byte = 0x20; byte <= 0xDF; ++byte)
        if (byte < 0x7F || byte >= 0xA1)
            add(byte, 0);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F)
                add(lead, trail);
    }
    // One code a line: a code that is no character reads as U+FFFD and leaves its line longer.
    QString characters;
    std::vector<bool> seen(0x10000, false);
    for (const QString &decoded : FromCp932(codes).split(u'\n')) {
        if (decoded.size() != 1)
            continue;
        const QChar c = decoded[0];
        const bool userDefined = c.unicode() >= kFirstUserDefined && c.unicode() <= kLastUserDefined;
        if (c == QChar::ReplacementCharacter || userDefined || seen[c.unicode()])
            continue;
        seen[c.unicode()] = true;
        characters.append(c);
    }
    return characters;
}

QString Cp932ReadBack(QStringView text)
{
    static const std::vector<char16_t> readBack = MakeCp932ReadBackTable();
    QString read = text.toString();
    for (QChar &c : read) {
        if (const char16_t other = readBack[c.unicode()])
            c = QChar(other);
    }
    return read;
}

} // namespace CodePage
