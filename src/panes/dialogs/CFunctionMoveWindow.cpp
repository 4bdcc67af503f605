/*
 * Lets the user retype the outline number of one index node and hands the text to the model, which
 * does the move. The field starts with the node's present number. Each edit is parsed only to
 * switch OK on or off; the parsed positions are dropped, and accept passes the raw text to be read
 * again.
 */
#include "panes/dialogs/CFunctionMoveWindow.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/IndexItemPlacement.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// An outline number of 16 levels of ten digits fits easily.
constexpr int kMaxOutlineNumberLength = 256;
} // namespace

CFunctionMoveWindow::CFunctionMoveWindow(CDocumentData &document, CAbstractIndexItem &node, QWidget *parent)
    : QDialog(parent), m_document(document), m_node(node)
{
    SetDialogId(this, PaneDialog::FunctionMove);
    setWindowTitle(QStringLiteral("単位機能の移動"));
    auto *layout = new QVBoxLayout(this);
    m_outlineField = MakeLineEdit(this, PaneControl::OutlineNumberField, kMaxOutlineNumberLength);
    layout->addWidget(m_outlineField);
    AddOkCancelRow(this, layout);
    m_ok = FindControl<QPushButton>(this, StandardControl::Ok);

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    m_outlineField->setText(FormatOutlineNumber(node.path, document.environment));
    m_outlineField->setCursorPosition(m_outlineField->text().size());
    m_outlineField->setFocus();
    // OK starts disabled and textChanged is connected only after the field is filled, so the
    // node's unchanged number cannot be confirmed until something is edited.
    m_ok->setEnabled(false);
    setWindowTitle(catalog.Move());
    connect(m_outlineField, &QLineEdit::textChanged, this, &CFunctionMoveWindow::OnTextChanged);
}

void CFunctionMoveWindow::OnTextChanged(const QString &text)
{
    OutlinePath positions;
    m_ok->setEnabled(ParseOutlineNumber(text, positions));
}

void CFunctionMoveWindow::accept()
{
    // A refused move leaves the dialog open with the typed text, ready for correction.
    if (MoveToOutlineNumber(m_document, m_node, m_outlineField->text()))
        QDialog::accept();
}
