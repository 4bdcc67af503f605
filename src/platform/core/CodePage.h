#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The "Japanese" code page of the text files users exchange with spreadsheets and older
// tools. Conversion goes through glibc's CP932 table, which writes "¬", "−" and "〜" as
// the codes Windows programs expect (Qt's converter turns them into 0xFCFC).
namespace CodePage {

struct Encoded
{
    QByteArray bytes;
    // Characters the code page lacks; each was written as "?".
    int replaced = 0;
    // Where the first of them stand in the text (UTF-16 offsets), at most kMaxReplacedPositions.
    QList<qsizetype> replacedAt;
};
inline constexpr int kMaxReplacedPositions = 256;

Encoded ToCp932(QStringView text);
// Bytes that are no CP932 character read as U+FFFD. CP932 has one code for "¬" and "￢":
// both read back as "￢".
QString FromCp932(QByteArrayView bytes);
// The text as a CP932 file of it reads back: each character whose code reads back as another
// character ("¥" as a backslash, "〜" as "～", "¬" as "￢", "−" as "－", "—" as "―", "‖" as "∥",
// "¢" as "￠", "£" as "￡") becomes that character; the others, and those CP932 lacks, stay.
QString Cp932ReadBack(QStringView text);
// Every character that CP932 reads, once, in code order: the printable single bytes and the
// double-byte characters, without the user-defined area (which no font draws).
QString Cp932Characters();

struct Decoded
{
    QString text;
    // The offset of the first byte that is no character of the encoding; -1 when all are.
    qsizetype firstBadByte = -1;
    // False when iconv knows no encoding of that name.
    bool known = true;
};
// The bytes read in the named encoding (an iconv name) up to the first byte that is no
// character of it; the text holds what came before that byte.
Decoded DecodeStrict(QByteArrayView bytes, const char *encoding);

} // namespace CodePage
