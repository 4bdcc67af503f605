/*
 * Walks the bytes of a kept group once to find what it shows, and builds picture groups from image
 * bytes. Scan keeps a stack with the part of each open group; the first control word of a group
 * can set that part, which decides whether the characters that follow are hex data, a class name
 * or skipped. Picture data, sizes and the link flag go straight into the result, while the
 * object's class and data are gathered apart and interpreted after the walk. ShownTwips later
 * turns the picture's sizes into the extent to display.
 */
#include "docfile/RtfEmbeddedObject.h"

#include "docfile/CRtfReader.h"
#include "docfile/RtfControlWord.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kTwipsPerPixel = 15; // at 96 pixels per inch

// What the characters of a group of the kept group are.
enum class EmbeddedPart { Other, Picture, ObjectClass, ObjectData };

// Good for one Scan: the position, flags and gathered bytes are not reset.
class EmbeddedScanner
{
  public:
    explicit EmbeddedScanner(QByteArrayView group) : m_bytes(group) {}
    stRtfEmbedded Scan();

  private:
    stRtfControl ReadControl();
    void ApplyWord(const stRtfControl &control);
    void ApplyPictureWord(const QByteArray &word, int64_t parameter);
    void TakeByte(char c);
    void TakeBinary(int64_t length);
    void ReadObjectHeader();

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    // One entry per open group, the innermost last; ApplyWord, TakeByte and TakeBinary read
    // back(), so they need at least one.
    std::vector<EmbeddedPart> m_levels;
    // Set by an opening brace and cleared by the first control word, since pict, objclass, objdata
    // and object name a group only in that place.
    bool m_firstWord = false;
    bool m_pictureSeen = false;
    bool m_object = false;
    // The first digit of a hex pair whose second has not come yet, or -1.
    int m_pendingNibble = -1;
    stRtfEmbedded m_result;
    QByteArray m_objectClass;
    QByteArray m_objectData;
};

stRtfControl EmbeddedScanner::ReadControl()
{
    stRtfControl control;
    // Rich text that ends inside a control ends the scan.
    if (!ReadRtfControl(m_bytes, m_pos, control))
        m_pos = m_bytes.size();
    return control;
}

// Words not listed here are ignored, and a repeated one overrides the earlier. A scale word
// without a number stores 0, which ShownSide treats as no scaling.
void EmbeddedScanner::ApplyPictureWord(const QByteArray &word, int64_t parameter)
{
    using Format = stRtfPicture::Format;
    stRtfPicture &picture = m_result.picture;
    if (word == "pngblip")
        picture.format = Format::Png;
    else if (word == "jpegblip")
        picture.format = Format::Jpeg;
    else if (word == "dibitmap")
        picture.format = Format::Dib;
    else if (word == "wmetafile")
        picture.format = Format::Wmf;
    else if (word == "emfblip")
        picture.format = Format::Emf;
    else if (word == "macpict")
        picture.format = Format::MacPict;
    else if (word == "wbitmap")
        picture.format = Format::DeviceBitmap;
    else if (word == "picw")
        picture.pictureWidth = parameter;
    else if (word == "pich")
        picture.pictureHeight = parameter;
    else if (word == "picwgoal")
        picture.goalWidth = parameter;
    else if (word == "pichgoal")
        picture.goalHeight = parameter;
    else if (word == "picscalex")
        picture.scaleX = parameter;
    else if (word == "picscaley")
        picture.scaleY = parameter;
}

void EmbeddedScanner::ApplyWord(const stRtfControl &control)
{
    const QByteArray &word = control.word;
    if (m_firstWord) {
        m_firstWord = false;
        // Only the first picture is taken; a later one keeps the part Other, so its data is not
        // appended to the first one's.
        if (word == "pict" && !m_pictureSeen) {
            m_pictureSeen = true;
            m_levels.back() = EmbeddedPart::Picture;
            return;
        }
        if (word == "objclass")
            m_levels.back() = EmbeddedPart::ObjectClass;
        else if (word == "objdata")
            m_levels.back() = EmbeddedPart::ObjectData;
        else if (word == "object" && m_levels.size() == 1)
            m_object = true;
    }
    // Comes before the test of the part, because raw bytes must be stepped over in a group of any
    // part: they may contain braces or backslashes that are not markup.
    if (word == "bin") {
        TakeBinary(control.hasParameter ? control.parameter : 0);
        return;
    }
    if (m_levels.back() == EmbeddedPart::Picture) {
        ApplyPictureWord(word, control.parameter);
        return;
    }
    if (!m_object)
        return;
    if (word == "objlink" || word == "objautlink")
        m_result.linked = true;
    else if (word == "objw")
        m_result.objectWidth = control.parameter;
    else if (word == "objh")
        m_result.objectHeight = control.parameter;
}

