/*
 * Decides which form of a unit function's content a caller gets. The compressed rich text is
 * expanded and parsed first; when either step fails, the plain text in Contents takes its place,
 * so unreadable stored bytes lead to a fallback and not to an error. Shown hands out parsed
 * paragraphs and ShownRtf the bytes, both by way of StoredContentOf. No result is kept here: a
 * later call expands and parses again.
 */
#include "docfile/FunctionContent.h"

#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "docfile/ContentObjectLabel.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"

namespace FunctionContent {

namespace {

// Fills bytes only once the parse has succeeded, so a caller does not receive RTF that the reader
// rejected.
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
    // The pair goes first: were single returns replaced before it, "a\r\nb" would become three
    // lines instead of two.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    for (const QString &line : normalized.split(u'\n')) {
        stRtfParagraph paragraph;
        // An empty line stays a paragraph without runs, so an empty text still gives one
        // paragraph.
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
    // Without this return an empty text would be written out as RTF holding one empty paragraph.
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

QString TextNamingObjects(const CZupFunction &function)
{
    const std::optional<QByteArray> rtf =
        function.CompressedContents.isEmpty()
            ? std::nullopt
            : UncompressContent(function.CompressedContents, function.OriginalSize);
    // Most contents hold no picture or object: their plain text is the answer, unread.
    if (!rtf || (!rtf->contains("\\pict") && !rtf->contains("\\obj")))
        return function.Contents;
    const std::optional<stRtfContent> content = CRtfReader().Read(*rtf);
    if (!content)
        return function.Contents;
    QString text;
    for (qsizetype p = 0; p < content->Paragraphs.size(); ++p) {
        // The break goes between paragraphs, none after the last.
        if (p > 0)
            text += QStringLiteral("\r\n");
        for (const stRtfRun &run : content->Paragraphs[p].Runs) {
            if (!run.IsGroup()) {
                text += run.Text;
                continue;
            }
            const stRtfEmbedded embedded = ReadRtfEmbedded(run.Group);
            const QString label =
                ContentObjectLabel::Of(embedded, ContentObjectLabel::ShownTwips(embedded, QSize()));
            if (!label.isEmpty())
                text += u'[' + label + u']';
        }
    }
    // A line separator inside a run becomes the same break that stands between paragraphs.
    return ReplacedEverywhere(text, QChar::LineSeparator, u"\r\n");
}

} // namespace FunctionContent
