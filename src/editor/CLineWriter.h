#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

#include <cstdint>

class CDocumentData;
class CZupFunction;

// What a run of a written line stands for; the part number is in the run.
enum class LineRunRole { Indentation, Marker, Keyword, Part };

// One stretch of text of a written line in one format. The format is resolved:
// keyword runs carry the keyword face, size and colour, part runs their own or
// the document's verb format. Height is in twips, with the zoom applied.
struct stLineRun
{
    QString Text;
    LineRunRole Role = LineRunRole::Keyword;
    int Part = -1;
    stCharFormat Format;
    int HeightTwips = 0;
    uint32_t Background = 0xFFFFFF; // COLORREF
};

// The text line of one record: its runs and the caret offsets counted on them.
struct stWrittenLine
{
    QList<stLineRun> Runs;
    int64_t Home = 0;
    int64_t Home2 = 0;
    int64_t End = 0;

    QString Text() const;
};

// Writes a logic line as the logic column shows it, without any widget: the
// full render and the rewrite of a single line both take their runs from
// here, so the two cannot disagree. The record's Top is its indentation; the
// line break is the caller's.
class CLineWriter
{
  public:
    // With the state-transition option on, attributed if and switch lines
    // begin with their "St" or "Ev" marker.
    CLineWriter(const CDocumentData &data, double zoom, bool stateTransition);

    stWrittenLine Write(const CZupFunction &function, qsizetype index) const;
    // The text of the written line alone.
    QString WriteText(const CZupFunction &function, qsizetype index) const;

    // The keyword format of a kind and a part's format, as the runs carry them.
    stCharFormat KeywordFormat(int kind) const;
    int HeightTwips(const stCharFormat &format) const;
    const CDocumentData &Data() const { return m_data; }

  private:
    class Builder;
    void WriteParts(Builder &builder, const stLogicLine &line) const;
    void WriteFn(Builder &builder, const CZupFunction &function, qsizetype index) const;
    void WriteFor(Builder &builder, const stLogicLine &line) const;
    const stCharFormat &TailFormat(const stLogicLine &line) const;

    const CDocumentData &m_data;
    double m_zoom;
    bool m_stateTransition;
};
