#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// A group of an RTF text: where its "{" stands, how many bytes it spans up to
// and including its "}", and the groups nested directly in it.
struct stRtfGroup
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool closed = false; // ends with its own "}", not with the end of the text
    std::vector<stRtfGroup> children;
};

// Joins RTF documents as the rich-text control writes them into one: their
// header words, one shared font table and colour table, and their bodies with
// the font and colour references renumbered. Works on the 8-bit text; what it
// adds itself is in code page 932 with "\'xx" escapes.
class CRtfTableCollector
{
  public:
    static constexpr qsizetype kFontEntryCapacity = 499;
    static constexpr qsizetype kColorEntryCapacity = 249;
    // Nesting deeper than the RTF reader accepts is not read.
    static constexpr int kMaxDepth = 200;

    // The header and body of a document without content.
    void SetDefaults();
    // The default header words alone, so that a joined document declares its
    // code page even when the documents it joins do not.
    void SetDefaultHeader();
    // Reads one document (its text begins with the "{" of the document group);
    // false when its groups cannot be read, and then nothing changed.
    bool Collect(QByteArrayView rtf);
    // The position of the entry, the existing one when the same text is there already.
    int AddFont(const QByteArray &entry);
    // The colour number of the entry (position + 1), likewise.
    int AddColor(const QByteArray &entry);
    // Puts a bold paragraph "label name" behind the body's first "\pard", or, when the
    // body has none, in a paragraph of its own at the body's start.
    void InsertHeading(const QString &label, const QString &name);
    // Appends the other document's body in a group of its own that starts from
    // plain text, renumbering its fonts and colours into ours; separated puts an
    // empty paragraph before it.
    void Append(const CRtfTableCollector &other, bool separated = true);
    // Ends the body's last paragraph unless it ends with a paragraph mark already,
    // also inside the groups that close last.
    void EndParagraph();
    QByteArray FileText() const;
    // Writes the joined document through the one door for files, which tells a failure;
    // false when the path is empty or the file cannot be written.
    bool WriteFile(const QString &path) const;

    const QList<QByteArray> &Fonts() const { return m_fonts; }
    const QList<QByteArray> &Colors() const { return m_colors; }
    const QByteArray &Header() const { return m_header; }
    const QByteArray &Body() const { return m_body; }

  private:
    // Header words and tables of the group, up to the body's start (-1: no body in this group).
    void CollectGroup(QByteArrayView rtf, const stRtfGroup &group, qsizetype bodyStart);
    void CollectHeaderWords(QByteArrayView text);
    void CollectFonts(QByteArrayView rtf, const stRtfGroup &table);
    void CollectColors(QByteArrayView text);

    QList<QByteArray> m_fonts;
    QList<QByteArray> m_colors;
    QByteArray m_header;
    QByteArray m_body;
    bool m_bodySeen = false;
    bool m_destination = false;
};

// The groups of the document group that begins the text; false when the text
// does not begin with "{", nests deeper than the collector reads, or ends inside
// the data of a "\binN" word.
bool ParseRtfGroups(QByteArrayView rtf, stRtfGroup &document);
// The text in code page 932, double-byte characters as "\'xx\'xx", characters
// the code page lacks as "\uN?", and "\", "{" and "}" escaped.
QByteArray EncodeRtfAnsi(QStringView text);
// Every control word of the first text, then those of the second that are not
// there yet; a second "\ansicpg" is left out, since one document has one code page.
QByteArray MergeControlWords(QByteArrayView first, QByteArrayView second);
