#pragma once

#include <QString>

#include <memory>

class CDocumentData;
class CMessageCatalog;
class COwnerFileLock;
class CXmlSerializer;
class CZUPApp;
struct stVersionRecord;

// Saving the document: Save, Save As, the automatic save, a save as a new
// stored version and the save question before the document closes. A save
// under a new name takes that file's owner lock before anything is written.
// It works on the application's document state.
class CDocumentSaver
{
  public:
    explicit CDocumentSaver(CZUPApp &app);

    bool SaveDocumentToFile(const QString &path, bool replace, const QString &suggestedName);
    bool SaveNewVersion(const stVersionRecord &record);
    bool PromptSaveAsNewVersion();
    void StoreOpenedViewInfo();
    // Save: over the document's own file after the question when another
    // program changed it, also when it changes while the save writes.
    void OnFileSave();
    void OnFileSaveAs();
    bool ConfirmSaveModified();
    void OnAutoSave();
    // Starts the auto-save timer for an editable document that saves itself, else stops it.
    void RestartAutoSave();
    QString BuildDefaultFileName() const;
    // Takes the owner lock of a target other than the held file into the lock;
    // false, with a message, when another instance holds it.
    bool SecureTarget(const QString &name, std::unique_ptr<COwnerFileLock> &lock);

  private:
    // Every place the user types into commits what it holds, as leaving it would
    // (CPendingEditor): every save writes what the user sees. The timer's save
    // commits plain values only and notes when typed text was left as it is.
    void CommitEditsInProgress();
    // The timer's save of the document's own file, or of a copy when another program changed it.
    void AutoSaveOwnFile();
    QString PromptSaveName(const QString &suggestedName, bool replace);
    // Writes the document through the serializer set up for the target, with the
    // open windows recorded and the wait cursor shown.
    // The cover, when given, is the lock that is to hold the target: it takes
    // the new file before the rename.
    template <class Write> bool WriteDocument(const QString &target, COwnerFileLock *cover, Write write);
    // Another program's change of the document's file made while the save
    // writes it withdraws the save before its rename: the file is checked
    // again against the stamp, unless it had changed before the save began.
    void CheckBeforeReplace(CXmlSerializer &serializer, const QString &target);
    // Keeps whether the write was withdrawn so; returns whether it was written.
    bool NoteWithdrawal(bool written, const CXmlSerializer &serializer);
    // Whether the last write was withdrawn so; asking clears it.
    bool TakeChangedWhileSaving();
    void SaveOverOwnFile();
    bool WriteNewVersion(const stVersionRecord &record);
    // The lock that holds the target once it is saved: the new one taken for
    // it, or the held file's when the target is the held file.
    COwnerFileLock *CoverOf(const QString &target, const std::unique_ptr<COwnerFileLock> &newLock) const;
    // The document's file as this save left it, for the check before the next one.
    void RememberSavedFile();
    bool IsHeldPath(const QString &name) const;
    void TakeSavedFile(const QString &name, std::unique_ptr<COwnerFileLock> lock);

    CZUPApp &m_app;
    CDocumentData &m_Data;
    CMessageCatalog &m_Catalog;
    bool m_autoSaving = false;
    bool m_editsLeftTyped = false;
    bool m_changedWhileSaving = false;
};
