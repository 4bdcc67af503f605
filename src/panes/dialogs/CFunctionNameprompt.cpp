/*
 * Collects a name for a new function and checks it against the shared name rules, without changing
 * the document.
 */
#include "panes/dialogs/CFunctionNameprompt.h"

#include "catalogue/CMessageCatalog.h"
#include "model/FunctionNameRules.h"
#include "panes/dialogs/DialogIds.h"
#include "panes/dialogs/FunctionNameControls.h"
#include "platform/ui/WidgetIds.h"

#include <QLineEdit>

CFunctionNameprompt::CFunctionNameprompt(CDocumentData &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    SetDialogId(this, PaneDialog::FunctionNamePrompt);
    setWindowTitle(QStringLiteral("単位機能の作成"));
    m_nameField = AddFunctionNameControls(this, GetMessageCatalog().CreateFunction());
}

void CFunctionNameprompt::accept()
{
    const QString name = m_nameField->text();
    if (!AcceptFunctionName(m_document, name))
        return;
    // Set only after the check. Since an empty name can be accepted, callers must use the dialog's
    // result, not an empty Name(), to recognise Cancel.
    m_name = name;
    QDialog::accept();
}
