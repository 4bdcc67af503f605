#pragma once

#include <QString>

#include <vector>

class CZupFunction;
struct stSentenceOutput;
class QWidget;

// The natural-sentence command: the settings dialog, then the sentences of
// the active unit function (with its descendants, or of the whole tree from
// the root) into their contents, the results pane or the text file.
void RunNaturalSentenceCommand(QWidget *parent);

// Adds the sentences of each unit function (outputs[i] of functions[i]) to its
// content once, however often the call tree reaches it.
void AppendSentencesToContents(const std::vector<CZupFunction *> &functions,
                               const std::vector<stSentenceOutput> &outputs);

// Adds the sentences to the unit function's content: at the caret of its open
// content column as an undoable edit, else as paragraphs after its stored
// rich text, which keeps its formatting. Marks the document modified.
void AppendSentencesToContent(CZupFunction &function, const QString &text);
