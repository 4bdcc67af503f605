/*
 * Drives conversions from scripted logic to their visible result, then checks the page text, the
 * cells or the message given instead. The fixture tests write lines into function F, run the
 * update and read what the recording host and services kept. Both live through a whole test, so
 * loops clear the messages and lines between runs. The last tests need no document and call the
 * page text functions directly.
 */
#include "analysis/NestingLimit.h"
#include "model/stSttCssSettings.h"
#include "statetable/SttFixture.h"
#include "statetable/SttPageText.h"
#include "support/TestPaths.h"

namespace {

using StateTablePageTest = SttFixture;

QByteArray Golden(const QString &name)
{
    // A missing golden file yields a text of its own, different from the one ReadFile gives for a
    // missing page, so two absent files cannot compare equal.
    QFile file(ZupTestData("/statetable/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing golden file)");
}

// Ungrouped events (one name column), a state group of two over an
// ungrouped state, entities, an indented if block and ignore cells.
TEST_F(StateTablePageTest, TablePageMatchesItsGoldenFile)
{
    // P nested in S1 makes the state group, and the empty else of S1 the ungrouped state beside
    // it. The second action holds a backslash, an ampersand and angle brackets to exercise the
    // escaping.
    Write({"if ステート=S1", "if ステート=P", "if イベント=A", "Do アクション=x y", "Do アクション=a\\b&<c>",
           "else", "Do アクション=@無視", "endif", "else", "if イベント=A", "if 温度=高", "Do アクション=z",
           "endif", "else", "endif", "endif", "else", "endif"});
    xfer.UpdateStateTransitionTable(1, false);
    EXPECT_EQ(host.shown, 1);
    EXPECT_EQ(ReadFile(host.TablePath()), Golden(QStringLiteral("stt.html")));
}

TEST_F(StateTablePageTest, NoActiveWindowLeavesEverythingAlone)
{
    Write({"if ステート=S", "if イベント=A", "endif", "endif"});
    // The function still holds a usable table, so the missing window alone must stop the update.
    services.activeWindow.reset();
    xfer.UpdateStateTransitionTable(1, false);
    EXPECT_EQ(host.shown, 0);
    EXPECT_FALSE(QFile::exists(host.TablePath()));
}

// Logic that gives no table writes none and says why, naming the unit function.
TEST_F(StateTablePageTest, NoTableSaysWhy)
{
    // The first two scripts have neither states nor events, the third has events but no state, and
    // the last is one endif short.
    const struct
    {
        QStringList script;
        const char *reason;
    } cases[] = {
        {{}, "がそろっていない"},
        {{"switch 温度", "case 高", "Do アクション=a", "elsw", "endsw"}, "がそろっていない"},
        {{"if イベント=A", "Do アクション=a", "endif"}, "がそろっていない"},
        {{"if ステート=S", "if イベント=A", "endif"}, "閉じていない"},
    };
    for (const auto &c : cases) {
        // Write appends, so without clearing, each script would continue the one before it.
        function->Lines.clear();
        Write(c.script);
        services.messages.clear();
        xfer.UpdateStateTransitionTable(1, false);
        ASSERT_EQ(services.messages.size(), 1) << c.script.join(u'/').toStdString();
        EXPECT_TRUE(services.messages[0].text.contains(QStringLiteral("「F」"))) << c.reason;
        EXPECT_TRUE(services.messages[0].text.contains(QString::fromUtf8(c.reason)))
            << services.messages[0].text.toStdString();
        EXPECT_EQ(host.shown, 0);
        EXPECT_FALSE(QFile::exists(host.TablePath()));
    }
    // The catalogue is shared by the whole program. The language goes back to 1 before the
    // assertions, because a failing ASSERT leaves the test at once and later tests would then read
    // English messages.
    GetMessageCatalog().SetLanguage(0);
    services.messages.clear();
    xfer.UpdateStateTransitionTable(1, false);
    GetMessageCatalog().SetLanguage(1);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("No state-transition table was made")));
}

// Blocks nested past the limit make no table and say so; the ZIPC export as well.
TEST_F(StateTablePageTest, NestingBeyondTheLimitSaysWhy)
{
    QStringList script{"if ステート=S"};
    // With the state block around them, the innermost event block lies MaxLogicNesting + 1 deep.
    // Every block is closed below, so depth is the only reason for the refusal.
    for (int i = 0; i < MaxLogicNesting; ++i)
        script += {QStringLiteral("if イベント=E%1").arg(i), "Do アクション=a"};
    for (int i = 0; i < MaxLogicNesting; ++i)
        script.append("endif");
    script.append("endif");
    Write(script);
    xfer.UpdateStateTransitionTable(1, false);
    const QString expected = GetMessageCatalog().StateTableNestedTooDeep("F", MaxLogicNesting);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, expected);
    EXPECT_EQ(host.shown, 0);
    xfer.ExportZipcText([] { return QStringLiteral("unused"); });
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].text, expected);
}

TEST_F(StateTablePageTest, SwitchBlockInACellLeavesTheIndentWhereItFoundIt)
{
    // The empty case c2 stands right before endsw, and an if block follows in the same cell. Both
    // endsw and that if must start at the left edge again, with only their actions indented by two
    // blanks.
    Write({"if ステート=S", "if イベント=A", "switch Cond", "case c1", "Do アクション=a", "case c2", "endsw",
           "if 温度=高", "Do アクション=in", "endif", "endif", "endif"});
    xfer.UpdateStateTransitionTable(1, false);
    ASSERT_EQ(xfer.Cells().size(), 1u);
    EXPECT_EQ(xfer.Cells()[0][0], "switch<Cond>\ncase<c1>\n  Do<アクション>{a}\ncase<c2>\nendsw\n"
                                  "if<温度>{高}\n  Do<アクション>{in}\nendif\n");
}

