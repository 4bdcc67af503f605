#pragma once

#include <QSplitter>

// The splitter of a function window's rows and of its logic row. It remembers
// which bar was pressed last, so that the header form can tell which column a
// drag resized.
class CZup2RtfSplitter : public QSplitter
{
    Q_OBJECT

  public:
    // Hit codes of the bars: rows from 101, columns from 201, as the design numbers them.
    static constexpr int kFirstRowBar = 101;
    static constexpr int kFirstColumnBar = 201;

    explicit CZup2RtfSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

    // 1 when the last press hit the first bar between columns, 2 for the
    // second, 0 otherwise; each press is reported once.
    int TakePressedBar();
    // The same without forgetting it.
    int PressedBar() const;
    // Records a press on the bar before the widget at that index (1-based).
    void NotePressedBar(int barIndex);

    // True from the press of the left button on a bar to its release.
    bool IsBarDragged() const { return m_barDragged; }
    void SetBarDragged(bool dragged) { m_barDragged = dragged; }

    int m_nLastHit = 0;

  protected:
    QSplitterHandle *createHandle() override;

  private:
    bool m_barDragged = false;
};
