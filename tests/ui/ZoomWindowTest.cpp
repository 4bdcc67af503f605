/*
 * Checks that the percent field, the slider and the buttons of the zoom window keep one factor in
 * step, and which notifications each of them causes. The factor is the caller's own double, which
 * the window changes in place. The slider runs backwards on a logarithmic scale, factor = 2^((128
 * - position) / 32). Typed and preset percentages are kept exactly while the slider takes a whole
 * position near them; a slider move takes the factor from the position instead.
 */
#include "ui/CZoomWindow.h"
#include "ui/ZoomScale.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace {

class ZoomWindowTest : public ::testing::Test
{
  protected:
    void TypePercent(const QString &text)
    {
        m_edit->setText(text);
        QTest::keyClick(m_edit, Qt::Key_Return);
    }
    void MoveSlider(int position) { Slider()->setValue(position); }
    QSlider *Slider() const { return FindControl<QSlider>(&m_window, ZoomDlg::Slider); }
    void Click(int id) { FindControl<QPushButton>(&m_window, id)->click(); }

    // The order of these members matters: the window is built on m_factor, m_edit is looked up
    // inside the window, and m_renders comes last, so it counts only what follows construction.
    CRecordingServices m_services;
    double m_factor = 1.0;
    CZoomWindow m_window{m_factor};
    QLineEdit *m_edit = FindControl<QLineEdit>(&m_window, ZoomDlg::Percent);
    QSignalSpy m_renders{&CZoomNotifier::Instance(), &CZoomNotifier::ActiveLogicRenderRequested};
};

TEST_F(ZoomWindowTest, StartsAtOneHundredPercentWithoutRefreshing)
{
    EXPECT_EQ(m_factor, 1.0);
    EXPECT_EQ(m_edit->text(), "100");
    EXPECT_EQ(Slider()->value(), 128);
    EXPECT_EQ(Slider()->minimum(), 0);
    EXPECT_EQ(Slider()->maximum(), 192);
    EXPECT_EQ(m_services.refreshCount, 0);
}

TEST_F(ZoomWindowTest, TypedPercentIsExactAndClamped)
{
    struct Case
    {
        const char *typed;
        double factor;
        const char *shown;
        int position;
    };
    // The slider position drops its fraction: 110 percent lies at 128 - 32 * log2(1.1), about
    // 123.6, and gives 123. Entries outside 25 to 1600 percent go to the nearer limit, and an
    // empty one counts as the lowest.
    const Case cases[] = {
        {"110", 1.1, "110", 123},
        {"10", 0.25, "25", 192},
        {"5000", 16.0, "1600", 0},
        {"", 0.25, "25", 192},
    };
    for (const Case &c : cases) {
        TypePercent(QString::fromLatin1(c.typed));
        EXPECT_EQ(m_factor, c.factor) << c.typed;
        EXPECT_EQ(m_edit->text(), c.shown) << c.typed;
        EXPECT_EQ(Slider()->value(), c.position) << c.typed;
    }
    EXPECT_EQ(m_renders.count(), 4);
    EXPECT_EQ(m_services.refreshCount, 4);
}

TEST_F(ZoomWindowTest, SliderMoveAfterTypingFollowsTheScale)
{
    TypePercent(QStringLiteral("110"));
    // Drops the render request that the typing caused, so that the count below is the slider's
    // alone.
    m_renders.clear();
    // Typing 110 has already put the slider at 123, and setValue signals nothing for an unchanged
    // value; passing through 122 makes the return to 123 a real move.
    MoveSlider(122);
    MoveSlider(123);
    EXPECT_DOUBLE_EQ(m_factor, std::pow(2.0, 5.0 / 32));
    EXPECT_EQ(m_edit->text(), "111");
    EXPECT_EQ(LastZoomSliderPosition(), 123);
    // A slider move refreshes the views through their update only.
    EXPECT_EQ(m_renders.count(), 0);
}

