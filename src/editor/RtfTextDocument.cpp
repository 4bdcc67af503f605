/*
 * Carries rich text between stRtfContent and a QTextDocument in both directions. Loading runs from
 * FunctionContent::Shown through Fill and Insert; storing runs back through ContentOf to
 * CRtfWriter, with PlainTextOf giving the plain text kept beside it. CharFormatOf and FormatOf are
 * the two halves of one mapping and need the same zoom, or sizes change on a round trip. A kept
 * group is one object replacement character whose format holds its bytes, so the code that reads
 * text back has to skip or remove that character.
 */
#include "editor/RtfTextDocument.h"

#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "docfile/FunctionContent.h"
#include "editor/CContentObjectPainter.h"
#include "model/CZupFunction.h"
#include "model/Palette.h"
#include "model/TextUtilities.h"
#include "platform/ui/FontMapping.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace RtfText {

namespace {

constexpr QChar kObjectCharacter = QChar::ObjectReplacementCharacter;

// Adds the group's properties to a format that already has its font and colour, so FormatOf can
// still read these from the object character.
void MakeGroupFormat(QTextCharFormat &chars, const QByteArray &group)
{
    chars.setObjectType(kGroupObject);
    chars.setProperty(kGroupBytesProperty, group);
    CContentObjectPainter::Describe(chars, group);
}

} // namespace

QTextCharFormat CharFormatOf(const stCharFormat &format, double zoom)
{
    QTextCharFormat chars;
    chars.setFontFamilies({DisplayFontFamily(format.Face)});
    // The family set above may be a substitute for a face that is not installed; this property
    // keeps the real name, which FormatOf prefers, so saving does not replace it.
    chars.setProperty(kStoredFaceProperty, format.Face);
    // A size of 120 tenths is 12 points and shows as 18 at zoom 1.5.
    chars.setFontPointSize(format.Size / kTenthsPerPoint * zoom);
    chars.setForeground(QColor::fromRgb(ColorRefToRgb(format.Color)));
    chars.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.Italic != 0);
    chars.setFontUnderline(format.UnderLine != 0);
    chars.setFontStrikeOut(format.StrikeOut != 0);
    return chars;
}

stCharFormat FormatOf(const QTextCharFormat &chars, double zoom)
{
    stCharFormat format;
    // Text whose format did not come from CharFormatOf has no stored face, so its first family
    // stands in; with neither, the default face stays.
    if (chars.hasProperty(kStoredFaceProperty))
        format.Face = chars.stringProperty(kStoredFaceProperty);
    else if (!chars.fontFamilies().toStringList().isEmpty())
        format.Face = chars.fontFamilies().toStringList().constFirst();
    // A zoom of zero or less would break the division, so the default size is kept then.
    if (chars.hasProperty(QTextFormat::FontPointSize) && zoom > 0) {
        // Sizes are kept in half-points, as RTF keeps them.
        const long halfPoints = std::lround(chars.fontPointSize() / zoom * 2);
        // 18 points shown at zoom 1.5 are 12 points, so 24 half-points and 120 tenths again; 10.3
        // points round to 21 half-points, 105 tenths. The lower bound keeps a tiny size from
        // becoming 0.
        format.Size = uint16_t(std::clamp<long>(halfPoints, 1, 3276) * kRtfTenthsPerHalfPoint);
    }
    if (chars.hasProperty(QTextFormat::ForegroundBrush)) {
        format.Color = RgbToColorRef(chars.foreground().color().rgb());
        format.ColorNo = PaletteIndexOfColor(format.Color);
    }
    // The format knows only bold or not, so weights from DemiBold up count as bold and lighter
    // ones are lost.
    format.Bold = chars.fontWeight() >= QFont::DemiBold ? 1 : 0;
    format.Italic = chars.fontItalic() ? 1 : 0;
    format.UnderLine = chars.fontUnderline() ? 1 : 0;
    format.StrikeOut = chars.fontStrikeOut() ? 1 : 0;
    return format;
}

void Insert(QTextCursor &cursor, const stRtfContent &content, double zoom)
{
    QTextCharFormat last = cursor.charFormat();
    for (qsizetype p = 0; p < content.Paragraphs.size(); ++p) {
        const QList<stRtfRun> &runs = content.Paragraphs[p].Runs;
        const QTextCharFormat first = runs.isEmpty() ? last : CharFormatOf(runs[0].Format, zoom);
        // The first paragraph continues the block the cursor stands in, so three paragraphs add
        // two blocks.
        if (p > 0)
            cursor.insertBlock(QTextBlockFormat(), first);
        for (const stRtfRun &run : runs) {
            QTextCharFormat chars = CharFormatOf(run.Format, zoom);
            // Copied before the group properties are added, so an empty paragraph after a picture
            // does not take the picture's object type.
            last = chars;
            if (run.IsGroup()) {
                MakeGroupFormat(chars, run.Group);
                cursor.insertText(QString(kObjectCharacter), chars);
                continue;
            }
            cursor.insertText(run.Text, chars);
        }
    }
}

// Right after a group the cursor's format is the group's own. Text typed with it would be read by
// ContentOf as copies of the group, one for each character, and the typed text would be lost.
QTextCharFormat TypingFormat(const QTextCursor &cursor)
{
    QTextCharFormat chars = cursor.charFormat();
    for (int property : {int(QTextFormat::ObjectType), kGroupBytesProperty, kObjectPictureKeyProperty,
                         kObjectTwipsProperty, kObjectLabelProperty, kObjectPixelsProperty})
        chars.clearProperty(property);
    return chars;
}

