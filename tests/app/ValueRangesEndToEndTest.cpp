#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/DocumentUtilities.h"
#include "support/FileBytes.h"
#include "support/PatientWait.h"
#include "support/ShellSession.h"

#include <QTimer>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

namespace {

constexpr int kTenMinutes = 10 * 60 * 1000;

class ValueRangesEndToEndTest : public ShellSessionTest
{
  protected:
    // The working document of the sample with values no settings page gives: an auto-save
    // interval whose period overflows, more windows than any page allows, a content font
    // of 6553.5 points, a line with every mark bit set indented by a million characters, a
    // header pane of negative height, an effort beyond any float and a mark of no shape.
    void SpoilSample()
    {
        const QByteArray text = ReadAll(m_path);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
        // Every document of the file: the one the sample holds as its newest stored version too.
        const pugi::xpath_node_set documents = document.select_nodes("//Document");
        ASSERT_FALSE(documents.empty());
        for (const pugi::xpath_node &each : documents)
            ASSERT_NO_FATAL_FAILURE(SpoilDocument(each.node()));
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        ASSERT_TRUE(WriteAll(m_path, QByteArray::fromStdString(out.str())));
    }

    static void SpoilDocument(const pugi::xml_node working)
    {
        pugi::xml_node environment = working.child("Environment");
        ASSERT_TRUE(environment);
        environment.attribute("AutoSaveInterval").set_value("134217728");
        environment.attribute("AutoSaveOnOff").set_value("1");
        environment.attribute("MaximumNumberOfTabs").set_value("1000");
        const pugi::xml_node coins = working.select_node(".//Function[@InternalID='1002']").node();
        ASSERT_TRUE(coins);
        pugi::xml_node contents = coins.select_node(".//FunctionContents").node();
        ASSERT_TRUE(contents);
        pugi::xml_node font = contents.child("FontTable");
        if (!font) {
            font = contents.append_child("FontTable");
            font.append_attribute("Name").set_value("Font");
        }
        font.remove_attribute("Size");
        font.append_attribute("Size").set_value("65535");
        pugi::xml_node line = coins.select_node(".//Line").node();
        ASSERT_TRUE(line);
        line.remove_attribute("Mark");
        line.append_attribute("Mark").set_value("-1");
        line.remove_attribute("Top");
        line.append_attribute("Top").set_value("1000000");
        pugi::xml_node header = coins.child("Header");
        ASSERT_TRUE(header);
        header.remove_attribute("FunctionHeight");
        header.append_attribute("FunctionHeight").set_value("-5");
        pugi::xml_node work = header.child("WorkNum");
        ASSERT_TRUE(work);
        work.remove_attribute("Work");
        work.append_attribute("Work").set_value("1e300");
        pugi::xml_node mark = working.select_node(".//TivraTable/Attribute").node();
        ASSERT_TRUE(mark);
        mark.remove_attribute("Shape");
        mark.append_attribute("Shape").set_value("99");
    }

    // The settings of every document of the sample with values no page or dialog gives: window
    // columns wider than any window, colours beyond the palette, a nesting depth, zoom and
    // choice list no page offers, an effort conversion of 0 hours a day, an effort unit and a
    // sentence output without meaning and a page number below 0.
    void SpoilSampleSettings()
    {
        const QByteArray text = ReadAll(m_path);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(text.constData(), size_t(text.size())));
        const pugi::xpath_node_set documents = document.select_nodes("//Document");
        ASSERT_FALSE(documents.empty());
        for (const pugi::xpath_node &each : documents)
            ASSERT_NO_FATAL_FAILURE(SpoilDocumentSettings(each.node()));
        std::ostringstream out;
        document.save(out, "", pugi::format_raw);
        ASSERT_TRUE(WriteAll(m_path, QByteArray::fromStdString(out.str())));
    }

    static void SpoilDocumentSettings(const pugi::xml_node working)
    {
        const std::pair<const char *, std::vector<std::pair<const char *, const char *>>> spoilt[] = {
            {"Environment",
             {{"MaxFunctionNest", "1000"},
              {"Zoom", "-1"},
              {"SizeOfChoiceForRegisteredNames", "100000"},
              {"SynchronizeFn", "7"}}},
            {"Environment/HeaderIOSettings",
             {{"VerticalSizeShared", "1"}, {"InputWidth", "2147483647"}, {"ColorNo1", "300"}}},
            {"Environment/FAreaTable", {{"ModifyColor", "99"}}},
            {"Environment/WorkTable", {{"UnitDayToHour", "0"}}},
            {"Environment/NaturalSentenceConfiguration", {{"Output", "5"}}},
            {"IDTable", {{"Unit", "9"}}},
            {"IndexViewInfo", {{"HierViewPageNum", "-1"}}},
        };
        for (const auto &[path, values] : spoilt) {
            pugi::xml_node element = working.select_node(path).node();
            ASSERT_TRUE(element) << path;
            for (const auto &[name, value] : values) {
                element.remove_attribute(name);
                element.append_attribute(name).set_value(value);
            }
        }
    }

    static void ExpectSaneSettings()
    {
        const CDocumentData &data = GetDocumentData();
        EXPECT_EQ(data.environment.MaxFunctionNest, 12);
        EXPECT_EQ(data.environment.Zoom, 128);
        EXPECT_EQ(data.environment.SizeOfChoiceForRegisteredNames, 10);
        EXPECT_EQ(data.environment.SynchronizeFn, 1);
        EXPECT_EQ(data.headerIO.InputWidth, 100);
        EXPECT_EQ(data.headerIO.ColorNo1, 0);
        EXPECT_EQ(data.logicView.ModifyColor, 10);
        EXPECT_EQ(data.naturalSentence.Output, 0);
        EXPECT_EQ(data.idTable.Unit, 0);
        // Sixteen hours are two days of eight hours, not an infinity.
        EXPECT_FLOAT_EQ(ConvertEffortHours(16, EffortUnit::Days), 2);
    }

