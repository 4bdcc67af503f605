#pragma once

#include <QWidget>

class CZupREdit;

// The strip left of the logic text: line numbers, one mark symbol per marked
// line and a bar beside every edited line. A right click opens the line-mark
// menu, a double click the line-mark dialog of the line.
class CLogicMargin : public QWidget
{
    Q_OBJECT

  public:
    explicit CLogicMargin(CZupREdit &edit);

    // The line whose text row lies at a height of the margin; -1 below the last.
    qsizetype LineAt(int y) const;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

  private:
    CZupREdit &m_edit;
};
