/*
 * Checks the search for marked logic lines in its three modes: all marks, one group and one
 * attribute. SetUp builds two functions with four lines whose marks differ in group, and each test
 * runs one mode and compares the complete list: a heading, the lines found and a closing count.
 * That count covers matching lines, and it can be higher than the number of lines listed.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "panes/CTivraMarkSearch.h"
#include "support/CListResultSink.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using Mode = CTivraMarkSearch::Mode;

// The shift is done unsigned, because shifting a signed 1 into the top bit would overflow.
constexpr int32_t Bit(int attribute)
{
    return int32_t(1U << attribute);
}

// Default tables: attributes 0 to 2 are in group 1, 3 to 5 in group 2, 10 to 15 in none.
class TivraMarkSearchTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Created first, so its id is lower, though the second one is placed under the root.
        m_late = &Create(QStringLiteral("Late"));
        m_early = &Create(QStringLiteral("Early"));
        Call(Root(), *m_early);
        Holder().Update();
        AddMarkedLine(*m_late, Bit(2) | Bit(0), QStringLiteral("check the rate"));
        AddMarkedLine(*m_late, 0, QString());
        AddMarkedLine(*m_early, Bit(11), QStringLiteral("ungrouped only"));
        // This line has a mark in group 2, but its highest one, attribute 11, has no group. The
        // all-marks search therefore counts it without listing it, while the group and attribute
        // searches do list it.
        AddMarkedLine(*m_early, Bit(3) | Bit(11), QString());
    }

    static void AddMarkedLine(CZupFunction &function, int32_t marks, const QString &memo)
    {
        AppendLine(function, LineKind::Comment, {QStringLiteral("x")});
        function.Lines.last().Mark = marks;
        function.Lines.last().Memo = memo;
    }

    QStringList Run(Mode mode, uint8_t index)
    {
        CTivraMarkSearch(&Data(), &m_sink).Run(mode, index);
        return m_sink.Texts();
    }

    // The second number is that of all functions in the document, whether or not they have marked
    // lines.
    static QString Count(int lines)
    {
        return FillPlaceholders(GetMessageCatalog().LinesFoundInFunctionsCount(),
                                {QString::number(lines), QString::number(Holder().Functions().size())});
    }

    QString Line(const CZupFunction &function, int number, const QString &rest) const
    {
        // The free text is inserted last, so a percent sign with a digit in it is not taken for a
        // place marker.
        return QStringLiteral("[%1 Line %2] %3").arg(function.GetLabel()).arg(number).arg(rest);
    }

    CZupFunction *m_late = nullptr;
    CZupFunction *m_early = nullptr;
    CListResultSink m_sink;
};

TEST_F(TivraMarkSearchTest, ListsMarkedLinesInIdOrderWithTheirTargets)
{
    // The plus sign marks the label of a function that nothing calls. It is still listed first,
    // since the search goes by id and not by outline position.
    ASSERT_TRUE(m_late->GetLabel().startsWith(u'+'));
    const QStringList texts = Run(Mode::AllMarks, 0);
    // A line whose highest mark has no group is counted but not listed.
    EXPECT_EQ(texts, (QStringList{GetMessageCatalog().FindAllMarks(),
                                  Line(*m_late, 1, QStringLiteral("考え中:ひとまず保留: check the rate")),
                                  Count(3)}));
    EXPECT_EQ(m_sink.lines[1].functionId, m_late->InternalID);
    EXPECT_EQ(m_sink.lines[1].value, 0);
    EXPECT_EQ(m_sink.lines[0].functionId, 0U);
    EXPECT_EQ(m_sink.lines[2].functionId, 0U);
}

TEST_F(TivraMarkSearchTest, GroupModeSearchesTheGroupAfterTheChosenPosition)
{
    // The index counts from 0, so 1 means group 2 with attributes 3 to 5. The line found is shown
    // with all its attributes, including the one without a group.
    const QStringList texts = Run(Mode::Group, 1);
    EXPECT_EQ(texts, (QStringList{FillPlaceholders(GetMessageCatalog().FindMarksWithGroup(),
                                                   {Data().tivraNames.GroupName[1]}),
                                  Line(*m_early, 2, QStringLiteral("もっと調べよ:属性12: ")), Count(1)}));
}

TEST_F(TivraMarkSearchTest, AttributeModeNamesOnlyTheChosenAttributeInTheInterfaceLanguage)
{
    GetMessageCatalog().SetLanguage(0);
    const QStringList texts = Run(Mode::Attribute, 11);
    EXPECT_EQ(texts.value(0), FillPlaceholders(GetMessageCatalog().FindMarksWithAttribute(),
                                               {QStringLiteral("Attribute 12")}));
    // The second line also has attribute 3, but just the chosen one is named. Index 11 appears as
    // number 12.
    EXPECT_EQ(texts.mid(1), (QStringList{Line(*m_early, 1, QStringLiteral("Attribute 12: ungrouped only")),
                                         Line(*m_early, 2, QStringLiteral("Attribute 12: ")), Count(2)}));
}

TEST_F(TivraMarkSearchTest, NothingFoundStillCountsEveryFunction)
{
    for (auto &[id, function] : Holder().Functions())
        for (stLogicLine &line : function.Lines)
            line.Mark = 0;
    EXPECT_EQ(Run(Mode::AllMarks, 0), (QStringList{GetMessageCatalog().FindAllMarks(), Count(0)}));
    CListResultSink untouched;
    // Without a document the run returns before it clears the list, so earlier results would stay.
    CTivraMarkSearch(nullptr, &untouched).Run(Mode::AllMarks, 0);
    EXPECT_EQ(untouched.clears, 0);
}

} // namespace
