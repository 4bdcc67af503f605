#pragma once

#include "ui/CPreviewPageCache.h"

#include <QAbstractScrollArea>

// The pages of a print preview one below the other, as a scroll area that knows only their
// count and paper: a page is drawn when it comes into view, and only the pages in view and the
// few seen last are kept (CPreviewPageCache), however many pages there are.
class CPreviewPageView : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    explicit CPreviewPageView(stPreviewPages pages, QWidget *parent = nullptr);

    int PageCount() const { return m_cache.Pages().count; }
    // The page in view: the one at the view's top, the last once scrolled to the end.
    int CurrentPage() const;
    // Scrolls the page's top into the view's top (as near as the end allows).
    void ShowPage(int page);
    // The first and last page (from 1) that the view shows now.
    std::pair<int, int> PagesInView() const;

    // The page width fills the view; the whole page fits the view; or a step larger or smaller.
    void FitWidth();
    void FitWholePage();
    void ZoomIn();
    void ZoomOut();

    const CPreviewPageCache &Cache() const { return m_cache; }

  Q_SIGNALS:
    void CurrentPageChanged(int page);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    enum class Fit { Width, WholePage, None };

    void SetScale(double scale, Fit fit);
    double FitScale(Fit fit) const;
    double ActualSizeScale() const;
    QSize PageExtent() const;
    qint64 PageStride() const;
    void UpdateScrollBars();
    void TellCurrentPage();
    void PaintPage(QPainter &painter, int page, const QRect &paper);

    CPreviewPageCache m_cache;
    double m_scale = 1.0;
    Fit m_fit = Fit::Width;
    int m_toldPage = 0;
};
