#pragma once

#include <QWidget>

// A ring in the highlight colour along the inner edge of the area that holds the keyboard
// focus, drawn above the area's own controls and letting the mouse through to them.
class CFocusAreaMark : public QWidget
{
  public:
    explicit CFocusAreaMark(QWidget &area);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void FitToArea();
};
