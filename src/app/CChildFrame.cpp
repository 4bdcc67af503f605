#include "app/CChildFrame.h"

#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "app/CZUPView.h"
#include "app/CZup2RtfSplitter.h"
#include "app/CZup2RtfView.h"
#include "editor/CFunctionContentView.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

#include <QCloseEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <map>

namespace {

// The logic row asks for everything the other rows leave.
constexpr int kLogicRowStretch = 1;
constexpr int kLogicRow = 2;

std::map<CChildFrame::ViewKind, CChildFrame::ViewFactory> &Factories()
{
    static std::map<CChildFrame::ViewKind, CChildFrame::ViewFactory> factories;
    return factories;
}

QString PlaceholderName(CChildFrame::ViewKind kind)
{
    switch (kind) {
    case CChildFrame::ViewKind::Content:
        return QStringLiteral("CFunctionContentView");
    case CChildFrame::ViewKind::Logic:
        return QStringLiteral("CFunctionView");
    case CChildFrame::ViewKind::Input:
        return QStringLiteral("CInputView");
    case CChildFrame::ViewKind::Output:
        return QStringLiteral("COutputView");
    }
    return {};
}

// Counts the open function-window documents, stopping at two.
int CountOpenDocuments()
{
    OpenDocumentPosition position = GetFirstOpenDocument();
    int count = 0;
    while (count < 2 && GetNextOpenDocument(position))
        ++count;
    return count;
}

} // namespace

void CChildFrame::RegisterViewFactory(ViewKind kind, ViewFactory factory)
{
    Factories()[kind] = std::move(factory);
}

CChildFrame::CChildFrame(std::unique_ptr<CZUPDoc> document, QWidget *parent)
    : QMdiSubWindow(parent), m_document(std::move(document))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A function window has no system menu.
    setSystemMenu(nullptr);
    m_document->SetFrame(this);
    if (CZupFunction *function = GetFunction())
        setWindowTitle(function->Name);
    OnCreateClient();
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates oldState, Qt::WindowStates newState) {
                if (!(oldState & Qt::WindowActive) && (newState & Qt::WindowActive))
                    OnMDIActivate();
            });
}

CChildFrame::~CChildFrame()
{
    // The views go before the document they show.
    delete m_wndSplitter;
    m_wndSplitter = nullptr;
}

CZupFunction *CChildFrame::GetFunction() const
{
    return m_document ? m_document->m_pFunction : nullptr;
}

QWidget *CChildFrame::RowView(ViewKind kind) const
{
    switch (kind) {
    case ViewKind::Content:
        return m_contentView;
    case ViewKind::Logic:
        return m_logicView;
    case ViewKind::Input:
        return m_inputView;
    case ViewKind::Output:
        return m_outputView;
    }
    return nullptr;
}

void CChildFrame::SetLogicColumn(QWidget *view, CLogicColumnEdit *edit)
{
    m_pZupView->m_pFunctionView = view;
    m_pZupView->m_pLogicEdit = edit;
}

void CChildFrame::SetContentView(QWidget *view)
{
    m_pZupView->m_pContentView = view;
    m_pZupView->m_pLastRichPane = view;
}

void CChildFrame::SetAntecedentColumn(QWidget *view, QTextEdit *member, QTextEdit *state)
{
    m_pZupView->m_pInputView = view;
    m_pZupView->m_pInputEdit1 = member;
    m_pZupView->m_pInputEdit2 = state;
}

void CChildFrame::SetConsequentColumn(QWidget *view, QTextEdit *member, QTextEdit *state)
{
    m_pZupView->m_pOutputView = view;
    m_pZupView->m_pOutputEdit1 = member;
    m_pZupView->m_pOutputEdit2 = state;
}

bool CChildFrame::IsBarDragged() const
{
    return (m_wndSplitter && m_wndSplitter->IsBarDragged()) ||
           (m_pLogicSplitter && m_pLogicSplitter->IsBarDragged());
}

void CChildFrame::ViewResized(QWidget *view)
{
    // Only the sizes the user gives are kept: not those of a window being built,
    // shown or laid out, nor those a window too small squeezes its columns to.
    if (m_applyingSizes || !IsBarDragged())
        return;
    if ((view == m_inputView || view == m_outputView) && !m_sideColumnQueued) {
        // The splitter is still placing its columns: the other side column follows once it is done.
        m_sideColumnQueued = true;
        QMetaObject::invokeMethod(this, &CChildFrame::FollowDraggedSideColumn, Qt::QueuedConnection);
    } else if (view == m_contentView) {
        m_pZupView->BalanceSideColumns();
    }
    m_pZupView->SaveColumnWidths();
}