TEST_F(ZoomWindowTest, PresetButtonsSetExactPercentages)
{
    const std::pair<int, int> presets[] = {
        {ZoomDlg::Zoom125, 117}, {ZoomDlg::Zoom150, 109}, {ZoomDlg::Zoom200, 96}};
    for (const auto &[id, position] : presets) {
        Click(id);
        EXPECT_EQ(Slider()->value(), position);
    }
    // A fourth click, coming back from 200 percent, hence four render requests below.
    Click(ZoomDlg::Zoom125);
    EXPECT_EQ(m_factor, 1.25);
    EXPECT_EQ(m_edit->text(), "125");
    EXPECT_EQ(m_renders.count(), 4);

    // Leaving 117 and returning replaces the exact 1.25 by the position's own factor, 2^(11/32) or
    // about 1.27, shown as 127.
    MoveSlider(118);
    MoveSlider(117);
    EXPECT_DOUBLE_EQ(m_factor, std::pow(2.0, 11.0 / 32));
    EXPECT_EQ(m_edit->text(), "127");
}

TEST_F(ZoomWindowTest, ResetAlwaysGivesOneHundredPercent)
{
    for (const char *typed : {"300", "25"}) {
        TypePercent(QString::fromLatin1(typed));
        Click(ZoomDlg::Reset);
        EXPECT_EQ(m_factor, 1.0);
        EXPECT_EQ(m_edit->text(), "100");
        EXPECT_EQ(Slider()->value(), 128);
    }
    MoveSlider(40);
    Click(ZoomDlg::Reset);
    EXPECT_EQ(m_factor, 1.0);
    EXPECT_EQ(Slider()->value(), 128);
}

TEST_F(ZoomWindowTest, ViewsThatScaleReceiveTheFactor)
{
    // The spy must exist before the click, since it records only signals emitted after it is made.
    QSignalSpy applied(&CZoomNotifier::Instance(), &CZoomNotifier::ZoomApplied);
    Click(ZoomDlg::Zoom200);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied.first().first().toDouble(), 2.0);
}

TEST_F(ZoomWindowTest, RestoredSliderPositionAppliesItsZoom)
{
    // The position is put in place first, then the zoom is read from it: (128 - 96) / 32 is one
    // doubling.
    m_window.SetSliderPosition(96);
    m_window.UpdateZoomFromSlider();
    EXPECT_EQ(m_factor, 2.0);
    EXPECT_EQ(m_edit->text(), "200");
}

TEST(ZoomScaleTest, PositionsAndFactors)
{
    // These positions lie whole doublings apart, so the factors are exact powers of two and can be
    // compared with EXPECT_EQ in both directions.
    const std::pair<int, double> scale[] = {{0, 16.0},  {32, 8.0},  {96, 2.0},
                                            {128, 1.0}, {160, 0.5}, {192, 0.25}};
    for (const auto &[position, factor] : scale) {
        EXPECT_EQ(ZoomScale::FactorAtPosition(position), factor);
        EXPECT_EQ(ZoomScale::PositionForPercent(factor * 100), position);
    }
    // Halves round away from zero.
    EXPECT_EQ(ZoomScale::PercentText(0.125), "13");
    // Rounding halves to even would also give 38 here; it is 12.5 becoming 13 that tells the two
    // rules apart.
    EXPECT_EQ(ZoomScale::PercentText(0.375), "38");
}

TEST(ZoomWindowLanguageTest, EnglishTitleAndResetCaption)
{
    CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    catalog.SetLanguage(kLanguageEnglish);
    double factor = 1.0;
    CZoomWindow window(factor);
    // The captions were set while the window was built in English, so the shared language can go
    // back before they are checked.
    catalog.SetLanguage(language);
    EXPECT_EQ(window.windowTitle(), "Zoom");
    EXPECT_EQ(FindControl<QPushButton>(&window, ZoomDlg::Reset)->text(), "Actual size");
}

} // namespace
