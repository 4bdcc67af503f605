#pragma once

#include <QString>
#include <QWidget>

// A page of a property sheet. The page keeps its own values and writes them
// where they belong when the sheet is accepted.
class CSheetPage : public QWidget
{
    Q_OBJECT

  public:
    explicit CSheetPage(const QString &title, QWidget *parent = nullptr);

    QString Title() const { return m_title; }
    // OK of the sheet, page by page in sheet order; false keeps the sheet
    // open on this page.
    virtual bool OnOK() { return true; }
    virtual void OnCancel() {}
    // The views the accepted page asks to refresh, as bits of the
    // environment-settings refresh; 0 for a page that reports nothing.
    virtual int ChangeMask() const { return 0; }

  private:
    QString m_title;
};
