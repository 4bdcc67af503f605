#include "panes/CFunctionListView.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/FunctionNameRules.h"
#include "panes/CPaneSignals.h"
#include "panes/ControlIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/FunctionNameField.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kMargin = 10;
constexpr int kLabelTop = 14;
constexpr int kListTop = 40;
constexpr int kFunctionIdRole = Qt::UserRole;
// The names keep at least this width when the pane is narrow.
constexpr int kLeastNameWidth = 120;

struct stColumn
{
    std::function<QString()> header;
    // The heading shown where the whole one is wider than the column; none for the other columns.
    std::function<QString()> shortHeader;
    Qt::Alignment alignment;
    int width;
};

const stColumn kColumns[CFunctionListView::ColumnCount] = {
    {[] { return GetMessageCatalog().OutlineNumber(); }, {}, Qt::AlignLeft, 96},
    {[] { return GetMessageCatalog().UsageInTableOfContents(); },
     [] { return GetMessageCatalog().FunctionListPlacementHeading(); }, Qt::AlignRight, 64},
    {[] { return GetMessageCatalog().UsageInFnStatements(); },
     [] { return GetMessageCatalog().FunctionListCallHeading(); }, Qt::AlignRight, 64},
    {[] { return GetMessageCatalog().FunctionName(); }, {}, Qt::AlignLeft, 256},
    {[] { return GetMessageCatalog().UniqueLabel(); }, {}, Qt::AlignLeft, 96},
};

// A unit function on a cycle counts as the largest unsigned placement count,
// so that its "∞" sorts after every number.
uint32_t PlacementKey(const CZupFunction &function)
{
    return function.OnCycle ? UINT32_MAX : static_cast<uint32_t>(function.PlacementCount);
}

bool Precedes(int column, const CZupFunction &a, const CZupFunction &b)
{
    switch (column) {
    case CFunctionListView::PlacementColumn:
        return PlacementKey(a) < PlacementKey(b);
    case CFunctionListView::FnCallColumn:
        return static_cast<uint32_t>(a.CallCount) < static_cast<uint32_t>(b.CallCount);
    case CFunctionListView::NameColumn:
        return a.Name < b.Name;
    case CFunctionListView::UniqueLabelColumn:
        return a.UniqueLabel < b.UniqueLabel;
    default:
        return a.PrecedesInOutline(b);
    }
}

QStringList CellTexts(const CZupFunction &function)
{
    return {function.GetLabel(), function.FormatPlacementCount(), QString::number(function.CallCount),
            function.Name, function.UniqueLabel};
}

// The list view's grid lines: each cell draws its right and bottom edges.
class CGridDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect cell = option.rect;
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->restore();
    }
};

CCoreServices::Answer Ask(const QString &question)
{
    CCoreServices *services = CCoreServices::Instance();
    return services ? services->MessageBox(question, CCoreServices::Icon::Question,
                                           CCoreServices::Buttons::OkCancel)
                    : CCoreServices::Answer::Ok;
}

void SetModified()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

void ShowFunctionWindow(CZupFunction *function)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindow(function);
}

} // namespace

CFunctionListView::CFunctionListView(CDocumentData &document, QWidget *parent)
    : QWidget(parent), m_document(document)
{
    SetDialogId(this, FunctionListView::Dialog);
    CreateControls();
    OnInitDialog();
}

CFunctionListView *CFunctionListView::CreateForFrame(QWidget &frame, const CPaneSignals &paneSignals)
{
    auto *view = new CFunctionListView(GetDocumentData(), &frame);
    connect(&paneSignals, &CPaneSignals::PanesUpdated, view, &CFunctionListView::RequestRefresh);
    connect(&paneSignals, &CPaneSignals::FunctionWindowActivated, view,
            &CFunctionListView::SelectActiveFunction);
    return view;
}

void CFunctionListView::CreateControls()
{
    m_label = MakeLabel(this, FunctionListView::NameLabel, QStringLiteral("単位機能名:"));
    m_name = MakeLineEdit(this, FunctionListView::NameEdit, LineLimits::PartLength);
    KeepFunctionNameClean(*m_name);
    m_new = MakeButton(this, FunctionListView::New, QStringLiteral("新規"));
    m_delete = MakeButton(this, FunctionListView::Delete, QStringLiteral("削除"));
    m_list = new QTreeWidget(this);
    // Shown when the pane is first seen: a list behind another tab neither lays out nor measures its
    // headings.
    m_list->hide();
    SetControlId(m_list, FunctionListView::List);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    m_list->setItemDelegate(new CGridDelegate(m_list));
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setStretchLastSection(false);

    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CFunctionListView::OnColumnClick);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFunctionListView::OnItemChanged);
    connect(m_name, &QLineEdit::textChanged, this, &CFunctionListView::OnNameChange);
    connect(m_new, &QPushButton::clicked, this, &CFunctionListView::OnNew);
    connect(m_delete, &QPushButton::clicked, this, &CFunctionListView::OnDelete);
}

