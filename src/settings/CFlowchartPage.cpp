/*
 * Runs a dialog that edits a working copy of the process names and writes the process matrix to a
 * CSV file. The constructor copies the names out of the document, and the list, the name box and
 * the defaults button then work on that copy, with the list row as the index into it. Only
 * accept() changes the document, and it keeps the changes only when the file was written.
 */
#include "settings/CFlowchartPage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/ProcessMatrix.h"
#include "platform/ui/CUniformRowDelegate.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/FileMessages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace ExchangeDialogs;

namespace {
// Limits both typing in the name box and the text copied into m_names and the document, so a
// stored name stays within its capacity.
constexpr int kNameLimit = stProcessNames::kNameCapacity;
} // namespace

CFlowchartPage::CFlowchartPage(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::Flowchart);
    auto *grid = new QGridLayout(this);
    QLabel *help = MakeLabel(this, FlowchartControl::Help, QStringLiteral("工程管理用の表を作成します。"));
    help->setWordWrap(true);
    grid->addWidget(help, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("ファイル名"), this), 1, 0);
    m_path = MakeLineEdit(this, FlowchartControl::Path, 32767);
    m_path->setMinimumWidth(360);
    grid->addWidget(m_path, 1, 1);
    QPushButton *browse = MakeButton(this, FlowchartControl::Browse, QStringLiteral("参照"));
    grid->addWidget(browse, 1, 2);
    auto *rows = WithControlId(new QGroupBox(this), FlowchartControl::RowsGroup);
    auto *rowsLayout = new QVBoxLayout(rows);
    m_both = WithControlId(new QRadioButton(rows), FlowchartControl::FunctionsAndRequirements);
    m_requirements = WithControlId(new QRadioButton(rows), FlowchartControl::Requirements);
    m_functions = WithControlId(new QRadioButton(rows), FlowchartControl::Functions);
    for (QRadioButton *radio : {m_both, m_requirements, m_functions})
        rowsLayout->addWidget(radio);
    grid->addWidget(rows, 2, 0, 1, 3);
    m_list = WithControlId(new QListWidget(this), FlowchartControl::Names);
    // setItemDelegate takes no ownership, so the list is passed to the delegate as its parent.
    m_list->setItemDelegate(new CUniformRowDelegate(m_list));
    m_name = MakeLineEdit(this, FlowchartControl::Name, kNameLimit);
    grid->addWidget(m_list, 3, 0, 1, 3);
    grid->addWidget(m_name, 4, 0, 1, 2);
    QPushButton *defaults = MakeButton(this, FlowchartControl::Default, QStringLiteral("デフォルト"));
    grid->addWidget(defaults, 4, 2);
    auto *buttons = new QVBoxLayout;
    AddOkCancelRow(this, buttons);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(browse, &QPushButton::clicked, this, [this] {
        // Only the text before the first line break counts as the path, the same cut that accept()
        // makes. An empty result from the chooser leaves the box as it was.
        const QString path = ChooseCsvFile(this, false, m_path->text().section(u'\n', 0, 0));
        if (!path.isEmpty())
            m_path->setText(path);
    });
    connect(defaults, &QPushButton::clicked, this, &CFlowchartPage::SetDefaults);
    connect(m_list, &QListWidget::currentRowChanged, this, &CFlowchartPage::ShowSelection);
    // textEdited fires for typing but not for setText, so ShowSelection can fill the box without
    // writing back into m_names.
    connect(m_name, &QLineEdit::textEdited, this, &CFlowchartPage::NameEdited);

    // The copy must exist before FillList, which creates one row for each entry of m_names.
    for (const QString &name : m_data.processNames.names)
        m_names.append(name);
    FillList();
    ShowSelection();
    const QString last = m_data.fileNames.processMatrixFileName;
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_path->setText(last.isEmpty() ? DefaultExportPath(catalog.ProcessMatrix()) : last);
    // A stored option that matches no case leaves the three buttons as they are; with none
    // checked, accept() uses the Requirements rows.
    switch (m_data.fileNames.ColumnOption) {
    case int(ProcessMatrixRows::Requirements):
        m_requirements->setChecked(true);
        break;
    case int(ProcessMatrixRows::Functions):
        m_functions->setChecked(true);
        break;
    case int(ProcessMatrixRows::Both):
        m_both->setChecked(true);
        break;
    default:
        break;
    }
    // The specific texts are set after this general pass, so they are the ones that remain.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.ProcessMatrixMainMenu());
    help->setText(catalog.ProcessMatrixHelp());
    rows->setTitle(catalog.Rows());
    m_both->setText(catalog.FunctionsAndRequirements());
    m_requirements->setText(catalog.RequirementPlural());
    m_functions->setText(catalog.FunctionPluralLabel());
}

