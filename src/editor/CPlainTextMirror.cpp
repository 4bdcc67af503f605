/*
 * Maps a document's blocks to offsets in a plain string, so that an edit replaces only the stretch
 * of text its paragraphs cover. Reset builds the string and the paragraph starts; Apply patches
 * both, and falls back to Reset when the string or the block numbers do not match what was
 * remembered. Each ends with Remember, whose pointer and length identify the string for the next
 * Apply.
 */
#include "editor/CPlainTextMirror.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {
const QString kParagraphEnd = QStringLiteral("\r\n");
}

QString CPlainTextMirror::BlockText(const QTextBlock &block)
{
    QString text = block.text();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, kParagraphEnd);
    return text;
}

void CPlainTextMirror::Remember(const QString &text)
{
    m_data = text.constData();
    m_length = text.size();
}

void CPlainTextMirror::Reset(const QTextDocument &document, QString &text)
{
    text.clear();
    m_starts.clear();
    m_starts.reserve(document.blockCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += kParagraphEnd;
        m_starts.push_back(text.size());
        text += BlockText(block);
    }
    Remember(text);
}

void CPlainTextMirror::Apply(const QTextDocument &document, int position, int charsAdded, QString &text)
{
    const int oldCount = int(m_starts.size());
    if (m_length != text.size() || m_data != text.constData() || oldCount == 0) {
        Reset(document, text);
        return;
    }
    // Paragraphs before the change are untouched and keep their numbers; those after
    // it are untouched too and shift by the change in the paragraph count.
    QTextBlock firstBlock = document.findBlock(position);
    QTextBlock lastBlock = document.findBlock(position + charsAdded);
    if (!firstBlock.isValid())
        firstBlock = document.lastBlock();
    if (!lastBlock.isValid())
        lastBlock = document.lastBlock();
    const int first = firstBlock.blockNumber();
    const int lastNew = lastBlock.blockNumber();
    // Splitting the middle of three paragraphs gives four blocks and a last touched block 2, so
    // the last old paragraph is 2 - (4 - 3) = 1.
    const int lastOld = lastNew - (document.blockCount() - oldCount);
    if (first >= oldCount || lastOld < first || lastOld >= oldCount) {
        Reset(document, text);
        return;
    }

    // The range leaves out the line end after the last old paragraph. In "ab", "cd", "ef" the
    // starts are 0, 4 and 8, so paragraph 1 covers 4 up to 8 - 2 = 6.
    const qsizetype from = m_starts[first];
    const qsizetype to = lastOld + 1 < oldCount ? m_starts[lastOld + 1] - kParagraphEnd.size() : text.size();
    QString replacement;
    std::vector<qsizetype> starts;
    starts.reserve(lastNew - first + 1);
    for (QTextBlock block = firstBlock;; block = block.next()) {
        if (block != firstBlock)
            replacement += kParagraphEnd;
        starts.push_back(from + replacement.size());
        replacement += BlockText(block);
        if (block == lastBlock)
            break;
    }
    text.replace(from, to - from, replacement);

    // Splitting "cd" into "c" and "d" puts 4 characters in place of 2, so "ef" moves from 8 to 10.
    // The shift comes before the erase, while lastOld still counts in the old list.
    const qsizetype shift = replacement.size() - (to - from);
    for (auto it = m_starts.begin() + lastOld + 1; it != m_starts.end(); ++it)
        *it += shift;
    m_starts.erase(m_starts.begin() + first, m_starts.begin() + lastOld + 1);
    m_starts.insert(m_starts.begin() + first, starts.begin(), starts.end());
    Remember(text);
}
