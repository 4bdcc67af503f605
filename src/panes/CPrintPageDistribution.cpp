/*
 * Maps a page of the whole job to one section and that section's own page. The counts must be
 * known first: either CountPages takes them or the first PrintPage after BeginPrinting does.
 */
#include "panes/CPrintPageDistribution.h"

#include "panes/CPrintSectionJob.h"

void CPrintPageDistribution::SetSection(Section section, CPrintSectionJob *job)
{
    m_sections[section] = job;
}

void CPrintPageDistribution::BeginPrinting()
{
    m_firstPage = true;
    m_prepared = -1;
}

int CPrintPageDistribution::CountPages()
{
    m_firstPage = false;
    m_prepared = -1;
    CountPrintPages();
    return m_totalPages;
}

void CPrintPageDistribution::CountPrintPages()
{
    m_totalPages = 0;
    for (int section = 0; section < SectionCount; ++section) {
        CPrintSectionJob *job = m_sections[section];
        m_counting = section;
        m_pageCounts[section] = job ? job->CountPages() : 0;
        m_totalPages += m_pageCounts[section];
    }
    m_counting = -1;
}

int CPrintPageDistribution::PrintPage(QPainter &painter, int page)
{
    if (m_firstPage) {
        m_firstPage = false;
        CountPrintPages();
    }
    int first = 1;
    for (int section = 0; section < SectionCount; ++section) {
        const int count = m_pageCounts[section];
        if (page >= first && page < first + count) {
            CPrintSectionJob &job = *m_sections[section];
            // With counts 2, 0 and 5, job page 4 is page 2 of the third section; the empty one
            // matches no page.
            const int ownPage = page - first + 1;
            // A range may begin at a section's page 2, so a change of section also prepares the
            // layout.
            if (ownPage == 1 || job.PreparesEveryPage() || m_prepared != section)
                job.Prepare();
            m_prepared = section;
            job.DrawPage(painter, ownPage);
            break;
        }
        first += count;
    }
    return m_totalPages;
}
