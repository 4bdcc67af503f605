#include "model/CCp932CsvWriter.h"

#include "model/CsvUtilities.h"
#include "platform/core/CodePage.h"

#include <QSaveFile>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

void CCp932CsvWriter::AddCell(const QString &text)
{
    QString cell = QuoteCsvField(text);
    cell.replace(u'\n', kLineEnd);
    m_text += cell;
}

void CCp932CsvWriter::AddRow(const QStringList &cells)
{
    for (const QString &cell : cells)
        AddCell(cell);
    EndRow();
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

CCp932CsvWriter::stWriteResult CCp932CsvWriter::WriteTo(const QString &path) const
{
    stWriteResult result;
    const CodePage::Encoded encoded = CodePage::ToCp932(m_text);
    result.replaced = encoded.replaced;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.write(encoded.bytes) != encoded.bytes.size()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    result.written = file.commit();
    if (!result.written)
        result.error = file.errorString();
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
    if (contents.status == FileReadStatus::Read)
        result.table = ParseCsvText(CodePage::FromCp932(contents.bytes));
    return result;
}
