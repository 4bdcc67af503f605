/*
 * Asks for a name and hands it over only once it has passed the checks. The text is cleaned with
 * CleanFunctionName both while typing, to switch OK on or off, and in accept, where the cleaned
 * form is checked against the document and stored. Until accept succeeds Name() stays empty.
 */
#include "panes/dialogs/CIsolateFromSharedFunctionsWindow.h"

#include "catalogue/CMessageCatalog.h"
#include "model/FunctionNameRules.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/FunctionNameField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CIsolateFromSharedFunctionsWindow::CIsolateFromSharedFunctionsWindow(CDocumentData &document,
                                                                     const QString &proposal, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    SetDialogId(this, PaneDialog::IsolateName);
    setWindowTitle(QStringLiteral("共通単位機能を個別単位機能に変更"));
    auto *layout = new QVBoxLayout(this);
    QLabel *prompt = MakeLabel(this, PaneControl::IsolateNamePrompt,
                               QStringLiteral("新しい単位機能名を入力してください。"));
    m_nameField = MakeLineEdit(this, PaneControl::IsolateNameField, kMaxFunctionNameLength);
    KeepFunctionNameClean(*m_nameField);
    layout->addWidget(prompt);
    layout->addWidget(m_nameField);
    AddOkCancelRow(this, layout);
    // The OK button exists only after AddOkCancelRow, and the lines below use the pointer without
    // a check.
    m_ok = FindControl<QPushButton>(this, StandardControl::Ok);

    const CMessageCatalog &catalog = GetMessageCatalog();
    setWindowTitle(catalog.IsolateFromSharedFunction());
    prompt->setText(catalog.EnterNewFunctionName());
    m_nameField->setText(proposal);
    m_nameField->setFocus();
    // A name of blanks is no name: OK waits for one.
    m_ok->setEnabled(!CleanFunctionName(proposal).isEmpty());
    catalog.TranslateDialogCaptions(this);
    // Connected after the proposal was set, which is why the first state of OK is computed
    // separately above.
    connect(m_nameField, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ok->setEnabled(!CleanFunctionName(text).isEmpty()); });
}

void CIsolateFromSharedFunctionsWindow::accept()
{
    const QString name = CleanFunctionName(m_nameField->text());
    if (name.isEmpty())
        return;
    // A refused name leaves the dialog open with the text still in the field, so the user can
    // correct it.
    if (!AcceptFunctionName(m_document, name))
        return;
    m_name = name;
    QDialog::accept();
}
