#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CDocumentData;

// The CSV files users exchange with spreadsheets (vocabulary, function
// attributes, traceability, process matrix): CP932 with CR LF, every cell
// quoted and followed by a comma.

// The largest exchange file read; anything larger is refused unread.
inline constexpr int64_t kMaxExchangeCsvBytes = int64_t(16) << 20;

enum class ExchangeCsvStatus {
    Read,
    CannotOpen,
    TooLarge,
    // In an encoding the program does not read; refusal says which and where.
    BadEncoding,
};

struct stExchangeCsvText
{
    ExchangeCsvStatus status = ExchangeCsvStatus::CannotOpen;
    QString text;
    // The message for a file in an encoding the program does not read.
    QString refusal;
};

// Reads the whole file in the encoding the one encoding decision finds (DecodeIncomingText),
// CP932 where it cannot tell.
stExchangeCsvText ReadExchangeCsvText(const QString &path);
// The lines of the text without their line ends; a final line end adds no empty line.
QStringList SplitTextLines(const QString &text);
// The open document's file name without its folder; empty for a document never saved.
QString DocumentFileName();
// The cells that open every exchange file: the file name and the version
// "%2d.%02d", empty when both numbers are 0.
QStringList DocumentIdentityCells(const CDocumentData &data);
