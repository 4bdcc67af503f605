#include "app/CFrameLayout.h"

#include "app/CMainFrame.h"
#include "app/PaneTabBars.h"
#include "platform/core/Registry.h"

#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

constexpr auto kLayoutValue = "MainFrameLayout";
constexpr auto kGeometryValue = "MainFrameGeometry";
constexpr auto kClearStateValue = "ClearRegistryStateInNextExecution";
constexpr int kLayoutVersion = 1;
constexpr int kFirstPaneWidth = 280;
// The share of the screen's free room that the frame takes at its first start.
constexpr double kFirstFrameShare = 0.92;

} // namespace

CFrameLayout::CFrameLayout(CMainFrame &frame) : m_frame(frame) {}

void CFrameLayout::Save() const
{
    SetRegistryStrings(
        {{QString::fromLatin1(kLayoutValue),
          QString::fromLatin1(m_frame.saveState(kLayoutVersion).toBase64())},
         {QString::fromLatin1(kGeometryValue), QString::fromLatin1(m_frame.saveGeometry().toBase64())}});
}

bool CFrameLayout::Restore()
{
    if (GetRegistryDword(kClearStateValue, 0) > 0)
        ClearStored();
    const QByteArray geometry =
        QByteArray::fromBase64(GetRegistryString(kGeometryValue, QString()).toLatin1());
    const QByteArray state = QByteArray::fromBase64(GetRegistryString(kLayoutValue, QString()).toLatin1());
    if (!geometry.isEmpty())
        m_frame.restoreGeometry(geometry);
    if (!state.isEmpty() && m_frame.restoreState(state, kLayoutVersion))
        return true;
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
    // The panes' tabs side by side, where a third of the frame holds them.
    const int paneWidth = std::clamp(PaneTabBars::RowWidth(m_frame), kFirstPaneWidth,
                                     std::max(kFirstPaneWidth, m_frame.width() / 3));
    m_frame.resizeDocks({m_frame.DockPane(CMainFrame::LexicographicalPane)}, {paneWidth}, Qt::Horizontal);
}

void CFrameLayout::ClearStored()
{
    SetRegistryStrings(
        {{QString::fromLatin1(kLayoutValue), QString()}, {QString::fromLatin1(kGeometryValue), QString()}});
    SetRegistryDword(kClearStateValue, 0);
}