void CFunctionListView::OnInitDialog()
{
    m_new->setEnabled(false);
    m_delete->setEnabled(false);
    QStringList headers;
    for (const stColumn &column : kColumns)
        headers.append(column.header());
    m_list->setHeaderLabels(headers);
    for (int i = 0; i < ColumnCount; ++i) {
        m_list->headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
        m_list->headerItem()->setToolTip(i, headers[i]);
        m_list->setColumnWidth(i, kColumns[i].width);
    }
    m_sortColumn = OutlineColumn;
    m_descending = false;
    m_document.functionHolder.Update();
    Refresh();
    GetMessageCatalog().TranslateDialogCaptions(this);
    m_label->setText(GetMessageCatalog().FunctionName());
    for (QWidget *control :
         {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_new), static_cast<QWidget *>(m_delete)})
        control->resize(control->sizeHint());
    m_name->resize(m_name->width(), m_delete->height());
}

void CFunctionListView::Refresh()
{
    m_refreshPending = false;
    m_stale = false;
    CollectFunctions();
    SortFunctions();
    FillList();
}

void CFunctionListView::CollectFunctions()
{
    m_functions.clear();
    for (auto &[id, function] : m_document.functionHolder.Functions())
        m_functions.push_back(&function);
    m_collectedStamp = m_document.functionHolder.RecordsStamp();
}

void CFunctionListView::SortFunctions()
{
    const int column = m_sortColumn;
    const bool descending = m_descending;
    std::stable_sort(m_functions.begin(), m_functions.end(),
                     [column, descending](const CZupFunction *a, const CZupFunction *b) {
                         return descending ? Precedes(column, *b, *a) : Precedes(column, *a, *b);
                     });
    m_list->header()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool CFunctionListView::ListShowsFunctions() const
{
    if (m_list->topLevelItemCount() != static_cast<int>(m_functions.size()))
        return false;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_list->topLevelItem(row);
        const CZupFunction &function = *m_functions[static_cast<size_t>(row)];
        if (item->data(0, kFunctionIdRole).toULongLong() != function.InternalID)
            return false;
        const QStringList texts = CellTexts(function);
        for (int column = 0; column < ColumnCount; ++column) {
            if (item->text(column) != texts[column])
                return false;
        }
    }
    return true;
}

void CFunctionListView::FillList()
{
    const bool sync = std::exchange(m_selectionSync, false);
    m_delete->setEnabled(false);
    // Rows that would come out the same are kept: the list only starts over as a new fill does.
    if (ListShowsFunctions()) {
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
        m_list->verticalScrollBar()->setValue(0);
        m_selectionSync = sync;
        return;
    }
    {
        // The rows go with their selection in one notice: the tree widget's own notices would
        // mark each selected cell of a row about to go.
        const QSignalBlocker quiet(m_list->selectionModel());
        m_list->clear();
    }
    QList<QTreeWidgetItem *> rows;
    rows.reserve(static_cast<qsizetype>(m_functions.size()));
    for (const CZupFunction *function : m_functions) {
        auto *row = new QTreeWidgetItem(CellTexts(*function));
        row->setData(0, kFunctionIdRole, QVariant::fromValue<qulonglong>(function->InternalID));
        for (int i = 0; i < ColumnCount; ++i)
            row->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
        rows.append(row);
    }
    m_list->addTopLevelItems(rows);
    m_selectionSync = sync;
}

void CFunctionListView::OnColumnClick(int column)
{
    if (column < 0)
        return;
    if (column == m_sortColumn) {
        m_descending = !m_descending;
    } else {
        m_sortColumn = column;
        m_descending = false;
    }
    SortFunctions();
    FillList();
}

void CFunctionListView::OnItemChanged()
{
    const std::vector<int> rows = SelectedRows();
    if (m_selectionSync && rows.size() == 1) {
        if (CZupFunction *function = FunctionAt(rows.front()))
            ShowFunctionWindow(function);
    }
    m_delete->setEnabled(!rows.empty());
}

void CFunctionListView::SelectFunction(const CZupFunction *function)
{
    m_selectionSync = false;
    const auto found = std::find(m_functions.begin(), m_functions.end(), function);
    const int row = found == m_functions.end() ? -1 : static_cast<int>(found - m_functions.begin());
    if (GetSelectedCount() <= 1) {
        m_list->clearSelection();
        if (row >= 0) {
            QTreeWidgetItem *item = m_list->topLevelItem(row);
            m_list->setCurrentItem(item);
            item->setSelected(true);
            m_list->scrollToItem(item);
        }
    }
    m_delete->setEnabled(row >= 0);
    m_selectionSync = true;
}

