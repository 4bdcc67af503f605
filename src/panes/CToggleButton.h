#pragma once

#include <QWidget>

class CFunctionUnit;
class CHierarchicalViewBase;

// The "+"/"-" button under a box of the hierarchical index that has children:
// it collapses and expands the box's subtree.
class CToggleButton : public QWidget
{
    Q_OBJECT

  public:
    CToggleButton(CHierarchicalViewBase &view, CFunctionUnit &box, bool collapsed, QWidget *parent);

    CFunctionUnit &Box() const { return m_box; }
    bool IsCollapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed);
    QString Text() const;
    // What a click does: collapses or expands the box's subtree and lays the diagram out again.
    void Toggle();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    CHierarchicalViewBase &m_view;
    CFunctionUnit &m_box;
    bool m_collapsed;
};
