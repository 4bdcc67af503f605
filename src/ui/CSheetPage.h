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
    // OK of the sheet for this page alone: validates, then stores; false
    // keeps the sheet open on this page.
    bool OnOK() { return Validate() && Store(); }
    // Checks the page's values and stores none of them outside the page (it may
    // put its own lists right after asking); false keeps the sheet open on this
    // page. The sheet validates every page before any page stores, so a
    // refused OK stores nothing.
    virtual bool Validate() { return true; }
    // Writes the values of the validated page where they belong.
    virtual bool Store() { return true; }
    virtual void OnCancel() {}
    // The views the accepted page asks to refresh, as bits of the
    // environment-settings refresh; 0 for a page that reports nothing.
    virtual int ChangeMask() const { return 0; }

  private:
    QString m_title;
};
