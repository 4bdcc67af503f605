#include "panes/CRunProgress.h"

#include "panes/CImportProgressDlg.h"

#include <QApplication>
#include <QMainWindow>

namespace {

QWidget *MainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(window))
            return window;
    }
    return nullptr;
}

} // namespace

CRunProgress::CRunProgress(const QString &title)
    : m_window(new CImportProgressDlg(MainWindow())), m_run([this] {
          if (m_window)
              m_window->reject();
      })
{
    // Modal, so that a dialog the run was started from, itself modal, does not block its Cancel.
    m_window->setWindowModality(Qt::ApplicationModal);
    if (!title.isEmpty())
        m_window->setWindowTitle(title);
    DisableOtherWindows();
    m_window->show();
}

CRunProgress::~CRunProgress()
{
    delete m_window;
    for (const QPointer<QWidget> &window : m_disabled) {
        if (window)
            window->setEnabled(true);
    }
    if (m_focus && m_focus->isEnabled())
        m_focus->setFocus(Qt::OtherFocusReason);
}

void CRunProgress::DisableOtherWindows()
{
    m_focus = QApplication::focusWidget();
    // A window disabled before stays so; a window its owner's disabling reached follows its owner back.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == m_window || !window->isEnabled())
            continue;
        window->setEnabled(false);
        m_disabled.emplace_back(window);
    }
    // Only a window can be enabled under a disabled owner.
    m_window->setEnabled(true);
}

void CRunProgress::SetRange(int lower, int upper)
{
    if (m_window)
        m_window->SetRange(lower, upper);
}

void CRunProgress::SetPos(int position)
{
    if (m_window)
        m_window->SetPos(position);
}

// A window gone with its owner ends the run.
bool CRunProgress::CancelRequested() const
{
    return !m_window || m_window->CancelRequested();
}
