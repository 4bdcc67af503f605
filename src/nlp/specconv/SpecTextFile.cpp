/*
 * Reads and writes the line files of the conversion. Reading is layered: ReadLines splits what
 * ReadText decodes from the bytes of ReadBytes, and a failure in a lower layer passes up with its
 * message unchanged. Writing joins the lines, converts them to CP932 and saves them in one call,
 * while CharactersOutsideCp932 tells beforehand what that conversion would replace.
 */
#include "nlp/specconv/SpecTextFile.h"

#include "catalogue/IncomingText.h"
#include "docfile/FileRefusal.h"
#include "docfile/SafeSave.h"
#include "importers/CWriteZupLogic.h"
#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"

namespace SpecTextFile {

bool ReadBytes(const QString &path, QByteArray &bytes, QString &error, qint64 maxBytes)
{
    stFileContents contents = ReadRegularFile(path, maxBytes);
    if (contents.status == FileReadStatus::Read) {
        bytes = std::move(contents.bytes);
        return true;
    }
    error = FileRefusalMessage(path, contents.status, maxBytes);
    // A status without a text of its own still needs a message, since callers show error to the
    // user.
    if (error.isEmpty())
        error = QStringLiteral("%1: ファイルを開けません。").arg(path);
    return false;
}

bool ReadText(const QString &path, QString &text, QString &error, qint64 maxBytes)
{
    QByteArray bytes;
    if (!ReadBytes(path, bytes, error, maxBytes))
        return false;
    stIncomingText incoming = DecodeIncomingText(bytes, path);
    text = std::move(incoming.text);
    error = std::move(incoming.refusal);
    // The refusal decides the result. The text is assigned even when refused, so callers must go
    // by the return value.
    return error.isEmpty();
}

bool ReadLines(const QString &path, QStringList &lines, QString &error)
{
    QString text;
    if (!ReadText(path, text, error))
        return false;
    lines = SplitLines(text);
    return true;
}

QStringList SplitLines(const QString &text)
{
    // The line files end their lines as the logic text does.
    return CWriteZupLogic::SplitLines(text);
}

bool WriteLines(const QString &path, const QStringList &lines, QString *message)
{
    // An empty list gives an empty file.
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n";
    return WriteWholeFile(path, CodePage::ToCp932(text).bytes, message);
}

stOutsideCp932 CharactersOutsideCp932(const QStringList &lines)
{
    // The line break used for joining exists in CP932 and adds nothing to the count.
    stOutsideCp932 outside;
    // Most texts are CP932 throughout: one conversion tells.
    if (CodePage::ToCp932(lines.join(u'\n')).replaced == 0)
        return outside;
    // If three lines have 0, 2 and 1 replaced characters, count is 3 and lines holds 2 and 3.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const int replaced = CodePage::ToCp932(lines[i]).replaced) {
            outside.count += replaced;
            outside.lines.append(i + 1);
        }
    }
    return outside;
}

} // namespace SpecTextFile
