#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

#include <cstdint>

class CDocumentData;

// Writes logic lines the way the logic column's writing commands do, around a
// caret line, without a window: a line opened below the caret line takes the
// caret, a switch block leaves it on its switch line, and so on. The logic
// column runs it on a copy of its lines and takes the result as one edit, so
// tests and the fuzz target run the same code headless.
class CLogicWriter
{
  public:
    CLogicWriter(const CDocumentData &data, QList<stLogicLine> &lines);

    qsizetype CaretLine() const { return m_caret; }
    qsizetype LineCount() const { return m_lines.size(); }
    void SetCaretLine(qsizetype line) { m_caret = line; }
    // The caret goes to the start of the next line, when there is one.
    void MoveToNextLine();

    // A blank line below the caret line (the caret line is made first when
    // there is none); the caret goes to it.
    void OpenLineBelow();
    // The caret line becomes a case of the nearest open switch above it.
    void MakeCaseLine(const QString &status, uint8_t sttAttribute);
    // switch, case, elsw and endsw from the caret line on; the caret stays on the switch.
    void InsertSwitchBlock(const QString &member, const QString &status, uint8_t sttAttribute);
    void WriteDoLine(const QString &member, const QString &status);
    void WriteTransitStateLine(const QString &member, const QString &status);
    void WriteAttributeLine(const QString &member, const QString &status);
    void WriteCommentLine(const QString &text);
    void AddDoLine(const QString &member, const QString &status);
    void AddCommentLine(const QString &text);

    // True when the logic holds only one empty or blank line.
    bool IsEmptyLogic() const;

  private:
    stLogicLine MakeLine(uint8_t kind, int64_t top, const QStringList &parts) const;
    void WriteActionLine(uint8_t kind, const QString &member, const QString &status);
    void EnsureCaretLine();
    int64_t CaretTop() const;
    qsizetype OpenSwitchAbove(qsizetype line) const;

    const CDocumentData &m_data;
    QList<stLogicLine> &m_lines;
    qsizetype m_caret = 0;
};
