/*
 * Turns logic lines into fixed-size records and back, each field sitting at a byte offset named
 * below. Encoding starts from a zeroed buffer and writes fields over it, so gaps and text tails
 * stay zero. Decoding checks the sizes first, then hands record-sized slices to DecodeRecord,
 * which checks the kind, the part count and the text terminators. The public decoders work on a
 * temporary and assign the result at the end, so a refused block leaves the caller's data as it
 * was. The reason for a refusal is kept in m_error, which they clear on entry.
 */
#include "model/CLogicLineCodec.h"

#include <QtEndian>

#include <optional>

namespace {

// Offsets inside stCharFormat.
constexpr qsizetype kFaceUnits = LineLimits::FaceLength + 1;
// Relative to the start of a format, not of the part or the line. The last field is the byte at
// 149, so bytes 150 to 155 of the 156 are reserved.
constexpr qsizetype kFormatSize = 130;
constexpr qsizetype kFormatColor = 132;
constexpr qsizetype kFormatBold = 136;
constexpr qsizetype kFormatItalic = 140;
constexpr qsizetype kFormatUnderLine = 144;
constexpr qsizetype kFormatColorNo = 148;
constexpr qsizetype kFormatStrikeOut = 149;

// Offsets inside stLinePart.
constexpr qsizetype kPartTextUnits = LineLimits::PartLength + 1;
// The format follows the text of the part: 516 + 156 = 672, the size of a part, as asserted below.
constexpr qsizetype kPartFormat = 516;

// Offsets inside stLogicLine.
constexpr qsizetype kFunctionDescriptor = 0;
// A single byte is stored here although the next field starts at 16; the bytes between stay zero.
constexpr qsizetype kProvisionalPlacement = 8;
constexpr qsizetype kTop = 16;
constexpr qsizetype kNext = 24;
constexpr qsizetype kHome = 32;
constexpr qsizetype kHome2 = 40;
constexpr qsizetype kEnd = 48;
constexpr qsizetype kConstNo = 56;
constexpr qsizetype kDataNum = 57;
// Bytes 58 and 59 are reserved, so the parts start on a multiple of four.
constexpr qsizetype kParts = 60;
constexpr qsizetype kAuVerbFlg = 8124;
constexpr qsizetype kAuVerbID = 8126;
constexpr qsizetype kMark = 8128;
constexpr qsizetype kMemo = 8132;
// Counted in UTF-16 units, not bytes: the memo and each link take 512 bytes.
constexpr qsizetype kTextFieldUnits = 256;
constexpr qsizetype kURL = 8644;
constexpr qsizetype kEditState = 10180;
constexpr qsizetype kSttAttribute = 10181;
constexpr qsizetype kSelectMark = 10182;
constexpr qsizetype kSignalKind = 10183;

constexpr qsizetype kUnitSize = 2;

constexpr char16_t kBlockTag[] = u"Zup_2_2";
// The tag takes 16 bytes with its NUL, and the field runs on to byte 20, where the count starts.
constexpr qsizetype kBlockCount = 20;

// These tie the hand-written offsets to the limits: a changed part count, link count or field size
// stops the build instead of shifting the layout unnoticed. For example, 8132 + 256 * 2 = 8644 is
// where the links start.
static_assert(kParts + LineLimits::PartCount * CLogicLineCodec::LinePartSize == kAuVerbFlg);
static_assert(kMemo + kTextFieldUnits * kUnitSize == kURL);
static_assert(kURL + LineLimits::LinkCount * kTextFieldUnits * kUnitSize == kEditState);
static_assert(kPartFormat + CLogicLineCodec::CharFormatSize == CLogicLineCodec::LinePartSize);

// Writes without bounds checks into a buffer it does not own. The buffer must be zeroed and large
// enough for the offsets used.
class Writer
{
  public:
    explicit Writer(char *data) : m_data(data) {}

    // T decides how many bytes are written, which is why callers spell it out instead of letting
    // the field's own type choose the width.
    template <typename T> void Put(qsizetype offset, T value) { qToLittleEndian(value, m_data + offset); }

