#include "panes/CFunctionListView.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/FunctionNameRules.h"
#include "panes/CFunctionListModel.h"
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
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kMargin = 10;
constexpr int kLabelTop = 14;
constexpr int kListTop = 40;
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

static_assert(CFunctionListModel::kColumnCount == CFunctionListView::ColumnCount);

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
    connect(&paneSignals, &CPaneSignals::FunctionRenamed, view, &CFunctionListView::ShowFunctionName);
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
    m_list = new QTreeView(this);
    m_model = new CFunctionListModel(m_document.functionHolder, m_list);
    m_list->setModel(m_model);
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
    for (int i = 0; i < ColumnCount; ++i) {
        const QString heading = kColumns[i].header();
        m_model->SetHeading(i, heading, heading, kColumns[i].alignment);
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
    std::vector<const CZupFunction *> functions = CollectFunctions();
    SortFunctions(functions);
    FillList(functions);
}

std::vector<const CZupFunction *> CFunctionListView::CollectFunctions() const
{
    std::vector<const CZupFunction *> functions;
    const auto &records = std::as_const(m_document.functionHolder).Functions();
    functions.reserve(records.size());
    for (const auto &[id, function] : records)
        functions.push_back(&function);
    return functions;
}

void CFunctionListView::SortFunctions(std::vector<const CZupFunction *> &functions)
{
    if (m_sortColumn == OutlineColumn) {
        SortByOutline(functions);
    } else {
        std::stable_sort(
            functions.begin(), functions.end(),
            [this](const CZupFunction *a, const CZupFunction *b) { return ListsBefore(*a, *b); });
    }
    m_list->header()->setSortIndicator(m_sortColumn, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CFunctionListView::SortByOutline(std::vector<const CZupFunction *> &functions) const
{
    // The order of CZupFunction::PrecedesInOutline with its keys read once, side by side: the
    // records lie scattered, and a comparison that reads them costs a miss each time. No two
    // unit functions share a placement, so the first of a unit function's outline numbers
    // decides between two of them as their whole sets would.
    struct stKey
    {
        const OutlinePath *path;
        int32_t unplaced;
        const CZupFunction *function;
    };
    const bool primary = m_document.environment.DistinguishPrimaryOutlineNumber != 0;
    std::vector<stKey> keys;
    keys.reserve(functions.size());
    for (const CZupFunction *function : functions) {
        const OutlinePath *path = nullptr;
        if (!function->OutlinePositions.empty())
            path = primary ? &function->PrimaryOutlinePosition : &*function->OutlinePositions.begin();
        keys.push_back({path, function->UnplacedNumber, function});
    }
    const auto precedes = [](const stKey &a, const stKey &b) {
        if (!a.path)
            return !b.path && a.unplaced < b.unplaced;
        return !b.path || *a.path < *b.path;
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const stKey &a, const stKey &b) {
        return m_descending ? precedes(b, a) : precedes(a, b);
    });
    for (size_t i = 0; i < keys.size(); ++i)
        functions[i] = keys[i].function;
}

bool CFunctionListView::ListsBefore(const CZupFunction &first, const CZupFunction &second) const
{
    return m_descending ? Precedes(m_sortColumn, second, first) : Precedes(m_sortColumn, first, second);
}

void CFunctionListView::FillList(const std::vector<const CZupFunction *> &functions)
{
    std::vector<uint64_t> ids;
    ids.reserve(functions.size());
    for (const CZupFunction *function : functions)
        ids.push_back(function->InternalID);
    const bool sync = std::exchange(m_selectionSync, false);
    m_delete->setEnabled(false);
    if (ids == m_model->Ids()) {
        // The same rows: they stay, but selection, current row and scroll start over as a new fill's do.
        m_list->clearSelection();
        m_list->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        m_model->EveryRowChanged();
        m_list->verticalScrollBar()->setValue(0);
    } else {
        m_model->Reset(std::move(ids));
    }
    m_selectionSync = sync;
}

void CFunctionListView::ShowFunctionName(const CZupFunction &function)
{
    // A refill to come shows the name anyway.
    if (m_stale || m_refreshPending)
        return;
    const int row = m_model->RowOf(function.InternalID);
    if (row < 0) {
        RequestRefresh();
        return;
    }
    if (m_sortColumn != NameColumn) {
        m_model->RowChanged(row);
        return;
    }
    // The other rows keep their order: the row goes where the name sorts among them, after the
    // equal ones that the collection's order (by internal id) puts before it.
    const std::vector<uint64_t> &ids = m_model->Ids();
    const CFunctionHolder &holder = m_document.functionHolder;
    int low = 0;
    int high = int(ids.size()) - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        const CZupFunction *other = holder.FindById(ids[size_t(middle < row ? middle : middle + 1)]);
        const bool before =
            other && (ListsBefore(*other, function) ||
                      (!ListsBefore(function, *other) && other->InternalID < function.InternalID));
        if (before)
            low = middle + 1;
        else
            high = middle;
    }
    m_model->RowChanged(row);
    m_model->MoveRow(row, low);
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
    std::vector<const CZupFunction *> functions;
    for (uint64_t id : m_model->Ids()) {
        if (const CZupFunction *function = std::as_const(m_document.functionHolder).FindById(id))
            functions.push_back(function);
    }
    SortFunctions(functions);
    FillList(functions);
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
    const int row = function ? m_model->RowOf(function->InternalID) : -1;
    if (GetSelectedCount() <= 1) {
        m_list->clearSelection();
        if (row >= 0) {
            const QModelIndex index = m_model->index(row, 0);
            m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
            m_list->scrollTo(index);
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
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

CZupFunction *CFunctionListView::FunctionAt(int row) const
{
    const std::vector<uint64_t> &ids = m_model->Ids();
    return row >= 0 && size_t(row) < ids.size() ? m_document.functionHolder.FindById(ids[size_t(row)])
                                                : nullptr;
}

std::vector<CZupFunction *> CFunctionListView::FunctionsAt(const std::vector<int> &rows) const
{
    std::vector<CZupFunction *> functions;
    functions.reserve(rows.size());
    for (int row : rows) {
        if (CZupFunction *function = FunctionAt(row))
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
            m_model->SetHeading(i, kColumns[i].shortHeader(), kColumns[i].header(), kColumns[i].alignment);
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
