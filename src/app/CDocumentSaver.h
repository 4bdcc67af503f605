#pragma once

#include <QString>

#include <memory>

class CDocumentData;
class CMessageCatalog;
class COwnerFileLock;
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
    void OnFileSave();
    void OnFileSaveAs();
    bool ConfirmSaveModified();
    void OnAutoSave();
    // Starts the auto-save timer for an editable document that saves itself, else stops it.
    void RestartAutoSave();
    QString BuildDefaultFileName() const;

  private:
    QString PromptSaveName(const QString &suggestedName, bool replace);
    // Takes the owner lock of a target other than the held file into the lock;
    // false, with a message, when another instance holds it.
    bool SecureTarget(const QString &name, std::unique_ptr<COwnerFileLock> &lock);
    // Writes the document through the serializer set up for the target, with the
    // open windows recorded and the wait cursor shown.
    template <class Write> bool WriteDocument(const QString &target, Write write);
    bool IsHeldPath(const QString &name) const;
    void TakeSavedFile(const QString &name, std::unique_ptr<COwnerFileLock> lock);

    CZUPApp &m_app;
    CDocumentData &m_Data;
    CMessageCatalog &m_Catalog;
};