    // The text cut to leave room for the terminating NUL; the rest of the field stays zero.
    void PutText(qsizetype offset, qsizetype units, const QString &text)
    {
        // A field of 256 units takes at most 255 of text. The NUL is not written but comes from
        // the zeroed buffer.
        const qsizetype length = std::min(text.size(), units - 1);
        for (qsizetype i = 0; i < length; ++i)
            Put<uint16_t>(offset + i * kUnitSize, text[i].unicode());
    }

    void PutFormat(qsizetype offset, const stCharFormat &format)
    {
        PutText(offset, kFaceUnits, format.Face);
        Put<uint16_t>(offset + kFormatSize, format.Size);
        Put<uint32_t>(offset + kFormatColor, format.Color);
        Put<int32_t>(offset + kFormatBold, format.Bold);
        Put<int32_t>(offset + kFormatItalic, format.Italic);
        Put<int32_t>(offset + kFormatUnderLine, format.UnderLine);
        Put<uint8_t>(offset + kFormatColorNo, format.ColorNo);
        Put<uint8_t>(offset + kFormatStrikeOut, format.StrikeOut);
    }

  private:
    char *m_data;
};

// Reads from a view it neither owns nor measures: callers must have checked the length before they
// ask for an offset.
class Reader
{
  public:
    explicit Reader(QByteArrayView record) : m_data(record.data()) {}

    template <typename T> T Get(qsizetype offset) const { return qFromLittleEndian<T>(m_data + offset); }

    // The text up to its NUL; nothing when the field holds no NUL.
    std::optional<QString> GetText(qsizetype offset, qsizetype units) const
    {
        QString text;
        // The scan ends at the field's edge, so a missing NUL cannot lead it into the next field.
        // An empty text is a valid result, distinct from nullopt; units after the first NUL are
        // ignored.
        for (qsizetype i = 0; i < units; ++i) {
            const char16_t unit = Get<uint16_t>(offset + i * kUnitSize);
            if (unit == 0)
                return text;
            text.append(QChar(unit));
        }
        return std::nullopt;
    }

    std::optional<stCharFormat> GetFormat(qsizetype offset) const
    {
        stCharFormat format;
        const std::optional<QString> face = GetText(offset, kFaceUnits);
        if (!face)
            return std::nullopt;
        format.Face = *face;
        format.Size = Get<uint16_t>(offset + kFormatSize);
        format.Color = Get<uint32_t>(offset + kFormatColor);
        format.Bold = Get<int32_t>(offset + kFormatBold);
        format.Italic = Get<int32_t>(offset + kFormatItalic);
        format.UnderLine = Get<int32_t>(offset + kFormatUnderLine);
        format.ColorNo = Get<uint8_t>(offset + kFormatColorNo);
        format.StrikeOut = Get<uint8_t>(offset + kFormatStrikeOut);
        return format;
    }

  private:
    const char *m_data;
};

qsizetype PartOffset(int part)
{
    return kParts + part * CLogicLineCodec::LinePartSize;
}

qsizetype LinkOffset(int link)
{
    return kURL + link * kTextFieldUnits * kUnitSize;
}

// Needs LineSize zeroed bytes at data. All parts are written, including those past DataNum, so a
// decoded line gets back its unused parts too.
void EncodeInto(char *data, const stLogicLine &line)
{
    Writer out(data);
    out.Put<uint64_t>(kFunctionDescriptor, line.FunctionDescriptor);
    out.Put<uint8_t>(kProvisionalPlacement, line.ProvisionalPlacement);
    out.Put<int64_t>(kTop, line.Top);
    out.Put<int64_t>(kNext, line.Next);
    out.Put<int64_t>(kHome, line.Home);
    out.Put<int64_t>(kHome2, line.Home2);
    out.Put<int64_t>(kEnd, line.End);
    out.Put<uint8_t>(kConstNo, line.ConstNo);
    out.Put<uint8_t>(kDataNum, line.DataNum);
    for (int i = 0; i < LineLimits::PartCount; ++i) {
        out.PutText(PartOffset(i), kPartTextUnits, line.Parts[i].Text);
        out.PutFormat(PartOffset(i) + kPartFormat, line.Parts[i].Format);
    }
    out.Put<uint8_t>(kAuVerbFlg, line.AuVerbFlg);
    out.Put<uint16_t>(kAuVerbID, line.AuVerbID);
    out.Put<int32_t>(kMark, line.Mark);
    out.PutText(kMemo, kTextFieldUnits, line.Memo);
    for (int i = 0; i < LineLimits::LinkCount; ++i)
        out.PutText(LinkOffset(i), kTextFieldUnits, line.URL[i]);
    out.Put<uint8_t>(kEditState, line.EditState);
    out.Put<uint8_t>(kSttAttribute, line.SttAttribute);
    out.Put<uint8_t>(kSelectMark, line.SelectMark);
    out.Put<uint8_t>(kSignalKind, line.SignalKind);
}

} // namespace

