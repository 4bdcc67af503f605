#pragma once

#include "model/Construction.h"

#include <QList>

// The document's constructs by line kind, with the built-in defaults beside them.
// Look-ups search the current constructs by id and take the first match.
class ConstructionTable
{
  public:
    ConstructionTable() = default;
    ConstructionTable(const ConstructionTable &) = default;
    ConstructionTable &operator=(const ConstructionTable &) = default;
    virtual ~ConstructionTable() = default;

    // Sets the default keyword format and the 20 built-in constructs, then resets to them.
    void BuildDefaults();
    void ResetToDefaults();

    // Empty for a kind without a construct (blank and empty lines).
    QString GetKeyword(int id) const;
    // The default keyword format for a kind without a construct.
    stCharFormat GetFormat(int id) const;
    int64_t GetFirstPartOffset(int id) const;
    uint8_t GetIndentWidth(int id) const;
    void SetIndentWidth(int id, uint8_t width);

    // The default keyword format: 9.0 pt, bold, palette colour 9.
    static stCharFormat DefaultKeywordFormat();

    QList<Construction> Constructs;
    stCharFormat DefaultFormat;
    QList<Construction> Defaults;

  private:
    const Construction *Find(int id) const;
};
