/*
 * Shows a read-only message about the given path with an Edit and a Cancel button, and ends exec()
 * with a StandardControl code. The constructor builds the controls first, then has their captions
 * translated, and fills in the message last.
 */
#include "app/CNotifyCanWriteFileDlg.h"

#include "ui/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "ui/DialogTexts.h"
#include "model/TextUtilities.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CNotifyCanWriteFileDlg::CNotifyCanWriteFileDlg(const QString &path, QWidget *parent)
    : QDialog(parent), m_path(path)
{
    SetDialogId(this, NotifyCanWriteFileDlg::Dialog);
    setWindowTitle(LanguageText(u"ファイル使用可能", u"file can be edited"));
    auto *layout = new QHBoxLayout(this);
    auto *message = WithControlId(new QPlainTextEdit, NotifyCanWriteFileDlg::Message);
    message->setReadOnly(true);
    // The message must not take Enter: it belongs to the default button.
    message->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(message);
    auto *buttons = new QVBoxLayout;
    auto *edit = MakeButton(this, StandardControl::Ok, LanguageText(u"編集(&E)", u"&Edit"));
    auto *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    edit->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(edit);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(edit, &QPushButton::clicked, this, &CNotifyCanWriteFileDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CNotifyCanWriteFileDlg::reject);

    // Takes the dialog as a whole, so the buttons must exist by now.
    GetMessageCatalog().TranslateDialogCaptions(this);
    // Capitalizing comes before the path is filled in, so the path keeps its own letter case.
    m_message = FillPlaceholders(Capitalize(GetMessageCatalog().FileBecomesEditable()), {m_path});
    message->setPlainText(m_message);
}

void CNotifyCanWriteFileDlg::accept()
{
    done(StandardControl::Ok);
}

void CNotifyCanWriteFileDlg::reject()
{
    // QDialog calls the virtual reject() for Escape and the close box, so overriding it here gives
    // them the same code as the Cancel button.
    done(StandardControl::Cancel);
}
