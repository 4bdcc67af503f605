#pragma once

#include "docfile/RtfContent.h"

#include <QByteArray>

#include <optional>

class CZupFunction;

// The content of a unit function as every reader takes it, the column, the
// exports and what appends to it alike: its stored rich text when that expands
// and reads, else its plain text in the document's content font. Whether a
// window ever showed the content makes no difference.
namespace FunctionContent {

// The stored rich text when it expands and reads; nothing when there is none or it does not read.
std::optional<QByteArray> ReadableStoredRtf(const CZupFunction &function);
// A plain text as paragraphs of the format, a paragraph per line.
stRtfContent OfPlainText(const QString &text, const stCharFormat &format);
// The content as shown, its plain text taking the format; stored tells whether it is the stored rich text.
stRtfContent Shown(const CZupFunction &function, const stCharFormat &plainFormat, bool *stored = nullptr);
// The content as shown, its plain text taking the open document's content font.
stRtfContent Shown(const CZupFunction &function);
// The plain text as RTF in the content font; empty when the plain text is.
QByteArray PlainRtf(const CZupFunction &function);
// The content as shown as RTF: the stored bytes when they read, else the plain text in the content font;
// empty when the content is empty.
QByteArray ShownRtf(const CZupFunction &function);
// The plain text with each picture and object named where it stands, in brackets, as its box
// names it ("[PNG picture, 80 × 60 mm]"): what a print shows in its place.
QString TextNamingObjects(const CZupFunction &function);
// The format text takes that joins a content without a format of its own: the document's content font.
const stCharFormat &PlainTextFormat();

} // namespace FunctionContent
