#pragma once

#include "model/CAbstractIndexItem.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class CHierarchicalViewBase;
class CStaticEx;
class CToggleButton;
class CZupFunction;

// A box of the hierarchical index: one index item with its outline number, its
// unit function's name and the marks of its placement. The view creates, places,
// binds to another item and deletes the boxes; a box owns its name label and its
// toggle button.
class CFunctionUnit : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kDefaultHeight = 50;
    static constexpr int kDefaultWidth = 140;

    CFunctionUnit(CHierarchicalViewBase &view, QWidget *parent);
    ~CFunctionUnit() override;

    void SetItem(CAbstractIndexItem *item);
    // Placed by a provisional Fn line: the frame is dashed.
    void SetProvisional(bool provisional);
    CAbstractIndexItem *Item() const { return m_item; }
    CZupFunction *Function() const { return m_function; }
    uint64_t InternalId() const { return m_internalId; }
    // The button under a box with children; null for a box without.
    CToggleButton *Toggle() const;
    CStaticEx *NameLabel() const { return m_nameLabel; }

    // The view's alignments (0 left, 2 right, any other centre) and zoomed gap under the box.
    void SetNumberAlignment(int alignment) { m_numberAlignment = alignment; }
    void SetNameAlignment(int alignment);
    void SetVerticalGap(int gap);

    // A box with children gets a toggle button of the zoomed size, showing
    // whether they are folded; a box without has none.
    void SetToggle(bool hasChildren, bool collapsed, QSize buttonSize);
    // The item and its unit function remember the subtree as closed or open.
    static void MarkFolded(CAbstractIndexItem &item, bool collapsed);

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

    CHierarchicalViewBase &m_view;
    CAbstractIndexItem *m_item = nullptr;
    CZupFunction *m_function = nullptr;
    uint64_t m_internalId = 0;
    OutlinePath m_path;
    // Hidden, not deleted, while the box is bound to a leaf: the button's own click may rebind the box.
    QPointer<CToggleButton> m_toggle;
    bool m_hasChildren = false;
    bool m_provisional = false;
    CStaticEx *m_nameLabel = nullptr;
    int m_numberAlignment = 1;
    int m_verticalGap = 20;
};
