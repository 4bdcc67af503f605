/*
 * Shows the label, time, author and comment of a version that is already stored. Everything
 * happens in the constructor: it lays out the fields with their contents, adds a single close
 * button and finally replaces the captions by those of the message catalogue. Nothing is kept in
 * members or handed back, so the caller only has to run the dialog.
 */
#include "app/CFileVersionComment.h"

#include "ui/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "catalogue/CMessageCatalog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CFileVersionComment::CFileVersionComment(const QString &label, const QString &time, const QString &author,
                                         const QString &comment, QWidget *parent)
    : QDialog(parent)
{
    SetDialogId(this, FileVersionDlg::PropertiesDialog);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // The captions are kept in variables because their texts are set again from the catalogue at
    // the end.
    auto *versionLabel = MakeLabel(this, FileVersionDlg::VersionLabel, QStringLiteral("バージョン"));
    auto *dateLabel = MakeLabel(this, FileVersionDlg::DateLabel, QStringLiteral("日付と時刻"));
    auto *authorLabel = MakeLabel(this, FileVersionDlg::AuthorLabel, QStringLiteral("保存した人"));
    grid->addWidget(versionLabel, 0, 0);
    grid->addWidget(MakeReadOnlyEdit(this, FileVersionDlg::ShownLabel, label), 0, 1);
    grid->addWidget(dateLabel, 1, 0);
    grid->addWidget(MakeReadOnlyEdit(this, FileVersionDlg::ShownTime, time), 1, 1);
    grid->addWidget(authorLabel, 2, 0);
    grid->addWidget(MakeReadOnlyEdit(this, FileVersionDlg::ShownAuthor, author), 2, 1);
    layout->addLayout(grid);
    auto *commentLabel = MakeLabel(this, FileVersionDlg::CommentLabel, QStringLiteral("版の履歴"));
    layout->addWidget(commentLabel);
    // Made without a parent; adding it to the layout below gives it to the dialog, which then
    // deletes it.
    auto *commentEdit = WithControlId(new QPlainTextEdit(comment), FileVersionDlg::ShownComment);
    // The text can still be selected and copied.
    commentEdit->setReadOnly(true);
    layout->addWidget(commentEdit);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = MakeButton(this, StandardControl::Cancel, QStringLiteral("閉じる"));
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The one button ends the dialog just as Escape does.
    connect(close, &QPushButton::clicked, this, &CFileVersionComment::reject);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // Needs the finished controls, and goes before the single texts so that those have the last
    // word.
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(catalog.PropertiesOfVersion());
    versionLabel->setText(catalog.VersionOfDocument());
    dateLabel->setText(catalog.Date());
    authorLabel->setText(catalog.Author());
    commentLabel->setText(catalog.VersionComment());
}
