/*
 * Builds a message with three buttons beside it, each of which closes the dialog with its own
 * control id as the result. The captions are translated once the controls exist, and the message
 * is filled in after that.
 */
#include "app/CSharingFileUseDlg.h"

#include "ui/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "ui/DialogTexts.h"
#include "model/TextUtilities.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CSharingFileUseDlg::CSharingFileUseDlg(const QString &path, const QString &userName, QWidget *parent)
    : QDialog(parent), m_path(path), m_userName(userName)
{
    SetDialogId(this, SharingFileUseDlg::Dialog);
    setWindowTitle(LanguageText(u"使用中のファイル", u"file in use"));
    auto *layout = new QHBoxLayout(this);
    // Made without a parent; the dialog takes ownership when the widget enters its layout.
    auto *message = WithControlId(new QPlainTextEdit, SharingFileUseDlg::Message);
    message->setReadOnly(true);
    layout->addWidget(message);
    auto *buttons = new QVBoxLayout;
    auto *readOnly = MakeButton(this, SharingFileUseDlg::ReadOnly, LanguageText(u"読み取り専用(&R)", u"&Read only"));
    auto *notify = MakeButton(this, SharingFileUseDlg::Notify, LanguageText(u"通知(&N)", u"&Notify"));
    auto *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    buttons->addWidget(readOnly);
    buttons->addWidget(notify);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(readOnly, &QPushButton::clicked, this, [this] { done(SharingFileUseDlg::ReadOnly); });
    connect(notify, &QPushButton::clicked, this, [this] { done(SharingFileUseDlg::Notify); });
    connect(cancel, &QPushButton::clicked, this, &CSharingFileUseDlg::reject);

    GetMessageCatalog().TranslateDialogCaptions(this);
    // The template is capitalized before the path and the user name go in, so these keep their own
    // spelling.
    m_message = FillPlaceholders(Capitalize(GetMessageCatalog().FileHeldBy()), {m_path, m_userName});
    message->setPlainText(m_message);
}

void CSharingFileUseDlg::reject()
{
    // QDialog's own reject would end with 0; this gives Escape and the close box the same result
    // as the Cancel button.
    done(StandardControl::Cancel);
}
