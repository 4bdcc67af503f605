#include "importers/widgets/CC2zupMainDlg.h"

#include "app/AppHelpers.h"
#include "app/DialogControls.h"
#include "catalogue/CMessageCatalog.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CCoreServices.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Ids = C2zupMainDlgIds;

CC2zupMainDlg::CC2zupMainDlg(CDocumentData &, QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, Ids::Dialog);
    setWindowTitle(QStringLiteral("C、C++ソースの読み込み"));
    BuildControls();
    OnInitDialog();
}

void CC2zupMainDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *folderRow = new QHBoxLayout;
    m_folderLabel = MakeLabel(this, Ids::FolderLabel, QStringLiteral("フォルダー名"));
    folderRow->addWidget(m_folderLabel);
    m_folder = WithControlId(new QLineEdit(this), Ids::Folder);
    m_folder->setMinimumWidth(360);
    folderRow->addWidget(m_folder, 1);
    m_refer = MakeButton(this, Ids::Refer, QStringLiteral("参照..."));
    folderRow->addWidget(m_refer);
    layout->addLayout(folderRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_convert = MakeButton(this, Ids::Convert, QStringLiteral("変換"));
    buttons->addWidget(m_convert);
    m_cancel = MakeButton(this, Ids::Cancel, QStringLiteral("キャンセル"));
    m_cancel->setDefault(true);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_refer, &QPushButton::clicked, this, &CC2zupMainDlg::OnRefer);
    connect(m_convert, &QPushButton::clicked, this, [this] { OnConvert(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CC2zupMainDlg::OnInitDialog()
{
    const QString workFolder = GetWorkFolder();
    if (workFolder.isEmpty()) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->MessageBox(QStringLiteral("Zupアプリケーションフォルダがありません。"),
                                 CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
        // Without a work folder there is nowhere to write the logic text.
        m_convert->setEnabled(false);
        return;
    }
    m_logicTextPath = workFolder + QStringLiteral("/論理記述.txt");
    const CMessageCatalog &catalogue = GetMessageCatalog();
    setWindowTitle(catalogue.ReadCSourceFile());
    m_folderLabel->setText(catalogue.FolderName());
    m_refer->setText(catalogue.Refer());
    m_convert->setText(catalogue.Convert());
    m_cancel->setText(catalogue.Cancel());
}

void CC2zupMainDlg::SetFolder(const QString &folder)
{
    m_folder->setText(folder);
}

void CC2zupMainDlg::OnRefer()
{
    const QString folder = QFileDialog::getExistingDirectory(
        parentWidget(), GetMessageCatalog().SelectFolder(), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

bool CC2zupMainDlg::OnConvert()
{
    m_convert->setEnabled(false);
    CC2zupWriteZup writer;
    const bool imported = writer.ImportFolder(m_folder->text().trimmed(), m_logicTextPath);
    m_convert->setEnabled(true);
    return imported;
}
