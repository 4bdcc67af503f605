#pragma once

#include <QString>

#include <vector>

class QTextBlock;
class QTextDocument;

// Keeps a document's plain text as unit functions hold it (CR LF between
// paragraphs, no object characters) up to date edit by edit: only the
// paragraphs a change touched are read again, so a keystroke in a long content
// costs what its paragraph costs, not what the whole text costs.
class CPlainTextMirror
{
  public:
    // Reads the whole document into text.
    void Reset(const QTextDocument &document, QString &text);
    // The next change reads the whole document again.
    void Forget() { m_length = -1; }
    // Follows one change that QTextDocument::contentsChange reported; text must be
    // what this mirror wrote last, else it is read again whole.
    void Apply(const QTextDocument &document, int position, int charsAdded, QString &text);

  private:
    static QString BlockText(const QTextBlock &block);
    void Remember(const QString &text);

    // Where each paragraph's text starts in the plain text.
    std::vector<qsizetype> m_starts;
    // The text as this mirror left it: a text assigned elsewhere since is read again whole.
    const QChar *m_data = nullptr;
    qsizetype m_length = -1;
};
