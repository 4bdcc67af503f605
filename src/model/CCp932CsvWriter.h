#pragma once

#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <unordered_map>

// The CSV files the program writes (decision tables, test specifications, rule lists,
// ambiguous words, attribute, traceability and vocabulary lists): every cell quoted and followed by a comma,
// every line feed written as CR LF (inside cells too), the whole file in CP932. The text is built in memory
// and written in one go through the one door for files (WriteCsvFile), so a failed write leaves an
// existing file as it was and is told.
class CCp932CsvWriter
{
  public:
    void AddCell(const QString &text);
    void AddRow(const QStringList &cells);
    // The row of a unit function: its label with the apostrophe that keeps a spreadsheet
    // from reading an outline number such as 1.10 as a number (QuoteCsvTextCell), then the cells.
    void AddLabelledRow(const QString &label, const QStringList &cells);
    void EndRow();
    void AddEmptyLine();
    // A line written as it stands (a header of plain commas), then the line end.
    void AddRawLine(const QString &text);

    const QString &Text() const { return m_text; }

    struct stWriteResult
    {
        // The file's bytes.
        QByteArray bytes;
        bool written = false;
        // Characters CP932 lacks, each written as "?".
        int replaced = 0;
        // The rows (from 1) that hold the first of them, each once.
        QList<int> replacedRows;
        // Cells that differ from an earlier cell only in characters CP932 writes alike ("¥" and
        // a backslash, "〜" and "～"), so that they read back as that cell.
        int readBackAlike = 0;
        // The warning that names the lost characters and their rows (Cp932LossWarning) and the
        // rows of the cells that read back alike; empty when none.
        QString lossWarning;
    };
    // Files for other programs are CP932; the program's own copies, which must come
    // back whole, are UTF-8 with a byte-order mark, which the CSV reader also takes.
    enum class Encoding { Cp932, Utf8WithBom };
    // The file's bytes in the encoding, with what CP932 lacked; nothing written yet.
    stWriteResult Encoded(Encoding encoding = Encoding::Cp932) const;
    // The CP932 bytes made a slice at a time, step told the characters done of all before
    // each slice; nothing once step answers false.
    using EncodingStep = std::function<bool(qint64 done, qint64 total)>;
    std::optional<stWriteResult> EncodedInSteps(const EncodingStep &step) const;

  private:
    stWriteResult Cp932Result(CodePage::Encoded encoded) const;
    void AddQuoted(QString cell);
    void NoteReading(const QString &text);

    QString m_text;
    // Each cell's text by how CP932 reads it back, and where the cells that read back as
    // another one's text begin.
    std::unordered_map<QString, QString> m_textByReading;
    QList<qsizetype> m_readBackAlikeAt;
};

// The name a CSV file is written under: ".csv" is appended unless the name already ends
// in ".csv" or ".CSV" (other mixes of case count as no extension).
QString EnsureCsvExtension(const QString &name);

struct stCsvReadResult
{
    FileReadStatus status = FileReadStatus::CannotOpen;
    QList<QStringList> table;
    // The system's reason when opening or reading failed, or the refusal of a file in an
    // encoding the program does not read (status ReadFailed).
    QString error;
};
// Reads a CSV file (LF or CR LF line ends) through the whole-file reader, so FIFOs, devices
// and oversized files are refused unread, in the encoding the one encoding decision finds.
stCsvReadResult ReadCp932CsvFile(const QString &path);
