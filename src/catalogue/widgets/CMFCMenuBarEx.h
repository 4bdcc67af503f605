#pragma once

#include <QMenuBar>

// The main frame's menu bar: a menu bar of its own type, so that the frame can tell
// it from other bars; it changes nothing of QMenuBar. Its captions are re-texted
// with TranslateMenuBarCaptions.
class CMFCMenuBarEx : public QMenuBar
{
    Q_OBJECT

  public:
    explicit CMFCMenuBarEx(QWidget *parent = nullptr);
};
