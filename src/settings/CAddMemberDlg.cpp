/*
 * Two small entry windows that each take one short text. In both, the OK button follows whether
 * the field holds text, and accept repeats that check, refuses notation brackets with a warning
 * and leaves the typed text in place. The first window then registers the name in the document
 * itself and stays open for the next one. The second changes no data: it hides and passes its text
 * on through a signal, so the receiver does the work.
 */
#include "settings/CAddMemberDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/stLogicLine.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/DialogTexts.h"
#include "ui/SingleLineField.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CAddMemberDlg::CAddMemberDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::AddMember);
    setWindowTitle(QStringLiteral("未登録メンバー名 登録"));
    auto *grid = new QGridLayout(this);
    m_name = MakeSingleLineEdit(this, AddMemberControl::Name, LineLimits::PartLength);
    m_name->setMinimumWidth(240);
    grid->addWidget(MakeLabel(this, AddMemberControl::NameLabel, QStringLiteral("メンバー名:")), 0, 0);
    grid->addWidget(m_name, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_add = MakeButton(this, StandardControl::Ok, QStringLiteral("追加"));
    m_add->setDefault(true);
    QPushButton *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    buttons->addWidget(m_add);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    connect(m_add, &QPushButton::clicked, this, &CAddMemberDlg::accept);
    // Hiding keeps the object and its typed text, so the same window can be shown again.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_add->setEnabled(!text.isEmpty()); });
    // textChanged fires only on a change, so the button state for the initially empty field has to
    // be set by hand.
    m_add->setEnabled(false);

    // The designed texts are Japanese; the English interface takes the catalogue's words.
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    if (!CMessageCatalog::IsJapanese(catalog.GetLanguage())) {
        setWindowTitle(catalog.RegisterMemberName());
        SetControlText(this, AddMemberControl::NameLabel, catalog.MemberName() + u':');
    }
}

void CAddMemberDlg::SetName(const QString &name)
{
    // Cuts the name to its first PartLength characters. A changed text emits textChanged, which
    // also brings the button up to date.
    m_name->setText(name.left(LineLimits::PartLength));
}

// Does not call QDialog::accept, so the window stays open after a registration. The empty test is
// repeated because accept can be called without the button.
void CAddMemberDlg::accept()
{
    const QString name = m_name->text();
    if (name.isEmpty() || m_registering)
        return;
    if (ContainsNotationBracket(name)) {
        ExchangeDialogs::Warn(GetMessageCatalog().MemberNameHasBadChars());
        return;
    }
    // Set only once the name has passed the checks, and before the registration, so EnteredName
    // already returns it while RegisterMemberName runs.
    m_enteredName = name;
    // Makes a second accept return at once if one arrives before this one has finished.
    m_registering = true;
    CCoreServices *services = CCoreServices::Instance();
    if (services)
        services->ShowResults();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_data.RegisterMemberName(name);
    QApplication::restoreOverrideCursor();
    m_registering = false;
}

CAddPrefixDlg::CAddPrefixDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, VocabularyDialog::AddPrefix);
    auto *grid = new QGridLayout(this);
    // The help and prefix labels start empty and get their texts at the end of the constructor, in
    // the interface language.
    QLabel *help = MakeLabel(this, AddPrefixControl::Help, QString());
    help->setWordWrap(true);
    m_prefix = MakeSingleLineEdit(this, AddPrefixControl::Prefix, LineLimits::PartLength);
    m_prefix->setMinimumWidth(240);
    grid->addWidget(help, 0, 0, 1, 2);
    grid->addWidget(MakeLabel(this, AddPrefixControl::PrefixLabel, QString()), 1, 0);
    grid->addWidget(m_prefix, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = MakeButton(this, StandardControl::Ok, QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    QPushButton *cancel = MakeButton(this, StandardControl::Cancel, QStringLiteral("キャンセル"));
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &CAddPrefixDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(m_prefix, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ok->setEnabled(!text.isEmpty()); });

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.AppendPrefixToUnregisteredMemberNames());
    help->setText(catalog.AddPrefixHelp());
    FindControl<QLabel>(this, AddPrefixControl::PrefixLabel)->setText(LanguageText(u"接頭語", u"prefix"));
}

void CAddPrefixDlg::SetPrefix(const QString &prefix)
{
    m_prefix->setText(prefix.left(LineLimits::PartLength));
}

void CAddPrefixDlg::accept()
{
    const QString prefix = m_prefix->text();
    if (prefix.isEmpty())
        return;
    if (ContainsNotationBracket(prefix)) {
        ExchangeDialogs::Warn(GetMessageCatalog().MemberNameHasBadChars());
        return;
    }
    // The window is gone before the slots run, so it does not stand in front of whatever they
    // show. The prefix is a local copy, so a slot may call SetPrefix without altering the value
    // handed out.
    hide();
    Q_EMIT PrefixChosen(prefix);
}
