/*
 * Pins the binary form of a logic line: a record of 10184 little-endian bytes, several of them
 * back to back, and the clipboard block that puts a header before them. FullLine supplies a record
 * without idle fields, and the tests encode it, read single values at fixed offsets, or damage
 * some bytes and decode again. Since the layout is a stored format, the offsets are written out as
 * numbers here instead of being taken from the codec. A refused decode must leave the caller's
 * line or list as it was and set an error text.
 */
#include "model/CLogicLineCodec.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QtEndian>

#include <functional>
#include <gtest/gtest.h>

namespace {

// A line with every field set to something other than its initial value and every
// text at its longest.
stLogicLine FullLine()
{
    stLogicLine line;
    line.FunctionDescriptor = 0xFEDCBA9876543210ull;
    line.ProvisionalPlacement = 1;
    line.Top = -4;
    line.Next = 8;
    line.Home = 0x123456789ll;
    line.Home2 = 21;
    line.End = 99;
    line.ConstNo = LineKind::For;
    line.DataNum = 12;
    for (int i = 0; i < LineLimits::PartCount; ++i) {
        stLinePart &part = line.Parts[i];
        // Each part repeats its own character, so a part read from the wrong slot shows up in the
        // comparison.
        part.Text = QString(LineLimits::PartLength, QChar(u'あ' + i));
        part.Format.Face = QString(LineLimits::FaceLength, QChar(u'F'));
        part.Format.Size = 90 + i;
        part.Format.Color = 0x00ABCDEF;
        part.Format.Bold = 1;
        part.Format.Italic = -1;
        part.Format.UnderLine = 1;
        part.Format.ColorNo = 255;
        part.Format.StrikeOut = 1;
    }
    line.AuVerbFlg = 3;
    line.AuVerbID = 0xBEEF;
    // The top bit is set, so the value is negative as int32_t and must come back with the same
    // bits, 0x80006000.
    line.Mark = static_cast<int32_t>(0x80006000);
    line.Memo = QString(LineLimits::MemoLength, QChar(u'm'));
    // The empty link in the middle checks that the third one keeps its own slot and does not move
    // up.
    line.URL = {QString("https://example.org/a"), QString(), QString(LineLimits::LinkLength, QChar(u'u'))};
    line.EditState = EditStateBits::Inserted | EditStateBits::Changed;
    line.SttAttribute = 2;
    line.SelectMark = 1;
    line.SignalKind = 2;
    return line;
}

template <typename T> T ValueAt(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

void PutUnit(QByteArray &bytes, qsizetype offset, char16_t unit)
{
    // Asking for data() on a non-const QByteArray detaches it, so a copy can be damaged while the
    // record it was copied from stays intact.
    qToLittleEndian<uint16_t>(unit, bytes.data() + offset);
}

// Fills a text field of the given number of UTF-16 units without a terminating NUL.
void Unterminate(QByteArray &bytes, qsizetype offset, qsizetype units)
{
    // A unit takes two bytes, hence 2 * i. The count must include the place of the NUL, for
    // example 257 for a part text that holds 256 characters.
    for (qsizetype i = 0; i < units; ++i)
        PutUnit(bytes, offset + 2 * i, u'x');
}

} // namespace

TEST(LogicLineCodec, RoundTripKeepsEveryField)
{
    const stLogicLine line = FullLine();
    const QByteArray bytes = CLogicLineCodec::EncodeLine(line);
    ASSERT_EQ(bytes.size(), 10184);
    CLogicLineCodec codec;
    stLogicLine decoded;
    ASSERT_TRUE(codec.DecodeLine(bytes, decoded)) << codec.errorString().toStdString();
    EXPECT_EQ(decoded, line);

    const stLogicLine fresh;
    // The target still holds the full line, so this also shows that decoding clears the old texts
    // and numbers.
    ASSERT_TRUE(codec.DecodeLine(CLogicLineCodec::EncodeLine(fresh), decoded));
    EXPECT_EQ(decoded, fresh);
}

TEST(LogicLineCodec, FieldsSitAtTheirBytePositions)
{
    const QByteArray bytes = CLogicLineCodec::EncodeLine(FullLine());
    EXPECT_EQ(ValueAt<uint64_t>(bytes, 0), 0xFEDCBA9876543210ull);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 8), 1);
    EXPECT_EQ(ValueAt<int64_t>(bytes, 16), -4);
    EXPECT_EQ(ValueAt<int64_t>(bytes, 32), 0x123456789ll);
    EXPECT_EQ(ValueAt<int64_t>(bytes, 48), 99);
    // LineKind::For is stored as 23, and its number of parts follows in the next byte.
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 56), 23);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 57), 12);
    // Part 2: text at 60 + 2 * 672, its format 516 bytes further.
    const qsizetype part2 = 60 + 2 * 672;
    EXPECT_EQ(ValueAt<uint16_t>(bytes, part2), u'あ' + 2);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, part2 + 510), u'あ' + 2); // the 256th unit
    EXPECT_EQ(ValueAt<uint16_t>(bytes, part2 + 512), 0);         // its NUL
    EXPECT_EQ(ValueAt<uint16_t>(bytes, part2 + 516), u'F');
    // The face has 64 units and its NUL, 130 bytes in all, so the size follows at 130. Part 2 got
    // 90 + 2 as its size.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, part2 + 516 + 128), 0);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, part2 + 516 + 130), 92);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, part2 + 516 + 132), 0x00ABCDEFu);
    EXPECT_EQ(ValueAt<int32_t>(bytes, part2 + 516 + 140), -1);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, part2 + 516 + 148), 255);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, part2 + 516 + 149), 1);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 8124), 3);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8126), 0xBEEF);
    EXPECT_EQ(ValueAt<uint32_t>(bytes, 8128), 0x80006000u);
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8132), u'm');
    // The memo takes 256 units, or 512 bytes, from 8132 and so ends at 8644. Three links of the
    // same length follow and end at 10180.
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8644), u'h');
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8644 + 512), 0); // empty second link
    EXPECT_EQ(ValueAt<uint16_t>(bytes, 8644 + 1024), u'u');
    // Inserted and Changed together give 3.
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 10180), 3);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 10181), 2);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 10182), 1);
    EXPECT_EQ(ValueAt<uint8_t>(bytes, 10183), 2);
}

