/*
 * Turns one logic line into formatted runs plus the caret offsets Home, Home2 and End. Write
 * handles blank lines, indentation and the state or event marker itself, then leaves the rest to
 * WriteFn or WriteParts, which passes for lines on to WriteFor. They all append through a Builder,
 * whose running column yields the offsets, so a run must go through Append to be counted. Formats
 * come from the document data, which is held by reference and must outlive the writer.
 */
#include "editor/CLineWriter.h"

#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kStateBackground = 0xAAFFFF; // light yellow
constexpr uint32_t kEventBackground = 0xAAFFAA; // light green
constexpr uint8_t kStateAttribute = 1;
constexpr uint8_t kEventAttribute = 2;
// Twips per tenth of a point.
constexpr double kTwipsPerTenth = 2.0;

// The kinds whose text is the keyword alone. A kind that is neither here nor a case of WriteParts
// gets no keyword run.
bool WritesKeywordOnly(int kind)
{
    switch (kind) {
    case LineKind::Else:
    case LineKind::EndIf:
    case LineKind::Elsw:
    case LineKind::EndSw:
    case LineKind::DoNothing:
    case LineKind::Loop:
    case LineKind::EndLp:
    case LineKind::ExitLp:
    case LineKind::EndWhile:
    case LineKind::EndFor:
        return true;
    default:
        return false;
    }
}

} // namespace

QString stWrittenLine::Text() const
{
    QString text;
    for (const stLineRun &run : Runs)
        text += run.Text;
    return text;
}

// Appends runs and notes the columns where the parts begin and end.
class CLineWriter::Builder
{
  public:
    explicit Builder(const CLineWriter &writer) : m_writer(writer) {}

    void Keyword(const QString &text, int kind)
    {
        const stCharFormat format = m_writer.KeywordFormat(kind);
        Append({text, LineRunRole::Keyword, -1, format, m_writer.HeightTwips(format)});
    }
    void Part(const stLogicLine &line, int part, const stCharFormat &format)
    {
        // Home and Home2 are the columns where parts 0 and 2 begin. With Top 4, keyword "if",
        // parts "a", "b", an empty part 2 and "t", the line reads "    if <a>b{}t": Home is 8,
        // Home2 is 12 and End is 14.
        if (part == 0)
            m_line.Home = m_column;
        if (part == 2)
            m_line.Home2 = m_column;
        Append({line.Parts[part].Text, LineRunRole::Part, part, format, m_writer.HeightTwips(format)});
        // Moves on with each part, so the last part written decides. Keyword text after it, such
        // as the closing of a function line, stays outside End.
        m_line.End = m_column;
    }
    void Part(const stLogicLine &line, int part) { Part(line, part, line.Parts[part].Format); }
    void Append(stLineRun run)
    {
        // The size is read before the run is moved away. It counts UTF-16 units, as QString does,
        // so the offsets are string positions and not character counts.
        m_column += run.Text.size();
        m_line.Runs.append(std::move(run));
    }
    // Kinds without parts: every offset stands behind what was written.
    void SetOffsetsWithoutParts() { m_line.Home = m_line.Home2 = m_line.End = m_column; }
    int64_t Column() const { return m_column; }
    stWrittenLine Take()
    {
        // Home2 is still 0 when no part 2 was written, as for switch, case, comment and function
        // lines. It then falls together with Home instead of lying in the indentation or keyword.
        if (m_line.Home2 < m_line.Home)
            m_line.Home2 = m_line.Home;
        // Moves the line out, so the builder must not be used after this.
        return std::move(m_line);
    }

  private:
    const CLineWriter &m_writer;
    stWrittenLine m_line;
    int64_t m_column = 0;
};

CLineWriter::CLineWriter(const CDocumentData &data, double zoom, bool stateTransition)
    : m_data(data), m_zoom(zoom), m_stateTransition(stateTransition)
{
}

stCharFormat CLineWriter::KeywordFormat(int kind) const
{
    stCharFormat format;
    format.Face = m_data.ConstructionFont.Face;
    format.Size = m_data.ConstructionFont.Size;
    // The kind decides the colour alone. Face and size are the same for all keywords, and bold is
    // always set.
    const stCharFormat construct = m_data.constructionTable.GetFormat(kind);
    format.Color = construct.Color;
    format.ColorNo = construct.ColorNo;
    format.Bold = 1;
    return format;
}

int CLineWriter::HeightTwips(const stCharFormat &format) const
{
    // Size is in tenths of a point and a point has 20 twips, hence the factor 2. Size 105 gives
    // 210 at zoom 1.0 and 262 at zoom 1.25, where the cast drops the half.
    return static_cast<int>(format.Size * m_zoom * kTwipsPerTenth);
}

const stCharFormat &CLineWriter::TailFormat(const stLogicLine &line) const
{
    return line.AuVerbFlg ? m_data.AuVerbFont2 : m_data.AuVerbFont1;
}

QString CLineWriter::WriteText(const CZupFunction &function, qsizetype index) const
{
    return Write(function, index).Text();
}

