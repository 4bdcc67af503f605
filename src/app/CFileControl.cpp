/*
 * Runs the dialog that manages a document's stored versions. The constructor builds the controls
 * and then fills them from the version history, which stays in the document data and is not copied
 * here. The row commands first turn the marked row into a history index and do nothing without
 * one. Storing and opening a version close the dialog, while deleting one fills the list anew and
 * leaves it open.
 */
#include "app/CFileControl.h"

#include "app/CFileVersionComment.h"
#include "ui/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "app/VersionCommands.h"
#include "app/VersionList.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/StoredVersions.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "settings/CVersionControlDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr VersionColumnWidths kColumnWidths = {80, 140, 80, 140};
// The buttons that need a marked row; they are disabled while the history is empty.
constexpr int kRowButtons[] = {FileControlDlg::Open, FileControlDlg::Delete, FileControlDlg::ShowComment};

} // namespace

CFileControl::CFileControl(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, FileControlDlg::Dialog);
    setWindowTitle(QStringLiteral("版の管理"));
    // The controls must exist first: OnInitDialog fills the list and looks the others up by their
    // ids.
    BuildControls();
    OnInitDialog();
}

void CFileControl::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *help =
        MakeLabel(this, FileControlDlg::SaveHelp,
                  QStringLiteral("作業中の文章の現時点の内容を新しい版として保存することができます"));
    help->setWordWrap(true);
    layout->addWidget(help);
    auto *saveRow = new QHBoxLayout;
    auto *save = MakeButton(this, FileControlDlg::Save, QStringLiteral("保存"));
    saveRow->addWidget(save);
    saveRow->addStretch();
    layout->addLayout(saveRow);
    auto *listLabel = MakeLabel(this, FileControlDlg::ListLabel, QStringLiteral("保存されている版(&L):"));
    layout->addWidget(listLabel);
    m_list = NewVersionListControl(FileControlDlg::List);
    listLabel->setBuddy(m_list);
    layout->addWidget(m_list);

    auto *buttons = new QHBoxLayout;
    auto *open = MakeButton(this, FileControlDlg::Open, QStringLiteral("開く"));
    auto *remove = MakeButton(this, FileControlDlg::Delete, QStringLiteral("削除"));
    auto *showComment = MakeButton(this, FileControlDlg::ShowComment, QStringLiteral("履歴を表示"));
    auto *close = MakeButton(this, StandardControl::Cancel, QStringLiteral("閉じる"));
    // The version settings have their own menu command; this way to them stays hidden.
    auto *settings = MakeButton(this, FileControlDlg::Settings, QStringLiteral("設定"));
    settings->hide();
    buttons->addWidget(open);
    buttons->addWidget(remove);
    buttons->addWidget(showComment);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &CFileControl::OnSave);
    connect(open, &QPushButton::clicked, this, &CFileControl::OnOpen);
    connect(remove, &QPushButton::clicked, this, &CFileControl::OnDelete);
    connect(showComment, &QPushButton::clicked, this, &CFileControl::OnShowComment);
    connect(close, &QPushButton::clicked, this, &CFileControl::reject);
    connect(settings, &QPushButton::clicked, this, [this] {
        // Works on the same document data and blocks this dialog until it is closed.
        CVersionControlDlg dialog(m_data, this);
        dialog.exec();
    });
}

void CFileControl::OnInitDialog()
{
    const stVersionHistory &history = m_data.versionHistory;
    FillVersionList(m_list, history, kColumnWidths);
    const bool hasVersions = history.count > 0;
    // Marks the top row, so that the row buttons have a version to act on at once.
    if (hasVersions)
        SetSelectionMark(m_list, 0);
    for (int id : kRowButtons)
        FindControl(this, id)->setEnabled(hasVersions);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general translation goes first; the texts set one by one below then replace whatever it
    // gave these controls.
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(catalog.FileVersionUpdatePlural());
    FindControl<QLabel>(this, FileControlDlg::SaveHelp)->setText(catalog.VersionSaveButtonHelp());
    FindControl<QLabel>(this, FileControlDlg::ListLabel)
        ->setText(catalog.SavedVersions() + QStringLiteral(":"));
    FindControl<QPushButton>(this, FileControlDlg::Save)->setText(catalog.SaveVersion());
    FindControl<QPushButton>(this, FileControlDlg::ShowComment)->setText(catalog.VersionComment());
    FindControl<QPushButton>(this, FileControlDlg::Settings)->setText(catalog.Settings());
}

int CFileControl::MarkedVersion() const
{
    const int row = SelectionMark(m_list);
    // The list has its own order, so a row number must not be used as an index into the history
    // entries.
    return row < 0 ? -1 : HistoryIndexOfRow(m_data.versionHistory, row);
}

void CFileControl::OnSave()
{
    // The dialog stays open when no version was stored, so the user can try again or close it.
    if (StoreNewVersion(m_data, this))
        accept();
}

void CFileControl::OnOpen()
{
    const int index = MarkedVersion();
    if (index < 0)
        return;
    CCoreServices *services = CCoreServices::Instance();
    // Without core services the document path is passed as an empty string, and the version is
    // opened all the same.
    OpenStoredVersion(m_data.versionHistory, index, services ? services->DocumentPath() : QString());
    accept();
}

void CFileControl::OnDelete()
{
    const int index = MarkedVersion();
    if (index < 0)
        return;
    CCoreServices *services = CCoreServices::Instance();
    // Without the services the user can't be asked, and nothing is deleted unasked.
    if (!services)
        return;
    const CCoreServices::Answer answer =
        services->MessageBox(GetMessageCatalog().DeleteVersionConfirm(), CCoreServices::Icon::Question,
                             CCoreServices::Buttons::YesNo);
    // Any answer but Yes keeps the version.
    if (answer != CCoreServices::Answer::Yes)
        return;
    DeleteStoredVersion(m_data.versionHistory, index);
    // The deletion changes the history that the rows stand for, so the list is rebuilt, the top
    // row marked again and, after the last version has gone, the row buttons disabled.
    OnInitDialog();
}

void CFileControl::OnShowComment()
{
    const int index = MarkedVersion();
    if (index < 0)
        return;
    // The entry is only referred to, which holds because the dialog is done with before this
    // method returns.
    const stVersionHistory::Entry &entry = m_data.versionHistory.entries[index];
    CFileVersionComment dialog(entry.label, entry.time, entry.author, entry.comment, this);
    dialog.exec();
}
