/*
 * Reads an exchange file into text with a status, splits text into lines, and builds the file name
 * and version cells that identify the document.
 */
#include "model/ExchangeCsv.h"

#include "catalogue/IncomingText.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/VersionLabel.h"
#include "platform/core/RegularFile.h"

#include <QFileInfo>

stExchangeCsvText ReadExchangeCsvText(const QString &path)
{
    stExchangeCsvText result;
    const stFileContents contents = ReadRegularFile(path, kMaxExchangeCsvBytes);
    if (contents.status == FileReadStatus::TooLarge) {
        result.status = ExchangeCsvStatus::TooLarge;
        return result;
    }
    // The result still has its initial CannotOpen here, which stands for every read failure but an
    // excessive size.
    if (contents.status != FileReadStatus::Read)
        return result;
    stIncomingText incoming = DecodeIncomingText(contents.bytes, path);
    result.status = incoming.Read() ? ExchangeCsvStatus::Read : ExchangeCsvStatus::BadEncoding;
    result.text = std::move(incoming.text);
    result.refusal = std::move(incoming.refusal);
    return result;
}

QStringList SplitTextLines(const QString &text)
{
    QString lines = text;
    // Every CR goes, even one inside a line. Only one final LF is dropped, so "a", LF, LF gives
    // "a" and an empty line.
    lines.remove(u'\r');
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    // Splitting an empty text would give one empty line instead of none.
    if (lines.isEmpty())
        return {};
    return lines.split(u'\n');
}

QString DocumentFileName()
{
    const CCoreServices *services = CCoreServices::Instance();
    return services ? QFileInfo(services->DocumentPath()).fileName() : QString();
}

QStringList DocumentIdentityCells(const CDocumentData &data)
{
    const bool noVersion = data.header.Major == 0 && data.header.Minor == 0;
    return {DocumentFileName(),
            noVersion ? QString() : FormatVersionLabel(data.header.Major, data.header.Minor)};
}
