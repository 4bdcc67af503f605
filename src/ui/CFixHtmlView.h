#pragma once

#include <QTextBrowser>

// The base of the program's HTML views. It shows HTML read-only; a link to a
// place in the page scrolls there, any other link goes through the safe link
// opening (web and mail links open, documents after a question, programs never).
class CFixHtmlView : public QTextBrowser
{
    Q_OBJECT

  public:
    explicit CFixHtmlView(QWidget *parent = nullptr);

  private:
    void OnAnchorClicked(const QUrl &link);
};
