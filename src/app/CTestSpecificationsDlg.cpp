/*
 * Asks for an output file name, stores it in the document and generates the test specification
 * into that file. RunTestSpecificationCommand leads the sequence: it remembers the old name and
 * modified mark, runs the dialog, whose accept stores the new name, and then generates under a
 * progress window. A cancelled run puts both remembered values back before the outcome is
 * reported.
 */
#include "app/CTestSpecificationsDlg.h"

#include "analysis/testitems/TestSpecificationMaker.h"
#include "app/CTableMakerProgressWindow.h"
#include "app/TableMakerIds.h"
#include "app/CZUPApp.h"
#include "app/TableMakerReport.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "platform/ui/DialogControls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using namespace TestSpecificationsDlg;

CTestSpecificationsDlg::CTestSpecificationsDlg(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data)
{
    SetDialogId(this, Dialog);
    setWindowTitle(QStringLiteral("テスト仕様原案作成"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(MakeLabel(this, FileNameLabel, QStringLiteral("ファイル名")));
    m_fileName = WithControlId(new QLineEdit(this), FileName);
    m_fileName->setMinimumWidth(360);
    row->addWidget(m_fileName, 1);
    auto *browse = MakeButton(this, Browse, QStringLiteral("参照"));
    row->addWidget(browse);
    layout->addLayout(row);
    AddOkCancelRow(this, layout);
    connect(browse, &QPushButton::clicked, this, &CTestSpecificationsDlg::OnBrowse);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // A name the document already holds comes first; the default path only fills an empty one.
    QString fileName = m_data.testSpecification.FileName;
    if (fileName.isEmpty())
        fileName = DefaultTableMakerPath(catalog.TestSpecification());
    m_fileName->setText(fileName);
    catalog.TranslateDialogCaptions(this);
    // Set after the translation pass, so the catalogue's menu text is the title that stays.
    setWindowTitle(catalog.TestSpecificationMainMenu());
}

void CTestSpecificationsDlg::OnBrowse()
{
    const QString chosen =
        BrowseTableMakerPath(this, m_fileName->text(), GetMessageCatalog().TestSpecification());
    // An empty result leaves the typed name in the field.
    if (!chosen.isEmpty())
        m_fileName->setText(chosen);
}

void CTestSpecificationsDlg::accept()
{
    const QString typed = m_fileName->text();
    // On a refusal the base accept is not reached, so the dialog stays open with the typed name
    // and the document is unchanged.
    if (!ConfirmTableMakerPath(typed))
        return;
    // Only a new name changes what the document stores.
    if (m_data.testSpecification.FileName != typed) {
        m_data.testSpecification.FileName = typed;
        MarkDocumentModified();
    }
    QDialog::accept();
}

void RunTestSpecificationCommand(CDocumentData &data, QWidget *parent)
{
    // A run the user stops leaves the document as it was: the name it stored goes back too.
    const QString storedName = data.testSpecification.FileName;
    // Taken before the dialog opens, because accept may mark the document modified. Without an
    // application there is no mark to keep, and a cancelled run restores the name alone.
    const std::optional<CZUPApp::stModifiedMark> mark =
        HasApp() ? std::optional(theApp().ModifiedMark()) : std::nullopt;
    CTestSpecificationsDlg dialog(data, parent);
    // Nothing has to be put back here: the name is stored only on the path that ends in Accepted.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    stTableMakerOutcome outcome;
    {
        // The inner block ends the progress window's life before the outcome is reported below.
        CTableMakerProgressWindow progress(catalog.TestSpecification());
        outcome = MakeTestSpecification(data, data.testSpecification.FileName, progress.Progress(),
                                        progress.Away());
    }
    // If the document held a.txt and the user typed b.txt, a cancelled run leaves a.txt again. Any
    // other status keeps b.txt and the modified mark.
    if (outcome.status == TableMakerStatus::Cancelled) {
        data.testSpecification.FileName = storedName;
        if (mark)
            theApp().RestoreModifiedMark(*mark);
    }
    ReportTableMakerOutcome(outcome, catalog.TestSpecification(), catalog.CannotMakeTestSpecFnLoop());
}
