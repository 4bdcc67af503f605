#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CDocumentData;
class CZupFunction;
struct stSentenceOutput;
class QWidget;

// The natural-sentence command: the settings dialog, then the sentences of
// the active unit function (with its descendants, or of the whole tree from
// the root) into their contents, the results pane or the text file.
void RunNaturalSentenceCommand(QWidget *parent);

// The entries of the call tree whose sentences go into a file or the results pane.
struct stSentenceEntries
{
    // At most the limit, in call-tree order.
    std::vector<CZupFunction *> functions;
    // The entry after the last taken, and how many there are in all; null and 0 when all were taken.
    CZupFunction *firstLeftOut = nullptr;
    uint64_t total = 0;
};
// The current unit function alone, or the entries of its call tree or of the root's, at most `limit`.
// goOn, when given, is asked at each entry; once it answers false the entries are incomplete.
stSentenceEntries ChooseSentenceEntries(CDocumentData &data, CZupFunction *current, int scope, size_t limit,
                                        const std::function<bool()> &goOn = {});
// What the user is told when `where` holds only the first `written` of the entries: how many
// there were, and from which unit function on the rest was left out; empty when none was.
QString SentenceEntriesLeftOut(const stSentenceEntries &entries, size_t written, const QString &where);

// Adds the sentences of each unit function (outputs[i] of functions[i]) to its
// content once, however often the call tree reaches it.
// Every content is made first, telling report how many outputs are done; when report asks
// to stop, no content changes and the result is false.
bool AppendSentencesToContents(const std::vector<CZupFunction *> &functions,
                               const std::vector<stSentenceOutput> &outputs,
                               const std::function<bool(size_t done, size_t total)> &report = {});

// Adds the sentences to the unit function's content: at the caret of its open
// content column as an undoable edit, else as paragraphs after its stored
// rich text, which keeps its formatting. Marks the document modified.
void AppendSentencesToContent(CZupFunction &function, const QString &text);
