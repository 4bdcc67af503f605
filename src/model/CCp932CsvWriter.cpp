/*
 * Builds CSV text in memory, encodes it and reports which rows CP932 cannot bring back as they
 * were. Cells are noted by their read-back form, quoted and appended to one string; encoding
 * leaves that string alone, so the same writer can be encoded more than once. Offsets of lost or
 * look-alike text become row numbers only when the CP932 result is put together. Reading runs the
 * other way, from bytes through decoding to a parsed table.
 */
#include "model/CCp932CsvWriter.h"

#include "catalogue/CMessageCatalog.h"
#include "catalogue/Cp932LossWarning.h"
#include "catalogue/IncomingText.h"
#include "model/CsvUtilities.h"
#include "platform/core/CodePage.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// Characters encoded between two steps of a stepped encoding.
constexpr qsizetype kEncodingSlice = 1 << 18;
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The rows (from 1) in which the offsets of the text stand, each once; a line end
// inside a quoted cell does not end the row.
QList<int> RowsAt(const QString &text, const QList<qsizetype> &offsets)
{
    // One pass walks the text and the offsets together, so the offsets must ascend. A doubled
    // quote inside a cell flips the flag twice and so leaves it as it was.
    QList<int> rows;
    int row = 1;
    bool quoted = false;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size() && next < offsets.size(); ++i) {
        for (; next < offsets.size() && offsets[next] == i; ++next) {
            if (rows.isEmpty() || rows.last() != row)
                rows.append(row);
        }
        if (text[i] == u'"')
            quoted = !quoted;
        else if (text[i] == u'\n' && !quoted)
            ++row;
    }
    return rows;
}

} // namespace

void CCp932CsvWriter::AddCell(const QString &text)
{
    // Comes before the append: the size of the text is then still the offset at which this cell
    // will begin.
    NoteReading(text);
    AddQuoted(QuoteCsvField(text));
}

void CCp932CsvWriter::NoteReading(const QString &text)
{
    // emplace keeps the first text stored for a reading, so later cells are compared with that
    // one. An exact repeat is not counted.
    const auto [found, added] = m_textByReading.emplace(CodePage::Cp932ReadBack(text), text);
    if (!added && found->second != text)
        m_readBackAlikeAt.append(m_text.size());
}

void CCp932CsvWriter::AddQuoted(QString cell)
{
    cell.replace(u'\n', kLineEnd);
    m_text += cell;
}

void CCp932CsvWriter::AddRow(const QStringList &cells)
{
    for (const QString &cell : cells)
        AddCell(cell);
    EndRow();
}

void CCp932CsvWriter::AddLabelledRow(const QString &label, const QStringList &cells)
{
    // The label goes straight to AddQuoted, past NoteReading, so labels take no part in the
    // look-alike count.
    AddQuoted(QuoteCsvTextCell(label));
    AddRow(cells);
}

void CCp932CsvWriter::EndRow()
{
    m_text += kLineEnd;
}

void CCp932CsvWriter::AddEmptyLine()
{
    m_text += kLineEnd;
}

void CCp932CsvWriter::AddRawLine(const QString &text)
{
    m_text += text + kLineEnd;
}

CCp932CsvWriter::stWriteResult CCp932CsvWriter::Encoded(Encoding encoding) const
{
    stWriteResult result;
    if (encoding == Encoding::Utf8WithBom) {
        result.bytes = kUtf8Bom + m_text.toUtf8();
        return result;
    }
    // An empty step cannot stop the run, so the optional holds a value here.
    return *EncodedInSteps({});
}

std::optional<CCp932CsvWriter::stWriteResult> CCp932CsvWriter::EncodedInSteps(const EncodingStep &step) const
{
    CodePage::Encoded encoded;
    const qsizetype total = m_text.size();
    // Room for the most the text can take (two bytes a code unit), so that no slice copies
    // the bytes before it; the pages beyond what is written are never touched.
    encoded.bytes.reserve(2 * total);
    for (qsizetype from = 0; from < total;) {
        // The step hears what is done before a slice, so it is not told the full total as done,
        // and an empty text does not call it at all.
        if (step && !step(from, total))
            return std::nullopt;
        // With 300000 characters the slices are 0 to 262144 and 262144 to 300000; if a low
        // surrogate stands at 262144, the first slice ends at 262145 instead.
        qsizetype to = std::min(total, from + kEncodingSlice);
        // A surrogate pair stays in one slice.
        if (to < total && m_text[to].isLowSurrogate())
            ++to;
        const CodePage::Encoded slice = CodePage::ToCp932(QStringView(m_text).sliced(from, to - from));
        encoded.bytes += slice.bytes;
        encoded.replaced += slice.replaced;
        // Positions come relative to the slice, hence the added start. The cap holds for the whole
        // text, while the count of replaced characters runs on past it.
        for (const qsizetype at : slice.replacedAt) {
            if (encoded.replacedAt.size() < CodePage::kMaxReplacedPositions)
                encoded.replacedAt.append(from + at);
        }
        from = to;
    }
    return Cp932Result(std::move(encoded));
}

CCp932CsvWriter::stWriteResult CCp932CsvWriter::Cp932Result(CodePage::Encoded encoded) const
{
    stWriteResult result;
    result.bytes = encoded.bytes;
    result.replaced = encoded.replaced;
    result.replacedRows = RowsAt(m_text, encoded.replacedAt);
    result.lossWarning = Cp932LossWarning(m_text, encoded, result.replacedRows);
    result.readBackAlike = int(m_readBackAlikeAt.size());
    if (result.readBackAlike > 0) {
        QStringList rows;
        for (const int row : RowsAt(m_text, m_readBackAlikeAt))
            rows.append(QString::number(row));
        const QString alike = GetMessageCatalog().TextsReadBackAlikeInCp932(result.readBackAlike,
                                                                            rows.join(QStringLiteral(", ")));
        result.lossWarning += (result.lossWarning.isEmpty() ? QString() : QStringLiteral("\n")) + alike;
    }
    return result;
}

QString EnsureCsvExtension(const QString &name)
{
    if (name.endsWith(QLatin1String(".csv")) || name.endsWith(QLatin1String(".CSV")))
        return name;
    return name + QLatin1String(".csv");
}

stCsvReadResult ReadCp932CsvFile(const QString &path)
{
    stCsvReadResult result;
    const stFileContents contents = ReadRegularFile(path);
    result.status = contents.status;
    result.error = contents.systemError;
    if (contents.status != FileReadStatus::Read)
        return result;
    const stIncomingText incoming = DecodeIncomingText(contents.bytes, path);
    if (!incoming.Read()) {
        result.status = FileReadStatus::ReadFailed;
        result.error = incoming.refusal;
        return result;
    }
    result.table = ParseCsvText(incoming.text);
    return result;
}
