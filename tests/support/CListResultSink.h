/*
 * Gathers a search's output in memory so that it can be inspected afterwards. Plain lines, hit
 * lines and inserted lines share one list in display order, with isHit telling hit lines apart,
 * and Texts() and Hits() read that list back.
 */
#pragma once

#include "panes/CTextSearchEngine.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <functional>

// Keeps the lines a search writes, as the results pane would show them.
class CListResultSink : public CResultLineSink
{
  public:
    struct stLine
    {
        QString text;
        uint64_t functionId = 0;
        int64_t value = 0;
        bool isHit = false;
        stSearchHit hit;
    };

    void Clear() override
    {
        // Starts a new result set: lines and marks go, but clears keeps counting and onLine stays
        // installed.
        lines.clear();
        searchMarked = wordUsageMarked = false;
        ++clears;
    }
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override
    {
        lines.append({text, functionId, value, false, {}});
        // The callback runs after the append and gets a reference into lines, so it must not use
        // that reference once it has changed the list.
        if (onLine)
            onLine(lines.last());
    }
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override
    {
        lines.append({text, 0, hit.line, true, hit});
    }
    void InsertLineAt(int64_t n, const QString &text) override
    {
        // A position past the end appends: with 2 lines, n = 5 inserts at index 2.
        lines.insert(std::min<qsizetype>(n, lines.size()), {text, 0, 0, false, {}});
    }
    void MarkSearchResults() override { searchMarked = true; }
    void MarkWordUsageResults() override { wordUsageMarked = true; }

    QStringList Texts() const
    {
        QStringList texts;
        for (const stLine &line : lines)
            texts.append(line.text);
        return texts;
    }
    QList<stSearchHit> Hits() const
    {
        QList<stSearchHit> hits;
        for (const stLine &line : lines) {
            if (line.isHit)
                hits.append(line.hit);
        }
        return hits;
    }

    QList<stLine> lines;
    int clears = 0;
    bool searchMarked = false;
    bool wordUsageMarked = false;
    std::function<void(const stLine &)> onLine;
};
