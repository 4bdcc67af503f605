#pragma once

#include <QSize>

class QObject;
class QWidget;

// Qt opens a window at most two thirds of the screen wide and high, which cuts
// a dialog whose layout asks for more (a large dialog on a screen of 1,280 by
// 800). From now until the owner goes, every dialog opens at least at its
// layout's size and wholly within the screen's available area.
void KeepDialogsAtTheirLayoutSize(QObject &owner);

// The room the screen's available area leaves a dialog inside the window manager's frame.
QSize DialogRoomOnScreen(const QWidget &dialog);

// Gives the dialog its layout's size, and at least the width its title needs, within the
// screen, and moves it into the screen. A layout that cannot shrink to the screen gives way:
// its controls scroll inside the dialog.
void FitDialogToLayout(QWidget &dialog);

// The width a window needs for its whole title beside the window manager's buttons.
int TitleBarWidth(const QWidget &window);