void InsertGroup(QTextCursor &cursor, const QByteArray &group)
{
    // Starting from the cleared format keeps a neighbouring group's picture key, size and label
    // out of this one.
    QTextCharFormat chars = TypingFormat(cursor);
    MakeGroupFormat(chars, group);
    cursor.insertText(QString(kObjectCharacter), chars);
}

void Fill(QTextDocument &document, const stRtfContent &content, double zoom,
          const std::optional<stCharFormat> &typingFormat)
{
    const bool undo = document.isUndoRedoEnabled();
    // Switching undo off also empties the history, so nobody can undo from this content back into
    // the one shown before.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    if (typingFormat) {
        // Insert gives a block format only to the paragraphs after the first, so the first block
        // gets its own here: that of its first run, or the typing format when it has no runs.
        const bool textFirst = !content.Paragraphs.isEmpty() && !content.Paragraphs[0].Runs.isEmpty();
        cursor.setBlockCharFormat(
            CharFormatOf(textFirst ? content.Paragraphs[0].Runs[0].Format : *typingFormat, zoom));
    }
    Insert(cursor, content, zoom);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

stRtfContent ContentOf(const QTextDocument &document, double zoom)
{
    stRtfContent content;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        stRtfParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat chars = fragment.charFormat();
            const stCharFormat format = FormatOf(chars, zoom);
            if (chars.objectType() == kGroupObject) {
                const QByteArray bytes = chars.property(kGroupBytesProperty).toByteArray();
                // Qt joins neighbouring characters of equal format into one fragment, so the same
                // picture twice in a row is one fragment of length 2 and must give two runs. An
                // object without bytes gives none.
                for (qsizetype i = 0; i < fragment.length() && !bytes.isEmpty(); ++i)
                    paragraph.Runs.append(stRtfRun{QString(), format, bytes});
                continue;
            }
            QString text = fragment.text();
            // Object characters of other kinds have no counterpart in a run and are dropped.
            text.remove(kObjectCharacter);
            if (text.isEmpty())
                continue;
            // Fragments may differ only in properties FormatOf does not keep, such as a
            // background; they become one run again. A group run is never extended, since its
            // content is its bytes.
            if (!paragraph.Runs.isEmpty() && !paragraph.Runs.back().IsGroup() &&
                paragraph.Runs.back().Format == format) {
                paragraph.Runs.back().Text += text;
                continue;
            }
            paragraph.Runs.append(stRtfRun{text, format, {}});
        }
        // A block without text still adds a paragraph, so blank lines survive.
        content.Paragraphs.append(paragraph);
    }
    return content;
}

QString PlainTextOf(const QTextDocument &document)
{
    QString text;
    // The character count already includes one separator for each block; CR LF needs a second.
    text.reserve(document.characterCount() + document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QStringLiteral("\r\n");
        text += block.text();
    }
    text.remove(kObjectCharacter);
    // Line breaks within a paragraph become CR LF too, which is why PositionOfPlainText counts
    // them as line ends.
    return ReplacedEverywhere(text, QChar::LineSeparator, u"\r\n");
}

namespace {

// The position within the text of the character offset counted from start, object characters not counted.
qsizetype PlainOffsetInLine(const QString &text, qsizetype start, qsizetype end, int offset)
{
    int counted = 0;
    for (qsizetype i = start; i < end; ++i) {
        if (text[i] == kObjectCharacter)
            continue;
        // With "a", an object and "b", offset 1 gives index 2: the object is passed without being
        // counted.
        if (counted++ == offset)
            return i;
    }
    return end;
}

} // namespace

int PositionOfPlainText(const QTextDocument &document, int line, int offset)
{
    int passed = 1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        qsizetype start = 0;
        for (;;) {
            qsizetype end = text.indexOf(QChar::LineSeparator, start);
            if (end < 0)
                end = text.size();
            if (passed++ == line)
                return block.position() + int(PlainOffsetInLine(text, start, end, offset));
            if (end == text.size())
                break;
            start = end + 1;
        }
    }
    return -1;
}

bool TooLargeToShow(const CZupFunction &function)
{
    // Either size is enough, and both are read without expanding the rich text. LoadFromFunction
    // does not test this limit itself.
    return function.OriginalSize > kMaxShownContentSize || function.Contents.size() > kMaxShownContentSize;
}

bool LoadFromFunction(QTextDocument &document, const CZupFunction &function, const stCharFormat &plainFormat,
                      double zoom)
{
    bool stored = false;
    const stRtfContent content = FunctionContent::Shown(function, plainFormat, &stored);
    // The plain format is used twice: by Shown for content without usable rich text, and here for
    // typing into an empty document.
    Fill(document, content, zoom, plainFormat);
    return stored;
}

void StoreInFunction(CZupFunction &function, const QTextDocument &document, double zoom)
{
    function.Contents = PlainTextOf(document);
    const QByteArray rtf = CRtfWriter().Write(ContentOf(document, zoom));
    function.CompressedContents = CompressContent(rtf);
    // With no compressed bytes the size is 0 as well, so the two fields agree and the plain text
    // remains as the content.
    function.OriginalSize = function.CompressedContents.isEmpty() ? 0 : rtf.size();
    // Sizes are stored as the user chose them, whatever the zoom.
    function.ModifiedWhenZoom = 0;
}

void RegisterGroupPainter(QTextDocument &document)
{
    auto *painter = new CContentObjectPainter(&document);
    // Handlers belong to the layout, so a document that is given another layout needs this call
    // again.
    document.documentLayout()->registerHandler(kGroupObject, painter);
}

} // namespace RtfText
