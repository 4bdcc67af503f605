/*
 * Scans the logic lines of every function for attribute marks, held as bits of an integer, and
 * writes the matches to a results pane. Run stores the mode and index that the other methods read,
 * writes the heading, walks the functions and closes with the totals. Each line is tested first
 * for counting and then for listing, so the total can exceed the number of lines shown.
 */
#include "panes/CTivraMarkSearch.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "model/TivraDefaults.h"
#include "panes/CTextSearchEngine.h"

namespace {

// Shifts the attribute's bit down to the lowest place: marks of 5 (binary 101) carry attributes 0
// and 2. The unsigned conversion keeps a set sign bit from being copied down by the shift.
bool Carries(int32_t marks, int attribute)
{
    return (uint32_t(marks) >> attribute & 1U) != 0;
}

// Searches downwards, so the first hit is the highest set bit; the result is -1 when no attribute
// bit is set.
int HighestAttribute(int32_t marks)
{
    for (int attribute = stTivraNames::kAttributeCount - 1; attribute >= 0; --attribute) {
        if (Carries(marks, attribute))
            return attribute;
    }
    return -1;
}

// Clears the bits at and above the attribute count, so that a line with only such bits is not
// taken as marked.
int32_t AttributeMarks(int32_t marks)
{
    return int32_t(uint32_t(marks) & ((1U << stTivraNames::kAttributeCount) - 1));
}

} // namespace

CTivraMarkSearch::CTivraMarkSearch(const CDocumentData *data, CResultLineSink *pane)
    : m_data(data), m_pane(pane)
{
}

void CTivraMarkSearch::Run(Mode mode, uint8_t index)
{
    if (!m_data || !m_pane)
        return;
    m_mode = mode;
    m_index = index;
    m_pane->Clear();
    m_pane->AddLine(Heading(), 0, 0);
    int foundLines = 0;
    int functions = 0;
    for (const auto &[id, function] : m_data->functionHolder.Functions()) {
        SearchFunction(function, foundLines);
        // Counts functions without a match too: the second total is the number searched.
        ++functions;
    }
    m_pane->AddLine(FillPlaceholders(GetMessageCatalog().LinesFoundInFunctionsCount(),
                                     {QString::number(foundLines), QString::number(functions)}),
                    0, 0);
}

QString CTivraMarkSearch::Heading() const
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stTivraNames &names = m_data->tivraNames;
    switch (m_mode) {
    case Mode::AllMarks:
        return catalog.FindAllMarks();
    case Mode::Group:
        return FillPlaceholders(
            catalog.FindMarksWithGroup(),
            {m_index < stTivraNames::kGroupCount ? TivraGroupName(names, m_index) : QString()});
    case Mode::Attribute:
        return FillPlaceholders(catalog.FindMarksWithAttribute(),
                                {m_index < stTivraNames::kAttributeCount
                                     ? TivraAttributeName(names.attributes[m_index])
                                     : QString()});
    }
    return QString();
}

void CTivraMarkSearch::SearchFunction(const CZupFunction &function, int &foundLines)
{
    for (qsizetype i = 0; i < function.Lines.size(); ++i) {
        const stLogicLine &line = function.Lines[i];
        const int32_t marks = AttributeMarks(line.Mark);
        if (!IsCounted(marks))
            continue;
        ++foundLines;
        if (!IsListed(marks))
            continue;
        const QString text =
            FillPlaceholders(QStringLiteral("[%s Line %d] %s: %s"),
                             {function.GetLabel(), QString::number(i + 1), AttributeText(marks), line.Memo});
        m_pane->AddLine(text, function.InternalID, i);
    }
}

bool CTivraMarkSearch::IsCounted(int32_t marks) const
{
    const auto &attributes = m_data->tivraNames.attributes;
    switch (m_mode) {
    case Mode::AllMarks:
        return marks != 0;
    case Mode::Group:
        for (int attribute = 0; attribute < stTivraNames::kAttributeCount; ++attribute) {
            // Group numbers start at 1 because 0 stands for an ungrouped attribute, so index 0
            // looks for GroupNo 1.
            if (Carries(marks, attribute) && attributes[attribute].GroupNo == m_index + 1)
                return true;
        }
        return false;
    case Mode::Attribute:
        return m_index < stTivraNames::kAttributeCount && Carries(marks, m_index);
    }
    return false;
}

// A line of all marks is listed by the group of its highest attribute: one
// that only carries ungrouped attributes is counted but not shown.
bool CTivraMarkSearch::IsListed(int32_t marks) const
{
    if (m_mode != Mode::AllMarks)
        return true;
    // The highest attribute cannot be -1 here: in this mode IsCounted has already turned away
    // marks of zero.
    return m_data->tivraNames.attributes[HighestAttribute(marks)].GroupNo != 0;
}

QString CTivraMarkSearch::AttributeText(int32_t marks) const
{
    const auto &attributes = m_data->tivraNames.attributes;
    // Names only the searched attribute, even if the line carries others. IsCounted has already
    // checked the index against the table.
    if (m_mode == Mode::Attribute)
        return TivraAttributeName(attributes[m_index]);
    QStringList names;
    for (int attribute = 0; attribute < stTivraNames::kAttributeCount; ++attribute) {
        if (Carries(marks, attribute))
            names.append(TivraAttributeName(attributes[attribute]));
    }
    return names.join(u':');
}