TEST(LogicLineCodec, ReservedBytesAreZero)
{
    const QByteArray bytes = CLogicLineCodec::EncodeLine(FullLine());
    // These are the gaps between fields: 9 to 15 before the 64-bit value at 16, 58 and 59 before
    // the first part, and 8125 before the 16-bit value at 8126. If they were left unset, equal
    // lines could give different bytes.
    QList<qsizetype> reserved = {9, 10, 11, 12, 13, 14, 15, 58, 59, 8125};
    for (int part = 0; part < 12; ++part) {
        const qsizetype start = 60 + part * 672;
        reserved << start + 514 << start + 515;
        // The last six bytes of a format, after the strike-out byte at 149.
        for (qsizetype b = 150; b < 156; ++b)
            reserved << start + 516 + b;
    }
    for (qsizetype offset : reserved)
        EXPECT_EQ(bytes[offset], '\0') << "byte " << offset;
}

TEST(LogicLineCodec, OverlongTextsAreCutToTheirFields)
{
    stLogicLine line;
    line.Parts[0].Text = QString(300, QChar(u'p'));
    line.Parts[0].Format.Face = QString(70, QChar(u'f'));
    line.Memo = QString(400, QChar(u'm'));
    // One character over the limit: a link field holds 256 units and the last is the NUL, so 255
    // remain. Part texts keep 256 because their field has 257.
    line.URL[2] = QString(256, QChar(u'u'));
    CLogicLineCodec codec;
    stLogicLine decoded;
    ASSERT_TRUE(codec.DecodeLine(CLogicLineCodec::EncodeLine(line), decoded));
    EXPECT_EQ(decoded.Parts[0].Text.size(), 256);
    EXPECT_EQ(decoded.Parts[0].Format.Face.size(), 64);
    EXPECT_EQ(decoded.Memo.size(), 255);
    EXPECT_EQ(decoded.URL[2].size(), 255);
}

