/*
 * Maps command ids to tool dialogs and shows the one a command asks for, filled with text from the
 * active window. Register has to come first, since Show ignores an id without a dialog. The text
 * comes from the installed source, the active view or the active function's name, as the entry's
 * source decides.
 */
#include "app/CToolDialogs.h"

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "app/WindowPlacement.h"
#include "model/CZupFunction.h"

#include <QDialog>
#include <QLineEdit>

CToolDialogs::CToolDialogs(CMainFrame &frame) : m_frame(frame) {}

void CToolDialogs::Register(int commandId, stToolDialog dialog)
{
    m_frame.AddToolWindow(dialog.dialog);
    // Registering an id again replaces its earlier entry.
    m_dialogs[commandId] = std::move(dialog);
    m_frame.UpdateCommandUI();
}

bool CToolDialogs::IsRegistered(int commandId) const
{
    const auto found = m_dialogs.find(commandId);
    return found != m_dialogs.end() && found->second.dialog;
}

void CToolDialogs::SetSelectedTextSource(std::function<QString()> source)
{
    m_selectedText = std::move(source);
}

QString CToolDialogs::SelectedText() const
{
    // An installed source replaces the view lookup completely, even when it returns an empty text.
    if (m_selectedText)
        return m_selectedText();
    QString text;
    if (const CZUPView *view = HasApp() ? theApp().GetActiveZupView() : nullptr)
        view->GetSelectedText(text);
    return text;
}

QString CToolDialogs::TextFor(TextSource source) const
{
    if (source == TextSource::Selection)
        return SelectedText();
    const CZupFunction *function = HasApp() ? theApp().GetActiveFunction() : nullptr;
    return function ? function->Name : QString();
}

void CToolDialogs::Show(int commandId)
{
    if (!IsRegistered(commandId))
        return;
    const stToolDialog &tool = m_dialogs.at(commandId);
    // With a limit of 64, a selection of 100 characters is cut to its first 64.
    const QString text = TextFor(tool.source).left(tool.textLimit);
    if (!text.isEmpty() && tool.setText)
        tool.setText(text);
    tool.dialog->show();
    CenterWindowOnMainFrame(tool.dialog);
    m_frame.ShowOnlyToolWindow(tool.dialog);
    tool.dialog->raise();
    tool.dialog->activateWindow();
    tool.dialog->setFocus();
    auto *edit = tool.dialog->findChild<QLineEdit *>();
    if (!edit)
        return;
    // Comes after the focus call on the dialog itself, so the edit field is the one that ends up
    // with it.
    edit->setFocus();
    if (tool.selectText)
        edit->selectAll();
}
