/*
 * Works out the F6 walk as a flat list of widgets, read from the live layout on each call, so no
 * state is kept between calls. Docked panes and rows of tabs are gathered with a place and a
 * rectangle and sorted, and the active function window's parts are put in between the top and the
 * right places. The other two functions work on the result: one climbs from a widget to the listed
 * area around it, the other picks the widget inside an area that should take the focus.
 */
#include "app/CFrameAreas.h"

#include "app/CChildFrame.h"
#include "app/CFramePanes.h"
#include "app/CMainFrame.h"
#include "app/CZUPView.h"
#include "app/CZup2RtfView.h"

#include <QDockWidget>
#include <QTabBar>

#include <algorithm>
#include <vector>

namespace {

using ViewKind = CFunctionWindowHost::ViewKind;

// Where the docked areas stand in the walk: the function window comes between the top and the right.
enum class Place { Left, Top, Right, Bottom, Floating };

struct stDocked
{
    Place place;
    QWidget *widget;
    QRect rect;
};

Place PlaceOf(const CMainFrame &frame, const QDockWidget &dock)
{
    // Floating is asked before the dock area, since a pane torn off the frame belongs at the end
    // of the walk whatever side it is filed under. The default branch also takes in a dock without
    // an area.
    if (dock.isFloating())
        return Place::Floating;
    switch (frame.dockWidgetArea(const_cast<QDockWidget *>(&dock))) {
    case Qt::TopDockWidgetArea:
        return Place::Top;
    case Qt::RightDockWidgetArea:
        return Place::Right;
    case Qt::BottomDockWidgetArea:
        return Place::Bottom;
    default:
        return Place::Left;
    }
}

QRect RectInFrame(const CMainFrame &frame, const QWidget &widget)
{
    return {widget.mapTo(&frame, QPoint(0, 0)), widget.size()};
}

// How far apart two rectangles lie, along both axes; 0 where they touch or overlap.
int Gap(const QRect &a, const QRect &b)
{
    // At most one of the two differences per axis is positive. With a.right() 99 and b.left() 104,
    // dx is 5; if the two overlap vertically, dy is 0 and the gap is 5.
    const int dx = std::max({0, a.left() - b.right(), b.left() - a.right()});
    const int dy = std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
    return dx + dy;
}

// The seen panes, and the rows of tabs of tabbed panes, each placed with the pane it lies beside.
std::vector<stDocked> DockedAreas(const CMainFrame &frame)
{
    std::vector<stDocked> docked;
    for (QDockWidget *dock : frame.findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        if (dock->widget() && CFramePanes::IsSeen(*dock))
            docked.push_back({PlaceOf(frame, *dock), dock->widget(), RectInFrame(frame, *dock)});
    }
    // Rows of tabs are appended to the same vector, so the pane count is fixed first: a row is
    // then measured against panes and not against another row.
    const std::size_t panes = docked.size();
    for (QTabBar *tabs : frame.findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
        if (!tabs->isVisible() || tabs->count() < 2 || panes == 0)
            continue;
        const QRect rect = RectInFrame(frame, *tabs);
        const auto nearest = std::min_element(
            docked.begin(), docked.begin() + std::ptrdiff_t(panes),
            [&rect](const stDocked &a, const stDocked &b) { return Gap(a.rect, rect) < Gap(b.rect, rect); });
        // The place is copied out of nearest before the vector grows, because growing may
        // invalidate the iterator.
        docked.push_back({nearest->place, tabs, rect});
    }
    // Within a place, the panes of a column from the top down, those of a row from the left.
    std::stable_sort(docked.begin(), docked.end(), [](const stDocked &a, const stDocked &b) {
        if (a.place != b.place)
            return a.place < b.place;
        // A pane at the left with top 0 comes before its tabs at top 300. In the top and bottom
        // places the left edge decides first.
        const bool row = a.place == Place::Top || a.place == Place::Bottom;
        const auto key = [row](const QRect &r) {
            return row ? std::pair(r.left(), r.top()) : std::pair(r.top(), r.left());
        };
        return key(a.rect) < key(b.rect);
    });
    return docked;
}

void AppendFunctionWindowParts(const CMainFrame &frame, QList<QWidget *> &areas)
{
    CChildFrame *window = frame.ActiveChildFrame();
    if (!window)
        return;
    const auto add = [&areas](QWidget *part) {
        if (part && part->isVisible() && !part->size().isEmpty())
            areas.append(part);
    };
    add(window->GetZupView());
    for (ViewKind kind : {ViewKind::Content, ViewKind::Input, ViewKind::Logic, ViewKind::Output})
        add(window->RowView(kind));
    // The bottom pane takes the focus only while it is opened wide enough to show its text.
    if (QWidget *bottom = window->GetBottomPane(); bottom && bottom->focusPolicy() != Qt::NoFocus)
        add(bottom);
}

bool TakesFocus(const QWidget &widget)
{
    return widget.isVisible() && widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

QList<QWidget *> CFrameAreas::Ordered(const CMainFrame &frame)
{
    QList<QWidget *> areas;
    // With panes at Left, Top and Right, the window's parts go in before the first Right one; with
    // only Left and Top, or no panes, they are added after the loop.
    bool windowAdded = false;
    for (const stDocked &docked : DockedAreas(frame)) {
        if (!windowAdded && docked.place > Place::Top) {
            AppendFunctionWindowParts(frame, areas);
            windowAdded = true;
        }
        areas.append(docked.widget);
    }
    if (!windowAdded)
        AppendFunctionWindowParts(frame, areas);
    return areas;
}

QWidget *CFrameAreas::AreaOf(const QList<QWidget *> &areas, const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (areas.contains(widget))
            return const_cast<QWidget *>(widget);
    }
    return nullptr;
}

QWidget *CFrameAreas::FocusTarget(QWidget &area)
{
    // The remembered widget may since have been hidden or disabled, so it is tested again before
    // it is preferred.
    if (QWidget *last = area.focusWidget();
        last && last != &area && area.isAncestorOf(last) && TakesFocus(*last))
        return last;
    if (TakesFocus(area))
        return &area;
    // The focus chain is a ring through the whole window, so widgets outside the area are passed
    // over and coming back to the area ends the search.
    for (QWidget *next = area.nextInFocusChain(); next && next != &area; next = next->nextInFocusChain()) {
        if (area.isAncestorOf(next) && TakesFocus(*next))
            return next;
    }
    return &area;
}
