#pragma once

#include <QPointer>

class QWidget;

// For the life of the guard, the outermost window that owns the widget is
// disabled, and with it every window it owns, but for the one given to stay
// usable (the progress window of a run). A window disabled before stays so;
// the keyboard focus comes back to where it was.
class CDisabledWindow
{
  public:
    explicit CDisabledWindow(QWidget *widget, QWidget *usable = nullptr);
    ~CDisabledWindow();
    CDisabledWindow(const CDisabledWindow &) = delete;
    CDisabledWindow &operator=(const CDisabledWindow &) = delete;

  private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};
