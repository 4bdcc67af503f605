/*
 * Runs a dialog of stacked pages where a page's index equals its row in the navigation beside it:
 * AddPage appends to both, and selecting a row shows the page of that index. Exactly one of m_tree
 * and m_list is created, and the navigation helpers branch on m_tree to find which. OK validates
 * all pages, then stores them one by one, and jumps to a page that refuses. Cancel tells each page
 * before the dialog closes.
 */
#include "app/CMyMFCPropertySheet.h"

#include "app/CSheetNavigationDelegate.h"
#include "app/OnlineManual.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CSheetPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpButtonId = 9;
constexpr int kCancelButtonId = 2;
constexpr int kOkButtonId = 1;

} // namespace

CMyMFCPropertySheet::CMyMFCPropertySheet(const QString &caption, Navigation navigation, int navigationWidth,
                                         QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    m_pages = new QStackedWidget(this);
    QAbstractItemView *navigationView = nullptr;
    if (navigation == Navigation::Tree) {
        m_tree = new QTreeWidget(this);
        m_tree->header()->hide();
        m_tree->setRootIsDecorated(false);
        // When the tree has no current item, indexOfTopLevelItem gives -1, which OnActivatePage
        // ignores.
        connect(m_tree, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem *item) { OnActivatePage(m_tree->indexOfTopLevelItem(item)); });
        navigationView = m_tree;
    } else {
        m_list = new QListWidget(this);
        connect(m_list, &QListWidget::currentRowChanged, this, &CMyMFCPropertySheet::OnActivatePage);
        navigationView = m_list;
    }
    navigationView->setItemDelegate(new CSheetNavigationDelegate(navigationView));
    navigationView->setFixedWidth(navigationWidth);

    const bool english = GetMessageCatalog().GetLanguage() == kLanguageEnglish;
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(
        english ? QStringLiteral("Cancel") : QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    // The button box orders its own buttons by platform style. Help stays outside it, so the row
    // layout below can hold it at the left.
    m_help = new QPushButton(english ? QStringLiteral("Help") : QStringLiteral("ヘルプ"), this);
    m_ok = ok;
    m_cancel = cancel;
    SetControlId(ok, kOkButtonId);
    SetControlId(cancel, kCancelButtonId);
    SetControlId(m_help, kHelpButtonId);
    ok->setDefault(true);
    // Both slots are virtual, so these signals run the overrides below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { OpenManualPage(GetManualPageForWindow(this)); });

    auto *body = new QHBoxLayout;
    body->addWidget(navigationView);
    body->addWidget(m_pages, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_help);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow);
}

void CMyMFCPropertySheet::AddPage(CSheetPage *page)
{
    m_pages->addWidget(page);
    if (m_tree)
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{page->Title()}));
    else
        m_list->addItem(page->Title());
    FitNavigationWidth();
    KeepButtonsLastInTabOrder();
}

void CMyMFCPropertySheet::KeepButtonsLastInTabOrder()
{
    // The focus chain is a ring that includes the sheet, so the walk from the stack ends there. It
    // keeps the last widget found inside the pages; if there is none, the stack itself stands in.
    QWidget *last = m_pages;
    for (QWidget *next = m_pages->nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (m_pages->isAncestorOf(next))
            last = next;
    }
    // Each call moves the second widget behind the first, so the three must run in this order.
    // Placing Cancel after OK first would leave it behind once OK is moved after Help.
    setTabOrder(last, m_help);
    setTabOrder(m_help, m_ok);
    setTabOrder(m_ok, m_cancel);
}

void CMyMFCPropertySheet::FitNavigationWidth()
{
    QAbstractItemView *view = m_tree ? static_cast<QAbstractItemView *>(m_tree) : m_list;
    // Room for the widest title, the frame on both sides and a scroll bar: a hint of 150, a frame
    // of 1 and a scroll bar of 16 need 168 pixels.
    const int needed = view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                       view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // setFixedWidth also sets the minimum width, so this compares with the present width. The view
    // can grow with each page but does not shrink.
    if (needed > view->minimumWidth())
        view->setFixedWidth(needed);
}

int CMyMFCPropertySheet::GetPageCount() const
{
    return m_pages->count();
}

CSheetPage *CMyMFCPropertySheet::GetPage(int index) const
{
    // Gives null for an index outside the stack.
    return qobject_cast<CSheetPage *>(m_pages->widget(index));
}

void CMyMFCPropertySheet::SetActivePage(int index)
{
    if (GetPageCount() == 0)
        return;
    SelectInNavigation(index >= 0 && index < GetPageCount() ? index : 0);
}

int CMyMFCPropertySheet::GetActiveIndex() const
{
    return m_pages->currentIndex();
}

void CMyMFCPropertySheet::SelectInNavigation(int index)
{
    if (m_tree)
        m_tree->setCurrentItem(m_tree->topLevelItem(index));
    else
        m_list->setCurrentRow(index);
    // The view emits no signal when the row is already current, so the page is activated here as
    // well. After a signal this call just repeats the same settings.
    OnActivatePage(index);
}

void CMyMFCPropertySheet::OnActivatePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    // User clicks and calls from code both end here, which keeps the remembered page in step with
    // the shown one.
    m_lastActivated = index;
    m_pages->setCurrentIndex(index);
}

void CMyMFCPropertySheet::accept()
{
    // Every page is checked before any stores: a page that refuses leaves the
    // earlier pages' values unstored, and Cancel after it stores nothing.
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!GetPage(i)->Validate()) {
            SelectInNavigation(i);
            return;
        }
    }
    // A page can still refuse while storing. The sheet then stays open on it, and the pages before
    // it have already stored their values.
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!GetPage(i)->Store()) {
            SelectInNavigation(i);
            return;
        }
    }
    QDialog::accept();
}

void CMyMFCPropertySheet::reject()
{
    // Escape and the close box also come through reject(), so pages hear of those too.
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->OnCancel();
    QDialog::reject();
}
