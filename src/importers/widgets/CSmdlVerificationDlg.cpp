/*
 * Shows the signals of a range of unit functions in a list, where the user selects some to write
 * to a CSV file or to keep in the document. CollectSignals fills m_signals and FillSignalList then
 * rebuilds the list from it, so that list row i stands for signal i; the methods that copy the
 * selection either way depend on this pairing. While the user works, the list holds the newest
 * selection, so the menu commands, OnExecute and accept each call ReadListSelection before using
 * m_signals. Only accept stores the selection marks and closes the dialog.
 */
#include "importers/widgets/CSmdlVerificationDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/widgets/DictionaryIds.h"
#include "importers/widgets/DictionaryWidgets.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/TextUtilities.h"
#include "panes/CLexicographicalView.h"
#include "platform/ui/DialogControls.h"
#include "ui/CFileDialogHlp.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace SigIds = SmdlVerificationDlgIds;

namespace {

constexpr int kColumnWidths[] = {40, 80, 160, 300, 40};

// Walks the model depth first, visiting an entry before its children: a root with children A and
// B, where A has child C, gives A, C, B. Only column 0 is followed, so each row is visited once.
// An invalid parent index starts at the top level.
void ForEachEntry(const QAbstractItemModel &model, const QModelIndex &parent,
                  const std::function<void(const QModelIndex &)> &visit)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        visit(entry);
        ForEachEntry(model, entry, visit);
    }
}

} // namespace

bool SaveTreeChecks(const CLexicographicalView &view)
{
    bool changed = false;
    ForEachEntry(*view.model(), QModelIndex(), [&view, &changed](const QModelIndex &entry) {
        const QVariant check = entry.data(Qt::CheckStateRole);
        if (!check.isValid())
            return;
        // An entry can have a check box and still lack an index item or a unit function; there is
        // then no mark to write.
        CAbstractIndexItem *item = view.IndexItemOf(entry);
        if (!item || !item->function)
            return;
        // Only a full check counts: a partially checked box is stored as 0, like an empty one.
        const int32_t mark = check.toInt() == Qt::Checked ? 1 : 0;
        // The comparison must come before the assignment below, which would make both sides equal.
        // Once true, the flag stays true for the remaining entries.
        changed = changed || item->function->FunctionCheckMark != mark;
        item->function->FunctionCheckMark = mark;
    });
    return changed;
}

CSmdlVerificationDlg::CSmdlVerificationDlg(CDocumentData &document, QWidget *parent,
                                           const CLexicographicalView *indexView)
    : QDialog(parent), m_document(document)
{
    // The order matters: OnInitDialog uses m_list and m_fileName and finds the other controls by
    // id, so BuildControls must have created them.
    SetDialogId(this, SigIds::Dialog);
    BuildControls();
    OnInitDialog(indexView);
}

void CSmdlVerificationDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("信号名選択と検査式生成"));
    auto *layout = new QVBoxLayout(this);
    m_list = WithControlId(new QTreeWidget(this), DictionaryIds::List);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumSize(640, 280);
    layout->addWidget(m_list, 1);

    auto *lower = new QHBoxLayout;
    lower->addWidget(MakeRangeGroup(this, SigIds::ShownGroup, QStringLiteral("表示する信号名")));
    auto *expression =
        WithControlId(new QGroupBox(QStringLiteral("検査式生成"), this), SigIds::ExpressionGroup);
    auto *expressionLayout = new QHBoxLayout(expression);
    expressionLayout->addWidget(MakeLabel(expression, SigIds::FileNameLabel, QStringLiteral("ファイル名")));
    m_fileName = WithControlId(new QLineEdit(expression), SigIds::FileName);
    m_fileName->setMinimumWidth(280);
    expressionLayout->addWidget(m_fileName, 1);
    QPushButton *choose = MakeButton(expression, SigIds::Choose, QStringLiteral("選択..."));
    QPushButton *execute = MakeButton(expression, SigIds::Execute, QStringLiteral("実行"));
    expressionLayout->addWidget(choose);
    expressionLayout->addWidget(execute);
    lower->addWidget(expression, 1);
    layout->addLayout(lower);
    AddOkCancelRow(this, layout);
    // Keeps Enter in the file name field from pressing one of these buttons, which a QDialog would
    // otherwise treat as candidates for its default button.
    for (QPushButton *button : {choose, execute})
        button->setAutoDefault(false);

    connect(m_list, &QTreeWidget::customContextMenuRequested, this,
            &CSmdlVerificationDlg::OnRClickSignalList);
    connect(choose, &QPushButton::clicked, this, &CSmdlVerificationDlg::OnChooseFile);
    connect(execute, &QPushButton::clicked, this, &CSmdlVerificationDlg::OnExecute);
    for (int id : {DictionaryIds::CurrentFunction, DictionaryIds::CurrentAndDescendants,
                   DictionaryIds::AllFunctions}) {
        // The clicked signal comes from a click, not from setChecked, so CheckRadio in
        // OnInitDialog does not run this handler. The list is refilled right after collecting to
        // keep its rows matched to the signals.
        connect(FindControl<QRadioButton>(this, id), &QRadioButton::clicked, this, [this] {
            CollectSignals();
            FillSignalList();
        });
    }
}

