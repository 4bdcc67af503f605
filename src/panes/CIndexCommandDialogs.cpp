/*
 * Puts the index commands' questions to the user in modal dialogs, each built on the stack for one
 * call. The Ask methods return the dialog's value once it is accepted and an empty optional
 * otherwise, so a caller can tell a cancel from an answer. The Run methods ignore the result of
 * exec(). The document is held by reference and has to outlive this object.
 */
#include "panes/CIndexCommandDialogs.h"

#include "panes/dialogs/CFunctionMoveWindow.h"
#include "panes/dialogs/CFunctionNameChangeDlg.h"
#include "panes/dialogs/CFunctionNameprompt.h"
#include "panes/dialogs/CIsolateFromSharedFunctions2Window.h"
#include "panes/dialogs/CIsolateFromSharedFunctionsWindow.h"

CIndexCommandDialogs::CIndexCommandDialogs(CDocumentData &document, QWidget *parent)
    : m_document(document), m_parent(parent)
{
}

std::optional<QString> CIndexCommandDialogs::AskNewFunctionName()
{
    CFunctionNameprompt dialog(m_document, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

std::optional<IsolationScope> CIndexCommandDialogs::AskIsolationScope()
{
    CIsolateFromSharedFunctions2Window dialog(m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Scope();
}

std::optional<QString> CIndexCommandDialogs::AskIsolationName(const QString &proposal)
{
    CIsolateFromSharedFunctionsWindow dialog(m_document, proposal, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Name();
}

void CIndexCommandDialogs::RunMoveWindow(CAbstractIndexItem &node)
{
    CFunctionMoveWindow dialog(m_document, node, m_parent);
    dialog.exec();
}

void CIndexCommandDialogs::RunRenameDialog(CZupFunction &function)
{
    CFunctionNameChangeDlg dialog(m_document, function, m_parent);
    dialog.exec();
}

void CIndexCommandDialogs::DeleteCheckedIndexItems()
{
    // Calling an empty std::function throws std::bad_function_call; with this test a command whose
    // operation was not handed in does nothing.
    if (deleteCheckedIndexItems)
        deleteCheckedIndexItems();
}

void CIndexCommandDialogs::ToggleBatchDeletionMode()
{
    if (toggleBatchDeletionMode)
        toggleBatchDeletionMode();
}
