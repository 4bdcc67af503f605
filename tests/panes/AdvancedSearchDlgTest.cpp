/*
 * Drives the advanced search dialog through its real controls and checks which of them are
 * enabled, when a search is requested and what a search takes over. The fixture builds a fresh
 * dialog per test and finds its controls by id. Clicks and keys change the dialog's state, and
 * OnFind then copies that state, with the active function from the recording services, into the
 * options.
 */
#include "catalogue/CMessageCatalog.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace AdvancedSearchDlg;

class AdvancedSearchDlgTest : public DocumentFixture
{
  protected:
    // Built after the fixture has chosen the catalogue's language.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_dialog = std::make_unique<CAdvancedSearchDlg>();
    }

    // Check boxes are the most frequent target and so the default type; other kinds name theirs.
    template <class T = QCheckBox> T *Control(int id) const { return FindControl<T>(m_dialog.get(), id); }
    QPushButton *FindButton() const { return Control<QPushButton>(Find); }
    QLineEdit *FindField() const { return Control<QLineEdit>(FindText); }

    // Declared before the dialog, so the services outlive it when the fixture is destroyed.
    CRecordingServices services;
    std::unique_ptr<CAdvancedSearchDlg> m_dialog;
    CAdvancedSearchDlg &Dialog() const { return *m_dialog; }
};

TEST_F(AdvancedSearchDlgTest, StartsWithEverythingTickedOverAllFunctions)
{
    for (int id : {HeaderTarget, ContentTarget, LogicTarget, OutlineLabel, Name, UniqueLabel, Requirements,
                   CodeSymbol, MemberNames, StateNames, FunctionNames, ParticlesAndComments})
        EXPECT_TRUE(Control(id)->isChecked()) << id;
    EXPECT_TRUE(Control<QRadioButton>(AllFunctions)->isChecked());
    EXPECT_EQ(FindField()->maxLength(), 64);
    EXPECT_FALSE(FindButton()->isEnabled());
    // One typed character is enough to enable Find, as all targets are still ticked.
    QTest::keyClick(FindField(), Qt::Key_A);
    EXPECT_TRUE(FindButton()->isEnabled());
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("検索"));
    EXPECT_EQ(Control(HeaderTarget)->text(), GetMessageCatalog().FunctionPluralLabel());
}

TEST_F(AdvancedSearchDlgTest, FindNeedsATextAndATargetAndDetailsFollowTheirTarget)
{
    Dialog().SetFindText(QStringLiteral("x"));
    // All targets start ticked, so one click each clears them.
    for (int id : {HeaderTarget, ContentTarget, LogicTarget})
        Control(id)->click();
    // The text alone does not enable Find; a single target ticked again, below, is enough.
    EXPECT_FALSE(FindButton()->isEnabled());
    EXPECT_FALSE(Control(MemberNames)->isEnabled());
    EXPECT_FALSE(Control(CodeSymbol)->isEnabled());
    Control(ContentTarget)->click();
    EXPECT_TRUE(FindButton()->isEnabled());

    // Enter starts a search only while Find is enabled.
    int requests = 0;
    QObject::connect(m_dialog.get(), &CAdvancedSearchDlg::FindRequested, [&requests] { ++requests; });
    QTest::keyClick(FindField(), Qt::Key_Return);
    Control(ContentTarget)->click();
    QTest::keyClick(FindField(), Qt::Key_Return);
    // The first Enter counts. The click between the two clears the last target and disables Find,
    // so the second Enter adds nothing.
    EXPECT_EQ(requests, 1);
}

TEST_F(AdvancedSearchDlgTest, FindCopiesTheControlsAndTheActiveFunction)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    CCoreServices::ActiveWindow active;
    active.function = &f;
    // The active function is read from here, so it has to be set before OnFind.
    services.activeWindow = active;
    Dialog().SetFindText(QString(100, QLatin1Char('s')));
    Control(Name)->click();
    Control(StateNames)->click();
    Control<QRadioButton>(CurrentOnly)->click();
    ASSERT_TRUE(Dialog().OnFind());

    const stSearchOptions &options = Dialog().Options();
    // The 100 characters set above are cut to the field's limit of 64.
    EXPECT_EQ(options.searchText, QString(64, QLatin1Char('s')));
    EXPECT_EQ(std::make_tuple(options.header, options.content, options.logic), std::make_tuple(1, 1, 1));
    // Only the two details that were clicked are 0; their untouched neighbours stay 1.
    EXPECT_EQ(options.name, 0);
    EXPECT_EQ(options.outlineLabel, 1);
    EXPECT_EQ(options.stateNames, 0);
    EXPECT_EQ(options.memberNames, 1);
    EXPECT_EQ(options.range, stSearchOptions::CurrentOnly);
    EXPECT_EQ(options.currentFunction, &f);
}

} // namespace
