/*
 * Joins a page view and a tool bar whose commands call straight into that view. The page number
 * runs both ways: the field scrolls the view, and the view's CurrentPageChanged writes the field
 * with its signals blocked, so the two do not answer each other. Printing is left to the function
 * given at construction, and its result decides whether the dialog closes.
 */
#include "ui/CPrintPreviewWindow.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/ui/DialogFit.h"
#include "ui/CPreviewPageView.h"

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

CPrintPreviewWindow::CPrintPreviewWindow(stPreviewPages pages, std::function<bool(QWidget *)> print,
                                         QWidget *parent)
    : QDialog(parent), m_print(std::move(print))
{
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(GetMessageCatalog().PrintPreview());
    setSizeGripEnabled(true);
    m_view = new CPreviewPageView(std::move(pages), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs m_view, whose page count it reads, and creates m_pageField, which the tab order and
    // ShowPageNumber use below. Coming before the view is added, it also puts the bar on top.
    BuildToolBar(*layout);
    layout->addWidget(m_view);
    // Tab follows reading order: the tool bar's page field, then the pages below it.
    setTabOrder(m_pageField, m_view);
    connect(m_view, &CPreviewPageView::CurrentPageChanged, this, &CPrintPreviewWindow::ShowPageNumber);
    // The preview takes the room the screen has.
    resize(DialogRoomOnScreen(*this));
    // Fills the field at once, as the signal reports only later changes; a run without pages
    // reports 0, which the field raises to 1.
    ShowPageNumber(m_view->CurrentPage());
    m_view->setFocus();
}

// Finds the action by object name among the window's children; null when no action has that name.
QAction *CPrintPreviewWindow::Command(const QString &name) const
{
    return findChild<QAction *>(name);
}

QAction *CPrintPreviewWindow::AddCommand(const QString &name, const QString &text,
                                         const std::function<void()> &run)
{
    // The window owns the action, which is what lets Command find it; its shortcut works once the
    // action is added to the bar.
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, run);
    return action;
}

void CPrintPreviewWindow::BuildToolBar(QLayout &layout)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Keeps the bar itself from taking the keyboard focus.
    bar->setFocusPolicy(Qt::NoFocus);
    QAction *print = AddCommand(QStringLiteral("printAction"), catalog.Print(), [this] { Print(); });
    print->setShortcut(QKeySequence::Print);
    bar->addAction(print);
    bar->addSeparator();
    bar->addAction(
        AddCommand(QStringLiteral("fitWidthAction"), catalog.FitPageWidth(), [this] { m_view->FitWidth(); }));
    bar->addAction(AddCommand(QStringLiteral("fitPageAction"), catalog.FitWholePage(),
                              [this] { m_view->FitWholePage(); }));
    QAction *zoomIn =
        AddCommand(QStringLiteral("zoomInAction"), catalog.ZoomIn(), [this] { m_view->ZoomIn(); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    bar->addAction(zoomIn);
    QAction *zoomOut =
        AddCommand(QStringLiteral("zoomOutAction"), catalog.ZoomOut(), [this] { m_view->ZoomOut(); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    bar->addAction(zoomOut);
    bar->addSeparator();
    const int count = m_view->PageCount();
    QAction *first =
        AddCommand(QStringLiteral("firstPageAction"), catalog.FirstPage(), [this] { m_view->ShowPage(1); });
    first->setShortcuts({QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)});
    bar->addAction(first);
    // On page 1 this asks for page 0, which ShowPage clamps back to 1.
    bar->addAction(AddCommand(QStringLiteral("previousPageAction"), catalog.PreviousPage(),
                              [this] { m_view->ShowPage(m_view->CurrentPage() - 1); }));
    m_pageField = new QSpinBox(bar);
    m_pageField->setObjectName(QStringLiteral("pageNumber"));
    // Even an empty run needs a valid range, so it becomes 1 to 1; ShowPage then does nothing.
    m_pageField->setRange(1, std::max(1, count));
    m_pageField->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The value is reported when the entry is finished: typing 12 does not go to page 1 on the
    // way.
    m_pageField->setKeyboardTracking(false);
    m_pageField->setAlignment(Qt::AlignRight);
    connect(m_pageField, &QSpinBox::valueChanged, this, [this](int page) { m_view->ShowPage(page); });
    bar->addWidget(m_pageField);
    auto *ofPages = new QLabel(QStringLiteral(" ") + catalog.OfPages(count) + QStringLiteral(" "), bar);
    ofPages->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(ofPages);
    bar->addAction(AddCommand(QStringLiteral("nextPageAction"), catalog.NextPage(),
                              [this] { m_view->ShowPage(m_view->CurrentPage() + 1); }));
    QAction *last = AddCommand(QStringLiteral("lastPageAction"), catalog.LastPage(),
                               [this] { m_view->ShowPage(m_view->PageCount()); });
    last->setShortcuts({QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)});
    bar->addAction(last);
    bar->addSeparator();
    bar->addAction(AddCommand(QStringLiteral("closeAction"), catalog.Close(), [this] { reject(); }));
    layout.addWidget(bar);
}

void CPrintPreviewWindow::ShowPageNumber(int page)
{
    // Unblocked, a page change from scrolling would come back through valueChanged as ShowPage and
    // pull the view to that page's top.
    const QSignalBlocker quiet(m_pageField);
    m_pageField->setValue(page);
}

void CPrintPreviewWindow::Print()
{
    // With no print function, or when it returns false, the preview stays open.
    if (m_print && m_print(this))
        accept();
}
