#include "model/stSttCssSettings.h"
#include "statetable/SttFixture.h"
#include "statetable/SttPageText.h"
#include "support/TestPaths.h"

namespace {

using StateTablePageTest = SttFixture;

QByteArray Golden(const QString &name)
{
    QFile file(ZupTestData("/statetable/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing golden file)");
}

// Ungrouped events (one name column), a state group of two over an
// ungrouped state, entities, an indented if block and ignore cells.
TEST_F(StateTablePageTest, TablePageMatchesItsGoldenFile)
{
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
    services.activeWindow.reset();
    xfer.UpdateStateTransitionTable(1, false);
    EXPECT_EQ(host.shown, 0);
    EXPECT_FALSE(QFile::exists(host.TablePath()));
}

// Logic that gives no table writes none and says why, naming the unit function.
TEST_F(StateTablePageTest, NoTableSaysWhy)
{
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
    GetMessageCatalog().SetLanguage(0);
    services.messages.clear();
    xfer.UpdateStateTransitionTable(1, false);
    GetMessageCatalog().SetLanguage(1);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("No state-transition table was made")));
}

TEST_F(StateTablePageTest, SwitchBlockInACellLeavesTheIndentWhereItFoundIt)
{
    Write({"if ステート=S", "if イベント=A", "switch Cond", "case c1", "Do アクション=a", "case c2", "endsw",
           "if 温度=高", "Do アクション=in", "endif", "endif", "endif"});
    xfer.UpdateStateTransitionTable(1, false);
    ASSERT_EQ(xfer.Cells().size(), 1u);
    EXPECT_EQ(xfer.Cells()[0][0], "switch<Cond>\ncase<c1>\n  Do<アクション>{a}\ncase<c2>\nendsw\n"
                                  "if<温度>{高}\n  Do<アクション>{in}\nendif\n");
}

TEST(StatePageTextTest, EscapingAndStyleSheets)
{
    EXPECT_EQ(SttPageText::EscapeHtml(QString()), "&nbsp;");
    EXPECT_EQ(SttPageText::EscapeHtml("-\n"), "-<br>");
    EXPECT_EQ(SttPageText::EscapeHtml("a \"\\\r"), "a&nbsp;&quot;&yen;");

    stSttCssSettings settings;
    EXPECT_EQ(SttPageText::ToFileBytes(SttPageText::StyleSheet(settings)), Golden(QStringLiteral("stt.css")));
    settings.classes[stSttCssSettings::Header].BackColor = 0xFFF;
    settings.classes[stSttCssSettings::Event].MaxWidth = 120;
    settings.classes[stSttCssSettings::Event].OverFlow = 9;
    EXPECT_EQ(SttPageText::ToFileBytes(SttPageText::StyleSheet(settings)),
              Golden(QStringLiteral("stt-fff.css")));
    EXPECT_EQ(SttPageText::ToFileBytes(SttPageText::BlankPage()), Golden(QStringLiteral("blank.html")));
}

TEST(StatePageTextTest, UnknownCodesWriteTheFallbackKeyword)
{
    EXPECT_EQ(SttPageText::BorderStyleName(10), "solid");
    EXPECT_EQ(SttPageText::OverflowName(-1), "hidden");
    EXPECT_EQ(SttPageText::TextAlignName(4), "left");
    EXPECT_EQ(SttPageText::FontWeightName(3), "bolder");
    EXPECT_EQ(SttPageText::FontWeightName(4), "normal");
}

} // namespace