int CFunctionListView::GetSelectedCount() const
{
    return static_cast<int>(SelectedRows().size());
}

std::vector<int> CFunctionListView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows()) {
        if (index.row() < static_cast<int>(m_functions.size()))
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

CZupFunction *CFunctionListView::FunctionAt(int row) const
{
    const QTreeWidgetItem *item = m_list->topLevelItem(row);
    return item ? m_document.functionHolder.FindById(item->data(0, kFunctionIdRole).toULongLong()) : nullptr;
}

std::vector<CZupFunction *> CFunctionListView::FunctionsAt(const std::vector<int> &rows) const
{
    // While the holder has the records it had when they were collected, each row's is at hand.
    const bool collected = m_collectedStamp == m_document.functionHolder.RecordsStamp();
    std::vector<CZupFunction *> functions;
    functions.reserve(rows.size());
    for (int row : rows) {
        CZupFunction *function = collected ? m_functions[static_cast<size_t>(row)] : FunctionAt(row);
        if (function)
            functions.push_back(function);
    }
    return functions;
}

void CFunctionListView::OnNameChange()
{
    // The name is checked as it will be set: a text set without typing is not cleaned yet.
    const QString name = CleanFunctionName(m_name->text());
    m_new->setEnabled(!name.isEmpty() && (m_document.environment.EnableDuplicateFunctionName ||
                                          !m_document.functionHolder.FindByName(name)));
}

void CFunctionListView::OnNew()
{
    m_new->setEnabled(false);
    const QString name = CleanFunctionName(m_name->text());
    m_name->clear();
    if (name.isEmpty() || !AcceptFunctionName(m_document, name))
        return;
    CFunctionHolder &holder = m_document.functionHolder;
    CZupFunction *created = holder.CreateFunction(name);
    const uint64_t id = created->InternalID;
    holder.Update();
    holder.UpdateViews();
    SetModified();
    // The refresh may have run anything; the new record is looked up again.
    if (m_document.environment.OpenTabWhenCreateFunction)
        ShowFunctionWindow(holder.FindById(id));
}

void CFunctionListView::OnDelete()
{
    const std::vector<int> rows = SelectedRows();
    m_delete->setEnabled(false);
    if (rows.empty())
        return;
    if (rows.size() == 1) {
        DeleteOne(rows.front());
        return;
    }
    if (Ask(GetMessageCatalog().FunctionsWillBeDeletedCompletely(static_cast<qsizetype>(rows.size()))) !=
        CCoreServices::Answer::Ok)
        return;
    DeleteSeveral(rows);
}

void CFunctionListView::DeleteOne(int row)
{
    CZupFunction *function = FunctionAt(row);
    if (!function)
        return;
    const uint64_t id = function->InternalID;
    if ((function->PlacementCount != 0 || function->OnCycle) &&
        Ask(GetMessageCatalog().FunctionWillBeRemovedFromToc(function->Name)) != CCoreServices::Answer::Ok)
        return;
    CFunctionHolder &holder = m_document.functionHolder;
    // A question may have let a refresh run; the record is looked up again.
    function = holder.FindById(id);
    if (!function || (function->CallCount != 0 && Ask(GetMessageCatalog().FnStatementsPointingWillBeDeleted(
                                                      function->Name)) != CCoreServices::Answer::Ok))
        return;
    function = holder.FindById(id);
    if (!function)
        return;
    holder.DeleteFunction(function);
    // The root refuses deletion; a refusal changes nothing.
    if (holder.FindById(id))
        return;
    SetModified();
    holder.UpdateViews();
}

// One deletion and one refresh for the whole selection, so that deleting
// thousands of rows costs as much as one refresh of the rest.
void CFunctionListView::DeleteSeveral(const std::vector<int> &rows)
{
    CFunctionHolder &holder = m_document.functionHolder;
    std::vector<CZupFunction *> functions = FunctionsAt(rows);
    const auto root = std::find(functions.begin(), functions.end(), holder.GetRoot());
    if (root != functions.end()) {
        functions.erase(root);
        std::vector<uint64_t> ids;
        ids.reserve(functions.size());
        for (const CZupFunction *function : functions)
            ids.push_back(function->InternalID);
        const uint64_t stamp = holder.RecordsStamp();
        holder.DeleteFunction(holder.GetRoot());
        // The refusal's message may have let the records change; then they are looked up again.
        if (holder.RecordsStamp() != stamp) {
            functions.clear();
            for (uint64_t id : ids) {
                CZupFunction *function = holder.FindById(id);
                if (function && function != holder.GetRoot())
                    functions.push_back(function);
            }
        }
    }
    if (functions.empty())
        return;
    holder.DeleteFunctions(functions);
    SetModified();
    holder.UpdateViews();
}

void CFunctionListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutControls(width(), height());
}

