#pragma once

#include <QObject>
#include <QPointer>

class CFocusAreaMark;
class CMainFrame;
class QKeyEvent;
class QWidget;

// The keyboard's ways around the frame, as desktop programs give them: F6 and Shift+F6 move
// the focus to the next or previous main area (CFrameAreas), F10 opens the first menu of the
// menu bar, and Shift+F10 or the menu key opens the context menu of the focused control at its
// current item or caret. Once the keyboard has moved the focus (F6, Tab, a shortcut), the area
// that holds it is marked with a ring, until the mouse moves the focus.
class CFrameAreaKeys : public QObject
{
    Q_OBJECT

  public:
    explicit CFrameAreaKeys(CMainFrame &frame);
    ~CFrameAreaKeys() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // The widget belongs to the frame's own window or to one of its floating panes.
    bool InFrame(const QWidget *widget) const;
    bool OnKeyPress(const QKeyEvent &key);
    void MoveToArea(int step);
    void OpenMenuBar();
    void OpenContextMenu(Qt::KeyboardModifiers modifiers);
    void OnFocusIn(QWidget &widget, Qt::FocusReason reason);
    void MarkArea(QWidget *area);

    CMainFrame &m_frame;
    QPointer<CFocusAreaMark> m_mark;
    // A window system that opens the context menu for the menu key itself has done so
    // before the key comes: the key then opens no second one.
    bool m_menuKeyServed = false;
    bool m_openingContextMenu = false;
    bool m_keyboardMoves = false;
};
