#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class CAbstractIndexItem;
class CZupFunction;
struct stSearchHit;
struct stVersionRecord;

// What the core asks of the user interface. The application implements it;
// tests install a recording fake. With no services installed the core runs
// silently: refreshes do nothing and questions take their default answer.
class CCoreServices
{
  public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Answer { Ok, Cancel, Yes, No };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

    virtual ~CCoreServices() = default;

    // Refreshes every view, pane and the structure diagram.
    virtual void UpdateAllPanes() = 0;
    // Between a hold and its release the open function windows refresh at most once, at the
    // release: a refresh of the panes that also moves the index selection asks for them more
    // than once. Every hold is followed by one release; holds nest.
    virtual void HoldWindowUpdates() {}
    virtual void ReleaseWindowUpdates() {}
    // The unit function was renamed and the Fn lines that call it follow: the views show the new
    // name in its rows alone, as nothing else of the document changed.
    virtual void FunctionRenamed(const CZupFunction &) { UpdateAllPanes(); }
    // The placement at the path, with its subtree, was taken out of the index tree and the tree
    // was rebuilt: every view refreshes, the table of contents by taking out its entries.
    virtual void PlacementRemoved(const std::vector<uint32_t> &) { UpdateAllPanes(); }
    // Shows a message box; returns the button the user chose.
    virtual Answer MessageBox(const QString &text, Icon icon, Buttons buttons) = 0;
    // Appends a results-pane line; a function id other than 0 makes it a jump target.
    virtual void AddResultLine(const QString &text, uint64_t functionId, int64_t value) = 0;
    // Appends a results-pane line that jumps to the unit function's header.
    virtual void AddHeaderJumpLine(const QString &text, uint64_t functionId) = 0;
    virtual void ClearResults() = 0;
    // Closes the function window that shows the function, if any.
    virtual void CloseFunctionWindow(const CZupFunction *function) = 0;

    // The header view of the active function window: its unit function and
    // the index position a click on an index node stored there, if any.
    struct ActiveWindow
    {
        CZupFunction *function = nullptr;
        bool hasIndexPosition = false;
        std::vector<uint32_t> indexPosition;
    };
    virtual std::optional<ActiveWindow> ActiveFunctionWindow() const { return std::nullopt; }
    // Opens or activates the unit function's window without storing an index position.
    virtual void ShowFunctionWindow(CZupFunction *function) {}
    // Puts the text in place of the selection of the unit function's open content
    // column, as one edit the column can undo; false when no content column is open.
    virtual bool ReplaceOpenContentSelection(CZupFunction &function, const QString &text) { return false; }
    // Opens or activates the unit function's window; when a function window is
    // open afterwards, the most recently activated one stores the path as its
    // index position and refreshes its header.
    virtual void ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path) {}
    // The index tree's selection changed: the structure diagram redraws, the
    // hierarchical index marks the active window's node and the table of
    // contents selects the node's tree item.
    virtual void IndexSelectionChanged(const CAbstractIndexItem &selected) {}
    // Scrolls the table of contents so that the node's tree item is visible.
    virtual void EnsureIndexItemVisible(const CAbstractIndexItem &item) {}
    // Lays the antecedent, logic and consequent columns of every open function
    // window out again after the document's column settings changed; the
    // arguments are the settings from before the change.
    virtual void ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown) {}
    // Sets the application's modified flag of the document.
    virtual void SetDocumentModified() {}
    // The unit function's logic lines were changed from outside its logic
    // column. The column's undo history never crosses such a change whether
    // told or not (it follows the lines' revision); told, it lets it go at once.
    virtual void LinesChangedOutside(const CZupFunction &function) {}
    // An importer is about to replace the document's tree: the document as it
    // stands becomes the one step that Undo can go back to, until the next change
    // after the import.
    virtual void BeginUndoableImport() {}
    virtual void EndUndoableImport() {}
    // Shows the results pane and makes it the active pane.
    virtual void ShowResults() {}
    // Appends a results-pane line that keeps its search hit, so that a double
    // click finds the occurrence again.
    virtual void AddSearchHitLine(const QString &text, const stSearchHit &hit) {}
    // Places a plain results-pane line before line n; past the last line it is appended.
    virtual void InsertResultLineAt(int64_t n, const QString &text) {}
    // The results pane holds find or word-usage results until it is cleared.
    enum class ResultsKind { Search, WordUsage };
    virtual void MarkResults(ResultsKind kind) {}
    // Hold back the timers that save or reload the document while a worker
    // thread reads it; every pause is followed by one resume.
    virtual void PauseDocumentTimers() {}
    virtual void ResumeDocumentTimers() {}
    // The first long run that holds the document's data began, or the last one
    // ended (CDocumentRun): the commands are offered anew.
    virtual void DocumentRunsChanged() {}
    // The installed font faces, sorted; empty while they are not known.
    virtual QStringList InstalledFaces() const { return {}; }
    // The path of the open document file; empty for a new document.
    virtual QString DocumentPath() const { return {}; }
    // Starts another process of the program on the path with the open mode
    // or stored-version number; false when it could not be started.
    virtual bool LaunchInstance(const QString &path, int number) { return false; }
    // Saves the document with a new stored version, asking for a file when it
    // has none; true only when the file was written.
    virtual bool SaveNewVersion(const stVersionRecord &record) { return false; }

    // The services of this process, or null when none are installed.
    static CCoreServices *Instance();
    static void Install(CCoreServices *services);
    // The unit function of the active function window; null without one or without services.
    static CZupFunction *ActiveFunction();
    // Adds a line that jumps nowhere to the results pane, when there are services.
    static void AddResult(const QString &text);
};
