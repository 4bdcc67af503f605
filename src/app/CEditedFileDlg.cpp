/*
 * Builds the question box for a changed file and turns each way of closing it into a button id.
 * The buttons end the dialog through done() with their own id, and the message is made once, with
 * the path filled in, for both the text box and Message().
 */
#include "app/CEditedFileDlg.h"

#include "ui/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "ui/DialogTexts.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CEditedFileDlg::CEditedFileDlg(const QString &path, QWidget *parent) : QDialog(parent), m_path(path)
{
    SetDialogId(this, EditedFileDlg::Dialog);
    setWindowTitle(LanguageText(u"変更されたファイル", u"changed file"));
    auto *layout = new QHBoxLayout(this);
    auto *message = WithControlId(new QPlainTextEdit, EditedFileDlg::Message);
    message->setReadOnly(true);
    layout->addWidget(message);
    auto *buttons = new QVBoxLayout;
    auto *discard = MakeButton(this, EditedFileDlg::Discard, LanguageText(u"破棄(&D)", u"&Discard"));
    auto *save = MakeButton(this, EditedFileDlg::Save, LanguageText(u"保存(&S)", u"&Save"));
    auto *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    buttons->addWidget(discard);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(discard, &QPushButton::clicked, this, [this] { done(EditedFileDlg::Discard); });
    connect(save, &QPushButton::clicked, this, [this] { done(EditedFileDlg::Save); });
    connect(cancel, &QPushButton::clicked, this, &CEditedFileDlg::reject);

    // Comes after all the controls are made, so that their captions are there to be translated.
    GetMessageCatalog().TranslateDialogCaptions(this);
    m_message = FillPlaceholders(Capitalize(GetMessageCatalog().DocumentModified()), {m_path});
    message->setPlainText(m_message);
}

void CEditedFileDlg::reject()
{
    // The base class would end with QDialog::Rejected; with the button's id, callers have one set
    // of results to compare with.
    done(StandardControl::Cancel);
}
