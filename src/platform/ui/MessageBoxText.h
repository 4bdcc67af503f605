#pragma once

class QMessageBox;
class QString;

// Puts the text into the message box so that the box shows the whole of it, and its buttons,
// within the screen: a run of characters wider than the box's text column (a long path, a long
// name) gets places where it may wrap, a path is shortened in its middle with its file name kept,
// and a text taller than the screen shows its first lines, the whole text one click away under
// the box's details. What is shortened stays whole in the text's tooltip.
void SetMessageBoxText(QMessageBox &box, const QString &text);

// The text the box was given whole, however it is shown.
QString MessageBoxWholeText(const QMessageBox &box);
