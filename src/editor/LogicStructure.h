#pragma once

#include "model/stLogicLine.h"

#include <QList>

#include <cstdint>
#include <utility>

class CDocumentData;

// What a structural command did to the lines: the text lines first..first +
// removed - 1 give way to the records first..first + inserted - 1, which the
// logic column then writes; nothing else of the text changes.
struct stLineEdit
{
    // Where the caret goes on its line once the lines are written.
    enum class Caret { Home, End, LineStart };

    bool changed = false;
    qsizetype first = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    qsizetype caretLine = 0;
    Caret caret = Caret::Home;
    // Whole lines selected afterwards, first..last; none when selectFirst < 0.
    qsizetype selectFirst = -1;
    qsizetype selectLast = -1;
    // The whole column is drawn again from the records, which also refills
    // the antecedent and consequent columns; no rows are then reported.
    bool redrawAll = false;
    // Rows for the antecedent and consequent columns: (first line, count).
    QList<std::pair<qsizetype, qsizetype>> insertedRows;
    QList<std::pair<qsizetype, qsizetype>> deletedRows;
    // Fn lines went away or came in: the children and the undo history follow.
    bool fnLinesRemoved = false;
    bool fnLineAdded = false;
    // Added Fn lines were bound to their callees: the children follow now.
    bool fnLinesBound = false;
    // The index children are reconciled with the Fn lines even when none came or went.
    bool childrenFollow = false;
};

// Builds and moves logic-line records for the structural commands of the logic
// column, without any widget. Every operation changes the line list and says
// which text lines changed.
class CLogicStructure
{
  public:
    explicit CLogicStructure(const CDocumentData &data);

    // The indent step of the column: the indent width of the if construct.
    int64_t IndentStep() const;

    // The records of a construct as the menus write it, at an indent; the
    // first record is the line the caret goes to.
    QList<stLogicLine> ConstructLines(int kind, int64_t indent) const;
    // The caret's place on a construct's first line.
    static stLineEdit::Caret CaretFor(int kind);

    // The construct goes in at an index, at an indent.
    stLineEdit Insert(QList<stLogicLine> &lines, qsizetype at, int kind, int64_t indent) const;
    // Below the caret line, at its Next (a case at the Top of its switch); below
    // the last line the caret line first becomes a blank line.
    stLineEdit InsertBelow(QList<stLogicLine> &lines, qsizetype caret, int kind) const;
    // The indent of a case line put below a line: the Top of the switch it belongs to.
    static int64_t CaseIndent(const QList<stLogicLine> &lines, qsizetype from);

    // The caret line becomes a new one-line construct at its place and indent.
    stLineEdit Replace(QList<stLogicLine> &lines, qsizetype line, int kind) const;

    // Wraps first..last (already widened to whole statements) in a construct:
    // if/else/endif (kind If), if/else before them (kind Else), loop, while or for.
    stLineEdit Wrap(QList<stLogicLine> &lines, qsizetype first, qsizetype last, int kind) const;

    // The deleting commands. A construct whose closing line is missing before
    // the construct around it ends is refused: nothing changes.
    stLineEdit DeleteLine(QList<stLogicLine> &lines, qsizetype line) const;
    stLineEdit DeleteBlock(QList<stLogicLine> &lines, qsizetype line) const;
    stLineEdit DeleteFrame(QList<stLogicLine> &lines, qsizetype line) const;
    // The lines first..last go; the rest is drawn again, as their depths may change.
    stLineEdit DeleteRange(QList<stLogicLine> &lines, qsizetype first, qsizetype last) const;
    // The last line of the block DeleteBlock removes from a line; -1 when refused.
    qsizetype BlockEnd(const QList<stLogicLine> &lines, qsizetype line) const;

    // Pasted records go in below the caret line (at the top of an empty
    // logic), their indentation moved to the place; offsets never below 0.
    stLineEdit Paste(QList<stLogicLine> &lines, qsizetype caret, QList<stLogicLine> block) const;

  private:
    stLineEdit Removed(QList<stLogicLine> &lines, qsizetype first, qsizetype count) const;

    const CDocumentData &m_data;
};
