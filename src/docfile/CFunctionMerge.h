#pragma once

#include <QByteArray>

#include <map>
#include <set>

class CDocumentData;
class CFunctionHolder;
class CZupFunction;

// Takes a unit function, with everything reachable from it, out of another
// document file into the open document. Every copy gets a fresh internal id;
// the copies' children and Fn lines are re-aimed at the copies; the copies
// stay unplaced until the caller places the first one. The merge reports into
// the results pane and cannot be undone.
class CFunctionMerge
{
  public:
    // The source holder is the other file's, read with ReadSourceDocument.
    CFunctionMerge(CDocumentData &data, CFunctionHolder &source);

    // Copies the chosen source unit function and everything reachable from it
    // into the document and returns the copy of the chosen one. Null, after the
    // limit's message and with the document unchanged, when the copies would take
    // the document past the unit-function limit.
    CZupFunction *Merge(CZupFunction &chosen);

    // Creates one copy per source unit function and re-aims the copies.
    void MergeFunctions(const std::set<CZupFunction *> &sources);

  private:
    void ReaimChildren(CZupFunction &copy) const;
    void ReaimFnLines(CZupFunction &copy) const;
    void ReportCopies() const;
    void AllowDuplicateNamesWhenNeeded();
    void StopSynchronisingWhenNeeded();
    void ValidateAttributes();

    CDocumentData &m_data;
    CFunctionHolder &m_source;
    std::map<const CZupFunction *, CZupFunction *> m_copies;
};

// Reads the working document of another document file's text into the holder,
// with the labels of that document. False when the text is not such a
// document; a document of the older format, or one whose unit functions
// cannot be told apart, is refused with its own message.
bool ReadSourceDocument(const QByteArray &text, CFunctionHolder &holder, CDocumentData &data,
                        const QString &path = QString());

// Fills a unit function created for the merge from its source: content, effort
// and attribute text, requirement ids, reason, sizes, logic lines, children and
// code symbol. The copy keeps its own name, id and creation values otherwise,
// has no unique label and no primary parent.
void CopyFunctionForMerge(const CZupFunction &source, CZupFunction &target);
