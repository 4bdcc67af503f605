/*
 * Edits a list of logic lines around a caret index. The writing methods first call
 * EnsureCaretLine, so they work on an empty list too, and then replace the caret line with one
 * built by MakeLine. The Add methods open a blank line below and write over it. Indentation
 * travels through the offsets: a new line takes its Top from the Next of the line above, or keeps
 * the Top of the line it replaces.
 */
#include "model/CLogicWriter.h"

#include "model/CDocumentData.h"
#include "model/LineUtilities.h"
#include "model/stLogicStatement.h"

#include <algorithm>

// Both are held by reference and must outlive the writer; edits land directly in the caller's
// list.
CLogicWriter::CLogicWriter(const CDocumentData &data, QList<stLogicLine> &lines)
    : m_data(data), m_lines(lines)
{
}

void CLogicWriter::MoveToNextLine()
{
    if (m_caret + 1 < m_lines.size())
        ++m_caret;
}

bool CLogicWriter::IsEmptyLogic() const
{
    if (m_lines.isEmpty())
        return true;
    const uint8_t kind = m_lines.front().ConstNo;
    return m_lines.size() == 1 && (kind == LineKind::Empty || kind == LineKind::Blank);
}

// Expects no more parts than a line can hold. A blank line keeps Next at top, so it adds no indent
// for the line below it.
stLogicLine CLogicWriter::MakeLine(uint8_t kind, int64_t top, const QStringList &parts) const
{
    const ConstructionTable &constructs = m_data.constructionTable;
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        MakeLinePart(line.Parts[size_t(i)], parts[i]);
    line.Top = line.Home = line.Home2 = line.End = top;
    line.Next = top;
    if (kind != LineKind::Blank) {
        line.Next = top + constructs.GetIndentWidth(kind);
        line.Home = line.Home2 = line.End = top + constructs.GetFirstPartOffset(kind);
    }
    // Runs once the parts and the starting offsets are in place.
    UpdateLineOffsets(line);
    line.EditState = EditStateBits::Inserted;
    return line;
}

void CLogicWriter::EnsureCaretLine()
{
    // SetCaretLine stores its value unchecked, so the range is enforced here. A caret just past
    // the end is allowed and gets a new blank line.
    m_caret = std::clamp<qsizetype>(m_caret, 0, m_lines.size());
    if (m_caret == m_lines.size()) {
        const int64_t top = m_caret > 0 ? m_lines.at(m_caret - 1).Next : 0;
        m_lines.insert(m_caret, MakeLine(LineKind::Blank, top, {}));
    }
}

int64_t CLogicWriter::CaretTop() const
{
    return m_lines.at(m_caret).Top;
}

void CLogicWriter::OpenLineBelow()
{
    EnsureCaretLine();
    const int64_t top = m_lines.at(m_caret).Next;
    m_lines.insert(m_caret + 1, MakeLine(LineKind::Blank, top, {}));
    ++m_caret;
}

qsizetype CLogicWriter::OpenSwitchAbove(qsizetype line) const
{
    int64_t nested = 0;
    for (qsizetype i = line - 1; i >= 0; --i) {
        const uint8_t kind = m_lines.at(i).ConstNo;
        if (kind == LineKind::EndSw) {
            ++nested;
        } else if (kind == LineKind::Switch) {
            if (nested == 0)
                return i;
            --nested;
        }
    }
    return -1;
}

void CLogicWriter::MakeCaseLine(const QString &status, uint8_t sttAttribute)
{
    EnsureCaretLine();
    const qsizetype owner = OpenSwitchAbove(m_caret);
    // The case lines up with its switch, whatever indent the caret line had; without an open
    // switch it keeps the caret line's Top.
    const int64_t top = owner < 0 ? CaretTop() : m_lines.at(owner).Top;
    stLogicLine line = MakeLine(LineKind::Case, top, {status, QString()});
    if (sttAttribute > 0)
        line.SttAttribute = sttAttribute;
    m_lines[m_caret] = line;
}

// Replaces the caret line and pushes the lines after it down by three. The four new lines share
// one Top.
void CLogicWriter::InsertSwitchBlock(const QString &member, const QString &status, uint8_t sttAttribute)
{
    EnsureCaretLine();
    const int64_t top = CaretTop();
    stLogicLine head = MakeLine(LineKind::Switch, top, {member, m_data.particles.Switch});
    stLogicLine first = MakeLine(LineKind::Case, top, {status, QString()});
    if (sttAttribute > 0) {
        head.SttAttribute = sttAttribute;
        first.SttAttribute = sttAttribute;
    }
    m_lines[m_caret] = head;
    m_lines.insert(m_caret + 1, first);
    m_lines.insert(m_caret + 2, MakeLine(LineKind::Elsw, top, {}));
    m_lines.insert(m_caret + 3, MakeLine(LineKind::EndSw, top, {}));
}

// Shared by the do, transit and attribute lines, which differ in kind alone: member and status
// alternate with the document's particles as four parts.
void CLogicWriter::WriteActionLine(uint8_t kind, const QString &member, const QString &status)
{
    EnsureCaretLine();
    const stParticleSettings &particles = m_data.particles;
    m_lines[m_caret] = MakeLine(kind, CaretTop(), {member, particles.DoInfix, status, particles.DoSuffix});
}

void CLogicWriter::WriteDoLine(const QString &member, const QString &status)
{
    WriteActionLine(LineKind::Do, member, status);
}

void CLogicWriter::WriteTransitStateLine(const QString &member, const QString &status)
{
    WriteActionLine(LineKind::TransitState, member, status);
}

void CLogicWriter::WriteAttributeLine(const QString &member, const QString &status)
{
    WriteActionLine(LineKind::Attribute, member, status);
}

void CLogicWriter::WriteCommentLine(const QString &text)
{
    EnsureCaretLine();
    m_lines[m_caret] = MakeLine(LineKind::Comment, CaretTop(), {text});
}

// The caret ends on the new line, so repeated calls write downwards in order.
void CLogicWriter::AddDoLine(const QString &member, const QString &status)
{
    OpenLineBelow();
    WriteDoLine(member, status);
}

void CLogicWriter::AddCommentLine(const QString &text)
{
    OpenLineBelow();
    WriteCommentLine(text);
}