TEST(LogicLineCodec, BlockOfLinesRoundTrips)
{
    stLogicLine second;
    second.ConstNo = LineKind::Comment;
    second.DataNum = 1;
    // The clef lies outside the basic plane and takes two UTF-16 units. The two negation signs
    // must stay distinct here, since the codec stores texts as they are.
    second.Parts[0].Text = "note ¬￢ 𝄞";
    const QList<stLogicLine> lines = {FullLine(), second, stLogicLine()};
    const QByteArray block = CLogicLineCodec::EncodeLines(lines);
    ASSERT_EQ(block.size(), 3 * 10184);
    CLogicLineCodec codec;
    QList<stLogicLine> decoded;
    ASSERT_TRUE(codec.DecodeLines(block, decoded));
    EXPECT_EQ(decoded, lines);
}

TEST(LogicLineCodec, RefusesBrokenRecords)
{
    const QByteArray good = CLogicLineCodec::EncodeLine(FullLine());
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> breakIt;
    };
    // Each entry damages one field of a good record, so the refusal can come from nothing else.
    // The text cases fill the whole field, including the place of the NUL; the last part, the
    // second face and the second link are used so that later elements are checked too.
    const Case cases[] = {
        {"kind 15", [](QByteArray &b) { b[56] = 15; }},
        {"kind 50", [](QByteArray &b) { b[56] = 50; }},
        {"kind 255", [](QByteArray &b) { b[56] = char(255); }},
        {"13 parts", [](QByteArray &b) { b[57] = 13; }},
        {"part text without NUL", [](QByteArray &b) { Unterminate(b, 60 + 11 * 672, 257); }},
        {"face without NUL", [](QByteArray &b) { Unterminate(b, 60 + 672 + 516, 65); }},
        {"memo without NUL", [](QByteArray &b) { Unterminate(b, 8132, 256); }},
        {"link without NUL", [](QByteArray &b) { Unterminate(b, 8644 + 512, 256); }},
    };
    for (const Case &c : cases) {
        QByteArray bad = good;
        c.breakIt(bad);
        CLogicLineCodec codec;
        stLogicLine line;
        // A marker to show that the fields before the damaged one are not copied into the caller's
        // line either.
        line.Memo = "untouched";
        EXPECT_FALSE(codec.DecodeLine(bad, line)) << c.what;
        EXPECT_FALSE(codec.errorString().isEmpty()) << c.what;
        EXPECT_EQ(line.Memo, "untouched") << c.what;
    }
}

TEST(LogicLineCodec, RefusesBlocksOfTheWrongSize)
{
    CLogicLineCodec codec;
    stLogicLine line;
    // One byte short of a record.
    EXPECT_FALSE(codec.DecodeLine(QByteArray(10183, '\0'), line));
    EXPECT_FALSE(codec.DecodeLine(QByteArray(), line));

    QList<stLogicLine> lines = {FullLine()};
    const QByteArray one = CLogicLineCodec::EncodeLine(stLogicLine());
    EXPECT_FALSE(codec.DecodeLines(QByteArray(), lines));
    // A block must be a whole number of records and hold at least one, so one byte too many is
    // refused just like an empty block.
    EXPECT_FALSE(codec.DecodeLines(QByteArray(one).append(char(0)), lines));
    EXPECT_FALSE(codec.DecodeLines(one.left(100), lines));
    EXPECT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], FullLine());
}

