#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class CMainFrame;
class QWidget;

// The widget the frame's edit commands work on: the one with the keyboard
// focus, or, while the menu bar or one of its menus has the focus (Alt+E),
// the one that had it before. The commands' enabling follows the focus, and
// the edit commands' enabling also the selection and text of that widget and
// the clipboard, so that the toolbar, which shows the menus' own commands,
// is right whenever the user looks at it.
class CEditFocus : public QObject
{
    Q_OBJECT

  public:
    explicit CEditFocus(CMainFrame &frame);

    static QWidget *Widget();

  protected:
    // A field keeps its selection when the menu bar takes the focus, as it
    // does for a popup menu: the menu's edit commands are for that selection.
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void OnFocusChanged(QWidget *now);
    // Follows the selection and text of the widget, or of the edit control it lies in.
    void Follow(QWidget *widget);
    // Once the events at hand are handled: many selection changes come with one drag.
    void RequestEditCommandsUpdate();
    void UpdateEditCommands();

    CMainFrame &m_frame;
    QList<QMetaObject::Connection> m_followed;
    QPointer<QWidget> m_filtered;
    bool m_updateRequested = false;
};