void CFunctionListView::LayoutControls(int width, int height)
{
    const int deleteWidth = m_delete->width();
    const int newWidth = m_new->width();
    const int labelWidth = m_label->width();
    m_delete->move(width - deleteWidth, kMargin);
    m_new->move(width - newWidth - deleteWidth - kMargin, kMargin);
    m_label->move(kMargin, kLabelTop);
    const int nameHeight = m_delete->height();
    const int room = width - labelWidth - newWidth - deleteWidth - 4 * kMargin;
    if (room > kMargin) {
        m_name->setGeometry(labelWidth + 2 * kMargin, kMargin, room, nameHeight);
        m_label->show();
    } else {
        m_name->setGeometry(kMargin, kMargin, width - newWidth - deleteWidth - 3 * kMargin, nameHeight);
        m_label->hide();
    }
    m_list->setGeometry(0, kListTop, width, height - kListTop);
}

bool CFunctionListView::InSight() const
{
    // A pane behind another tab of its dock area stays visible to Qt, moved out of the window.
    return isVisible() && !visibleRegion().isEmpty();
}

void CFunctionListView::RequestRefresh()
{
    if (!InSight()) {
        m_stale = true;
        WatchDockSighting();
        return;
    }
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // Refreshes come from inside edits and window changes: the list is rebuilt
    // once they are over, never under a handler of its own.
    QTimer::singleShot(0, this, [this] {
        if (!m_refreshPending)
            return;
        Refresh();
        SelectActiveFunction();
    });
}

void CFunctionListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WatchDockSighting();
    if (InSight())
        ComeIntoSight();
}

void CFunctionListView::ComeIntoSight()
{
    ShowListFirstTime();
    RefreshIfStale();
}

void CFunctionListView::ShowListFirstTime()
{
    if (!m_list->isHidden())
        return;
    FitHeadings();
    FitColumnsToPane();
    m_list->show();
}

void CFunctionListView::FitHeadings()
{
    // A heading wider than its designed column widens it, but the usage headings give way to
    // short ones, their whole headings in the tool tips, so that the names and labels stay in
    // view and every heading reads whole.
    const QHeaderView *header = m_list->header();
    for (int i = 0; i < ColumnCount; ++i) {
        if (kColumns[i].shortHeader && header->sectionSizeHint(i) > kColumns[i].width)
            m_list->headerItem()->setText(i, kColumns[i].shortHeader());
        m_list->setColumnWidth(i, std::max(m_list->columnWidth(i), header->sectionSizeHint(i)));
    }
}

void CFunctionListView::FitColumnsToPane()
{
    // The names take the room the other columns leave, up to their designed width, so that
    // the labels after them are in view at the pane's width. Where that room is short of the
    // names' least width, the other columns first give up what they hold beyond their
    // headings and contents: the outline numbers and counts are short.
    int others = 0;
    for (int i = 0; i < ColumnCount; ++i)
        others += i == NameColumn ? 0 : m_list->columnWidth(i);
    const int room = m_list->width() - 2 * m_list->frameWidth() -
                     m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    const int least = std::max(kLeastNameWidth, m_list->header()->sectionSizeHint(NameColumn));
    for (int i = 0; i < ColumnCount && room - others < least; ++i) {
        if (i == NameColumn)
            continue;
        const int needed = std::max(m_list->header()->sectionSizeHint(i),
                                    static_cast<const QAbstractItemView *>(m_list)->sizeHintForColumn(i));
        const int given = std::max(0, std::min(least - (room - others), m_list->columnWidth(i) - needed));
        m_list->setColumnWidth(i, m_list->columnWidth(i) - given);
        others -= given;
    }
    m_list->setColumnWidth(NameColumn, std::max(least, std::min(room - others, kColumns[NameColumn].width)));
}

void CFunctionListView::WatchDockSighting()
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *dock = qobject_cast<QDockWidget *>(ancestor)) {
            // The dock says when its tab comes forward, which no event of the list's own tells.
            connect(dock, &QDockWidget::visibilityChanged, this, &CFunctionListView::OnDockVisibility,
                    Qt::UniqueConnection);
            return;
        }
    }
}

void CFunctionListView::OnDockVisibility(bool visible)
{
    if (visible)
        ComeIntoSight();
}

void CFunctionListView::RefreshIfStale()
{
    if (!m_stale)
        return;
    Refresh();
    SelectActiveFunction();
}

void CFunctionListView::SelectActiveFunction()
{
    if (CZupFunction *active = CCoreServices::ActiveFunction())
        SelectFunction(active);
}
