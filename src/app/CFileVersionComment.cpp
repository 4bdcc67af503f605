#include "app/CFileVersionComment.h"

#include "app/ControlIds.h"
#include "app/DialogControls.h"
#include "app/DialogTexts.h"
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
    auto *versionLabel = NewLabel(QStringLiteral("バージョン"), FileVersionDlg::VersionLabel);
    auto *dateLabel = NewLabel(QStringLiteral("日付と時刻"), FileVersionDlg::DateLabel);
    auto *authorLabel = NewLabel(QStringLiteral("保存した人"), FileVersionDlg::AuthorLabel);
    grid->addWidget(versionLabel, 0, 0);
    grid->addWidget(NewReadOnlyEdit(FileVersionDlg::ShownLabel, label), 0, 1);
    grid->addWidget(dateLabel, 1, 0);
    grid->addWidget(NewReadOnlyEdit(FileVersionDlg::ShownTime, time), 1, 1);
    grid->addWidget(authorLabel, 2, 0);
    grid->addWidget(NewReadOnlyEdit(FileVersionDlg::ShownAuthor, author), 2, 1);
    layout->addLayout(grid);
    auto *commentLabel = NewLabel(QStringLiteral("版の履歴"), FileVersionDlg::CommentLabel);
    layout->addWidget(commentLabel);
    auto *commentEdit = WithControlId(new QPlainTextEdit(comment), FileVersionDlg::ShownComment);
    commentEdit->setReadOnly(true);
    layout->addWidget(commentEdit);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = NewButton(QStringLiteral("閉じる"), StandardControl::Cancel);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &CFileVersionComment::reject);

    const CMessageCatalog &catalog = GetMessageCatalog();
    TranslateStandardCaptions(this);
    setWindowTitle(catalog.PropertiesOfVersion());
    versionLabel->setText(catalog.VersionOfDocument());
    dateLabel->setText(catalog.Date());
    authorLabel->setText(catalog.Author());
    commentLabel->setText(catalog.VersionComment());
}
