#include "app/CZup2RtfSplitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace {

// A bar that reports a left-button press to its splitter before the drag starts.
class CPressReportingHandle : public QSplitterHandle
{
  public:
    CPressReportingHandle(Qt::Orientation orientation, CZup2RtfSplitter *parent)
        : QSplitterHandle(orientation, parent), m_splitter(parent)
    {
    }

  protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_splitter->NotePressedBar(m_splitter->indexOf(this));
            m_splitter->SetBarDragged(true);
        }
        QSplitterHandle::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Without opaque resizing the bar moves here, still as part of the drag.
        QSplitterHandle::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton)
            m_splitter->SetBarDragged(false);
    }

    // Each step of a drag moves the bar anew, and is reported as a press of its own.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (event->buttons() & Qt::LeftButton)
            m_splitter->NotePressedBar(m_splitter->indexOf(this));
        QSplitterHandle::mouseMoveEvent(event);
    }

  private:
    CZup2RtfSplitter *m_splitter;
};

} // namespace

CZup2RtfSplitter::CZup2RtfSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setChildrenCollapsible(false);
}

int CZup2RtfSplitter::TakePressedBar()
{
    const int bar = PressedBar();
    m_nLastHit = 0;
    return bar;
}

int CZup2RtfSplitter::PressedBar() const
{
    if (m_nLastHit == kFirstColumnBar)
        return 1;
    if (m_nLastHit == kFirstColumnBar + 1)
        return 2;
    return 0;
}

void CZup2RtfSplitter::NotePressedBar(int barIndex)
{
    if (barIndex < 1)
        return;
    const int first = orientation() == Qt::Horizontal ? kFirstColumnBar : kFirstRowBar;
    m_nLastHit = first + barIndex - 1;
}

QSplitterHandle *CZup2RtfSplitter::createHandle()
{
    return new CPressReportingHandle(orientation(), this);
}