void CSmdlVerificationDlg::OnInitDialog(const CLexicographicalView *indexView)
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    // The tests run from left to right, so the check boxes are copied only with an active unit
    // function and an index view. The copy comes before CollectSignals so that the collection
    // works on the current marks, and the document counts as modified only when a mark really
    // changed.
    if (window && window->function && indexView && SaveTreeChecks(*indexView))
        MarkDocumentModified();
    // CollectSignals reads the range from the radio buttons, so the default must be checked first.
    CheckRadio(this, DictionaryIds::AllFunctions);
    CollectSignals();
    // Setting the labels also creates the five columns; widths set before that would be lost for
    // columns that do not exist yet.
    m_list->setHeaderLabels({LanguageText(u"番号", u"No."), LanguageText(u"項番", u"item no."),
                             LanguageText(u"ブロック名", u"block name"),
                             LanguageText(u"信号名", u"signal name"), LanguageText(u"種別", u"kind")});
    for (int column = 0; column < std::ssize(kColumnWidths); ++column)
        m_list->setColumnWidth(column, kColumnWidths[column]);
    // Replaces the 40 just set from the table, since the font may need more for five digits.
    m_list->setColumnWidth(0, NumberColumnWidth(m_list));
    FillSignalList();
    m_fileName->setText(DefaultFileName());

    const CMessageCatalog &catalogue = GetMessageCatalog();
    // The general pass over the captions goes first, so the texts set one by one below have the
    // last word.
    catalogue.TranslateDialogCaptions(this);
    setWindowTitle(LanguageText(u"信号名選択と検査式生成", u"signal selection and inspection expression"));
    FindControl<QGroupBox>(this, SigIds::ShownGroup)
        ->setTitle(LanguageText(u"表示する信号名", u"signals shown"));
    FindControl<QGroupBox>(this, SigIds::ExpressionGroup)
        ->setTitle(LanguageText(u"検査式生成", u"generate inspection expression"));
    FindControl<QLabel>(this, SigIds::FileNameLabel)->setText(LanguageText(u"ファイル名", u"file name"));
    FindControl<QPushButton>(this, SigIds::Choose)->setText(LanguageText(u"選択...", u"select..."));
    FindControl<QPushButton>(this, SigIds::Execute)->setText(LanguageText(u"実行", u"execute"));
    TranslateRangeButtons(this);
}

QString CSmdlVerificationDlg::DefaultFileName() const
{
    // Without core services the name is built from an empty document path.
    const CCoreServices *services = CCoreServices::Instance();
    return BuildOutputFileName(services ? services->DocumentPath() : QString(),
                               GetMessageCatalog().SmdlVerification(), QStringLiteral("csv"));
}

void CSmdlVerificationDlg::CollectSignals()
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    // Without an active unit function the signals collected earlier stay as they are.
    if (!window || !window->function)
        return;
    m_signals.Collect(*window->function, m_document.functionHolder.GetRoot(), RangeOf(this),
                      &m_document.functionHolder);
}

