/*
 * Offers two radio buttons for the extent of an isolation and turns the choice into an
 * IsolationScope. The buttons share one parent, so Qt keeps them exclusive, and the first is
 * checked from the start. Scope reads the buttons directly and knows nothing of OK or Cancel, so
 * the caller must look at the dialog's result first.
 */
#include "panes/dialogs/CIsolateFromSharedFunctions2Window.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QRadioButton>
#include <QVBoxLayout>

CIsolateFromSharedFunctions2Window::CIsolateFromSharedFunctions2Window(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, PaneDialog::IsolateScope);
    // The designed caption, as the resource has it; the catalogue's title replaces it.
    setWindowTitle(QStringLiteral("共通単位機能を個別単位機能に機能に変更"));
    auto *layout = new QVBoxLayout(this);
    m_selectedOnly = new QRadioButton(QStringLiteral("選択された単位機能"), this);
    m_withDescendants = new QRadioButton(QStringLiteral("選択された単位機能とその子孫"), this);
    SetControlId(m_selectedOnly, PaneControl::SelectedFunctionOnly);
    SetControlId(m_withDescendants, PaneControl::SelectedFunctionAndDescendants);
    // Makes the narrower choice the default, so that descendants are included only when the user
    // asks for it.
    m_selectedOnly->setChecked(true);
    layout->addWidget(m_selectedOnly);
    layout->addWidget(m_withDescendants);
    AddOkCancelRow(this, layout);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.IsolateFromSharedFunction());
    m_selectedOnly->setText(catalog.SelectedFunction());
    m_withDescendants->setText(catalog.SelectedFunctionAndDescendants());
}

IsolationScope CIsolateFromSharedFunctions2Window::Scope() const
{
    // Testing one button is enough, because the two exclude each other.
    return m_withDescendants->isChecked() ? IsolationScope::WithDescendants : IsolationScope::SelectedOnly;
}
