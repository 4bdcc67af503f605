#include "docfile/FunctionContent.h"

#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

namespace FunctionContent {

namespace {

std::optional<stRtfContent> StoredContentOf(const CZupFunction &function, QByteArray *bytes = nullptr)
{
    if (function.CompressedContents.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> rtf = UncompressContent(function.CompressedContents, function.OriginalSize);
    if (!rtf)
        return std::nullopt;
    std::optional<stRtfContent> content = CRtfReader().Read(*rtf);
    if (content && bytes)
        *bytes = std::move(*rtf);
    return content;
}

} // namespace

std::optional<QByteArray> ReadableStoredRtf(const CZupFunction &function)
{
    QByteArray bytes;
    if (!StoredContentOf(function, &bytes) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

stRtfContent OfPlainText(const QString &text, const stCharFormat &format)
{
    stRtfContent content;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    for (const QString &line : normalized.split(u'\n')) {
        stRtfParagraph paragraph;
        if (!line.isEmpty())
            paragraph.Runs.append(stRtfRun{line, format, {}});
        content.Paragraphs.append(paragraph);
    }
    return content;
}

stRtfContent Shown(const CZupFunction &function, const stCharFormat &plainFormat, bool *stored)
{
    std::optional<stRtfContent> content = StoredContentOf(function);
    if (stored)
        *stored = content.has_value();
    if (content)
        return std::move(*content);
    return OfPlainText(function.Contents, plainFormat);
}

stRtfContent Shown(const CZupFunction &function)
{
    return Shown(function, PlainTextFormat());
}

QByteArray PlainRtf(const CZupFunction &function)
{
    if (function.Contents.isEmpty())
        return QByteArray();
    return CRtfWriter().Write(OfPlainText(function.Contents, PlainTextFormat()));
}

QByteArray ShownRtf(const CZupFunction &function)
{
    if (std::optional<QByteArray> stored = ReadableStoredRtf(function))
        return std::move(*stored);
    return PlainRtf(function);
}

const stCharFormat &PlainTextFormat()
{
    return GetDocumentData().ExplanationFont;
}

} // namespace FunctionContent
