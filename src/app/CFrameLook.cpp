#include "app/CFrameLook.h"

#include "app/CMainFrame.h"
#include "app/CPaneTabStyle.h"
#include "platform/core/Registry.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QStyle>
#include <QStyleFactory>

namespace {

namespace Cmd = MainCommand;

constexpr auto kLookValue = "ApplicationLook";

// The Qt style and palette that stand for a look of the design.
struct stLook
{
    const char *style;
    QColor tint; // invalid: the style's own palette
};

stLook LookFor(int lookId)
{
    switch (lookId) {
    case Cmd::LookWindows2000:
    case Cmd::LookWindowsXp:
        return {"Windows", {}};
    case Cmd::LookOffice2007Blue:
        return {"Fusion", QColor(0xc4, 0xd8, 0xf0)};
    case Cmd::LookOffice2007Black:
        return {"Fusion", QColor(0x53, 0x53, 0x53)};
    case Cmd::LookOffice2007Silver:
        return {"Fusion", QColor(0xe0, 0xe3, 0xe8)};
    case Cmd::LookOffice2007Aqua:
        return {"Fusion", QColor(0xc8, 0xe6, 0xe6)};
    default:
        return {"Fusion", {}};
    }
}

// The look's tint on windows, bars and buttons; text fields and lists keep the
// light ground and dark text of the standard palette, on which the document's
// own colours stay readable.
QPalette TintedPalette(const QColor &tint, const QPalette &standard)
{
    QPalette palette(tint);
    for (QPalette::ColorRole role :
         {QPalette::Base, QPalette::AlternateBase, QPalette::Text, QPalette::PlaceholderText,
          QPalette::ToolTipBase, QPalette::ToolTipText}) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, standard.color(group, role));
    }
    return palette;
}

} // namespace

CFrameLook::CFrameLook(CMainFrame &frame)
    : m_frame(frame), m_lookId(GetRegistryDword(kLookValue, CMainFrame::kDefaultLook))
{
}

void CFrameLook::Apply(int lookId)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_lookId = lookId;
    const stLook look = LookFor(lookId);
    if (QStyle *style = QStyleFactory::create(QString::fromLatin1(look.style)))
        QApplication::setStyle(new CPaneTabStyle(style));
    const bool known = lookId >= CMainFrame::kFirstLook && lookId <= CMainFrame::kLastLook;
    // An unknown id keeps the palette as it stands.
    if (known) {
        const QPalette standard = QApplication::style()->standardPalette();
        QApplication::setPalette(look.tint.isValid() ? TintedPalette(look.tint, standard) : standard);
        // Menus take the look's whole palette, ground and text alike: the arrows, check marks
        // and pictures drawn in its text colour stand out on them as they do on the bars.
        QApplication::setPalette(look.tint.isValid() ? QPalette(look.tint) : standard, "QMenu");
        // The function windows show the document in its own colours, whatever the look.
        m_frame.MdiArea()->setPalette(standard);
    }
    m_frame.update();
    // The start applies the stored look; only a change is written.
    if (GetRegistryDword(kLookValue, CMainFrame::kDefaultLook) != lookId)
        SetRegistryDword(kLookValue, lookId);
    QGuiApplication::restoreOverrideCursor();
}
