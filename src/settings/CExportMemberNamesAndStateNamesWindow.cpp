/*
 * Exchanges member and state names with CSV files in both directions. On export, accept builds the
 * rows in a writer and closes the dialog only when they were saved. On import, the file must be
 * readable, have a fitting layout and have no ragged row before the vocabulary is touched, so a
 * refused file leaves the data as it was.
 */
#include "settings/CExportMemberNamesAndStateNamesWindow.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CsvUtilities.h"
#include "model/VocabularyCsv.h"
#include "model/VocabularyList.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/FileMessages.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ExchangeDialogs;

namespace {

QString DefaultPath()
{
    const QString name = GetMessageCatalog().MemberNamesAndStateNames() + QStringLiteral(".csv");
    const CCoreServices *services = CCoreServices::Instance();
    const QString document = services ? services->DocumentPath() : QString();
    if (document.isEmpty())
        return DocumentsFolder() + u'/' + name;
    // Cuts the last four characters, the length of an extension such as .zup, so the file lands
    // beside the document: work/plan.zup with the name Names.csv gives work/plan_Names.csv.
    return document.left(document.size() - 4) + u'_' + name;
}

} // namespace

CExportMemberNamesAndStateNamesWindow::CExportMemberNamesAndStateNamesWindow(CDocumentData &data,
                                                                             QWidget *parent)
    : QDialog(parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::ExportMemberNames);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_path = MakeLineEdit(this, ExportMemberNamesControl::Path, 32767);
    m_path->setMinimumWidth(360);
    QPushButton *browse = MakeButton(this, ExportMemberNamesControl::Browse, QStringLiteral("参照"));
    row->addWidget(m_path);
    row->addWidget(browse);
    layout->addLayout(row);
    m_withDefinitions = WithControlId(new QCheckBox(this), ExportMemberNamesControl::WithDefinitions);
    layout->addWidget(m_withDefinitions);
    AddOkCancelRow(this, layout);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = ChooseCsvFile(this, false, m_path->text());
        if (!path.isEmpty())
            m_path->setText(path);
    });

    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString last = m_data.environment.ExportMemberNamesAndStateNames;
    // The path remembered in the document's settings wins; the default is built only when there is
    // none.
    m_path->setText(last.isEmpty() ? DefaultPath() : last);
    m_withDefinitions->setChecked(m_data.environment.ShowDefinitionsInExportMemberNamesAndStateNames != 0);
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.ExportMemberAndStateNames());
    m_withDefinitions->setText(catalog.OutputMemberStateDefinitions());
}

void CExportMemberNamesAndStateNamesWindow::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString path = m_path->text();
    const bool withDefinitions = m_withDefinitions->isChecked();
    // The remembered choices are dialog memory, not a change of the document.
    m_data.environment.ExportMemberNamesAndStateNames = path;
    m_data.environment.ShowDefinitionsInExportMemberNamesAndStateNames = withDefinitions ? 1 : 0;
    // The choices are already stored at this point, so they are kept when the user declines here
    // or the export fails further down.
    if (!ConfirmReplacingFile(path))
        return;
    CCp932CsvWriter writer;
    // The rows are gathered in the writer before WriteCsv is called, so too many lines end the
    // export before it gets to the file.
    if (!BuildLogicVocabularyCsv(m_data, withDefinitions, writer)) {
        Warn(catalog.TooManyLinesOver10000());
        return;
    }
    // After a failed write the dialog stays open, and another path can be tried.
    if (WriteCsv(writer, path, catalog.MemberNamesAndStateNames()))
        QDialog::accept();
}

bool ImportMemberAndStateNamesFrom(CDocumentData &data, const QString &path)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    QString text;
    if (!ReadCsv(path, text))
        return false;
    const QList<QStringList> rows = ParseCsvText(text);
    const VocabularyLayout layout = DetectVocabularyLayout(rows);
    // The file may come with or without definitions; the detected layout is passed on, since the
    // row check below depends on it.
    if (layout != VocabularyLayout::LogicVocabulary &&
        layout != VocabularyLayout::LogicVocabularyWithDefinitions) {
        RefuseLayout(path, catalog.MemberNamesAndStateNames());
        return false;
    }
    if (const int line = FindRaggedVocabularyRow(rows, layout)) {
        RefuseRaggedLine(path, int(CsvRowFirstLine(text, line)));
        return false;
    }
    CCoreServices *services = CCoreServices::Instance();
    // Without services only the pane handling and the modified mark are skipped; the import itself
    // still runs.
    if (services) {
        services->ShowResults();
        services->ClearResults();
    }
    CCoreServices::AddResult(catalog.ImportMemberStateNamesStartBanner());
    CCoreServices::AddResult(path);
    // A full copy, because the import changes the list in place. The comparison afterwards marks
    // the document modified only when the names really differ.
    const std::vector<stMemberEntry> before = data.memberNames;
    ImportVocabularyRows(data, rows, CCoreServices::AddResult);
    CCoreServices::AddResult(catalog.ImportMemberStateNamesEndBanner());
    if (services && !SameVocabulary(data.memberNames, before))
        services->SetDocumentModified();
    // Shown after every import that ran, including one that changed nothing.
    InformImported(catalog.MemberNamesAndStateNames(), path);
    return true;
}

void ImportMemberAndStateNames(CDocumentData &data, QWidget *parent)
{
    const QString path = ChooseCsvFile(parent, true, DocumentsFolder() + u'/');
    // An empty path means the choice was cancelled. The result is not needed here, as the called
    // function reports to the user itself.
    if (!path.isEmpty())
        ImportMemberAndStateNamesFrom(data, path);
}
