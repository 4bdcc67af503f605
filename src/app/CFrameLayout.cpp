#include "app/CFrameLayout.h"

#include "app/CMainFrame.h"
#include "app/PaneTabBars.h"
#include "docfile/settings/ValueRanges.h"
#include "platform/core/Registry.h"
#include "platform/ui/AfterFirstPaint.h"

#include <QDockWidget>
#include <QScreen>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace {

constexpr auto kLayoutValue = "MainFrameLayout";
constexpr auto kGeometryValue = "MainFrameGeometry";
constexpr auto kClearStateValue = "ClearRegistryStateInNextExecution";
constexpr auto kPaneSizesValue = "MainFramePaneSizes";
constexpr int kLayoutVersion = 1;
// The panes' first width holds the function list's columns, names and labels in view.
constexpr int kFirstPaneWidth = 520;
// At the first start the panes take at most a third of the screen, and this much on a small one:
// the function windows keep the rest.
constexpr int kMostPaneShareDivisor = 3;
constexpr int kLeastPaneWidth = 280;
// Beyond that third the panes widen as far as their row of tabs needs, while the function
// windows keep this much: the header fields and the four columns side by side.
constexpr int kLeastFunctionWindowsWidth = 720;
// The share of the screen's free room that the frame takes at its first start.
constexpr double kFirstFrameShare = 0.92;

Qt::Orientation DockOrientation(const QMainWindow &frame, QDockWidget *dock)
{
    const Qt::DockWidgetArea area = frame.dockWidgetArea(dock);
    return area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea ? Qt::Vertical : Qt::Horizontal;
}

int DockSize(const QMainWindow &frame, QDockWidget *dock)
{
    return DockOrientation(frame, dock) == Qt::Horizontal ? dock->width() : dock->height();
}

// The docked panes' sizes across their areas, "name=size" each; a pane behind another's tab
// has the size of the one in front.
QString PaneSizes(const QMainWindow &frame)
{
    QStringList sizes;
    for (QDockWidget *dock : frame.findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!dock->isFloating() && !dock->isHidden() && !dock->visibleRegion().isEmpty())
            sizes.append(dock->objectName() + u'=' + QString::number(DockSize(frame, dock)));
    }
    return sizes.join(u';');
}

} // namespace

CFrameLayout::CFrameLayout(CMainFrame &frame) : m_frame(frame) {}

void CFrameLayout::Save() const
{
    SetRegistryStrings(
        {{QString::fromLatin1(kLayoutValue),
          QString::fromLatin1(m_frame.saveState(kLayoutVersion).toBase64())},
         {QString::fromLatin1(kGeometryValue), QString::fromLatin1(m_frame.saveGeometry().toBase64())},
         {QString::fromLatin1(kPaneSizesValue), PaneSizes(m_frame)}});
}

void CFrameLayout::RestorePaneSizes()
{
    // The stored layout gives the panes the sizes they had, but the frame, restored before it
    // has its final size, lays its dock areas out anew once shown: the sizes are given again.
    QList<QDockWidget *> docks[2];
    QList<int> sizes[2];
    for (const QString &entry :
         GetRegistryString(QString::fromLatin1(kPaneSizesValue), QString()).split(u';')) {
        auto *dock = m_frame.findChild<QDockWidget *>(entry.section(u'=', 0, 0), Qt::FindDirectChildrenOnly);
        const int size = StoredPaneSize(entry);
        if (!dock || dock->isFloating() || dock->isHidden() || size <= 0)
            continue;
        const int orientation = DockOrientation(m_frame, dock) == Qt::Horizontal ? 0 : 1;
        docks[orientation].append(dock);
        sizes[orientation].append(size);
    }
    m_frame.resizeDocks(docks[0], sizes[0], Qt::Horizontal);
    m_frame.resizeDocks(docks[1], sizes[1], Qt::Vertical);
}

int CFrameLayout::StoredPaneSize(const QString &entry)
{
    static const stValueRange &range = FindValueRange("settings", "PaneSize");
    return int(TakeTextInRange(range, entry.section(u'=', 1).toStdString()));
}

bool CFrameLayout::Restore()
{
    // A layout the user asked to drop is not taken; it leaves the settings once the frame
    // has painted, since the first picture waits for no settings write.
    if (GetRangedSetting(kClearStateValue) != 0) {
        RunAfterFirstPaint(m_frame, &CFrameLayout::ClearStored);
        ApplyFirst();
        return false;
    }
    const QByteArray geometry =
        QByteArray::fromBase64(GetRegistryString(kGeometryValue, QString()).toLatin1());
    const QByteArray state = QByteArray::fromBase64(GetRegistryString(kLayoutValue, QString()).toLatin1());
    if (!geometry.isEmpty())
        m_frame.restoreGeometry(geometry);
    if (!state.isEmpty() && m_frame.restoreState(state, kLayoutVersion)) {
        RestorePaneSizes();
        return true;
    }
    ApplyFirst();
    return false;
}

void CFrameLayout::ApplyFirst()
{
    // Without a stored layout the frame takes most of the screen, also where no window
    // manager maximizes it, and the function windows get most of that room.
    if (const QScreen *shown = m_frame.screen()) {
        const QRect available = shown->availableGeometry();
        const QSize size = available.size() * kFirstFrameShare;
        m_frame.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    }
    m_frame.setWindowState(m_frame.windowState() | Qt::WindowMaximized);
    // Measured against the screen, which the maximized frame fills, not the frame's size before.
    const int screenWidth =
        m_frame.screen() ? m_frame.screen()->availableGeometry().width() : m_frame.width();
    m_frame.resizeDocks({m_frame.DockPane(CMainFrame::LexicographicalPane)},
                        {FirstPaneWidth(m_frame, screenWidth)}, Qt::Horizontal);
}

int CFrameLayout::FirstPaneWidth(const QMainWindow &frame, int screenWidth)
{
    const int share =
        std::min(kFirstPaneWidth, std::max(kLeastPaneWidth, screenWidth / kMostPaneShareDivisor));
    // A tab out of the row's view is a pane the user does not know of: every tab side by
    // side, where the screen leaves the function windows their room.
    const int tabs = std::min(PaneTabBars::RowWidth(frame), screenWidth - kLeastFunctionWindowsWidth);
    return std::max(share, tabs);
}

void CFrameLayout::ClearStored()
{
    SetRegistryStrings({{QString::fromLatin1(kLayoutValue), QString()},
                        {QString::fromLatin1(kGeometryValue), QString()},
                        {QString::fromLatin1(kPaneSizesValue), QString()}});
    SetRegistryDword(kClearStateValue, 0);
}
