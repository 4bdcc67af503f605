#pragma once

class QPainter;

// One section of a document print job (indent index, hierarchical index, unit
// functions, title, results, notes) as the page distribution drives it.
class CPrintSectionJob
{
  public:
    virtual ~CPrintSectionJob() = default;

    // Prepares the section in counting mode and returns its page count.
    virtual int CountPages() = 0;
    // Prepares the section for drawing; runs before the section's first page,
    // and before every page when PreparesEveryPage() says so.
    virtual void Prepare() = 0;
    virtual bool PreparesEveryPage() const { return false; }
    // Draws the section's own page, counted from 1.
    virtual void DrawPage(QPainter &painter, int page) = 0;
};
