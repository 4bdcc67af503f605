/*
 * Checks how condition and action rows, block guides and mark symbols are derived from a
 * function's logic lines. Tests that need a sequence of lines append it with Add to the function
 * SetUp made, giving each line a kind, its parts and an indent; the others pass their values
 * straight in.
 */
#include "editor/SideColumnRows.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/LogicGuides.h"
#include "model/CZupFunction.h"
#include "model/Palette.h"
#include "model/stTivraNames.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class SideColumnRowsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
    }
    void Add(uint8_t kind, const QStringList &parts = {}, int64_t top = 0)
    {
        AppendLine(*m_function, kind, parts);
        // AppendLine has just put the new line last, so the indent goes to that one.
        m_function->Lines.last().Top = top;
    }
    QList<std::pair<QString, QString>> Rows(qsizetype first = 0, qsizetype count = -1)
    {
        QList<std::pair<QString, QString>> texts;
        // A negative count stands for the number of all lines, not of those left after first, so a
        // call that starts further down passes its own count.
        const qsizetype n = count < 0 ? m_function->Lines.size() : count;
        for (const stColumnRow &row : AntecedentRows(Data(), m_function->Lines, first, n))
            texts.append({row.member, row.state});
        return texts;
    }

    // Not owned. SetUp points it at the created function before each test body runs, so the
    // helpers use it without a null check.
    CZupFunction *m_function = nullptr;
};

TEST_F(SideColumnRowsTest, AntecedentRowsRestateConditionsAndTheirElses)
{
    // The row takes its member from part 0 and its state from part 2; the particle between them is
    // dropped.
    Add(LineKind::If, {"door", "が", "￢open", ""});
    Add(LineKind::If, {"lamp", "が", "on", ""}, 4);
    Add(LineKind::EndIf, {}, 4);
    // The lamp block at indent 4 is already closed, so this else restates door, and "￢open" loses
    // its mark to become "open".
    Add(LineKind::Else);
    Add(LineKind::Switch, {"mode"});
    Add(LineKind::Case, {"idle"});
    Add(LineKind::Elsw);
    Add(LineKind::EndSw);
    Add(LineKind::EndIf);
    const QString others = GetMessageCatalog().Others();
    const QList<std::pair<QString, QString>> expected = {
        {"door", "￢open"}, {"lamp", "on"}, {"", ""}, {"door", "open"}, {"mode", ""},
        {"", "idle"},       {"", others},   {"", ""}, {"", ""},
    };
    EXPECT_EQ(Rows(), expected);
    // The expected rows take this label from the catalogue and would match any wording, so the
    // text itself is pinned here.
    EXPECT_EQ(others, QStringLiteral("Others"));
    // Rows written from the middle still know which if an else belongs to.
    EXPECT_EQ(Rows(3, 1), (QList<std::pair<QString, QString>>{{"door", "open"}}));
}

TEST_F(SideColumnRowsTest, AnElseRowNegatesByTheCountOfMarks)
{
    const struct
    {
        QString state;
        // Both mark characters count: "¬￢open" has two, so it reads as "open" and its else shows
        // "¬open".
        QString shown;
    } cases[] = {{"open", "¬open"}, {"¬open", "open"}, {"¬￢open", "¬open"}};
    for (const auto &c : cases)
        EXPECT_EQ(ElseRow(Data(), "m", c.state, 105).state, c.shown) << c.state.toStdString();
}

TEST_F(SideColumnRowsTest, TheElseOfAnIfIsFoundByNesting)
{
    Add(LineKind::If, {"a"});    // 0
    Add(LineKind::If, {"b"}, 4); // 1, no else
    Add(LineKind::EndIf, {}, 4); // 2
    Add(LineKind::Else);         // 3 belongs to 0
    Add(LineKind::EndIf);        // 4
    Add(LineKind::If, {"c"}, 0); // 5, no else
    Add(LineKind::EndIf);        // 6
    Add(LineKind::If, {"d"});    // 7
    Add(LineKind::Else);         // 8
    Add(LineKind::EndIf);        // 9
    EXPECT_EQ(MatchingElse(m_function->Lines, 0), 3);
    EXPECT_EQ(MatchingElse(m_function->Lines, 1), -1);
    // A later sibling's else at the same indent is not this if's.
    EXPECT_EQ(MatchingElse(m_function->Lines, 5), -1);
    EXPECT_EQ(MatchingElse(m_function->Lines, 7), 8);
}

TEST_F(SideColumnRowsTest, ConsequentRowsHoldOnlyActions)
{
    Add(LineKind::Do, {"", "を", "on", "とせよ"});
    Add(LineKind::If, {"door", "が", "open", ""});
    Add(LineKind::TransitState, {"mode", "を", "idle", ""});
    // Gives a blank row although its parts are filled, which keeps one row for each line.
    Add(LineKind::Attribute, {"x", "を", "y", ""});
    QList<std::pair<QString, QString>> texts;
    for (const stColumnRow &row : ConsequentRows(Data(), m_function->Lines))
        texts.append({row.member, row.state});
    EXPECT_EQ(texts, (QList<std::pair<QString, QString>>{{"", "on"}, {"", ""}, {"mode", "idle"}, {"", ""}}));
}

TEST_F(SideColumnRowsTest, NestedGuidesTakeTheirDepthsPen)
{
    Add(LineKind::If, {"a"});
    Add(LineKind::If, {"b"}, 4);
    Add(LineKind::EndIf, {}, 4);
    Add(LineKind::EndIf);
    Add(LineKind::EndIf); // without its if: no guide
    EXPECT_EQ(BlockGuides(m_function->Lines, 4), (QList<stBlockGuide>{{1, 2, 4, 1}, {0, 3, 0, 0}}));
}

TEST_F(SideColumnRowsTest, MarkSymbolsFollowTheAttributes)
{
    stTivraNames names;
    names.attributes[2] = {"", "", 12, 1, 1};
    // Bit 5 of Mark selects this entry. Its 9 lies past the six symbols, and the test expects the
    // last one, "◎".
    names.attributes[5] = {"", "", 2, 9, 1};
    const QString symbols = QStringLiteral("●■★▲▼◎");
    stLogicLine line;
    line.Mark = 1 << 5;
    EXPECT_EQ(MarkSymbolOf(line, names, symbols).symbol, QStringLiteral("◎"));
    line.Mark = 1 << 2;
    EXPECT_EQ(MarkSymbolOf(line, names, symbols), (stMarkSymbol{"■", PaletteColor(12), false}));
    // With bits 2 and 5 both set, the symbol is that of attribute 5.
    line.Mark = (1 << 2) | (1 << 5);
    line.URL[1] = QStringLiteral("https://example.org");
    EXPECT_EQ(MarkSymbolOf(line, names, symbols), (stMarkSymbol{"◎", 0x0000FF, true}));
}

} // namespace
