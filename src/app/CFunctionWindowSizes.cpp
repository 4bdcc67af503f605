/*
 * Computes and applies the sizes of a function window's rows and columns and writes them back to
 * the document and the function. The header height lives in the document, so storing it and moving
 * the splitter are separate steps, and callers store first and then apply. Two flags tell a window
 * still being set up from one in use: they decide whether a fitted height may be stored and where
 * the side columns get their width. Saved pane sizes can spread to the other open windows when the
 * document shares them.
 */
#include "app/CFunctionWindowSizes.h"

#include "app/CChildFrame.h"
#include "app/CHeaderFormControls.h"
#include "app/CMainFrame.h"
#include "app/CZUPView.h"
#include "app/CZup2RtfSplitter.h"
#include "model/CDocumentData.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kMinimumHeaderHeight = 34;
constexpr int kReferenceDpi = 96;

CZUPView *ActiveZupView()
{
    CMainFrame *frame = CMainFrame::Instance();
    CChildFrame *child = frame ? frame->ActiveChildFrame() : nullptr;
    return child ? child->GetZupView() : nullptr;
}

} // namespace

CFunctionWindowSizes::CFunctionWindowSizes(CZUPView &view, CHeaderFormControls &controls)
    : m_view(view), m_controls(controls)
{
}

int CFunctionWindowSizes::MinimumHeaderHeight(int logicalDpi)
{
    // Integer arithmetic, multiplied before dividing: 144 dpi gives 34 * 144 / 96 = 51, and 120
    // dpi gives 42, the fraction dropped. A density of 0 or less means unknown and yields the
    // plain 34.
    return logicalDpi > 0 ? kMinimumHeaderHeight * logicalDpi / kReferenceDpi : kMinimumHeaderHeight;
}

int CFunctionWindowSizes::GetFullHeaderHeight() const
{
    return m_controls.FullHeader()->height();
}

void CFunctionWindowSizes::SetOpenCloseText(bool open)
{
    m_controls.OpenClose()->setText(open ? QStringLiteral("▲") : QStringLiteral("▼"));
}

void CFunctionWindowSizes::SetHeaderHeight(int height)
{
    GetDocumentData().FuncHeaderFormHeight = height;
}

void CFunctionWindowSizes::SetHeaderRow(int height)
{
    CChildFrame *frame = m_view.GetParentFrame();
    CZup2RtfSplitter *splitter = frame ? frame->MainSplitter() : nullptr;
    // The rows are addressed by fixed index below, so three of them must exist and this view must
    // be the first.
    if (!splitter || splitter->count() < 3 || splitter->widget(0) != &m_view)
        return;
    QList<int> sizes = splitter->sizes();
    // The logic row gives or takes what the header row changes by.
    sizes[2] = std::max(0, sizes[2] + sizes[0] - std::max(0, height));
    // Has to come after the logic row's line, which still needs the old header size. Rows of 100,
    // 200 and 300 with a new height of 150 become 150, 200 and 250, so the sum stays 600.
    sizes[0] = std::max(0, height);
    splitter->setSizes(sizes);
}

void CFunctionWindowSizes::ApplyHeaderHeight()
{
    CChildFrame *frame = m_view.GetParentFrame();
    if (!frame || !frame->MainSplitter() || frame->MainSplitter()->widget(0) != &m_view)
        return;
    // From here on FitHeaderHeight may write heights to the document. Before that it only corrects
    // the row, so the sizes of a window not yet laid out do not replace the stored height.
    m_bHeaderApplied = 1;
    SetHeaderRow(GetDocumentData().FuncHeaderFormHeight);
}

void CFunctionWindowSizes::ExpandHeader()
{
    SetHeaderHeight(GetFullHeaderHeight());
    SetOpenCloseText(true);
    ApplyHeaderHeight();
}

void CFunctionWindowSizes::OnBnClickedOpenClose()
{
    // Any view shorter than the whole form counts as closed, so a half-open header opens first.
    // Closing stores 0, which FitHeaderHeight raises to the minimum when it runs for the active
    // window.
    const bool open = m_view.height() < GetFullHeaderHeight();
    SetHeaderHeight(open ? GetFullHeaderHeight() : 0);
    SetOpenCloseText(open);
    ApplyHeaderHeight();
}