void EmbeddedScanner::TakeByte(char c)
{
    // A nested group starts as Other, so hex digits inside a subgroup of a picture do not mix with
    // the picture's data.
    switch (m_levels.back()) {
    case EmbeddedPart::ObjectClass:
        if (c != '\r' && c != '\n' && c != ';')
            m_objectClass.append(c);
        return;
    case EmbeddedPart::Picture:
    case EmbeddedPart::ObjectData: {
        // Line breaks and blanks between digits are dropped here. The digits 4 and D give 4 * 16 +
        // 13 = 77, one byte of data.
        const int value = RtfHexValue(c);
        if (value < 0)
            return;
        if (m_pendingNibble < 0) {
            m_pendingNibble = value;
            return;
        }
        const char byte = char(m_pendingNibble * 16 + value);
        m_pendingNibble = -1;
        (m_levels.back() == EmbeddedPart::Picture ? m_result.picture.data : m_objectData).append(byte);
        return;
    }
    case EmbeddedPart::Other:
        return;
    }
}

void EmbeddedScanner::TakeBinary(int64_t length)
{
    // A length past the end takes what is left, and a negative one takes nothing: \bin500 with 20
    // bytes remaining takes 20.
    const qsizetype taken = qsizetype(std::clamp<int64_t>(length, 0, m_bytes.size() - m_pos));
    const QByteArrayView bytes = m_bytes.sliced(m_pos, taken);
    if (m_levels.back() == EmbeddedPart::Picture)
        m_result.picture.data.append(bytes);
    else if (m_levels.back() == EmbeddedPart::ObjectData)
        m_objectData.append(bytes);
    m_pos += taken;
}

// An OLE 1 object header: version, format (1 linked, 2 embedded), then
// length-prefixed texts: the class, and for a link the file and the item.
void EmbeddedScanner::ReadObjectHeader()
{
    qsizetype at = 0;
    const auto readNumber = [this, &at](uint32_t &value) {
        if (at + 4 > m_objectData.size())
            return false;
        value = 0;
        // The lowest byte comes first, so the loop runs from the last: 02 00 00 00 reads as 2.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | uint8_t(m_objectData[at + i]);
        at += 4;
        return true;
    };
    const auto readText = [this, &at, &readNumber](QString &text) {
        uint32_t length = 0;
        // Compared with the bytes that remain before slicing, so a length larger than the data
        // ends the reading instead of running past it.
        if (!readNumber(length) || length > uint32_t(m_objectData.size() - at))
            return false;
        QByteArrayView bytes = QByteArrayView(m_objectData).sliced(at, qsizetype(length));
        at += qsizetype(length);
        // The position has already moved by the full length, so cutting the text at its NUL does
        // not shift the next field.
        if (const qsizetype end = bytes.indexOf('\0'); end >= 0)
            bytes = bytes.first(end);
        text = CodePage::FromCp932(bytes);
        return true;
    };
    uint32_t version = 0;
    uint32_t format = 0;
    QString className;
    if (!readNumber(version) || !readNumber(format) || !readText(className))
        return;
    // A class given in the group's own objclass text wins over the one in the header.
    if (m_objectClass.isEmpty())
        m_result.objectClass = className;
    QString file;
    if (format == 1 && readText(file))
        m_result.linkedFile = file;
}

