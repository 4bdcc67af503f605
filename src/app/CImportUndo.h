#pragma once

#include <QByteArray>

#include <cstdint>

// The one undo step of the last import or replace pass: the document text
// from before it, valid while nothing changed after it.
class CImportUndo
{
  public:
    // Every change of the document counts.
    void CountChange() { ++m_changeCount; }
    uint64_t ChangeCount() const { return m_changeCount; }
    // Changes that were all put back count no more.
    void RestoreChangeCount(uint64_t count) { m_changeCount = count; }
    // The import is about to begin: the text is the document as it stands. Until the
    // import ends, the step of the one before stays: a stopped import puts the document
    // back and never ends.
    void Begin(const QByteArray &documentText) { m_pending = documentText; }
    // The import ended: the changes so far belong to it.
    void End();
    bool CanUndo() const;
    // The text from before the import; the step is used up.
    QByteArray Take();
    // An undo that was given up: the step taken is there again.
    void PutBack(const QByteArray &documentText) { m_before = documentText; }
    void Clear()
    {
        m_pending.clear();
        m_before.clear();
    }

  private:
    QByteArray m_pending;
    QByteArray m_before;
    uint64_t m_changeCount = 0;
    uint64_t m_importStamp = 0;
};
