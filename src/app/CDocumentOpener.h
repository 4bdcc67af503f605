#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CDocumentData;
class CMessageCatalog;
class COwnerFileLock;
class CXmlSerializer;
class CZUPApp;

// Opening the document: the file commands New, Open, the recent files and
// Close, the choice of the open mode (the owner lock, the sharing question),
// reading the file and laying its windows out again, and taking the file over
// when the notify mode finds it free. It works on the application's document state.
class CDocumentOpener
{
  public:
    // The position of the open's progress window while the file is read.
    static constexpr int kReadingStep = 1;

    explicit CDocumentOpener(CZUPApp &app);

    void OpenDocumentFile(const QString &path);
    void LoadOpenedViewInfo();
    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int commandId);
    void OnFileClose();
    // The notify timer's tick: takes the lock of the document's file once it is free.
    void TryTakeNotifiedFile();
    void OnFileBecameEditable(std::unique_ptr<COwnerFileLock> lock);
    bool ReloadDocument(const QString &path, std::unique_ptr<COwnerFileLock> lock);
    // Reads the editable document again from its file, keeping its lock.
    void ReloadChangedFile();
    // Puts the document text in place of the open document, read off the interface thread while
    // the turn goes on: false when it does not read, nothing when the turn gave it up; either way
    // the open document stays as it was.
    std::optional<bool> ReplaceDocument(const QByteArray &text, const std::function<bool()> &turn);
    // The recent-file list and the stored folder of the last open, when they are still to be
    // written; an open writes them once its window has painted.
    void WriteOpenedFileSettings();

  private:
    // The document an open replaces, kept until the open is done: empty text without one.
    struct stDocumentBeforeOpen
    {
        QByteArray text;
        QString path;
        int mode = 0;
        int modified = 0;
    };

    stDocumentBeforeOpen DocumentBeforeOpen() const;
    // After a Cancel of the open: the document before it again, or none when there was none.
    void RestoreAfterCancel(const stDocumentBeforeOpen &before);
    int ChooseOpenMode(const QString &path, int version, COwnerFileLock &lock);
    // Tells the reason the file cannot be opened and leaves this process without a document.
    void FailOpen(const QString &path, const QString &reason);
    // The document opens read-only because its owner file cannot be made: the user is told why.
    void TellOpenedReadOnly(const QString &path, int error) const;
    void ShowReadFailure(const CXmlSerializer &serializer);
    void RefreshWithoutDocument();
    bool ApplyNewDocumentTemplate();
    void RebuildIndex();
    void SelectActiveIndexItem();
    void OpenChosenFile(const QString &path);
    void WriteOpenedFileSettingsAfterPaint(const QString &path);

    CZUPApp &m_app;
    CDocumentData &m_Data;
    CMessageCatalog &m_Catalog;
    // The document file whose settings the last open has still to write.
    QString m_unwrittenPath;
};
