#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The line files of the requirements-document conversion: CP932 with CR LF line ends.
namespace SpecTextFile {

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The bytes of a regular file of at most maxBytes. False, with a message naming
// the file and the reason in error, otherwise.
bool ReadBytes(const QString &path, QByteArray &bytes, QString &error, qint64 maxBytes = kMaxFileSize);
// The lines of a text file (CR LF or LF; a last line without end counts), decoded by the
// one encoding decision (DecodeIncomingText). False, with a message in error, when the
// file cannot be read (ReadBytes) or is in an encoding the program does not read.
bool ReadLines(const QString &path, QStringList &lines, QString &error);
// The decoded text of a text file under the same checks.
bool ReadText(const QString &path, QString &text, QString &error, qint64 maxBytes = kMaxFileSize);
// Writes each line with CR LF through the one door for files; false when that fails, with
// message saying so with the file's name and the reason, for the caller to show (the
// conversion steps run off the interface thread). Characters that CP932 lacks are written
// as "?" (see CharactersOutsideCp932).
bool WriteLines(const QString &path, const QStringList &lines, QString *message);

// The characters of the lines that CP932 lacks: how many, and the 1-based lines holding them.
struct stOutsideCp932
{
    int count = 0;
    QList<qsizetype> lines;
};
stOutsideCp932 CharactersOutsideCp932(const QStringList &lines);
// The lines of a decoded text.
QStringList SplitLines(const QString &text);

} // namespace SpecTextFile
