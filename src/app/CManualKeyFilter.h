#pragma once

#include <QObject>

// F1 in any window of the program, the tool windows and every dialog included,
// opens the manual at the page of the window that has the focus. The main
// frame's own F1 command is a shortcut of the frame and never reaches here.
class CManualKeyFilter : public QObject
{
    Q_OBJECT

  public:
    explicit CManualKeyFilter(QObject *parent = nullptr);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
