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
        if (event->button() == Qt::LeftButton)
            m_splitter->NotePressedBar(m_splitter->indexOf(this));
        QSplitterHandle::mousePressEvent(event);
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
    const int hit = m_nLastHit;
    m_nLastHit = 0;
    if (hit == kFirstColumnBar)
        return 1;
    if (hit == kFirstColumnBar + 1)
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
