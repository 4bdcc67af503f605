/*
 * Line edit that takes a dropped local file as its path and leaves drags without URLs to
 * QLineEdit.
 */
#include "app/CDropEdit.h"

#include <QDropEvent>
#include <QMimeData>

void CDropEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void CDropEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void CDropEdit::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const auto urls = event->mimeData()->urls();
    // The first local file replaces the whole text and further ones are ignored; with web links
    // alone the text stays as it was.
    const auto file =
        std::find_if(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
    if (file != urls.end())
        setText(file->toLocalFile());
    event->acceptProposedAction();
}
