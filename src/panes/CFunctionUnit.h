#pragma once

#include "model/CAbstractIndexItem.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class CHierarchicalViewBase;
class CStaticEx;
class CToggleButton;
class CZupFunction;

// A box of the hierarchical index: one index item with its outline number, its
// unit function's name and the marks of its placement. The view creates, places
// and deletes the boxes; a box owns its name label and its toggle button.
class CFunctionUnit : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kDefaultHeight = 50;
    static constexpr int kDefaultWidth = 140;

    CFunctionUnit(CHierarchicalViewBase &view, QWidget *parent);
    ~CFunctionUnit() override;

    void SetItem(CAbstractIndexItem *item);
    CAbstractIndexItem *Item() const { return m_item; }
    CZupFunction *Function() const { return m_function; }
    uint64_t InternalId() const { return m_internalId; }
    CFunctionUnit *ParentNode() const { return m_parentNode; }
    CToggleButton *Toggle() const;
    CStaticEx *NameLabel() const { return m_nameLabel; }
    const QList<CFunctionUnit *> &ChildBoxes() const { return m_childBoxes; }
    QPoint Position() const { return m_position; }
    void SetPosition(const QPoint &position) { m_position = position; }

    // The view's alignments (0 left, 2 right, any other centre) and zoomed gap under the box.
    void SetNumberAlignment(int alignment) { m_numberAlignment = alignment; }
    void SetNameAlignment(int alignment);
    void SetVerticalGap(int gap);

    // Appends the child's box; the first child gives this box its toggle button
    // of the zoomed side.
    void AddChildBox(CFunctionUnit &child, int buttonSide);
    // Shows or hides the box with its button; below it, children show only
    // under an expanded item, each in its own stored state.
    void ShowWithSubtree(bool show);
    // The item and its unit function remember the subtree as open, and the
    // children show again with their subtrees.
    void Expand();
    // The item and its unit function remember the subtree as closed.
    void MarkCollapsed();

    // A click on the box or its name label: opens the unit function and reveals the box.
    void OnClicked();

    // Shortens an outline number to the width: its first n characters, "..."
    // and its last n, for the largest n that fits; n = 1 when none does.
    // The outline number as the box shows it in its font and width.
    QString ShownOutlineNumber() const;
    // Where the outline number's figures lie in the box: inside the band above the separator line.
    QRect NumberInkRect() const;
    static QString ShortenOutlineNumber(const QString &number, int width,
                                        const std::function<int(const QString &)> &measure);

    void setVisible(bool visible) override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

  private:
    void PlaceNameLabel();
    void PlaceToggle();
    void DrawFrame(QPainter &painter, const QRect &area) const;
    void DrawOutlineNumber(QPainter &painter, const QRect &area) const;
    // Inside the frame, above the separator line, where the outline number is written.
    QRect NumberArea() const;
    QFont NumberFont() const;
    bool IsExpanded() const;

    CHierarchicalViewBase &m_view;
    CAbstractIndexItem *m_item = nullptr;
    CZupFunction *m_function = nullptr;
    uint64_t m_internalId = 0;
    OutlinePath m_path;
    CFunctionUnit *m_parentNode = nullptr;
    QPointer<CToggleButton> m_toggle;
    CStaticEx *m_nameLabel = nullptr;
    QList<CFunctionUnit *> m_childBoxes;
    QPoint m_position;
    int m_numberAlignment = 1;
    int m_verticalGap = 20;
};
