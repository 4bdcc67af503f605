#pragma once

#include <QString>

#include <memory>

class CChildFrame;
class CZUPMultiDocTemplate;
class CXferZipc;
class CZupFunction;

// The document of one function window. It holds no data of its own: it names
// the unit function the window shows, and saving concerns the whole document
// through the application object. It is never read from or written to a file.
class CZUPDoc
{
  public:
    explicit CZUPDoc(CZUPMultiDocTemplate *docTemplate = nullptr);
    ~CZUPDoc();
    CZUPDoc(const CZUPDoc &) = delete;
    CZUPDoc &operator=(const CZUPDoc &) = delete;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified) { m_bModified = modified; }
    // A function window never opens or saves a file of its own.
    bool OnOpenDocument(const QString &path) { return false; }
    bool OnSaveDocument(const QString &path) { return false; }

    // Save and Save As of a function window save the whole document.
    void OnFileSave();
    void OnFileSaveAs();

    const QString &GetTitle() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    CZUPMultiDocTemplate *GetDocTemplate() const { return m_template; }
    // The template drops a document it no longer lists.
    void DetachFromTemplate() { m_template = nullptr; }
    CChildFrame *GetFrame() const { return m_frame; }
    void SetFrame(CChildFrame *frame) { m_frame = frame; }

    // Set before the window is built, never changed afterwards; not owned.
    CZupFunction *m_pFunction = nullptr;

    // The state-transition model of the window's unit function, made on first use.
    CXferZipc &StateModel();

  private:
    CZUPMultiDocTemplate *m_template;
    CChildFrame *m_frame = nullptr;
    QString m_title;
    bool m_bModified = false;
    std::unique_ptr<CXferZipc> m_stateModel;
};
