#pragma once

#include <QLineEdit>

// An edit field that takes the full path of a file dropped on it; of several
// files only the first counts. The owner decides whether it accepts drops.
class CDropEdit : public QLineEdit
{
    Q_OBJECT

  public:
    using QLineEdit::QLineEdit;

  protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
