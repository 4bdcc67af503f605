#pragma once

#include <QObject>

class QWidget;

// The frame's own keys (Ctrl with a letter, such as Ctrl+Shift+Z for the zoom
// window) reach the frame's command wherever the focus is in the frame: no
// control takes them first as one of its own keys. A key that a text control
// would read as an editing key (Ctrl+Shift+Z is Redo to it) never edits.
class CFrameKeyFilter : public QObject
{
    Q_OBJECT

  public:
    explicit CFrameKeyFilter(QWidget &frame);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget &m_frame;
};
