#include "model/ExchangeCsv.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/VersionLabel.h"
#include "platform/core/CodePage.h"
#include "platform/core/RegularFile.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr QChar kReplacement = QChar::ReplacementCharacter;

} // namespace

stExchangeCsvText ReadExchangeCsvText(const QString &path)
{
    stExchangeCsvText result;
    const stFileContents contents = ReadRegularFile(path, kMaxExchangeCsvBytes);
    if (contents.status == FileReadStatus::TooLarge) {
        result.status = ExchangeCsvStatus::TooLarge;
        return result;
    }
    if (contents.status != FileReadStatus::Read)
        return result;
    if (contents.bytes.startsWith(kUtf8Bom)) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        result.text = decoder.decode(QByteArrayView(contents.bytes).sliced(3));
        result.status = decoder.hasError() ? ExchangeCsvStatus::BadEncoding : ExchangeCsvStatus::Read;
        return result;
    }
    // CP932 has no code for U+FFFD, so a replacement character marks bytes that are no CP932.
    result.text = CodePage::FromCp932(contents.bytes);
    result.status =
        result.text.contains(kReplacement) ? ExchangeCsvStatus::BadEncoding : ExchangeCsvStatus::Read;
    return result;
}

QStringList SplitTextLines(const QString &text)
{
    QString lines = text;
    lines.remove(u'\r');
    if (lines.endsWith(u'\n'))
        lines.chop(1);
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
