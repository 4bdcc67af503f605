/*
 * Writes the index tree as indented text into a file the user names, doing the work inside accept
 * while the dialog is still open. accept remembers and checks the path, then calls
 * WriteUnderProgress, which wraps building and writing the text in a callback for
 * WriteFileUnderProgress. The outcome is told in a message, and the dialog then closes whether the
 * file was written, stopped or failed.
 */
#include "settings/CExportIndentDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "output/IndentedIndexExport.h"
#include "panes/CPacedRunProgress.h"
#include "panes/PacedFileWrite.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/ExportDialogSupport.h"
#include "settings/ExportIds.h"
#include "ui/DialogTexts.h"
#include "ui/FileMessages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int kDefaultIndent = 4;
constexpr int kMaxIndent = 16;
} // namespace

QString &CExportIndentDlg::LastPath()
{
    // Starts empty, which makes the constructor propose a default path; accept assigns through the
    // returned reference.
    static QString path;
    return path;
}

CExportIndentDlg::CExportIndentDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, ExportDialog::Indent);
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    QLabel *indentLabel =
        MakeLabel(this, ExportIndentControl::IndentLabel, QStringLiteral("インデント (1-16):"));
    m_indent = WithControlId(new QSpinBox(this), ExportIndentControl::IndentSpin);
    m_indent->setRange(1, kMaxIndent);
    m_indent->setValue(kDefaultIndent);
    // The line edit inside the spin box gets an id of its own, so that the field and the spin box
    // can be addressed separately.
    if (auto *edit = m_indent->findChild<QLineEdit *>())
        SetControlId(edit, ExportIndentControl::Indent);
    grid->addWidget(indentLabel, 0, 0);
    grid->addWidget(m_indent, 0, 1, Qt::AlignLeft);
    QLabel *pathLabel = MakeLabel(this, ExportIndentControl::PathLabel, QStringLiteral("ファイル名"));
    m_path = MakeLineEdit(this, ExportIndentControl::Path, ExportDialogs::kPathFieldLength);
    m_path->setMinimumWidth(380);
    QPushButton *browse = MakeButton(this, ExportIndentControl::Browse, QStringLiteral("参照"));
    grid->addWidget(pathLabel, 1, 0);
    grid->addWidget(m_path, 1, 1);
    grid->addWidget(browse, 1, 2);
    layout->addLayout(grid);
    AddOkCancelRow(this, layout);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = ExportDialogs::ChooseSaveFile(
            this, GetMessageCatalog().TextFileFilter(), GetMessageCatalog().TxtExtension(), m_path->text());
        if (!path.isEmpty())
            m_path->setText(path);
    });

    const QString last = LastPath();
    m_path->setText(last.isEmpty() ? ExportDialogs::InDocumentsFolder(ExportDialogs::DocumentBaseName() +
                                                                      u'_' + catalog.IndentTocTextFileName())
                                   : last);
    // The texts set below must follow this call, so that the general translation can't replace
    // them.
    catalog.TranslateDialogCaptions(this);
    indentLabel->setText(catalog.Indent());
    pathLabel->setText(LanguageText(u"ファイル名", u"file name"));
    browse->setText(LanguageText(u"参照", u"refer"));
    setWindowTitle(catalog.ExportIndentToc());
}

PacedFileWrite CExportIndentDlg::WriteUnderProgress(const QString &path, QString *failure) const
{
    // Every other window stays disabled meanwhile, so the tree the worker reads stays as it is.
    CPacedRunProgress progress(GetMessageCatalog().ExportIndentToc());
    // The indent is read here, on the calling thread, and copied into the callback, because
    // widgets may not be used from a worker. The tree and the settings are reached through this,
    // so the dialog and the document must outlive the run.
    const auto write = [this, indent = m_indent->value()](QIODevice &file) {
        const QByteArray bytes = IndentedIndexFileBytes(
            BuildIndentedIndexText(m_data.functionHolder.RootIndexItem(), 0, indent, m_data.environment));
        // A short write and the error result -1 both differ from the byte count, so the callback
        // returns false for either.
        return file.write(bytes) == bytes.size();
    };
    return WriteFileUnderProgress(path, write, progress, failure);
}

void CExportIndentDlg::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString path = m_path->text();
    // Stored before the checks, so a path refused below is still the one proposed next time.
    LastPath() = path;
    if (RefuseTooLongPath(path) || !ConfirmReplacingFile(path))
        return;
    QString failure;
    switch (WriteUnderProgress(path, &failure)) {
    case PacedFileWrite::Written:
        ExchangeDialogs::Inform(catalog.ExportedToFile(path, catalog.OutlineNumberOrderedTableOfContents()));
        break;
    case PacedFileWrite::Stopped:
        ExchangeDialogs::Inform(catalog.TableMakerCancelled());
        break;
    case PacedFileWrite::Failed:
        ExchangeDialogs::Warn(failure);
        break;
    }
    // Reached after all three outcomes, so an Accepted result doesn't tell the caller that the
    // file was written.
    QDialog::accept();
}
