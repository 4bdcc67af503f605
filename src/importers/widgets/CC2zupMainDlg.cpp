/*
 * Lets the user pick a source folder and runs the import on it with a progress window. The
 * constructor builds the controls first, then looks up the work folder, which decides the output
 * path and whether converting is possible. A conversion passes the folder text and that path to a
 * writer, whose step callback keeps the window responsive and carries a cancel request back.
 */
#include "importers/widgets/CC2zupMainDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/widgets/ImportDialogControls.h"
#include "importers/widgets/ImporterIds.h"
#include "model/CoreServiceCalls.h"
#include "panes/CRunProgress.h"
#include "platform/core/WorkFolder.h"
#include "platform/ui/DialogControls.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CC2zupMainDlg::CC2zupMainDlg(CDocumentData &, QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, C2zupMainDlgIds::Dialog);
    setWindowTitle(QStringLiteral("C、C++ソースの読み込み"));
    BuildControls();
    // Needs the controls from BuildControls, because it sets their captions and may disable the
    // convert button.
    OnInitDialog();
}

void CC2zupMainDlg::BuildControls()
{
    const stImportDialogControls controls =
        BuildImportDialogControls(this,
                                  {C2zupMainDlgIds::FolderLabel, C2zupMainDlgIds::Folder,
                                   C2zupMainDlgIds::Refer, C2zupMainDlgIds::Convert, C2zupMainDlgIds::Cancel},
                                  QStringLiteral("フォルダー名"), new QLineEdit(this));
    m_folderLabel = controls.label;
    m_folder = controls.path;
    m_refer = controls.refer;
    m_convert = controls.convert;
    m_cancel = controls.cancel;
    connect(m_refer, &QPushButton::clicked, this, &CC2zupMainDlg::OnRefer);
    connect(m_convert, &QPushButton::clicked, this, [this] { OnConvert(); });
}

void CC2zupMainDlg::OnInitDialog()
{
    const QString workFolder = GetWorkFolder();
    if (workFolder.isEmpty()) {
        ShowWarningBox(QStringLiteral("Zupアプリケーションフォルダがありません。"));
        // Without a work folder there is nowhere to write the logic text.
        m_convert->setEnabled(false);
        // Leaves the logic text path empty and the captions as they were built.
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
    // A cancelled folder selection returns an empty string, which must not wipe the folder already
    // entered.
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

bool CC2zupMainDlg::OnConvert()
{
    // Events are processed during the import, so an enabled button could start a second conversion
    // inside this one.
    m_convert->setEnabled(false);
    CC2zupWriteZup writer;
    bool imported = false;
    {
        // Events are handled between the steps: only the progress window's Cancel (or
        // Escape) acts meanwhile, and it stops the import before the document changes.
        CRunProgress progress(GetMessageCatalog().ReadCSourceFile());
        progress.SetRange(0, kProgressRange);
        imported =
            writer.ImportFolder(m_folder->text().trimmed(), m_logicTextPath, [&progress](int perMille) {
                // Handling events before the cancel check lets a click made during the last step
                // stop the import at this one.
                QApplication::processEvents();
                progress.SetPos(perMille);
                return !progress.CancelRequested();
            });
    }
    // The inner block has ended by now, so the progress window is gone before the message appears.
    if (writer.WasStopped())
        ShowWarningBox(GetMessageCatalog().CImportStopped());
    m_convert->setEnabled(true);
    return imported;
}