QByteArray CLogicLineCodec::EncodeLine(const stLogicLine &line)
{
    QByteArray bytes(LineSize, '\0');
    EncodeInto(bytes.data(), line);
    return bytes;
}

QByteArray CLogicLineCodec::EncodeLines(const QList<stLogicLine> &lines)
{
    QByteArray bytes(lines.size() * LineSize, '\0');
    for (qsizetype i = 0; i < lines.size(); ++i)
        EncodeInto(bytes.data() + i * LineSize, lines[i]);
    return bytes;
}

// Returns false so that a check can record its reason and leave in one statement.
bool CLogicLineCodec::Fail(const QString &error)
{
    m_error = error;
    return false;
}

bool CLogicLineCodec::DecodeLine(QByteArrayView bytes, stLogicLine &line)
{
    m_error.clear();
    if (bytes.size() != LineSize)
        return Fail(QStringLiteral("A logic line takes %1 bytes, not %2.").arg(LineSize).arg(bytes.size()));
    // DecodeRecord fills its target field by field and may stop halfway, so it never works on the
    // caller's line directly.
    stLogicLine decoded;
    if (!DecodeRecord(bytes, decoded))
        return false;
    line = decoded;
    return true;
}

bool CLogicLineCodec::DecodeLines(QByteArrayView block, QList<stLogicLine> &lines)
{
    m_error.clear();
    if (block.isEmpty() || block.size() % LineSize != 0)
        return Fail(
            QStringLiteral("A block of logic lines must hold whole lines of %1 bytes; it has %2 bytes.")
                .arg(LineSize)
                .arg(block.size()));
    const qsizetype count = block.size() / LineSize;
    // Checked before the list is allocated, so an oversized block costs no memory for its lines.
    if (count > MaxLines)
        return Fail(QStringLiteral("The block holds %1 logic lines, more than the %2 accepted.")
                        .arg(count)
                        .arg(MaxLines));
    QList<stLogicLine> decoded(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (!DecodeRecord(block.sliced(i * LineSize, LineSize), decoded[i]))
            return Fail(QStringLiteral("Line %1: %2").arg(i + 1).arg(m_error));
    }
    lines = decoded;
    return true;
}

// An empty list gives a header with the count 0, which DecodeBlock refuses, so callers need at
// least one line for a block that can be read back.
QByteArray CLogicLineCodec::EncodeBlock(const QList<stLogicLine> &lines)
{
    QByteArray block(BlockHeaderSize, '\0');
    Writer out(block.data());
    out.PutText(0, kBlockCount / kUnitSize, QString::fromUtf16(kBlockTag));
    out.Put<int32_t>(kBlockCount, int32_t(lines.size()));
    return block + EncodeLines(lines);
}

