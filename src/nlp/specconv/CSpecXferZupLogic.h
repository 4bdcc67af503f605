#pragma once

#include "nlp/specconv/CTaggedLogicConverter.h"

#include <QString>
#include <QStringList>

// Converts the tagged intermediate text into the logic text that the shared
// importer reads: headings, comments, source-text blocks, the sentence
// patterns and one action per plain sentence.
class CSpecXferZupLogic : public CTaggedLogicConverter
{
  public:
    static const QString kOpenMessage;
    static const QString kEmptyMessage;

    using CTaggedLogicConverter::CTaggedLogicConverter;

    // The file conversion; false, after a message or a stop, when it did not finish.
    bool Convert(const QString &intermediatePath, const QString &zupTextPath);
    // The conversion of lines already read; false when the user stopped it.
    bool ConvertLines(const QStringList &input, QStringList &output);

  protected:
    bool DispatchTag(const QString &line) override;
    void WriteHeading() override;

  private:
    void WriteSourceBlock();
};
