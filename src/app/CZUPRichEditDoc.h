#pragma once

#include <QTextDocument>

// The private document of a function window's rich-text pane. It holds no data
// of the document file; closing a window never asks to save it.
class CZUPRichEditDoc : public QTextDocument
{
    Q_OBJECT

  public:
    explicit CZUPRichEditDoc(QObject *parent = nullptr);

    bool CanCloseFrame() const { return true; }
    // Close, Save and Save As of the pane concern the whole document.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

  protected:
    // A pasted page's pictures and backgrounds are read only through the guarded read.
    QVariant loadResource(int type, const QUrl &name) override;
};
