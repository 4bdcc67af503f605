/*
 * Collects what is to be recorded with a new version of the document. The constructor takes the
 * proposed number, builds the controls and shows the number with the current time and user. While
 * the user types, the comment is held to its greatest length. Only OK copies the controls'
 * contents into the public members, so after a cancel the numbers are still the proposed ones and
 * the texts are empty.
 */
#include "app/CFileVersion.h"

#include "ui/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "platform/core/UserName.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Case matters here: MM is the month and mm the minute, and HH counts the hours from 0 to 23.
const QString kTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

} // namespace

CFileVersion::CFileVersion(int32_t major, int32_t minor, QWidget *parent)
    : QDialog(parent), major(major), minor(minor)
{
    SetDialogId(this, FileVersionDlg::NewVersionDialog);
    setWindowTitle(QStringLiteral("版の履歴"));
    // Creates the edit fields that OnInitDialog writes to, so it has to run first.
    BuildControls();
    OnInitDialog();
}

void CFileVersion::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(MakeLabel(this, FileVersionDlg::VersionLabel, QStringLiteral("バージョン")), 0, 0);
    auto *numberRow = new QHBoxLayout;
    m_major = MakeDigitsEdit(this, FileVersionDlg::Major, kMajorDigits);
    m_major->setAlignment(Qt::AlignRight);
    m_minor = MakeDigitsEdit(this, FileVersionDlg::Minor, kMinorDigits);
    m_minor->setAlignment(Qt::AlignRight);
    numberRow->addWidget(m_major);
    numberRow->addWidget(MakeLabel(this, FileVersionDlg::Point, QStringLiteral(".")));
    numberRow->addWidget(m_minor);
    numberRow->addStretch();
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(MakeLabel(this, FileVersionDlg::DateLabel, QStringLiteral("日付と時刻")), 1, 0);
    m_time = MakeReadOnlyEdit(this, FileVersionDlg::Time);
    grid->addWidget(m_time, 1, 1);
    grid->addWidget(MakeLabel(this, FileVersionDlg::AuthorLabel, QStringLiteral("保存した人")), 2, 0);
    m_author = MakeReadOnlyEdit(this, FileVersionDlg::Author);
    grid->addWidget(m_author, 2, 1);
    layout->addLayout(grid);
    layout->addWidget(MakeLabel(this, FileVersionDlg::CommentLabel, QStringLiteral("版の履歴")));
    m_comment = WithControlId(new QPlainTextEdit, FileVersionDlg::Comment);
    // Tab moves on to the next control instead of putting a tab character into the comment.
    m_comment->setTabChangesFocus(true);
    layout->addWidget(m_comment);

    AddOkCancelRow(this, layout);
    connect(m_comment, &QPlainTextEdit::textChanged, this, &CFileVersion::LimitComment);
}

void CFileVersion::OnInitDialog()
{
    m_major->setText(QString::number(major));
    m_minor->setText(QString::number(minor));
    // The time is taken as the dialog opens and not renewed at OK, so the version gets the time
    // the user saw.
    m_time->setText(QDateTime::currentDateTime().toString(kTimeFormat));
    m_author->setText(CurrentUserName().left(kAuthorLength));
    m_comment->setFocus();

    const CMessageCatalog &catalog = GetMessageCatalog();
    // Goes before the texts set singly below, which would otherwise be open to being replaced by
    // it.
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(catalog.PropertiesOfVersion());
    FindControl<QLabel>(this, FileVersionDlg::VersionLabel)->setText(catalog.VersionOfDocument());
    FindControl<QLabel>(this, FileVersionDlg::DateLabel)->setText(catalog.Date());
    FindControl<QLabel>(this, FileVersionDlg::AuthorLabel)->setText(catalog.Author());
    FindControl<QLabel>(this, FileVersionDlg::CommentLabel)->setText(catalog.VersionComment());
}

// Runs at each change of the comment, since a plain text edit has no length limit of its own. A
// pasted text of 300 characters is cut to its first 256.
void CFileVersion::LimitComment()
{
    const QString text = m_comment->toPlainText();
    if (text.size() <= kCommentLength)
        return;
    // Setting the text raises textChanged again; that nested call finds 256 characters and returns
    // at once, so this doesn't go on for ever.
    m_comment->setPlainText(text.left(kCommentLength));
    // The new text puts the caret at the start; typing should go on at the end.
    m_comment->moveCursor(QTextCursor::End);
}

// The members are filled before the base class closes the dialog, so they are ready when exec()
// returns.
void CFileVersion::accept()
{
    major = ParseLenientInt(m_major->text());
    minor = ParseLenientInt(m_minor->text());
    time = m_time->text();
    author = m_author->text();
    comment = m_comment->toPlainText();
    QDialog::accept();
}