stWrittenLine CLineWriter::Write(const CZupFunction &function, qsizetype index) const
{
    Builder builder(*this);
    const stLogicLine &line = function.Lines.at(index);
    const int kind = line.ConstNo;
    // Blank and empty lines stay empty text lines: their indentation lives in Top only.
    if (kind == LineKind::Blank || kind == LineKind::Empty) {
        // An empty run still carries the blank keyword format and its height, so the line has a
        // format although it has no text.
        builder.Keyword(QString(), LineKind::Blank);
        builder.SetOffsetsWithoutParts();
        stWrittenLine written = builder.Take();
        // These offsets lie beyond the empty text when Top is above 0: with Top 4 all three are 4
        // while Text() has length 0.
        written.Home = written.Home2 = written.End = line.Top;
        return written;
    }
    if (line.Top > 0) {
        const stCharFormat format = KeywordFormat(LineKind::Blank);
        builder.Append(
            {QString(qsizetype(line.Top), u' '), LineRunRole::Indentation, -1, format, HeightTwips(format)});
    }
    const bool attributed = line.SttAttribute == kStateAttribute || line.SttAttribute == kEventAttribute;
    // The marker needs the option, one of the two attributes and an if or switch line. It is a run
    // of two characters, so the offsets behind it move by two as well.
    if (m_stateTransition && attributed && (kind == LineKind::If || kind == LineKind::Switch)) {
        stCharFormat format;
        format.Face = m_data.ConstructionFont.Face;
        format.Size = m_data.ConstructionFont.Size;
        format.Color = kBlack;
        format.Bold = 1;
        const uint32_t background =
            line.SttAttribute == kStateAttribute ? kStateBackground : kEventBackground;
        builder.Append({line.SttAttribute == kStateAttribute ? QStringLiteral("St") : QStringLiteral("Ev"),
                        LineRunRole::Marker, -1, format, HeightTwips(format), background});
    }
    if (kind == LineKind::Fn)
        WriteFn(builder, function, index);
    else
        WriteParts(builder, line);
    return builder.Take();
}

void CLineWriter::WriteFn(Builder &builder, const CZupFunction &function, qsizetype index) const
{
    const stLogicLine &line = function.Lines.at(index);
    const CFunctionHolder &holder = m_data.functionHolder;
    const CZupFunction *callee = holder.FindById(line.FunctionDescriptor);
    // The callee is looked up at each write, so the line follows its current definition. When no
    // function has the id, the general opening and closing stand in, and part 0 is written either
    // way.
    builder.Keyword(callee ? callee->FormatFnOpening(function, index, &holder) : FormatFnLineOpening(),
                    LineKind::Fn);
    builder.Part(line, 0);
    builder.Keyword(callee ? callee->FormatFnClosing(function, index) : FormatFnLineClosing(), LineKind::Fn);
}

void CLineWriter::WriteFor(Builder &builder, const stLogicLine &line) const
{
    const int kind = LineKind::For;
    const QString keyword = m_data.constructionTable.GetKeyword(kind);
    // Three groups of four parts, 0-3, 4-7 and 8-11, written as <0>1{2}3; <4>5{6}7; <8>9{10}11
    // after the keyword. Home and Home2 come from the first group and End from part 11.
    for (int group = 0; group < 3; ++group) {
        const int first = group * 4;
        builder.Keyword(group == 0 ? keyword + QStringLiteral(" <") : QStringLiteral("; <"), kind);
        builder.Part(line, first);
        builder.Keyword(QStringLiteral(">"), kind);
        builder.Part(line, first + 1);
        builder.Keyword(QStringLiteral("{"), kind);
        builder.Part(line, first + 2);
        builder.Keyword(QStringLiteral("}"), kind);
        // Only the tail of the middle group, part 7, takes the document's verb font; parts 3 and
        // 11 keep their own format.
        builder.Part(line, first + 3, group == 1 ? m_data.AuVerbFont1 : line.Parts[first + 3].Format);
    }
}

void CLineWriter::WriteParts(Builder &builder, const stLogicLine &line) const
{
    const int kind = line.ConstNo;
    const QString keyword = m_data.constructionTable.GetKeyword(kind);
    switch (kind) {
    case LineKind::If:
    case LineKind::While:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute: {
        const bool spaced = kind == LineKind::If || kind == LineKind::While;
        builder.Keyword(keyword + (spaced ? QStringLiteral(" <") : QStringLiteral("<")), kind);
        builder.Part(line, 0);
        builder.Keyword(QStringLiteral(">"), kind);
        builder.Part(line, 1);
        builder.Keyword(QStringLiteral("{"), kind);
        builder.Part(line, 2);
        builder.Keyword(QStringLiteral("}"), kind);
        // The tail's format depends on the kind: an if chooses between the two verb fonts by its
        // flag, a while always takes the first, and the others use the format stored with the
        // part.
        if (kind == LineKind::If)
            builder.Part(line, 3, TailFormat(line));
        else if (kind == LineKind::While)
            builder.Part(line, 3, m_data.AuVerbFont1);
        else
            builder.Part(line, 3);
        return;
    }
    case LineKind::Switch:
        builder.Keyword(keyword + QStringLiteral(" <"), kind);
        builder.Part(line, 0);
        builder.Keyword(QStringLiteral(">"), kind);
        builder.Part(line, 1);
        return;
    case LineKind::Case:
        builder.Keyword(keyword + QStringLiteral("{"), kind);
        builder.Part(line, 0);
        builder.Keyword(QStringLiteral("}"), kind);
        builder.Part(line, 1, TailFormat(line));
        return;
    case LineKind::Comment:
        builder.Keyword(keyword, kind);
        builder.Part(line, 0);
        return;
    case LineKind::For:
        WriteFor(builder, line);
        return;
    default:
        if (WritesKeywordOnly(kind))
            builder.Keyword(keyword, kind);
        // Needed even when no keyword was written: without it the offsets would stay 0 instead of
        // standing behind the indentation.
        builder.SetOffsetsWithoutParts();
        return;
    }
}