    // The auto-save timer of the frame, found by its period: ten minutes, the default.
    bool AutoSavesEveryTenMinutes() const
    {
        CMainFrame *frame = m_app->MainFrame();
        if (!frame->IsTimerActive(CMainFrame::kAutoSaveTimerId))
            return false;
        for (const QTimer *timer : frame->findChildren<QTimer *>()) {
            if (timer->isActive() && timer->interval() == kTenMinutes)
                return true;
        }
        return false;
    }

    static void ExpectSaneValues()
    {
        const CDocumentData &data = GetDocumentData();
        EXPECT_EQ(data.AutoSaveInterval, 10);
        EXPECT_EQ(data.MaximumNumberOfTabs, 10);
        const CZupFunction *coins = data.functionHolder.FindById(kSampleCoinsId);
        ASSERT_NE(coins, nullptr);
        EXPECT_EQ(coins->ContentsFont.Size, FormatDefaults::LineSize);
        ASSERT_FALSE(coins->Lines.isEmpty());
        EXPECT_EQ(coins->Lines.first().Mark, 0);
        EXPECT_EQ(coins->Lines.first().Top, 0);
        EXPECT_EQ(coins->FunctionHeight, FunctionDefaults::FunctionHeight);
        EXPECT_EQ(coins->WorkNum.Work, 0.0f);
        EXPECT_EQ(data.tivraNames.attributes[0].Shape, 0);
    }

    // The logic of the unit function's window, as the user sees it.
    QString ShownLogic()
    {
        CZupFunction *coins = GetDocumentData().functionHolder.FindById(kSampleCoinsId);
        CChildFrame *window = coins ? OpenFunctionWindow(*coins) : nullptr;
        CZupREdit *logic = window ? LogicOf(window) : nullptr;
        return logic ? logic->toPlainText() : QString();
    }
};

} // namespace

// A document with values out of their ranges opens with their defaults: the auto-save timer
// runs every ten minutes instead of on every pass of the event loop, the content font has a
// size a page offers and the line no mark beyond the sixteen; saving writes the defaults, and
// the document opens so again.
TEST_F(ValueRangesEndToEndTest, ADocumentWithValuesOutOfRangeOpensSavesAndReopensWithTheirDefaults)
{
    ASSERT_NO_FATAL_FAILURE(SpoilSample());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectSaneValues());
    EXPECT_TRUE(WaitFor([this] { return AutoSavesEveryTenMinutes(); }));
    // The line shows at the indentation of its nesting, not a million characters in.
    const QString logic = ShownLogic();
    EXPECT_FALSE(logic.isEmpty());
    EXPECT_LT(logic.size(), 100000);
    m_app->m_bModified = true;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const QByteArray saved = ReadAll(m_path);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(saved.constData(), size_t(saved.size())));
    const pugi::xml_node working = document.select_node("//Document[not(@Version)]").node();
    ASSERT_TRUE(working);
    EXPECT_STREQ(working.child("Environment").attribute("AutoSaveInterval").value(), "10");
    EXPECT_STREQ(working.child("Environment").attribute("MaximumNumberOfTabs").value(), "10");
    const pugi::xml_node coins = working.select_node(".//Function[@InternalID='1002']").node();
    EXPECT_STREQ(coins.select_node(".//Line").node().attribute("Mark").value(), "");
    EXPECT_STREQ(coins.select_node(".//Line").node().attribute("Top").value(), "");
    EXPECT_STREQ(coins.child("Header").attribute("FunctionHeight").value(), "72");
    EXPECT_STRNE(coins.select_node(".//FunctionContents/FontTable").node().attribute("Size").value(),
                 "65535");
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectSaneValues());
    EXPECT_TRUE(WaitFor([this] { return AutoSavesEveryTenMinutes(); }));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A document whose settings hold values out of their ranges opens with their defaults: the
// function window takes the default column widths, efforts convert with eight hours a day;
// saving writes the defaults, and the document opens so again.
TEST_F(ValueRangesEndToEndTest, ADocumentWithSettingsOutOfRangeOpensSavesAndReopensWithTheirDefaults)
{
    ASSERT_NO_FATAL_FAILURE(SpoilSampleSettings());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectSaneSettings());
    CZupFunction *coins = GetDocumentData().functionHolder.FindById(kSampleCoinsId);
    ASSERT_NE(coins, nullptr);
    CChildFrame *window = OpenFunctionWindow(*coins);
    ASSERT_NE(window, nullptr);
    QWidget *input = window->RowView(CChildFrame::ViewKind::Input);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(WaitFor([input] { return input->isVisible(); }));
    EXPECT_LT(input->width(), window->width());
    m_app->m_bModified = true;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const QByteArray saved = ReadAll(m_path);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(saved.constData(), size_t(saved.size())));
    const pugi::xml_node working = document.select_node("//Document[not(@Version)]").node();
    ASSERT_TRUE(working);
    const pugi::xml_node environment = working.child("Environment");
    EXPECT_STREQ(environment.attribute("MaxFunctionNest").value(), "12");
    EXPECT_STREQ(environment.attribute("Zoom").value(), "128");
    EXPECT_STREQ(environment.child("WorkTable").attribute("UnitDayToHour").value(), "8.000000");
    EXPECT_STREQ(environment.child("FAreaTable").attribute("ModifyColor").value(), "10");
    EXPECT_STREQ(working.child("IDTable").attribute("Unit").value(), "");
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectSaneSettings());
    ASSERT_NO_FATAL_FAILURE(Close());
}
