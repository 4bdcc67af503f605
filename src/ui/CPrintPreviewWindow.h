#pragma once

#include "ui/PreviewPages.h"

#include <QDialog>

#include <functional>

class CPreviewPageView;
class QAction;
class QLabel;
class QSpinBox;

// The print preview: the pages of a counted print run, drawn as they come into view, under a
// tool bar with Print, the zoom (page width, whole page, larger, smaller), the page steps with
// the page number field, and Close. Print hands the printing to its caller, which asks in the
// print dialog; the preview closes once it printed.
class CPrintPreviewWindow : public QDialog
{
    Q_OBJECT

  public:
    // print: runs the print with the preview as the parent of its dialogs; true once it printed.
    CPrintPreviewWindow(stPreviewPages pages, std::function<bool(QWidget *parent)> print,
                        QWidget *parent = nullptr);

    CPreviewPageView &View() const { return *m_view; }
    // The tool bar's command of that object name (printAction, fitWidthAction, fitPageAction,
    // zoomInAction, zoomOutAction, firstPageAction, previousPageAction, nextPageAction,
    // lastPageAction, closeAction).
    QAction *Command(const QString &name) const;

  private:
    void BuildToolBar(QLayout &layout);
    QAction *AddCommand(const QString &name, const QString &text, const std::function<void()> &run);
    void ShowPageNumber(int page);
    void Print();

    CPreviewPageView *m_view = nullptr;
    QSpinBox *m_pageField = nullptr;
    std::function<bool(QWidget *)> m_print;
};
