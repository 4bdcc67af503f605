#pragma once

// Finds what a user cannot see of a message box as it is shown: its text cut off (the text
// label hidden, clipped by a parent, or smaller than its text needs at its width), a button
// hidden or outside the screen, the box squeezed into a scroll area or leaving the screen.

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>

namespace MessageBoxSight {

inline QString At(const QRect &rect)
{
    return QStringLiteral("(%1, %2; %3 by %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

inline QRect OnScreen(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Whether the widget is shown whole: visible, not clipped by the widgets it lies in, and
// within the screen.
inline QString SightFault(const QWidget *widget, const QRect &screen)
{
    if (!widget->isVisible())
        return QStringLiteral("is hidden");
    if (widget->visibleRegion().boundingRect() != widget->rect())
        return QStringLiteral("shows only %1 of %2").arg(At(widget->visibleRegion().boundingRect()), At(widget->rect()));
    if (!screen.contains(OnScreen(widget)))
        return QStringLiteral("lies at %1, outside the screen %2").arg(At(OnScreen(widget)), At(screen));
    return {};
}

inline QStringList Faults(const QMessageBox &box)
{
    QStringList faults;
    const QString name = QStringLiteral("message \"%1\"").arg(box.text().left(60));
    const QRect screen = box.screen()->availableGeometry();
    if (box.findChild<QScrollArea *>())
        faults.append(name + QStringLiteral(": squeezed into a scroll area"));
    if (!screen.contains(box.frameGeometry()))
        faults.append(name + QStringLiteral(": %1 leaves the screen %2").arg(At(box.frameGeometry()), At(screen)));
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label) {
        faults.append(name + QStringLiteral(": no text label"));
        return faults;
    }
    if (const QString fault = SightFault(label, screen); !fault.isEmpty())
        faults.append(name + QStringLiteral(": its text ") + fault);
    const QSize hint = label->sizeHint();
    const int neededWidth = label->wordWrap() ? label->minimumSizeHint().width() : hint.width();
    const int neededHeight = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : hint.height();
    if (neededWidth > label->width() || neededHeight > label->height())
        faults.append(name + QStringLiteral(": its text needs %1 by %2, has %3 by %4")
                                 .arg(neededWidth)
                                 .arg(neededHeight)
                                 .arg(label->width())
                                 .arg(label->height()));
    const QList<QAbstractButton *> buttons = box.buttons();
    if (buttons.isEmpty())
        faults.append(name + QStringLiteral(": no button"));
    for (const QAbstractButton *button : buttons) {
        if (const QString fault = SightFault(button, screen); !fault.isEmpty())
            faults.append(name + QStringLiteral(": button \"%1\" ").arg(button->text()) + fault);
    }
    return faults;
}

} // namespace MessageBoxSight
