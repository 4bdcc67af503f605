#pragma once

#include "docfile/RtfContent.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads the RTF that contents hold: font and colour tables, fonts, sizes,
// colours, bold, italic, underline, strikeout, paragraphs, tabs, line breaks,
// Unicode characters and "\'xx" bytes in the "Japanese" code page. Objects,
// pictures and ignorable destinations of the text become groups kept whole.
// The bytes come from documents: nesting, "\binN" and "\uN" are bounded.
class CRtfReader
{
  public:
    static constexpr int kMaxDepth = 200;

    std::optional<stRtfContent> Read(QByteArrayView rtf);
    // What went wrong in the last Read, in the user's words; empty after success.
    QString errorString() const { return m_error; }

  private:
    QString m_error;
};