void CFunctionWindowSizes::FitHeaderHeight()
{
    const QScreen *screen = m_view.screen();
    const int minimum = MinimumHeaderHeight(screen ? qRound(screen->logicalDotsPerInchX()) : 0);
    // The stored height belongs to the whole document, so a window in the background must not
    // change it.
    if (!m_view.GetParentFrame() || ActiveZupView() != &m_view)
        return;
    const int h = m_view.height();
    const int full = GetFullHeaderHeight();
    // With a full height of 180 and a minimum of 34, a view of 200 is cut to 180 and one of 20
    // raised to 34. A view of 100 keeps its height, which is stored, and the button shows the
    // closed arrow because 100 is not 180.
    if (full < h) {
        SetHeaderRow(full);
        if (m_bHeaderApplied)
            SetHeaderHeight(full);
    } else if (h < minimum) {
        SetHeaderRow(minimum);
        if (m_bHeaderApplied)
            SetHeaderHeight(minimum);
    } else if (m_bHeaderApplied) {
        SetHeaderHeight(h);
        SetOpenCloseText(h == full);
    }
}

CZup2RtfSplitter *CFunctionWindowSizes::LogicColumns() const
{
    CChildFrame *frame = m_view.GetParentFrame();
    CZup2RtfSplitter *columns = frame ? frame->LogicSplitter() : nullptr;
    return columns && columns->count() == 3 ? columns : nullptr;
}

void CFunctionWindowSizes::SetSides(CZup2RtfSplitter &columns, int side)
{
    // The logic column takes the rest of the logic row, which a narrow window makes
    // narrower than the header form's least width.
    side = std::max(0, side);
    // A row 800 wide with sides of 200 gives 200, 400, 200. For a row of 300 the middle would be
    // -100 and is held at 0.
    columns.setSizes({side, std::max(0, columns.width() - 2 * side), side});
}

void CFunctionWindowSizes::SetSideColumnWidth(int side, int width)
{
    if (!m_view.m_pInputView || !m_view.m_pOutputView || !GetDocumentData().headerIO.SameInoutSize)
        return;
    CZup2RtfSplitter *columns = LogicColumns();
    // The width is passed on only when the splitter reports this side as the pressed bar; other
    // width changes leave the opposite column alone.
    if (!columns || columns->TakePressedBar() != side)
        return;
    SetSides(*columns, width);
}

void CFunctionWindowSizes::BalanceSideColumns()
{
    CZup2RtfSplitter *columns = LogicColumns();
    if (!m_view.m_pInputView || !m_view.m_pOutputView || !GetDocumentData().headerIO.SameInoutSize ||
        !columns)
        return;
    // After the first balance the input column leads: its present width is given to the output
    // column too.
    int side = m_view.m_pInputView->width();
    if (!m_bSidesBalanced) {
        // The first balance gives both sides the width the document keeps; a
        // document without one shares the row out a quarter, a half, a quarter.
        const int stored = m_view.GetParentFrame()->StoredInputWidth();
        side = stored > 0 ? stored : columns->width() / 4;
    }
    m_bSidesBalanced = 1;
    SetSides(*columns, side);
}

void CFunctionWindowSizes::SaveColumnWidths()
{
    // Static, so it holds for every window: resizing the others below can bring a nested call,
    // which returns at once instead of starting another round.
    static bool busy = false;
    CZupFunction *function = m_view.GetFunction();
    if (!m_view.m_bInitialized || busy || !function || GetDocumentData().layoutBusy)
        return;
    busy = true;
    // A pane that does not exist leaves its stored size untouched, so the function keeps the last
    // width of a column that is not there.
    if (m_view.m_pContentView)
        function->FunctionHeight = m_view.m_pContentView->height();
    if (m_view.m_pInputView)
        function->InputWidth = m_view.m_pInputView->width();
    if (m_view.m_pFunctionView)
        function->FunctionWidth = m_view.m_pFunctionView->width();
    if (m_view.m_pOutputView)
        function->OutputWidth = m_view.m_pOutputView->width();
    stHeaderIOSettings &shared = GetDocumentData().headerIO;
    // The two settings are independent: this one covers the three column widths, the other the
    // height of the content pane.
    if (shared.VerticalSizeShared) {
        shared.InputWidth = function->InputWidth;
        shared.FunctionWidth = function->FunctionWidth;
        shared.OutputWidth = function->OutputWidth;
    }
    if (shared.HorizontalSizeShared)
        shared.FunctionHeight = function->FunctionHeight;
    CMainFrame *mainFrame = CMainFrame::Instance();
    // The shared values are complete by now, so the other windows can be laid out from them; this
    // window already has these sizes.
    if ((shared.VerticalSizeShared || shared.HorizontalSizeShared) && mainFrame) {
        for (QMdiSubWindow *window : mainFrame->MdiArea()->subWindowList()) {
            auto *other = qobject_cast<CChildFrame *>(window);
            if (other && other->GetZupView() != &m_view)
                other->ApplyPaneSizes();
        }
    }
    busy = false;
}
