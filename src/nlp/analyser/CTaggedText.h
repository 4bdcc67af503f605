#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The tagged intermediate text: section tags on lines of their own around
// headings, comments, source text and sentences of the patterns F001 to F007.
namespace TaggedText {

inline const QString kOutlineBegin = QStringLiteral("[目次O001+]");
inline const QString kOutlineEnd = QStringLiteral("[目次O001-]");
inline const QString kCommentBegin = QStringLiteral("[コメントC001+]");
inline const QString kCommentEnd = QStringLiteral("[コメントC001-]");
inline const QString kSourceBegin = QStringLiteral("[原文S001+]");
inline const QString kSourceEnd = QStringLiteral("[原文S001-]");

constexpr int kFirstPattern = 1;
constexpr int kLastPattern = 7;

// "[構文F00n+]" and "[構文F00n-]".
QString PatternBegin(int pattern);
QString PatternEnd(int pattern);
// The pattern whose begin tag the whole line is; 0 when it is none.
int PatternOfBeginTag(const QString &line);

inline bool IsRemark(const QString &line)
{
    return line.startsWith(u'#');
}

// A heading's entry with its outline number read in any width: "１．２．制御" is
// "1.2.制御". Only the leading digits and points change; the title stays as written.
QString ReadableOutlineEntry(const QString &entry);

// Where the sections of a text do not close in order: the message for the first
// misplaced or missing end tag, with its line number; empty when they all close.
QString CheckBalance(const QStringList &lines);

} // namespace TaggedText

// Reads the lines of a tagged text one by one and reports how far it has got.
class CTaggedTextReader
{
  public:
    explicit CTaggedTextReader(QStringList lines) : m_lines(std::move(lines)) {}

    // Called with the percentage after every line read.
    std::function<void(int)> OnProgress;

    bool ReadLine(QString &line);
    int LineCount() const { return m_next; }
    int LineTotal() const { return int(m_lines.size()); }

  private:
    QStringList m_lines;
    int m_next = 0;
};
