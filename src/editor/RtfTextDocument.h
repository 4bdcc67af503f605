#pragma once

#include "docfile/RtfContent.h"

#include <QTextCharFormat>
#include <QTextFormat>

#include <cstdint>
#include <optional>

class CZupFunction;
class QTextCursor;
class QTextDocument;

// The bridge between RTF contents and the QTextDocument of a rich-text
// control. Characters keep the face name they were stored with (the control
// shows an installed face for it) and their size; the zoom factor only scales
// what is shown. Groups the program does not understand stand in the text as
// one object character holding their bytes.
namespace RtfText {

inline constexpr int kGroupObject = QTextFormat::UserObject + 1;
inline constexpr int kStoredFaceProperty = QTextFormat::UserProperty + 1;
inline constexpr int kGroupBytesProperty = QTextFormat::UserProperty + 2;
// What a group shows (CContentObjectPainter): the key of its picture (CPictureCache) and the
// picture's own pixels, when it has one that decodes; its size in twips; the text of its box.
inline constexpr int kObjectPictureKeyProperty = QTextFormat::UserProperty + 3;
inline constexpr int kObjectTwipsProperty = QTextFormat::UserProperty + 4;
inline constexpr int kObjectLabelProperty = QTextFormat::UserProperty + 5;
inline constexpr int kObjectPixelsProperty = QTextFormat::UserProperty + 6;

QTextCharFormat CharFormatOf(const stCharFormat &format, double zoom);
// Only the attributes the format holds; the rest come from the default format.
stCharFormat FormatOf(const QTextCharFormat &format, double zoom);

// Inserts the content at the cursor, paragraphs as blocks; an empty paragraph
// takes the format of the text before it, as typing there would.
void Insert(QTextCursor &cursor, const stRtfContent &content, double zoom);
// Inserts a kept group (a picture, an object) at the cursor, in the format text typed there takes.
void InsertGroup(QTextCursor &cursor, const QByteArray &group);
// The format text typed at the cursor takes: the character format there without a group's properties.
QTextCharFormat TypingFormat(const QTextCursor &cursor);
// Replaces the document's text by the content; the document keeps its undo history off meanwhile.
// With a typing format, what is typed into an empty first paragraph takes it.
void Fill(QTextDocument &document, const stRtfContent &content, double zoom,
          const std::optional<stCharFormat> &typingFormat = std::nullopt);
stRtfContent ContentOf(const QTextDocument &document, double zoom);
// The text as unit functions keep it: CR LF between paragraphs, no object characters.
QString PlainTextOf(const QTextDocument &document);
// Where in the document a place of that text lies: the 1-based line as its CR LF
// breaks count them (a paragraph or a line break within one ends a line) and the
// offset counted in the line's characters, object characters not counted. An
// offset beyond the line gives its end; -1 when there is no such line.
int PositionOfPlainText(const QTextDocument &document, int line, int offset);

// The most a content column lays out: rich text beyond it in bytes, or plain
// text beyond it in characters, would hold the interface for seconds per megabyte.
inline constexpr int64_t kMaxShownContentSize = 4 * 1024 * 1024;
// Whether the unit function's content is beyond what a column lays out.
bool TooLargeToShow(const CZupFunction &function);

// The unit function's content: its rich text when the cache expands and reads,
// else its plain text in the format, which is also what typing into an empty
// content gives. False when the cache could not be used.
bool LoadFromFunction(QTextDocument &document, const CZupFunction &function, const stCharFormat &plainFormat,
                      double zoom);
// Gives the unit function the document's plain text and compressed rich text.
void StoreInFunction(CZupFunction &function, const QTextDocument &document, double zoom);

// Lets the document draw kept groups: pictures as themselves, what does not decode as a box that names it.
void RegisterGroupPainter(QTextDocument &document);

} // namespace RtfText
