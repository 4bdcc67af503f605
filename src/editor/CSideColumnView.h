#pragma once

#include "editor/SideColumnRows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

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
    // Writes the rows of every line into the emptied column: at once when they are few, else
    // a share now and the others in later turns of the event loop, so that the window of a
    // long unit function shows at once and the interface answers while its columns fill.
    void WriteAllRows(QList<stColumnRow> rows, uint32_t memberColor, uint32_t stateColor);
    // Rows of a fill are still to come: a change of single rows waits for the whole fill.
    bool FillPending() const { return m_pending.has_value(); }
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
    struct stPendingRows
    {
        QList<stColumnRow> rows;
        qsizetype written = 0;
        uint32_t memberColor = 0;
        uint32_t stateColor = 0;
    };

    void AttachToLogic();
    qreal LogicLineHeight(qsizetype line) const;
    void WriteNextRows();

    QPointer<CZupREdit> m_logic;
    std::optional<stPendingRows> m_pending;
    // Told to each later turn of a fill, so that a turn of a fill begun again does nothing.
    quint64 m_fillNumber = 0;
};