bool CLogicLineCodec::DecodeBlock(QByteArrayView block, QList<stLogicLine> &lines)
{
    m_error.clear();
    // Must come first: the tag and the count are read at fixed offsets inside these 24 bytes.
    if (block.size() < BlockHeaderSize)
        return Fail(QStringLiteral("The block of logic lines is too short."));
    const Reader in(block);
    const std::optional<QString> tag = in.GetText(0, kBlockCount / kUnitSize);
    if (!tag || *tag != QString::fromUtf16(kBlockTag))
        return Fail(QStringLiteral("The block is not a block of logic lines."));
    const int32_t count = in.Get<int32_t>(kBlockCount);
    // The count is signed, so this also turns away negative values before the size is worked out
    // from it.
    if (count < 1 || count > MaxLines)
        return Fail(QStringLiteral("The block claims %1 logic lines.").arg(count));
    // The size must match exactly, with no trailing bytes. Two lines take 24 + 2 * 10184 = 20392
    // bytes.
    if (block.size() != BlockHeaderSize + qsizetype(count) * LineSize)
        return Fail(QStringLiteral("The block of %1 logic lines has %2 bytes.").arg(count).arg(block.size()));
    return DecodeLines(block.sliced(BlockHeaderSize), lines);
}

// The record must be LineSize bytes long; both callers see to that. On failure the line is left
// partly filled.
bool CLogicLineCodec::DecodeRecord(QByteArrayView record, stLogicLine &line)
{
    const Reader in(record);
    line.ConstNo = in.Get<uint8_t>(kConstNo);
    if (!IsLineKind(line.ConstNo))
        return Fail(QStringLiteral("%1 is not a line kind.").arg(line.ConstNo));
    line.DataNum = in.Get<uint8_t>(kDataNum);
    // DataNum says how many entries of Parts are in use, so a larger value would send a loop over
    // the used parts past the array.
    if (line.DataNum > LineLimits::PartCount)
        return Fail(QStringLiteral("The line uses %1 parts; at most %2 exist.")
                        .arg(line.DataNum)
                        .arg(LineLimits::PartCount));
    line.FunctionDescriptor = in.Get<uint64_t>(kFunctionDescriptor);
    line.ProvisionalPlacement = in.Get<uint8_t>(kProvisionalPlacement);
    line.Top = in.Get<int64_t>(kTop);
    line.Next = in.Get<int64_t>(kNext);
    line.Home = in.Get<int64_t>(kHome);
    line.Home2 = in.Get<int64_t>(kHome2);
    line.End = in.Get<int64_t>(kEnd);
    // Parts beyond DataNum are checked as well: an unterminated text in an unused part still
    // refuses the record.
    for (int i = 0; i < LineLimits::PartCount; ++i) {
        const std::optional<QString> text = in.GetText(PartOffset(i), kPartTextUnits);
        const std::optional<stCharFormat> format = in.GetFormat(PartOffset(i) + kPartFormat);
        if (!text)
            return Fail(QStringLiteral("The text of part %1 is not terminated.").arg(i + 1));
        if (!format)
            return Fail(QStringLiteral("The face name of part %1 is not terminated.").arg(i + 1));
        line.Parts[i] = {*text, *format};
    }
    line.AuVerbFlg = in.Get<uint8_t>(kAuVerbFlg);
    line.AuVerbID = in.Get<uint16_t>(kAuVerbID);
    line.Mark = in.Get<int32_t>(kMark);
    const std::optional<QString> memo = in.GetText(kMemo, kTextFieldUnits);
    if (!memo)
        return Fail(QStringLiteral("The memo is not terminated."));
    line.Memo = *memo;
    for (int i = 0; i < LineLimits::LinkCount; ++i) {
        const std::optional<QString> link = in.GetText(LinkOffset(i), kTextFieldUnits);
        if (!link)
            return Fail(QStringLiteral("Link %1 is not terminated.").arg(i + 1));
        line.URL[i] = *link;
    }
    line.EditState = in.Get<uint8_t>(kEditState);
    line.SttAttribute = in.Get<uint8_t>(kSttAttribute);
    line.SelectMark = in.Get<uint8_t>(kSelectMark);
    line.SignalKind = in.Get<uint8_t>(kSignalKind);
    return true;
}