void CChildFrame::FollowDraggedSideColumn()
{
    m_sideColumnQueued = false;
    // Either side column may have changed in the step; the bar being dragged tells which one leads.
    const int side = m_pLogicSplitter ? m_pLogicSplitter->PressedBar() : 0;
    QWidget *view = side == 1 ? m_inputView : side == 2 ? m_outputView : nullptr;
    if (view)
        KeepColumnsChange([this, side, view] { m_pZupView->SetSideColumnWidth(side, view->width()); });
}

void CChildFrame::KeepColumnsChange(const std::function<void()> &change)
{
    if (!m_pLogicSplitter)
        return;
    const QList<int> before = m_pLogicSplitter->sizes();
    change();
    // The header form set the columns itself, perhaps after the drag was over: the window keeps them.
    if (m_pLogicSplitter->sizes() != before)
        m_pZupView->SaveColumnWidths();
}

QWidget *CChildFrame::CreateView(ViewKind kind)
{
    const auto found = Factories().find(kind);
    QWidget *view = found != Factories().end() && found->second ? found->second(*m_document, *this) : nullptr;
    if (!view) {
        view = new QWidget;
        view->setObjectName(PlaceholderName(kind));
    }
    return view;
}

CChildFrame::stSizes CChildFrame::ChooseSizes() const
{
    const CDocumentData &data = GetDocumentData();
    const stHeaderIOSettings &shared = data.headerIO;
    stSizes sizes{shared.FunctionHeight, shared.InputWidth, shared.FunctionWidth, shared.OutputWidth,
                  data.FuncHeaderFormHeight};
    const CZupFunction *function = GetFunction();
    if (!function)
        return sizes;
    if (!shared.HorizontalSizeShared)
        sizes.contentHeight = function->FunctionHeight;
    if (!shared.VerticalSizeShared) {
        sizes.inputWidth = function->InputWidth;
        sizes.functionWidth = function->FunctionWidth;
        sizes.outputWidth = function->OutputWidth;
    }
    return sizes;
}

void CChildFrame::OnCreateClient()
{
    const QScopedValueRollback applying(m_applyingSizes, true);
    m_wndSplitter = new CZup2RtfSplitter(Qt::Vertical);
    m_pZupView = new CZUPView(*m_document);
    m_contentView = CreateView(ViewKind::Content);
    m_wndSplitter->addWidget(m_pZupView);
    m_wndSplitter->addWidget(m_contentView);
    m_wndSplitter->addWidget(BuildLogicRow());
    m_pBottomPane = new CZup2RtfView;
    m_wndSplitter->addWidget(m_pBottomPane);
    // Only the bottom pane may shrink to nothing.
    m_wndSplitter->setCollapsible(m_wndSplitter->indexOf(m_pBottomPane), true);
    m_wndSplitter->setStretchFactor(kLogicRow, kLogicRowStretch);
    setWidget(m_wndSplitter);
    m_pBottomPane->OnInitialUpdate(m_pZupView);
    SetRowSizes(ChooseSizes());
    m_pZupView->OnInitialUpdate();
}

QWidget *CChildFrame::BuildLogicRow()
{
    const stHeaderIOSettings &io = GetDocumentData().headerIO;
    m_inputView = nullptr;
    m_outputView = nullptr;
    m_logicView = CreateView(ViewKind::Logic);
    if (!io.Input && !io.Output) {
        m_pLogicSplitter = nullptr;
        return m_logicView;
    }
    m_pLogicSplitter = new CZup2RtfSplitter(Qt::Horizontal);
    if (io.Input) {
        m_inputView = CreateView(ViewKind::Input);
        m_pLogicSplitter->addWidget(m_inputView);
    }
    m_pLogicSplitter->addWidget(m_logicView);
    m_pLogicSplitter->setStretchFactor(m_pLogicSplitter->indexOf(m_logicView), kLogicRowStretch);
    if (io.Output) {
        m_outputView = CreateView(ViewKind::Output);
        m_pLogicSplitter->addWidget(m_outputView);
    }
    return m_pLogicSplitter;
}

