#pragma once

#include <QApplication>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

// Drags the splitter's bar before the widget at that index by the distance in
// pixels, pressed, moved in two steps and released as the mouse does.
inline void DragSplitterBar(QSplitter *splitter, int bar, int distance)
{
    QSplitterHandle *handle = splitter->handle(bar);
    const QPoint from = handle->mapToGlobal(handle->rect().center());
    const QPoint step =
        splitter->orientation() == Qt::Horizontal ? QPoint(distance / 2, 0) : QPoint(0, distance / 2);
    // The bar moves under the mouse: each point is taken where the bar stands then.
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from));
    QTest::mouseMove(handle, handle->mapFromGlobal(from + step));
    QApplication::processEvents();
    QTest::mouseMove(handle, handle->mapFromGlobal(from + 2 * step));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from + 2 * step));
    QApplication::processEvents();
}
