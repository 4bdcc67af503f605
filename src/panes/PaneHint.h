#pragma once

class QPainter;
class QRect;
class QString;
class QWidget;

// Writes what to do to fill an empty pane in its middle, wrapped to the pane's width, in
// the pane's muted text colour.
void DrawPaneHint(QPainter &painter, const QRect &area, const QString &hint, const QWidget &pane);