TEST(LogicLineCodec, BadLineInABlockLeavesTheListUntouched)
{
    QByteArray block = CLogicLineCodec::EncodeLines({stLogicLine(), stLogicLine()});
    // Byte 57 of the second record is its number of parts, and 40 exceeds the 12 a line can hold.
    // The first record is good but must not be delivered alone, and the error text counts lines
    // from 1.
    block[10184 + 57] = 40;
    CLogicLineCodec codec;
    QList<stLogicLine> lines;
    EXPECT_FALSE(codec.DecodeLines(block, lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(codec.errorString().startsWith("Line 2")) << codec.errorString().toStdString();
}

namespace {

// Takes the offsets in the order Top, Next, Home, Home2, End and stores them as given. They are
// not computed from the texts, so the bytes do not depend on the offset rules.
stLogicLine FixtureLine(uint8_t kind, const QStringList &parts, std::array<int64_t, 5> offsets, uint8_t edit)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        line.Parts[i].Text = parts[i];
    line.Top = offsets[0];
    line.Next = offsets[1];
    line.Home = offsets[2];
    line.Home2 = offsets[3];
    line.End = offsets[4];
    line.EditState = edit;
    return line;
}

QByteArray ReadFixture(const char *name)
{
    QFile file(ZupTestData("/clipboard/") + QString::fromLatin1(name));
    // A file that cannot be opened gives an empty array, which the callers catch with an assertion
    // before they use it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(LogicLineCodec, ClipboardBlockMatchesItsFixtureAndReadsBack)
{
    const QList<stLogicLine> lines{
        FixtureLine(LineKind::Do, {"a", "を", "b", "とせよ"}, {4, 4, 7, 10, 15}, EditStateBits::Inserted),
        FixtureLine(LineKind::Comment, {"note"}, {0, 0, 2, 2, 6}, 0)};
    const QByteArray fixture = ReadFixture("two-lines.block");
    ASSERT_EQ(fixture.size(), CLogicLineCodec::BlockHeaderSize + 2 * CLogicLineCodec::LineSize);
    // Comparing with stored bytes catches a change made to encoder and decoder alike, which a
    // round trip alone would miss.
    EXPECT_EQ(CLogicLineCodec::EncodeBlock(lines), fixture);
    CLogicLineCodec codec;
    QList<stLogicLine> decoded;
    ASSERT_TRUE(codec.DecodeBlock(fixture, decoded)) << codec.errorString().toStdString();
    EXPECT_EQ(decoded, lines);
}

TEST(LogicLineCodec, ClipboardBlocksFromElsewhereAreRefusedUnlessWhole)
{
    const QByteArray good = ReadFixture("two-lines.block");
    ASSERT_FALSE(good.isEmpty());
    // Works on a copy, so each case starts from the intact block. It refers to good and must not
    // outlive it.
    const auto edited = [&good](const std::function<void(QByteArray &)> &change) {
        QByteArray block = good;
        change(block);
        return block;
    };
    // The count is a 32-bit value at byte 20, behind the ten units of the tag. The inner lambda
    // takes n by value because it is called after the outer one has returned.
    const auto count = [](int32_t n) { return [n](QByteArray &b) { qToLittleEndian(n, b.data() + 20); }; };
    // The fixture holds two lines, so a count of 3 asks for more bytes than there are, and one
    // appended record leaves more than the count covers. Both directions are refused. The records
    // start at byte 24, which puts the kind of the first line at 24 + 56.
    const QList<std::pair<const char *, QByteArray>> cases{
        {"short", good.left(CLogicLineCodec::BlockHeaderSize - 1)},
        {"header only", good.left(CLogicLineCodec::BlockHeaderSize)},
        {"wrong tag", edited([](QByteArray &b) { PutUnit(b, 8, u'3'); })},
        {"unterminated tag", edited([](QByteArray &b) { Unterminate(b, 0, 10); })},
        {"zero count", edited(count(0))},
        {"negative count", edited(count(-1))},
        {"count beyond the bytes", edited(count(3))},
        {"count beyond the limit", edited(count(int32_t(CLogicLineCodec::MaxLines + 1)))},
        {"bytes beyond the count", good + QByteArray(CLogicLineCodec::LineSize, '\0')},
        {"bad kind", edited([](QByteArray &b) { b[24 + 56] = char(50); })},
        {"unterminated part", edited([](QByteArray &b) { Unterminate(b, 24 + 60, 257); })},
    };
    for (const auto &[name, block] : cases) {
        CLogicLineCodec codec;
        // The list starts with one line, so clearing it or appending to it before the refusal
        // would show in its size.
        QList<stLogicLine> lines{stLogicLine()};
        EXPECT_FALSE(codec.DecodeBlock(block, lines)) << name;
        EXPECT_EQ(lines.size(), 1) << name;
        EXPECT_FALSE(codec.errorString().isEmpty()) << name;
    }
}
