#pragma once

#include "model/CDocumentRun.h"

#include <QPointer>
#include <QString>

#include <vector>

class CImportProgressDlg;
class QWidget;

// A long run on the interface thread that handles events between its steps
// (the results pane's long list, the condition/conclusion list, the file-tree
// import) and its progress window. The window is owned by the main window and
// is the modal one, and every other window, dialogs included, is disabled
// until the run ends, whatever had the focus when it began: only the window's
// Cancel acts meanwhile. The run holds the document (CDocumentRun): a close or
// a reload that comes meanwhile presses that Cancel.
class CRunProgress
{
  public:
    // An empty title keeps the window's own caption.
    explicit CRunProgress(const QString &title = QString());
    ~CRunProgress();
    CRunProgress(const CRunProgress &) = delete;
    CRunProgress &operator=(const CRunProgress &) = delete;

    void SetRange(int lower, int upper);
    void SetPos(int position);
    bool CancelRequested() const;

  private:
    void DisableOtherWindows();

    QPointer<CImportProgressDlg> m_window;
    std::vector<QPointer<QWidget>> m_disabled;
    QPointer<QWidget> m_focus;
    CDocumentRun m_run;
};
