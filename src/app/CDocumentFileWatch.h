#pragma once

#include "platform/core/FileStamp.h"

#include <QString>

#include <functional>
#include <optional>

class CZUPApp;

// What the editable document's file was when this process last read or wrote
// it, and what to do when another program has replaced, rewritten or deleted
// it since: the owner lock is only advisory, so others can write the file.
// A save asks before it writes over such a file, auto-save keeps its own copy
// instead, and coming back to the program offers to read the file again.
class CDocumentFileWatch
{
  public:
    enum class SaveChoice { SaveHere, SaveElsewhere, Cancel };

    explicit CDocumentFileWatch(CZUPApp &app);

    // The file as read or written; nothing forgets it.
    void Remember(const std::optional<stFileStamp> &stamp);
    void Forget();
    // Unchanged also when there is nothing to compare with.
    FileOnDisk Check() const;

    // Before a save over the document's file: the answer of the question when
    // the file changed, SaveHere when it did not.
    SaveChoice AskBeforeSave();
    // For the moment before a save's rename: whether the file at the path is still
    // as it is now, when the save begins, whatever was answered about it before.
    static std::function<bool()> StillAsNow(const QString &path);
    // Where auto-save keeps the document while it does not overwrite the file.
    QString AutoSaveCopyPath() const;
    // Says, once for each change of the file, that auto-save keeps its copy there.
    void TellAboutAutoSaveCopy(const QString &copy);
    // The program is active again: a changed file is offered for reading again,
    // once for each change.
    void OnApplicationActivated();

  private:
    // The file on disk as it stands, to tell one change from the next.
    QString DiskSight() const;
    QString ChangeFact(FileOnDisk state) const;

    CZUPApp &m_app;
    std::optional<stFileStamp> m_stamp;
    // The change last told about, in the activation question and by auto-save.
    QString m_toldOnActivation;
    QString m_toldByAutoSave;
    bool m_asking = false;
};
