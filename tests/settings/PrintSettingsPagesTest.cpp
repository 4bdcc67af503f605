/*
 * Checks the pages of the print settings sheet one at a time, without the sheet itself. Tests
 * build a page over a shared copy of the settings, show it, set its controls, call OnOK and read
 * the result from the copy. The copy starts from the document's settings with a title of its own.
 * Showing the page matters, because OnOK on a page never shown succeeds without checking or
 * storing anything.
 */
#include "settings/stPrintSheetCopy.h"
#include "app/CMyMFCPropertySheet.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CPSOther.h"
#include "settings/CPSSingle.h"
#include "settings/CPSTargetPage.h"
#include "settings/CPSTitle.h"
#include "settings/CPrintedObjectPage.h"
#include "support/CIndexTreeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class PrintSettingsPagesTest : public CIndexTreeFixture
{
  protected:
    // A missing control is reported with its id, but the test goes on and the null pointer is
    // returned, since EXPECT_NE does not end the function.
    template <class T> static T *Control(QWidget &page, int id)
    {
        T *control = FindControl<T>(&page, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // The page as the sheet shows it: shown pages apply on OK, others do not.
    static void Show(QWidget &page)
    {
        // Showing queues events; they are handled before this returns, so the page has seen its
        // show event by the time a test sets controls or calls OnOK.
        page.show();
        QApplication::processEvents();
    }

    // Initialised from Document() while the fixture is constructed, so the base class must already
    // have its document then, before SetUp runs. Each test gets a new fixture and with it a new
    // copy.
    stPrintSheetCopy copy{Document().printSettings, QStringLiteral("Title"), {}};
};

} // namespace

TEST_F(PrintSettingsPagesTest, MarginOutsideTheRangeIsRefusedWithItsMessageAndFocus)
{
    CPSOther page(copy.settings);
    Show(page);
    const stPrintSettings before = copy.settings;
    // Margins from 0 to 50 are accepted. Left is at the upper end and the empty right margin reads
    // as 0, so both pass; top at 51 and bottom at 70 are both too large, but checking stops at the
    // first of them.
    Control<QLineEdit>(page, CPSOther::LeftEdit)->setText("50");
    Control<QLineEdit>(page, CPSOther::RightEdit)->setText("");
    QLineEdit *top = Control<QLineEdit>(page, CPSOther::TopEdit);
    top->setText("51");
    Control<QLineEdit>(page, CPSOther::BottomEdit)->setText("70");
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1) << "only the first margin out of range";
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().PrintTopMarginOutOfRange());
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    EXPECT_EQ(page.focusWidget(), top);
    EXPECT_EQ(copy.settings, before) << "a refused page writes nothing";

    top->setText("0");
    Control<QLineEdit>(page, CPSOther::BottomEdit)->setText("50");
    // With no row selected the header item is stored as kNoItem, not as the index -1.
    Control<QComboBox>(page, CPSOther::HeaderLeftList)->setCurrentIndex(-1);
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(copy.settings.marginLeft, 50);
    EXPECT_EQ(copy.settings.marginRight, 0) << "an empty margin reads as 0";
    EXPECT_EQ(copy.settings.marginTop, 0);
    EXPECT_EQ(copy.settings.headerItems[0], CPSOther::kNoItem);
    EXPECT_EQ(copy.settings.footerItems[1], 8) << "the default footer centre stays";
}

TEST_F(PrintSettingsPagesTest, PageNeverShownLeavesItsBlockUnchanged)
{
    // A margin of 70 would be refused by a page that checks it, so success here shows that the
    // check was skipped. The zoom of 90 serves the same purpose for the target page.
    copy.settings.marginLeft = 70;
    stPrintTargetSettings &memo = copy.settings.targets[stPrintSettings::Memo];
    memo.Zoom = 90;
    CPSOther other(copy.settings);
    std::unique_ptr<CPSTargetPage> notes(CPSTargetPage::Memo(memo));
    EXPECT_TRUE(other.OnOK()) << "not shown: not checked";
    EXPECT_TRUE(notes->OnOK());
    EXPECT_EQ(copy.settings.marginLeft, 70);
    EXPECT_EQ(memo.Zoom, 90);

    // Once shown, the same page owns its block: the zoom list has no row for 90, so OnOK replaces
    // it with 100.
    Show(*notes);
    EXPECT_EQ(Control<QComboBox>(*notes, 1505)->currentIndex(), -1) << "90 is not offered";
    EXPECT_TRUE(notes->OnOK());
    EXPECT_EQ(memo.Zoom, 100);
}

