#pragma once

#include <QString>

#include <cstdint>

class CDocumentData;
class CResultLineSink;
class CZupFunction;

// Lists the marked logic lines of the whole document in the results pane: a
// heading, one line per found logic line, which jumps to it, and a count.
class CTivraMarkSearch
{
  public:
    enum class Mode : uint8_t { AllMarks = 0, Group = 1, Attribute = 2 };

    CTivraMarkSearch(const CDocumentData *data, CResultLineSink *pane);

    // The index is the dialog's choice: group index + 1 is the searched group
    // number, or the attribute index. Nothing happens without data or pane.
    void Run(Mode mode, uint8_t index);

  private:
    void SearchFunction(const CZupFunction &function, int &foundLines);
    bool IsCounted(int32_t marks) const;
    bool IsListed(int32_t marks) const;
    QString AttributeText(int32_t marks) const;
    QString Heading() const;

    const CDocumentData *m_data;
    CResultLineSink *m_pane;
    Mode m_mode = Mode::AllMarks;
    uint8_t m_index = 0;
};
