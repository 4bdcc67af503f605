#include "panes/dialogs/CFunctionNameChangeDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CZupFunction.h"
#include "model/CoreServiceCalls.h"
#include "model/FunctionNameRules.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CFunctionNameChangeDlg::CFunctionNameChangeDlg(CDocumentData &document, CZupFunction &function,
                                               QWidget *parent)
    : QDialog(parent), m_document(document), m_function(function)
{
    SetDialogId(this, PaneDialog::FunctionNameChange);
    setWindowTitle(QStringLiteral("単位機能名の変更"));
    auto *layout = new QVBoxLayout(this);
    QLabel *prompt =
        MakeLabel(this, PaneControl::NamePrompt, QStringLiteral("単位機能名を入力してください。"));
    m_nameField = MakeLineEdit(this, PaneControl::NameField, kMaxFunctionNameLength);
    layout->addWidget(prompt);
    layout->addWidget(m_nameField);
    AddOkCancelRow(this, layout);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    m_nameField->setText(function.Name);
    setWindowTitle(catalog.ChangeFunctionName());
    prompt->setText(catalog.EnterFunctionName());
    m_nameField->setFocus();
}

void CFunctionNameChangeDlg::accept()
{
    const QString name = m_nameField->text();
    const QString refusal = RefuseDuplicateFunctionName(m_document, name);
    if (!refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return;
    }
    RenameFunction(m_document, m_function, name);
    QDialog::accept();
}