// The leaves of a header tree in the order the table shows them, each named with its
// groups: "A/B".
QStringList LeafPaths(const stWorkTree &node, const QString &prefix = {})
{
    // A childless node ends a path. Called on a root without children this still returns one
    // entry, so an empty header does not give an empty list.
    if (node.Children.empty())
        return {prefix + node.Name};
    QStringList paths;
    // The root has no parent and is no heading, so its name stays out of the path.
    const QString below = node.Parent ? prefix + node.Name + u'/' : prefix;
    for (const auto &child : node.Children)
        paths += LeafPaths(*child, below);
    return paths;
}

// A later state refines an event an earlier state met first: every action stands in the
// rows and the column whose headings name its branches. An action's text names its event
// branches and its state: "A/￢B.S3".
TEST_F(StateTablePageTest, EveryActionStandsUnderTheHeadingsOfItsBranches)
{
    // S1 meets A as a whole, and S3 later splits it by B. Row A therefore becomes A/B and A/￢B,
    // and the action A.S1 has to appear in both.
    Write({"switch ステート", "case S1", "if イベント=A", "Do アクション=A.S1", "else", "Do アクション=￢A.S1",
           "endif", "case S2", "if イベント=C", "Do アクション=C.S2", "else", "Do アクション=￢C.S2", "endif",
           "case S3", "if イベント=A", "if イベント=B", "Do アクション=A/B.S3", "else",
           "Do アクション=A/￢B.S3", "endif", "else", "Do アクション=￢A.S3", "endif", "endsw"});
    xfer.UpdateStateTransitionTable(1, false);
    stWorkTree events;
    stWorkTree states;
    xfer.BuildHeaderTree(events, true);
    xfer.BuildHeaderTree(states, false);
    const QStringList rows = LeafPaths(events);
    const QStringList columns = LeafPaths(states);
    EXPECT_EQ(rows, QStringList({"A/B", "A/￢B", "￢A", "C", "￢C"}));
    ASSERT_EQ(qsizetype(xfer.Cells().size()), rows.size());
    // The loop below checks only actions it finds, so a lost one would go unnoticed without this
    // count. Seven are written and A.S1 stands twice, which makes 8.
    int actions = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(xfer.Cells()[size_t(r)].size(), columns.size());
        for (qsizetype c = 0; c < columns.size(); ++c) {
            for (const QString &line : xfer.Cells()[size_t(r)][c].split(u'\n', Qt::SkipEmptyParts)) {
                if (line == QStringLiteral("-"))
                    continue;
                // "Do<アクション>{A.S1}" gives the action "A.S1", whose event part is "A" and whose
                // state part is "S1".
                const QString action = line.section(u'{', 1).section(u'}', 0, 0);
                const QString event = action.section(u'.', 0, 0);
                // An action may stand under a finer row than its own event. The slash in the
                // prefix keeps "A" from matching a name that merely begins with A.
                EXPECT_TRUE(rows[r] == event || rows[r].startsWith(event + u'/'))
                    << qPrintable(rows[r] + " / " + action);
                EXPECT_EQ(columns[c], action.section(u'.', 1)) << qPrintable(action);
                ++actions;
            }
        }
    }
    // The action under A in S1 reaches both rows that refine A.
    EXPECT_EQ(actions, 8);
    EXPECT_TRUE(QFile::exists(host.TablePath()));
}

TEST(StatePageTextTest, EscapingAndStyleSheets)
{
    // Empty text becomes a non-breaking space, a line feed a break, and a carriage return
    // disappears.
    EXPECT_EQ(SttPageText::EscapeHtml(QString()), "&nbsp;");
    EXPECT_EQ(SttPageText::EscapeHtml("-\n"), "-<br>");
    EXPECT_EQ(SttPageText::EscapeHtml("a \"\\\r"), "a&nbsp;&quot;&yen;");

    stSttCssSettings settings;
    EXPECT_EQ(SttPageText::ToFileBytes(SttPageText::StyleSheet(settings)), Golden(QStringLiteral("stt.css")));
    // The default sheet is compared first, since these changes stay in the same settings object.
    settings.classes[stSttCssSettings::Header].BackColor = 0xFFF;
    settings.classes[stSttCssSettings::Event].MaxWidth = 120;
    settings.classes[stSttCssSettings::Event].OverFlow = 9;
    EXPECT_EQ(SttPageText::ToFileBytes(SttPageText::StyleSheet(settings)),
              Golden(QStringLiteral("stt-fff.css")));
    EXPECT_EQ(SttPageText::ToFileBytes(SttPageText::BlankPage()), Golden(QStringLiteral("blank.html")));
}

TEST(StatePageTextTest, UnknownCodesWriteTheFallbackKeyword)
{
    // Each property falls back to its own keyword. Font weight 3 still has a keyword, while 4 gets
    // the fallback.
    EXPECT_EQ(SttPageText::BorderStyleName(10), "solid");
    EXPECT_EQ(SttPageText::OverflowName(-1), "hidden");
    EXPECT_EQ(SttPageText::TextAlignName(4), "left");
    EXPECT_EQ(SttPageText::FontWeightName(3), "bolder");
    EXPECT_EQ(SttPageText::FontWeightName(4), "normal");
}

} // namespace
