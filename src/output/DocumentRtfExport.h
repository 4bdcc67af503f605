#pragma once

#include "docfile/RtfContent.h"
#include "output/CRtfTableCollector.h"
#include "output/CallTreeEntries.h"
#include "output/ContentRtfExport.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class CDocumentData;
class CFunctionHolder;
class CZupFunction;

// What a line mark looks like in the export: its names, palette colour and symbol.
struct stMarkInfo
{
    QString name;
    QString nameEnglish;
    uint8_t colorNo = 0;
    uint8_t shape = 0;
    uint8_t group = 0;
};

// Builds the document RTF: the indented table of contents, and for each
// chosen unit function its header fields, its stored content and its logic
// with line numbers, marks and keyword colours. Sizes are those of zoom 1.0.
class CZup2RtfExport
{
  public:
    enum Item : int32_t { TableOfContents = 1, Header = 2, Content = 4, Logic = 8 };
    // Shared callees are exported once per call; this many entries at most.
    static constexpr size_t kMaxFunctions = 100000;
    static constexpr uint16_t kBaseSize = 100;

    // Told how far a build is (done of total unit functions); its false stops the build.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    CZup2RtfExport(const CDocumentData &data, int language) : m_data(data), m_language(language) {}

    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Whether the progress stopped the last build.
    bool Stopped() const { return m_stopped; }

    // The unit function and, in call order, each child that does not reach it
    // again; false when more than kMaxFunctions would be collected.
    bool CollectFunctions(CZupFunction *function, std::vector<CZupFunction *> &out) const;
    QStringList BuildTableOfContents(const CZupFunction *current, ExportRange range) const;
    stRtfContent TocBlock(const QStringList &lines) const;
    stRtfContent HeaderBlock(const CZupFunction &function) const;
    // The logic lines and, below them, the legend of the marks they use.
    stRtfContent RenderLogic(const CZupFunction &function) const;
    stMarkInfo GetMarkInfo(uint32_t mask) const;
    // The whole document; false when too many unit functions would be exported or the
    // progress stopped the build (Stopped), and then out is left empty.
    bool Build(int32_t items, ExportRange range, CZupFunction *current, CRtfTableCollector &out) const;

  private:
    stCharFormat BaseFormat() const;
    stCharFormat MarkFormat(const stMarkInfo &mark) const;
    void CollectTocLines(const class CAbstractIndexItem &item, int depth, QStringList &lines) const;

    bool BuildGoesOn(qint64 done, qint64 total) const;

    const CDocumentData &m_data;
    int m_language;
    Progress m_progress;
    mutable bool m_stopped = false;
};
