#include "panes/dialogs/CFunctionNameprompt.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CoreServiceCalls.h"
#include "model/FunctionNameRules.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CFunctionNameprompt::CFunctionNameprompt(CDocumentData &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    SetDialogId(this, PaneDialog::FunctionNamePrompt);
    setWindowTitle(QStringLiteral("単位機能の作成"));
    auto *layout = new QVBoxLayout(this);
    QLabel *prompt =
        MakeLabel(this, PaneControl::NamePrompt, QStringLiteral("単位機能名を入力してください。"));
    m_nameField = MakeLineEdit(this, PaneControl::NameField, kMaxFunctionNameLength);
    layout->addWidget(prompt);
    layout->addWidget(m_nameField);
    AddOkCancelRow(this, layout);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.CreateFunction());
    prompt->setText(catalog.EnterFunctionName());
    m_nameField->setFocus();
}

void CFunctionNameprompt::accept()
{
    const QString name = m_nameField->text();
    const QString refusal = RefuseDuplicateFunctionName(m_document, name);
    if (!refusal.isEmpty()) {
        ShowErrorBox(refusal);
        return;
    }
    m_name = name;
    QDialog::accept();
}
