#pragma once

#include "editor/SideColumnRows.h"

#include <QPointer>
#include <QWidget>

class CFunctionWindowHost;
class CRichEditCtrlEx;
class CZupFunction;
class CZupREdit;
class QLabel;

// A read-only column beside the logic: a member edit and a state edit whose
// rows stand level with the logic lines, row i for line i. The logic column
// says which rows changed; the column rewrites them.
class CSideColumnView : public QWidget
{
    Q_OBJECT

  public:
    CRichEditCtrlEx *MemberEdit() const { return m_member; }
    CRichEditCtrlEx *StateEdit() const { return m_state; }

    // Every row again from the logic lines.
    virtual void FillAll() = 0;
    virtual void InsertLines(qsizetype first, qsizetype count)
    {
        Q_UNUSED(first)
        Q_UNUSED(count)
        FillAll();
    }
    virtual void DeleteLines(qsizetype first, qsizetype count)
    {
        Q_UNUSED(first)
        Q_UNUSED(count)
        FillAll();
    }
    virtual void RefreshLine(qsizetype line)
    {
        Q_UNUSED(line)
        FillAll();
    }
    // The first visible row follows the logic's first visible line.
    void ScrollToLine(int firstVisibleLine, bool atBottom);
    // The window's column widths decide; the column asks for no room of its own.
    QSize minimumSizeHint() const override { return QSize(0, 0); }
    QSize sizeHint() const override { return QSize(0, 0); }

  protected:
    // The host is the function window, null for a column on its own.
    CSideColumnView(CZupFunction *function, CFunctionWindowHost *host, int memberId, int stateId, int labelId,
                    QWidget *parent);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The lines shown; empty without a unit function.
    const QList<stLogicLine> *Lines() const;
    // Writes rows from row `first` on, replacing `replace` rows; each row is as
    // high as its logic line.
    void WriteRows(qsizetype first, qsizetype replace, const QList<stColumnRow> &rows, uint32_t memberColor,
                   uint32_t stateColor);
    void RemoveRows(qsizetype first, qsizetype count);
    void Clear();
    // The column's caption: the term in the plural, its first letter upper-cased.
    static QString ColumnLabel(QStringView term);
    // Tells the header form which column this is.
    virtual void Register() = 0;

    QLabel *m_label;
    CRichEditCtrlEx *m_member;
    CRichEditCtrlEx *m_state;
    CZupFunction *m_function;
    CFunctionWindowHost *m_host;

  private:
    void AttachToLogic();
    qreal LogicLineHeight(qsizetype line) const;

    QPointer<CZupREdit> m_logic;
};