void CChildFrame::SetRowSizes(const stSizes &sizes)
{
    const int total = m_wndSplitter->height();
    const int logic = std::max(0, total - sizes.headerHeight - sizes.contentHeight);
    // The bottom pane gets nothing: it is the export's work area, not for the eye.
    m_wndSplitter->setSizes({sizes.headerHeight, sizes.contentHeight, logic, 0});
}

void CChildFrame::SetColumnSizes(const stSizes &sizes)
{
    if (!m_pLogicSplitter)
        return;
    const int total = m_pLogicSplitter->width();
    const int input = m_inputView ? sizes.inputWidth : 0;
    const int output = m_outputView ? sizes.outputWidth : 0;
    QList<int> widths;
    if (m_inputView)
        widths.append(input);
    widths.append(std::max(total > 0 ? total - input - output : sizes.functionWidth, 0));
    if (m_outputView)
        widths.append(output);
    m_pLogicSplitter->setSizes(widths);
}

void CChildFrame::ApplyPaneSizes()
{
    if (!GetFunction())
        return;
    const QScopedValueRollback applying(m_applyingSizes, true);
    const stSizes sizes = ChooseSizes();
    SetRowSizes(sizes);
    const stHeaderIOSettings &io = GetDocumentData().headerIO;
    const int wanted = 1 + (io.Input ? 1 : 0) + (io.Output ? 1 : 0);
    const int current = m_pLogicSplitter ? m_pLogicSplitter->count() : 1;
    if (wanted != current)
        ApplyPaneLayout(m_inputView != nullptr, m_outputView != nullptr, false);
    SetColumnSizes(sizes);
}

void CChildFrame::ApplyPaneLayout(bool hadInput, bool hadOutput, bool runInitialUpdate)
{
    const QScopedValueRollback applying(m_applyingSizes, true);
    // The views of the old row go with it; the new ones are built for the current settings.
    m_pZupView->m_pInputView = nullptr;
    m_pZupView->m_pOutputView = nullptr;
    m_pZupView->m_pFunctionView = nullptr;
    m_pZupView->m_pLogicEdit = nullptr;
    m_pZupView->m_pInputEdit1 = m_pZupView->m_pInputEdit2 = nullptr;
    m_pZupView->m_pOutputEdit1 = m_pZupView->m_pOutputEdit2 = nullptr;
    QWidget *oldRow = m_wndSplitter->widget(kLogicRow);
    m_wndSplitter->insertWidget(kLogicRow, BuildLogicRow());
    m_wndSplitter->setStretchFactor(kLogicRow, kLogicRowStretch);
    delete oldRow;
    const stSizes sizes = ChooseSizes();
    SetRowSizes(sizes);
    SetColumnSizes(sizes);
}

void CChildFrame::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    // The rows and columns keep the sizes they were given: a window too small
    // squeezes them, and they come back as it grows again.
    {
        const QScopedValueRollback applying(m_applyingSizes, true);
        const stSizes sizes = ChooseSizes();
        SetRowSizes(sizes);
        SetColumnSizes(sizes);
    }
    // The first balancing shares the width out anew; later ones keep the side columns alike.
    KeepColumnsChange([this] { m_pZupView->BalanceSideColumns(); });
}

void CChildFrame::OnMDIActivate()
{
    m_pBottomPane->AttachToHeaderView();
    if (!HasApp())
        return;
    theApp().MoveViewToFront(m_pZupView);
    theApp().AddToHistory(this);
}

void CChildFrame::CloseFrame()
{
    m_plainClose = true;
    LeaveTemplate();
    close();
}

void CChildFrame::LeaveTemplate()
{
    // The content keeps what was typed, and a closed window's column, alive until Qt
    // deletes it, is no longer the one that shows the unit function.
    if (auto *content = qobject_cast<CFunctionContentView *>(m_contentView))
        content->LeaveFunction();
    // From here on the window no longer counts as open, although Qt deletes it later.
    if (CZUPMultiDocTemplate *docTemplate = m_document->GetDocTemplate())
        docTemplate->RemoveDocument(m_document.get());
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    if (m_plainClose) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    const int openDocuments = CountOpenDocuments();
    if (HasApp()) {
        theApp().RemoveView(m_pZupView);
        theApp().RemoveFromHistory(this);
    }
    // The root's window can open again at once, also when this window shows the root.
    LeaveTemplate();
    QMdiSubWindow::closeEvent(event);
    CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    if (openDocuments < 2 && root && HasApp())
        theApp().ShowFunctionWindow(root);
}
