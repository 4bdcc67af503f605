#pragma once

#include <QPoint>
#include <QWidget>

class CAbstractIndexItem;
class CFunctionUnit;

// The name label inside a box of the hierarchical index: the unit function's
// name, wrapped at words, and a tip with the full outline number and name.
class CStaticEx : public QWidget
{
    Q_OBJECT

  public:
    static constexpr int kControlId = 115;
    // What a label shows before it is given a unit function's name.
    static constexpr const char *kPlaceholder = "FuncName";

    explicit CStaticEx(CFunctionUnit &box);

    void SetItem(const CAbstractIndexItem *item) { m_item = item; }
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    // 0 left, 2 right, any other value centre.
    void SetAlignment(int alignment);
    Qt::Alignment Alignment() const { return m_alignment; }

    // The tip: outline number, " ", display name, and the unit function's label
    // in parentheses when it is not that outline number.
    static QString TipText(const CAbstractIndexItem &item);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    CFunctionUnit &m_box;
    const CAbstractIndexItem *m_item = nullptr;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};

// 0 left, 2 right, any other value centre.
Qt::Alignment BoxTextAlignment(int alignment);
