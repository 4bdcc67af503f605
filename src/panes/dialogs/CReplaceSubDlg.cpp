/*
 * Offers four buttons for one step of a replacement and reports the choice through the dialog's
 * result code. Three of them end the dialog with their own control id; Cancel goes through reject.
 */
#include "panes/dialogs/CReplaceSubDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QHBoxLayout>
#include <QPushButton>

CReplaceSubDlg::CReplaceSubDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, PaneDialog::ReplaceSub);
    setWindowTitle(QStringLiteral("置換"));
    auto *layout = new QHBoxLayout(this);
    QPushButton *replace = MakeButton(this, PaneControl::ReplaceOne, QStringLiteral("置換"));
    QPushButton *replaceAll = MakeButton(this, PaneControl::ReplaceAll, QStringLiteral("すべて置換"));
    QPushButton *findNext = MakeButton(this, PaneControl::FindNext, QStringLiteral("次を検索"));
    QPushButton *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    for (QPushButton *button : {replace, replaceAll, findNext}) {
        // The id is captured by value and passed to done(), so the result is 2784, 2785 or 2786,
        // which cannot be confused with Rejected (0) or Accepted (1).
        const int id = ControlId(button);
        connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
        layout->addWidget(button);
    }
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(cancel);
    // Enter replaces this one occurrence as long as no other button has the focus.
    replace->setDefault(true);

    const CMessageCatalog &catalog = GetMessageCatalog();
    setWindowTitle(catalog.Replace());
    replace->setText(catalog.Replace());
    replaceAll->setText(catalog.ReplaceAll());
    findNext->setText(catalog.SearchFor());
    cancel->setText(catalog.Cancel());
}
