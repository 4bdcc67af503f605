/*
 * Shows a function's present name for editing and, once the shared name rules accept the new one,
 * has the model rename it throughout the document.
 */
#include "panes/dialogs/CFunctionNameChangeDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CZupFunction.h"
#include "model/FunctionNameRules.h"
#include "panes/dialogs/DialogIds.h"
#include "panes/dialogs/FunctionNameControls.h"
#include "platform/ui/WidgetIds.h"

#include <QLineEdit>

CFunctionNameChangeDlg::CFunctionNameChangeDlg(CDocumentData &document, CZupFunction &function,
                                               QWidget *parent)
    : QDialog(parent), m_document(document), m_function(function)
{
    SetDialogId(this, PaneDialog::FunctionNameChange);
    setWindowTitle(QStringLiteral("単位機能名の変更"));
    m_nameField = AddFunctionNameControls(this, GetMessageCatalog().ChangeFunctionName());
    m_nameField->setText(function.Name);
}

void CFunctionNameChangeDlg::accept()
{
    const QString name = m_nameField->text();
    // Returning before RenameFunction leaves the function, its callers and the open dialog as they
    // were.
    if (!AcceptFunctionName(m_document, name))
        return;
    // The document is passed along with the function because the lines that call it must change
    // too.
    RenameFunction(m_document, m_function, name);
    QDialog::accept();
}
