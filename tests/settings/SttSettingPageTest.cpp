/*
 * Works the state table settings page as a user would, filling in edits and lists and pressing OK,
 * then checks the messages, the focus and the document data behind it. One fixture holds the
 * recording services, the data and a page built on that data, so a test sees both what was stored
 * and what was reported. Controls are found by their controlId property. The catalogue language
 * outlives a test, so it is set before and put back to 1 after each.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "settings/CSttSettingPage.h"
#include "support/CRecordingServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

template <class T> T *Control(QWidget &page, int id)
{
    for (T *widget : page.findChildren<T *>()) {
        if (widget->property("controlId").toInt() == id)
            return widget;
    }
    return nullptr;
}

class SttSettingPageTest : public ::testing::TestWithParam<int>
{
  protected:
    // GoogleTest calls this after the fixture's members are built, so the page is constructed in
    // the earlier language and the switch comes afterwards.
    void SetUp() override { GetMessageCatalog().SetLanguage(GetParam()); }
    void TearDown() override { GetMessageCatalog().SetLanguage(1); }

    QLineEdit *Edit(int id) { return Control<QLineEdit>(page, id); }
    QComboBox *List(int id) { return Control<QComboBox>(page, id); }

    CRecordingServices services;
    CDocumentData data;
    CSttSettingPage page{data};
};

TEST_P(SttSettingPageTest, LineHeightOutOfRangeNamesItsPathAndKeepsTheFocus)
{
    page.show();
    Edit(CSttSettingPage::LineHeightEdit)->setText(QStringLiteral("0"));
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1);
    const QString expected =
        GetParam() == 1
            ? QStringLiteral(
                  "「その他」>「状態遷移表」>「テーブル設定」>「行の高さ(%)」の設定値が範囲外です。")
            : QStringLiteral(
                  "\"Others\" > \"State transition table\" > \"Table Setting\" > \"Line Height(%)\" is "
                  "out of range.");
    EXPECT_EQ(services.messages[0].text, expected);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    EXPECT_EQ(page.focusWidget(), Edit(CSttSettingPage::LineHeightEdit));
    EXPECT_EQ(page.ChangeMask(), 0);

    Edit(CSttSettingPage::LineHeightEdit)->setText(QStringLiteral("9999"));
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(data.sttCss.TblLineHeight, 9999);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SttSettingPageTest, ::testing::Values(1, 0));

using SttSettingPageJapaneseTest = SttSettingPageTest;

// The alias gives the same fixture a second suite name, so these tests get their own parameter
// list, with Japanese alone.
TEST_P(SttSettingPageJapaneseTest, BadFontSizeKeepsTheTargetOnItsClass)
{
    QComboBox *target = List(CSttSettingPage::TargetList);
    target->setCurrentIndex(2); // header
    ASSERT_EQ(page.CurrentTarget(), 2);
    Edit(CSttSettingPage::FontSizeEdit)->setText(QStringLiteral("0"));
    // Changing the class checks the edits first; size 0 is refused, so the list goes back from 3
    // to 2.
    target->setCurrentIndex(3);
    EXPECT_EQ(target->currentIndex(), 2);
    EXPECT_EQ(page.CurrentTarget(), 2);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains(
        QStringLiteral("「クラス設定」>「header」>「フォント」>「サイズ(px)」")));
}

TEST_P(SttSettingPageJapaneseTest, UnchangedOkLeavesTheDocumentAloneAndChangesAreTakenOver)
{
    data.sttCss.TblMargin_Right = 7;
    data.sttCss.TblMargin_Bottom = 8;
    // The fixture's own page was built before the margins were set, so a new one is needed to
    // start from 7 and 8.
    CSttSettingPage fresh(data);
    EXPECT_TRUE(fresh.OnOK());
    EXPECT_EQ(fresh.ChangeMask(), 0);
    EXPECT_EQ(services.modifiedCount, 0);

    QComboBox *target = Control<QComboBox>(fresh, CSttSettingPage::TargetList);
    target->setCurrentIndex(2); // header
    // The three colour lists have consecutive ids; 15 in each gives 15*256 + 15*16 + 15 = 4095,
    // the 0xFFF expected below.
    for (int id = CSttSettingPage::BackRedList; id < CSttSettingPage::BackRedList + 3; ++id)
        Control<QComboBox>(fresh, id)->setCurrentIndex(15);
    EXPECT_TRUE(fresh.OnOK());
    EXPECT_EQ(fresh.ChangeMask(), CSttSettingPage::kChangedFlag);
    EXPECT_EQ(services.modifiedCount, 1);
    EXPECT_EQ(data.sttCss.classes[stSttCssSettings::Header].BackColor, 0xFFF);
    EXPECT_EQ(data.sttCss.TblMargin_Right, 7);
    EXPECT_EQ(data.sttCss.TblMargin_Bottom, 8);
}

INSTANTIATE_TEST_SUITE_P(Japanese, SttSettingPageJapaneseTest, ::testing::Values(1));

} // namespace