TEST_F(PrintSettingsPagesTest, FunctionPageKeepsTheItemsItDoesNotOffer)
{
    stPrintTargetSettings &single = copy.settings.targets[stPrintSettings::Single];
    // The expected values come from masking. 0x4BFF has none of the bits 0x0400 and 0x3000 set, so
    // it is expected back unchanged. 0x1003 loses 0x1000 and becomes 0x0003, with the antecedent
    // box disabled, and its zoom of 90 turns into 100.
    struct stCase
    {
        uint16_t object;
        uint16_t zoom;
        uint16_t stored;
        bool antecedentEnabled;
    };
    // 0x4BFF: content, logic and line numbers on, cost and other unlisted bits kept.
    for (const stCase &c :
         {stCase{0x4BFF, 100, 0x4BFF & ~0x0400 & ~0x3000, true}, stCase{0x1003, 90, 0x0003, false}}) {
        single.Object = c.object;
        single.Zoom = c.zoom;
        CPSSingle page(single);
        Show(page);
        EXPECT_EQ(Control<QCheckBox>(page, CPSSingle::AntecedentCheck)->isEnabled(), c.antecedentEnabled);
        EXPECT_TRUE(page.OnOK());
        EXPECT_EQ(single.Object, c.stored);
        EXPECT_EQ(single.Zoom, c.zoom == 90 ? 100 : c.zoom) << "an unlisted zoom is stored as 100";
    }

    single.Object = 0x4BFF;
    CPSSingle page(single);
    Show(page);
    QCheckBox *logic = Control<QCheckBox>(page, CPSSingle::LogicCheck);
    QCheckBox *numbers = Control<QCheckBox>(page, CPSSingle::LineNumberCheck);
    // Line numbers depend on logic. Switching logic off both clears and disables the number box;
    // switching it on again only enables the box, and the earlier tick is not brought back.
    logic->click();
    EXPECT_FALSE(numbers->isEnabled());
    EXPECT_FALSE(numbers->isChecked());
    logic->click();
    EXPECT_TRUE(numbers->isEnabled());
    EXPECT_FALSE(numbers->isChecked()) << "enabled again unchecked";
    // The stored fields read the opposite way to the boxes: a ticked skip box gives 0.
    Control<QCheckBox>(page, CPSSingle::SkipUnplacedCheck)->setChecked(true);
    Control<QCheckBox>(page, CPSSingle::SkipWithoutLogicCheck)->setChecked(true);
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(single.NonEmbodiment, 0);
    EXPECT_EQ(single.NonWrited, 0);
    EXPECT_EQ(single.Object & 0x0380, 0x0380) << "the cost bits come through";
}

TEST_F(PrintSettingsPagesTest, TitlePageStagesTheTitleAndHoldKeepsTheFace)
{
    // The page cannot offer this face as an installed one, yet the name and the size of 150 must
    // come through OnOK unchanged.
    copy.settings.titleFont.Face = QStringLiteral("NoSuchFace");
    copy.settings.titleFont.Size = 150;
    CPSTitle page(copy);
    Show(page);
    QLineEdit *title = Control<QLineEdit>(page, CPSTitle::TitleEdit);
    QComboBox *position = Control<QComboBox>(page, CPSTitle::TitleList);
    // An empty title disables the position list and the first typed letter enables it again. Rows
    // count from 0 and positions from 1, so position 5 is row 4.
    title->clear();
    EXPECT_FALSE(position->isEnabled());
    QTest::keyClicks(title, "New");
    EXPECT_TRUE(position->isEnabled());
    EXPECT_EQ(position->currentIndex(), 4) << "position 5 kept while disabled";
    EXPECT_EQ(Control<QComboBox>(page, CPSTitle::TitleFaceList)->currentText(), QStringLiteral("NoSuchFace"))
        << "a face not installed here shows its stored name";
    QComboBox *otherFace = Control<QComboBox>(page, CPSTitle::OtherFaceList);
    // Row 0 is the (Hold) entry. The stored face is noted first, because OnOK must keep it and not
    // store the text of that entry as a face name.
    otherFace->setCurrentIndex(0);
    const QString otherBefore = copy.settings.otherFont.Face;
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(copy.title, QStringLiteral("New"));
    EXPECT_NE(Document().header.Title, QStringLiteral("New")) << "the document changes only with the sheet";
    EXPECT_EQ(copy.settings.titleFont.Face, QStringLiteral("NoSuchFace"));
    EXPECT_EQ(copy.settings.titleFont.Size, 150);
    EXPECT_EQ(copy.settings.otherFont.Face, otherBefore) << "(Hold) keeps the face";
}

TEST_F(PrintSettingsPagesTest, TargetPageWritesTheChoiceAndCarriesTheSingleTarget)
{
    copy.choice = {7, 0x04};
    CPrintedObjectPage page(copy.choice);
    Show(page);
    // Box i stands for bit i. With each box ticked but number 1, the six bits are 111101 in
    // binary, which is 0x3D. The single target ends at 0, so its seeded value does not survive.
    for (int i = 0; i < CPrintedObjectPage::kTargetCount; ++i)
        Control<QCheckBox>(page, CPrintedObjectPage::kFirstCheck + i)->setChecked(i != 1);
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(copy.choice.PSPrintedObjects, 0x3D);
    EXPECT_EQ(copy.choice.PSPrintedObject, 0);
}

TEST_F(PrintSettingsPagesTest, PagesSpeakEnglishWithCapitals)
{
    // The language is switched before either page is built; a switch while a page exists is not
    // covered here.
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    std::unique_ptr<CPSTargetPage> results(
        CPSTargetPage::Output(copy.settings.targets[stPrintSettings::Output]));
    EXPECT_EQ(Control<QCheckBox>(*results, 1502)->text(), QStringLiteral("Print first line only"));
    EXPECT_EQ(Control<QCheckBox>(*results, 1503)->text(), QStringLiteral("Print time stamp"));
    CPrintedObjectPage target(copy.choice);
    EXPECT_EQ(target.Title(), QStringLiteral("Print target"));
}
