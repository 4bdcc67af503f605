#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A text being rewritten at a moving position: what lies before the position and what
// lies after it sit at the two ends of one buffer with room between them, so that a
// step or a replacement costs what it touches, not the length of the text.
class CGapText
{
  public:
    explicit CGapText(QStringView text);

    qsizetype Position() const { return m_gapStart; }
    qsizetype Size() const { return m_gapStart + qsizetype(m_buffer.size()) - m_gapEnd; }
    // The text from the position to the end; valid until the next change or move.
    QStringView After() const;
    // The character just before the position; the position must be past the start.
    QChar Before() const { return QChar(m_buffer[size_t(m_gapStart - 1)]); }

    void Advance(qsizetype count);
    void Retreat(qsizetype count);
    // Replaces that many characters after the position; the position ends after the replacement.
    void Replace(qsizetype count, QStringView replacement);
    QString Text() const;

  private:
    void Widen(qsizetype room);

    std::vector<char16_t> m_buffer;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
};
