#pragma once

#include <QtGlobal>

#include <functional>

class QPainter;

// One section of a document print job (indent index, hierarchical index, unit
// functions, title, results, notes) as the page distribution drives it.
class CPrintSectionJob
{
  public:
    // Told how far a layout of the section is (done of total); its false stops the layout.
    using LayoutProgress = std::function<bool(qint64 done, qint64 total)>;

    virtual ~CPrintSectionJob() = default;

    // The progress its layouts report to from now on (empty: none).
    virtual void SetLayoutProgress(LayoutProgress progress) = 0;

    // Prepares the section in counting mode and returns its page count.
    virtual int CountPages() = 0;
    // Prepares the section for drawing; runs before the section's first page,
    // and before every page when PreparesEveryPage() says so.
    virtual void Prepare() = 0;
    virtual bool PreparesEveryPage() const { return false; }
    // Draws the section's own page, counted from 1.
    virtual void DrawPage(QPainter &painter, int page) = 0;
};
