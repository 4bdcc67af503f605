#pragma once

#include <QString>

class CZupFunction;
class QWidget;

// The natural-sentence command: the settings dialog, then the sentences of
// the active unit function (with its descendants, or of the whole tree from
// the root) into their contents, the results pane or the text file.
void RunNaturalSentenceCommand(QWidget *parent);

// Adds the sentences to the unit function's content: at the caret of its open
// content column as an undoable edit, else as paragraphs after its stored
// rich text, which keeps its formatting. Marks the document modified.
void AppendSentencesToContent(CZupFunction &function, const QString &text);
