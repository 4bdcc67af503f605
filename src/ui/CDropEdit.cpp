/*
 * Takes a drag that carries URLs and, on the drop, puts the first local file's path into the field
 * in place of its text, cut to the maximum length; a drag without URLs keeps QLineEdit's own
 * handling.
 */
#include "ui/CDropEdit.h"

#include "model/TextUtilities.h"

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
    const auto file =
        std::find_if(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
    // The edit's own cut could split a surrogate pair at the limit.
    if (file != urls.end())
        setText(CutToField(file->toLocalFile(), maxLength()));
    // Links without a local file among them are accepted too, but leave the text unchanged.
    event->acceptProposedAction();
}
