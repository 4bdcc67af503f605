/*
 * Keeps the text in two pieces around a gap: characters below m_gapStart and from m_gapEnd on are
 * text, what lies between is stale. Advance and Retreat carry characters across the gap, Replace
 * swallows and writes at it, and Widen reallocates when it is too small. Counts are not checked
 * here, so callers must stay within the text.
 */
#include "nlp/analysis/CGapText.h"

#include <algorithm>

namespace {

constexpr qsizetype kMinimumRoom = 64;

} // namespace

CGapText::CGapText(QStringView text) : m_buffer(size_t(text.size() + kMinimumRoom)), m_gapEnd(kMinimumRoom)
{
    std::copy(text.utf16(), text.utf16() + text.size(), m_buffer.begin() + m_gapEnd);
}

QStringView CGapText::After() const
{
    return QStringView(m_buffer.data() + m_gapEnd, qsizetype(m_buffer.size()) - m_gapEnd);
}

void CGapText::Advance(qsizetype count)
{
    std::copy(m_buffer.begin() + m_gapEnd, m_buffer.begin() + m_gapEnd + count,
              m_buffer.begin() + m_gapStart);
    m_gapStart += count;
    m_gapEnd += count;
}

void CGapText::Retreat(qsizetype count)
{
    // Copies from the last character down, since the target lies above the source and the two
    // overlap when count exceeds the gap.
    std::copy_backward(m_buffer.begin() + m_gapStart - count, m_buffer.begin() + m_gapStart,
                       m_buffer.begin() + m_gapEnd);
    m_gapStart -= count;
    m_gapEnd -= count;
}

void CGapText::Replace(qsizetype count, QStringView replacement)
{
    // Moving the gap's end drops the replaced characters, and their room serves the replacement:
    // with a gap of 64, replacing 3 characters leaves 67 to write into.
    m_gapEnd += count;
    if (m_gapEnd - m_gapStart < replacement.size())
        Widen(replacement.size());
    std::copy(replacement.utf16(), replacement.utf16() + replacement.size(), m_buffer.begin() + m_gapStart);
    m_gapStart += replacement.size();
}

QString CGapText::Text() const
{
    QString text(Size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    out = std::copy(m_buffer.begin(), m_buffer.begin() + m_gapStart, out);
    std::copy(m_buffer.begin() + m_gapEnd, m_buffer.end(), out);
    return text;
}

// Growing by half the text each time keeps the copies of a text that grows linear in its length.
void CGapText::Widen(qsizetype room)
{
    // Size 1000 gives a gap of 500, size 100 gives 64, unless room asks for more.
    const qsizetype gap = std::max({room, Size() / 2, kMinimumRoom});
    const qsizetype after = qsizetype(m_buffer.size()) - m_gapEnd;
    std::vector<char16_t> wider(size_t(m_gapStart + gap + after));
    std::copy(m_buffer.begin(), m_buffer.begin() + m_gapStart, wider.begin());
    std::copy(m_buffer.begin() + m_gapEnd, m_buffer.end(), wider.begin() + m_gapStart + gap);
    m_buffer = std::move(wider);
    m_gapEnd = m_gapStart + gap;
}