stRtfEmbedded EmbeddedScanner::Scan()
{
    while (m_pos < m_bytes.size()) {
        const char c = m_bytes[m_pos];
        if (c == '{') {
            ++m_pos;
            // Nesting that is too deep discards everything found so far: the default result is
            // Hidden.
            if (int(m_levels.size()) > CRtfReader::kMaxDepth)
                return stRtfEmbedded();
            m_levels.push_back(EmbeddedPart::Other);
            m_firstWord = true;
            continue;
        }
        if (c == '}') {
            ++m_pos;
            if (m_levels.empty())
                break;
            m_levels.pop_back();
            // An odd digit left at the end of a group must not pair with the first digit of the
            // next.
            m_pendingNibble = -1;
            if (m_levels.empty())
                break;
            continue;
        }
        // Bytes before the first opening brace belong to no group and are passed over.
        if (m_levels.empty()) {
            ++m_pos;
            continue;
        }
        // Escaped braces are consumed here as symbols, so they do not open or close a group.
        if (c == '\\') {
            const stRtfControl control = ReadControl();
            // The symbol \* leaves m_firstWord set, so in {\*\objclass ...} the word objclass
            // still counts as the first.
            if (!control.word.isEmpty())
                ApplyWord(control);
            else if (control.symbol == '\'' && control.hasParameter)
                TakeByte(char(control.parameter));
            else if (control.symbol != '*')
                m_firstWord = false;
            continue;
        }
        ++m_pos;
        TakeByte(c);
    }
    // Must precede ReadObjectHeader, which may fill in the class; the other way round, an empty
    // text would overwrite it.
    m_result.objectClass = CodePage::FromCp932(m_objectClass).trimmed();
    if (m_object && m_result.linked)
        ReadObjectHeader();
    // Object is tested first, as an object may also hold a picture, which then stays in the result
    // as its appearance.
    if (m_object)
        m_result.kind = stRtfEmbedded::Kind::Object;
    else if (m_pictureSeen)
        m_result.kind = stRtfEmbedded::Kind::Picture;
    return m_result;
}

// Works out one side alone, so the width may come from a goal and the height from a stated size. A
// metafile side of 2540 gives 1440 twips, as does a bitmap side of 96 pixels; a scale of 50 makes
// either 720.
int64_t ShownSide(int64_t goal, int64_t stated, bool metafile, int decoded, int64_t scale)
{
    constexpr double kTwipsPerHundredthMillimetre = 1440.0 / 2540.0;
    double twips = double(decoded) * kTwipsPerPixel;
    if (goal > 0)
        twips = double(goal);
    else if (stated > 0)
        twips = metafile ? double(stated) * kTwipsPerHundredthMillimetre : double(stated) * kTwipsPerPixel;
    if (scale > 0)
        twips = twips * double(scale) / 100.0;
    // A default QSize has sides of -1, which give -15 twips and end up as 1 when nothing else is
    // stated.
    return std::clamp<int64_t>(std::llround(twips), 1, kMaxShownTwips);
}

} // namespace

QSize stRtfPicture::ShownTwips(QSize decodedPixels) const
{
    return QSize(int(ShownSide(goalWidth, pictureWidth, IsMetafile(), decodedPixels.width(), scaleX)),
                 int(ShownSide(goalHeight, pictureHeight, IsMetafile(), decodedPixels.height(), scaleY)));
}

stRtfEmbedded ReadRtfEmbedded(QByteArrayView group)
{
    return EmbeddedScanner(group).Scan();
}

QByteArray MakeRtfPictureGroup(const QByteArray &bytes, stRtfPicture::Format format, QSize pixels,
                               QSize shownPixels)
{
    constexpr int kHexPerLine = 128;
    QByteArray group = format == stRtfPicture::Format::Jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    group += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" + QByteArray::number(pixels.height());
    // Widened before multiplying, so a large pixel count does not overflow int. 96 pixels give
    // 1440 twips.
    group += "\\picwgoal" + QByteArray::number(qint64(shownPixels.width()) * kTwipsPerPixel);
    // The line break also ends the number; without it, leading decimal digits of the data would be
    // read as part of the goal height.
    group += "\\pichgoal" + QByteArray::number(qint64(shownPixels.height()) * kTwipsPerPixel) + "\r\n";
    const QByteArray hex = bytes.toHex();
    // Room for a CR LF after each full line, plus 4 for the break of a shorter last line and the
    // closing brace.
    group.reserve(group.size() + hex.size() + hex.size() / kHexPerLine * 2 + 4);
    for (qsizetype at = 0; at < hex.size(); at += kHexPerLine)
        group += hex.mid(at, kHexPerLine) + "\r\n";
    group += '}';
    return group;
}