QString CFlowchartPage::LineText(int slot) const
{
    // One numbering for every line, from 1.
    return GetMessageCatalog().ProcessLabel() + u' ' + QString::number(slot + 1) + QStringLiteral(": ") +
           m_names[slot];
}

void CFlowchartPage::FillList()
{
    // Clearing and reselecting would emit currentRowChanged and run ShowSelection on a half-built
    // list. As the signal is held back, a caller that changes the names has to call ShowSelection
    // itself.
    const QSignalBlocker block(m_list);
    const int selected = m_list->currentRow();
    m_list->clear();
    for (int slot = 0; slot < m_names.size(); ++slot)
        m_list->addItem(LineText(slot));
    m_list->setCurrentRow(selected);
}

void CFlowchartPage::ShowSelection()
{
    const int selected = m_list->currentRow();
    m_name->setText(selected >= 0 ? m_names[selected] : QString());
    // With no row selected there is no slot to store into, so the box is emptied and locked.
    m_name->setReadOnly(selected < 0);
}

void CFlowchartPage::NameEdited()
{
    const int selected = m_list->currentRow();
    if (selected < 0)
        return;
    m_names[selected] = m_name->text().left(kNameLimit);
    // Rewrites just this row, which keeps the selection and the cursor in the name box while the
    // user types.
    m_list->item(selected)->setText(LineText(selected));
}

void CFlowchartPage::SetDefaults()
{
    SetDefaultProcessNames(m_names);
    // Pads the list with empty names so that every slot up to kCount has a row and can be edited.
    while (m_names.size() < stProcessNames::kCount)
        m_names.append(QString());
    // Deselecting first makes FillList restore "no row", so the name box ends up empty and locked.
    m_list->setCurrentRow(-1);
    FillList();
    ShowSelection();
}

void CFlowchartPage::accept()
{
    const QString path = m_path->text().section(u'\n', 0, 0);
    // A refusal returns before anything is changed and leaves the dialog open.
    if (!ConfirmReplacingFile(path))
        return;
    const ProcessMatrixRows rows = m_functions->isChecked() ? ProcessMatrixRows::Functions
                                   : m_both->isChecked()    ? ProcessMatrixRows::Both
                                                            : ProcessMatrixRows::Requirements;
    // The file shows the names being edited; the document takes them once the file is written.
    stProcessNames previous = m_data.processNames;
    // The matrix is built from m_data, so the edited names go in before the build and the saved
    // copy is put back if writing fails. value() yields an empty string for a slot beyond the end
    // of m_names.
    for (int slot = 0; slot < stProcessNames::kCount; ++slot)
        m_data.processNames.names[slot] = m_names.value(slot).left(kNameLimit);
    CCp932CsvWriter writer;
    BuildProcessMatrix(m_data, rows, writer);
    if (!WriteCsv(writer, path, GetMessageCatalog().ProcessMatrix())) {
        m_data.processNames = previous;
        return;
    }
    // The names, the file and its rows are stored with the document: a change marks it.
    const bool changed = !(previous == m_data.processNames) ||
                         m_data.fileNames.processMatrixFileName != path ||
                         m_data.fileNames.ColumnOption != int(rows);
    m_data.fileNames.processMatrixFileName = path;
    m_data.fileNames.ColumnOption = int(rows);
    if (changed)
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    QDialog::accept();
}
