#pragma once

#include "ui/PreviewPages.h"

#include <QPicture>

#include <list>
#include <memory>

// The pages of a print preview that were drawn last, each recorded once as a picture at the
// device's own resolution and played at any zoom. It keeps a few of them, dropping the one
// shown longest ago, so that its memory does not grow with the page count.
class CPreviewPageCache
{
  public:
    explicit CPreviewPageCache(stPreviewPages pages);
    ~CPreviewPageCache();

    const stPreviewPages &Pages() const { return m_pages; }
    // The page (from 1), drawn now when it is not kept.
    const QPicture &Page(int page);
    // How many pages it keeps at most (at least one).
    void SetCapacity(int pages);
    // How many times a page was drawn since the preview opened.
    int DrawnPages() const { return m_drawn; }

  private:
    struct stKeptPage
    {
        int page = 0;
        std::unique_ptr<QPicture> picture;
    };

    std::unique_ptr<QPicture> Record(int page) const;
    void DropBeyondCapacity();

    stPreviewPages m_pages;
    // The most recently shown first.
    std::list<stKeptPage> m_kept;
    int m_capacity = 1;
    int m_drawn = 0;
};
