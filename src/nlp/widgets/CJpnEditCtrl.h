#pragma once

#include <QTextEdit>

class QMenu;

// A plain-text control of the Japanese-processing dialogs with the route's own
// pop-up menu. Enter, Tab and Escape belong to the text, not to the dialog.
class CJpnEditCtrl : public QTextEdit
{
    Q_OBJECT

  public:
    explicit CJpnEditCtrl(QWidget *parent = nullptr);

    void Initialize(bool readOnly);
    // The pop-up menu as the current state greys it; the caller owns it.
    QMenu *CreateMenu();

  protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void OnFont();
};