void CSmdlVerificationDlg::FillSignalList()
{
    m_list->clear();
    const std::vector<stSignal> &rows = m_signals.Rows();
    for (qsizetype i = 0; i < static_cast<qsizetype>(rows.size()); ++i) {
        const stSignal &row = rows[i];
        // Passing the list to the constructor appends the item at once, which keeps list and
        // signals in the same order and lets setSelected take effect, as an item outside a list
        // cannot be selected. The number is padded to five digits: i = 0 gives "00001", i = 41
        // gives "00042".
        auto *item = new QTreeWidgetItem(m_list, {QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                                  row.number, row.blockName, row.signalName, row.kind});
        item->setSelected(row.selected == 1);
    }
}

void CSmdlVerificationDlg::ReadListSelection()
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_signals.SetSelected(i, m_list->topLevelItem(i)->isSelected());
}

void CSmdlVerificationDlg::ShowSignalSelection()
{
    const std::vector<stSignal> &rows = m_signals.Rows();
    // Stops at the shorter of the list and the signals, so neither is read past its end.
    for (int i = 0; i < m_list->topLevelItemCount() && i < static_cast<int>(rows.size()); ++i)
        m_list->topLevelItem(i)->setSelected(rows[i].selected != 0);
}

void CSmdlVerificationDlg::OnRClickSignalList(const QPoint &position)
{
    QTreeWidgetItem *item = m_list->itemAt(position);
    // A click below the last row hits no item and gives -1; the menu still opens, as two of its
    // commands do not depend on a row.
    const int row = item ? m_list->indexOfTopLevelItem(item) : -1;
    QMenu menu(this);
    const std::pair<int, QString> commands[] = {
        {SigIds::SelectAll,
         LanguageText(u"すべての単位機能の信号名を選択", u"select the signals of all unit functions")},
        {SigIds::DeselectAll,
         LanguageText(u"すべての単位機能の信号名を非選択", u"deselect the signals of all unit functions")},
        {SigIds::SelectBelow, LanguageText(u"現在の単位機能の信号名とその子孫を選択",
                                           u"select the signals of this unit function and its descendants")},
        {SigIds::DeselectBelow,
         LanguageText(u"現在の単位機能の信号名とその子孫を非選択",
                      u"deselect the signals of this unit function and its descendants")}};
    for (const auto &[id, text] : commands)
        AddCommand(&menu, id, text);
    // The position is relative to the viewport, not to the list with its header, so the viewport
    // must do the mapping. Closing the menu without a choice gives null and runs nothing.
    if (QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(position)))
        RunMenuCommand(CommandId(chosen), row);
}

void CSmdlVerificationDlg::RunMenuCommand(int commandId, int row)
{
    m_clickedRow = row;
    // The two flags encode the four commands: SelectBelow gives select = true and allRows = false,
    // DeselectAll gives false and true.
    const bool select = commandId == SigIds::SelectAll || commandId == SigIds::SelectBelow;
    const bool allRows = commandId == SigIds::SelectAll || commandId == SigIds::DeselectAll;
    // Selections made in the list since the last command count, so the command
    // changes only the rows of its scope.
    ReadListSelection();
    m_signals.SetSelection(select, allRows, m_clickedRow);
    ShowSignalSelection();
}

void CSmdlVerificationDlg::OnChooseFile()
{
    const QString current = m_fileName->text().isEmpty() ? DefaultFileName() : m_fileName->text();
    CFileDialogHlp dialog(false, QFileDialog::DontUseNativeDialog, GetMessageCatalog().CsvFileFilter());
    // The flags are passed along because setParent without them would turn the dialog from a
    // window into a child widget embedded in this one.
    dialog.setParent(this, dialog.windowFlags());
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The current name is split into folder and file so the dialog opens where the last choice
    // was; a relative name is resolved against the working directory.
    dialog.setDirectory(QFileInfo(current).absolutePath());
    dialog.selectFile(QFileInfo(current).fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_fileName->setText(dialog.selectedFiles().first());
}

void CSmdlVerificationDlg::OnExecute()
{
    // Writing the file uses the selection as it stands in the list, without storing it in the
    // document; that is left to accept.
    ReadListSelection();
    m_verification.WriteInspectionExpressions(m_fileName->text(), m_signals.Selected());
}

void CSmdlVerificationDlg::accept()
{
    ReadListSelection();
    // The marks are stored before QDialog::accept, so whoever is told of the acceptance already
    // finds them in the document.
    m_signals.StoreSelectMarks();
    MarkDocumentModified();
    QDialog::accept();
}
