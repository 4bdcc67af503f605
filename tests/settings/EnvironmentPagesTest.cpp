/*
 * Runs the environment settings pages against a document and recording services, without a user. A
 * typical test writes settings, builds and shows a page, edits its controls, calls OnOK and then
 * checks the document, the messages and the change mask. Showing comes before editing because a
 * page loads its controls at that moment. Answers to questions are queued in the services before
 * OnOK asks them. The last test passes the combined masks of two pages to
 * RefreshAfterEnvironmentChange and records which updates follow.
 */
#include "ui/EnvironmentRefresh.h"
#include "docfile/CXmlSerializer.h"
#include "model/LogicIndent.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CDisplayPage.h"
#include "settings/CDlgHeader.h"
#include "settings/CDlgIndexView.h"
#include "settings/CEnvironmentalSettingsInputPage.h"
#include "settings/CExplanationSettingsPage.h"
#include "settings/CFAreaDialog.h"
#include "settings/COtherPage.h"
#include "settings/COutlineNumberOrderdIndexSettingsPage.h"
#include "settings/CSelectConditionPage.h"
#include "settings/CTemplatePage.h"
#include "settings/CVersionControlDlg.h"
#include "support/CIndexTreeFixture.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

class EnvironmentPagesTest : public CIndexTreeFixture
{
  protected:
    template <class T> static T *Control(QWidget &page, int id)
    {
        T *control = FindControl<T>(&page, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Type(QWidget &page, int id, const QString &text)
    {
        Control<QLineEdit>(page, id)->setText(text);
    }
    static void Tick(QWidget &page, int id, bool checked)
    {
        // setChecked emits toggled when the state changes but not clicked, so tests that need a
        // real click call click() on the control themselves.
        Control<QAbstractButton>(page, id)->setChecked(checked);
    }
    static void Choose(QWidget &page, int id, int entry)
    {
        // Only the index moves here. Qt does not emit activated for it, so pages driven this way
        // have to go by the index itself.
        Control<QComboBox>(page, id)->setCurrentIndex(entry);
    }
    // Pages fill themselves when first shown.
    template <class Page> static Page &Shown(Page &page)
    {
        // Returning the page lets the first edit wrap this call, as in Type(Shown(page), ...). The
        // argument is evaluated first, so the fill cannot overwrite the edit.
        page.show();
        return page;
    }
};

} // namespace

TEST_F(EnvironmentPagesTest, APageNeverShownWritesNothing)
{
    // The controls of an unshown page have not been loaded from the document. OnOK must still
    // succeed, but without storing their blank state over these two values.
    Document().environment.OpenTabWhenCreateFunction = 1;
    Document().environment.ShowPrefixInOutlineNumberOrderdIndex = 0;
    CDlgIndexView index(Document());
    COutlineNumberOrderdIndexSettingsPage outline(Document());
    CFAreaDialog logic(Document());
    EXPECT_TRUE(index.OnOK());
    EXPECT_TRUE(outline.OnOK());
    EXPECT_TRUE(logic.OnOK());
    EXPECT_EQ(Document().environment.OpenTabWhenCreateFunction, 1);
    EXPECT_EQ(Document().environment.ShowPrefixInOutlineNumberOrderdIndex, 0);
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(EnvironmentPagesTest, UnchangedPagesSetNoBitAndLeaveTheModifiedFlag)
{
    // These settings belong to controls that the pages keep hidden. They are given definite values
    // so that a page applying a hidden control would be noticed at the end.
    Document().environment.OutlineCustomize = 1;
    Document().environment.OutlineShortDisplay = 1;
    Document().indexView.LexIsDispShortenID = 1;
    Document().environment.EnableDuplicateFunctionName = 0;
    CDlgIndexView index(Document());
    COutlineNumberOrderdIndexSettingsPage outline(Document());
    CDlgHeader header(Document());
    CFAreaDialog logic(Document());
    CDisplayPage display(Document(), nullptr);
    COtherPage other(Document(), nullptr);
    CSelectConditionPage condition(Document());
    CExplanationSettingsPage explanation(Document());
    CSheetPage *pages[] = {&Shown(index),   &Shown(outline), &Shown(header),    &Shown(logic),
                           &Shown(display), &Shown(other),   &Shown(condition), &Shown(explanation)};
    // Taken after all the pages have been shown, so refreshes caused by showing them do not count
    // and the comparison covers the OnOK calls alone.
    const int refreshes = services.refreshCount;
    for (CSheetPage *page : pages) {
        EXPECT_TRUE(page->OnOK()) << page->Title().toStdString();
        EXPECT_EQ(page->ChangeMask(), 0) << page->Title().toStdString();
    }
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(services.refreshCount, refreshes);
    EXPECT_EQ(Document().environment.OutlineCustomize, 1) << "hidden controls are not applied";
    EXPECT_EQ(Document().environment.OutlineShortDisplay, 1);
    EXPECT_EQ(Document().indexView.LexIsDispShortenID, 1);
    EXPECT_EQ(Document().environment.EnableDuplicateFunctionName, 0)
        << "the other page's hidden box keeps out";
}

TEST_F(EnvironmentPagesTest, HeaderPageReportsColumnsAndColours)
{
    struct stCase
    {
        const char *what;
        std::function<void(CDlgHeader &)> edit;
        // Number of column layouts the services should record: hiding the consequents column needs
        // one, while colour and size edits need none.
        int layouts;
    };
    const stCase cases[] = {
        {"colour", [](CDlgHeader &page) { Choose(page, CDlgHeader::MemberColor, 4); }, 0},
        {"same size", [](CDlgHeader &page) { Tick(page, CDlgHeader::SameSize, false); }, 0},
        {"shared widths", [](CDlgHeader &page) { Tick(page, CDlgHeader::SharedWidths, false); }, 0},
        {"consequents", [](CDlgHeader &page) { Tick(page, CDlgHeader::ShowOutput, false); }, 1},
        {"antecedents off and on",
         [](CDlgHeader &page) {
             // Off and on again ends at the stored value, so the page has to compare final states;
             // counting toggles would report a change here.
             Tick(page, CDlgHeader::ShowInput, false);
             Tick(page, CDlgHeader::ShowInput, true);
         },
         0},
    };
    for (const stCase &c : cases) {
        // SetUp is called again by hand to start each case afresh; modifiedCount is expected to be
        // 0 or 1, not a running total over the cases.
        SetUp();
        services.columnLayouts.clear();
        CDlgHeader page(Document());
        c.edit(Shown(page));
        EXPECT_TRUE(page.OnOK());
        EXPECT_EQ(services.columnLayouts.size(), c.layouts) << c.what;
        // The one case without a net change is recognised by its label, so the label must be
        // renamed in both places. The std::string makes this a comparison of text and not of
        // pointers.
        const bool changed = std::string(c.what) != "antecedents off and on";
        EXPECT_EQ(page.ChangeMask(), changed ? EnvironmentChange::Documents : 0) << c.what;
        EXPECT_EQ(services.modifiedCount, changed ? 1 : 0) << c.what;
    }
    // These two look at the state after the last case only. The colour chosen in the first case
    // went away with the following SetUp.
    EXPECT_EQ(services.columnLayouts, (QList<std::pair<bool, bool>>{}));
    EXPECT_EQ(Document().headerIO.Color1, 0x000000u);
}

TEST_F(EnvironmentPagesTest, ColourOutsideThePaletteShowsNoneAndIsNeverStored)
{
    // Neither number has an entry in its list, so both lists show index -1. OnOK must treat that
    // as nothing chosen, or -1 would replace the 20 and the 99.
    Document().headerIO.ColorNo1 = 20;
    Document().logicView.ModifyColor = 99;
    CDlgHeader header(Document());
    CFAreaDialog logic(Document());
    EXPECT_EQ(Control<QComboBox>(Shown(header), CDlgHeader::MemberColor)->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>(Shown(logic), CFAreaDialog::ChangesColor)->currentIndex(), -1);
    EXPECT_TRUE(header.OnOK());
    EXPECT_TRUE(logic.OnOK());
    EXPECT_EQ(Document().headerIO.ColorNo1, 20);
    EXPECT_EQ(Document().logicView.ModifyColor, 99);
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(EnvironmentPagesTest, LogicDisplayPageRefusesTheFirstBadNumberWithItsWarning)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    struct stCase
    {
        int id;
        QString text;
        QString warning;
    };
    // Each row spoils one field and names the warning it must bring. The last row differs: 51
    // passes the check of the count itself and fails on the sum with the unregistered count, which
    // the page already holds.
    const stCase cases[] = {
        {CFAreaDialog::IndentEdit, "0", catalog.IndentOutOfRange()},
        {CFAreaDialog::IndentEdit, "", catalog.IndentOutOfRange()},
        {CFAreaDialog::IndentEdit, "17", catalog.IndentOutOfRange()},
        {CFAreaDialog::DepthEdit, "7", catalog.HierarchyNumberOutOfRange()},
        {CFAreaDialog::RegisteredEdit, "-1", catalog.RegisteredCountOutOfRange()},
        {CFAreaDialog::UnregisteredEdit, "61", catalog.NotRegisteredCountOutOfRange()},
        {CFAreaDialog::RegisteredEdit, "51", catalog.RegisteredTotalOverSixty()},
    };
    for (const stCase &c : cases) {
        // A fresh start per case keeps the message list at one entry, so messages[0] belongs to
        // the case at hand.
        SetUp();
        CFAreaDialog page(Document());
        Type(Shown(page), c.id, c.text);
        EXPECT_FALSE(page.OnOK()) << c.id << " " << c.text.toStdString();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, c.warning);
        EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
        EXPECT_EQ(page.ChangeMask(), 0);
        // A refusal must leave the logic at its indent of 4 as well as the settings, since an
        // accepted indent also rewrites stored lines.
        EXPECT_EQ(LogicIndent::Current(Document()), 4);
    }
    CFAreaDialog page(Document());
    // 30 + 30 makes exactly 60, which is still accepted; the total is refused only above that.
    Type(Shown(page), CFAreaDialog::RegisteredEdit, "30");
    Type(page, CFAreaDialog::UnregisteredEdit, "30");
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Document().environment.SizeOfChoiceForRegisteredNames, 30);
    EXPECT_EQ(page.ChangeMask(), EnvironmentChange::Documents);
}

TEST_F(EnvironmentPagesTest, LogicDisplayPageRescalesTheLogicAndOffersSaneValues)
{
    // 30 is more than the page offers, so the depth field shows 12. OnOK then stores the 12
    // although the test never edits that field.
    Document().environment.MaxFunctionNest = 30;
    CZupFunction *child = AddChild(Root(), "child");
    stLogicLine line;
    line.ConstNo = LineKind::If;
    // Positions are in columns at the current indent of 4. Going to 2 halves Top from 8 to 4,
    // while Home keeps its distance of 4 from Top: 12 becomes 4 + 4 = 8, not 6.
    line.Top = line.Next = 8;
    line.Home = 12;
    AppendLine(child, line);
    CFAreaDialog page(Document());
    Shown(page);
    EXPECT_EQ(Control<QLineEdit>(page, CFAreaDialog::DepthEdit)->text(), "12");
    EXPECT_EQ(Control<QLineEdit>(page, CFAreaDialog::IndentEdit)->text(), "4");
    Type(page, CFAreaDialog::IndentEdit, "2");
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(child->Lines.last().Top, 4);
    EXPECT_EQ(child->Lines.last().Home, 8);
    EXPECT_EQ(Document().environment.MaxFunctionNest, 12);

    Tick(page, CFAreaDialog::ShowIfLines, false);
    EXPECT_FALSE(Control<QWidget>(page, CFAreaDialog::Color1)->isEnabled());
    // SameColor is ticked while the if lines are off, so showing them again has to weigh both
    // boxes: the first colour comes back and the second stays disabled.
    Tick(page, CFAreaDialog::SameColor, true);
    Tick(page, CFAreaDialog::ShowIfLines, true);
    EXPECT_TRUE(Control<QWidget>(page, CFAreaDialog::Color1)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(page, CFAreaDialog::Color2)->isEnabled());
}

TEST_F(EnvironmentPagesTest, OutlineIndexPageShowsItsLongTextWholeAtASheetsWidth)
{
    COutlineNumberOrderdIndexSettingsPage page(Document());
    // The width is fixed before showing, and the events are processed afterwards, so the text is
    // measured in its final layout at 560 pixels.
    page.resize(560, 300);
    Shown(page);
    QApplication::processEvents();
    EXPECT_TRUE(TextFit::ShownProblems(&page).isEmpty())
        << TextFit::ShownProblems(&page).join(u'\n').toStdString();
    // Screen readers announce the accessible name, so it has to hold the whole catalogue text
    // however the visible label is laid out.
    EXPECT_EQ(Control<QWidget>(page, COutlineNumberOrderdIndexSettingsPage::ShowPostfix)->accessibleName(),
              GetMessageCatalog().ShowPostfix());
}

TEST_F(EnvironmentPagesTest, OutlineIndexPageReportsIndexBits)
{
    COutlineNumberOrderdIndexSettingsPage page(Document());
    Tick(Shown(page), COutlineNumberOrderdIndexSettingsPage::ShowPostfix, false);
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Document().environment.ShowPostfixInOutlineNumberOrderdIndex, 0);
    // The whole mask is compared, so this index setting must not set the Documents bit too.
    EXPECT_EQ(page.ChangeMask(), EnvironmentChange::IndexViews | EnvironmentChange::IndexSettings);
}

TEST_F(EnvironmentPagesTest, TabLimitIsCheckedAndClosesTheSurplus)
{
    // 20 is above what the page accepts, so it shows 10 instead. The stored 20 must survive both
    // refusals and change only when the 3 is accepted.
    Document().MaximumNumberOfTabs = 20;
    int closes = 0;
    CDisplayPage page(Document(), [&closes] { ++closes; });
    EXPECT_EQ(Control<QLineEdit>(Shown(page), CDisplayPage::LimitEdit)->text(), "10");
    for (const char *bad : {"1", "11"}) {
        Type(page, CDisplayPage::LimitEdit, bad);
        EXPECT_FALSE(page.OnOK()) << bad;
    }
    EXPECT_EQ(services.messages.size(), 2);
    EXPECT_EQ(Document().MaximumNumberOfTabs, 20);
    Type(page, CDisplayPage::LimitEdit, "3");
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Document().MaximumNumberOfTabs, 3);
    // The callback ran once, for the accepted limit; neither refused entry may close tabs.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(EnvironmentPagesTest, AutoSaveRefusesABadIntervalOnlyWhenSwitchedOn)
{
    // Auto-save starts switched off, so the first page is the one that turns it on. In that case
    // an interval of 0 is refused with a warning, and 5 goes through and restarts the timer
    // callback once.
    Document().AutoSaveOnOff = 0;
    int restarts = 0;
    {
        COtherPage page(Document(), [&restarts] { ++restarts; });
        Tick(Shown(page), COtherPage::AutoSave, true);
        Type(page, COtherPage::IntervalEdit, "0");
        EXPECT_FALSE(page.OnOK());
        EXPECT_EQ(services.messages.last().text, GetMessageCatalog().AutoSaveSettingOutOfRange());
        Type(page, COtherPage::IntervalEdit, "5");
        EXPECT_TRUE(page.OnOK());
    }
    EXPECT_EQ(Document().AutoSaveOnOff, 1);
    EXPECT_EQ(Document().AutoSaveInterval, 5);
    EXPECT_EQ(restarts, 1);
    COtherPage page(Document(), [&restarts] { ++restarts; });
    // Auto-save is already on now, so 99 takes the other path: OnOK succeeds, the interval stays 5
    // and no second restart follows.
    Type(Shown(page), COtherPage::IntervalEdit, "99");
    EXPECT_TRUE(page.OnOK()) << "a bad interval while saving is on keeps the old one";
    EXPECT_EQ(Document().AutoSaveInterval, 5);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(services.modifiedCount, 0) << "auto-save settings alone do not modify the document";
}

TEST_F(EnvironmentPagesTest, SameNamePageKeepsDuplicatesAllowedWhileTheyExist)
{
    AddChild(Root(), "twin");
    AddChild(Root(), "other");
    // The second twin is made through the holder and not with AddChild. The page has to find the
    // clash between the two and quote that name, leaving the setting at 1.
    Holder().CreateFunction("twin");
    CSelectConditionPage page(Document());
    Tick(Shown(page), CSelectConditionPage::NamesDiffer, true);
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains("\"twin\""));
    EXPECT_EQ(Document().environment.EnableDuplicateFunctionName, 1);
}

TEST_F(EnvironmentPagesTest, AllowingRepeatedNamesOffersTheReuseSourceNumbers)
{
    struct Case
    {
        uint8_t allowedBefore;
        int32_t reuseIdBefore;
        QList<CCoreServices::Answer> answers;
        int32_t reuseIdAfter;
        qsizetype questions;
    };
    // The question comes only when repeated names become allowed while LexIsDispReuseID is 0, as
    // in the first two rows. Yes sets it to 1 and No leaves it at 0, but the names are allowed
    // either way. The other rows expect no question, because the number is already shown or
    // repeats were already allowed.
    const Case cases[] = {
        {0, 0, {CCoreServices::Answer::Yes}, 1, 1},
        {0, 0, {CCoreServices::Answer::No}, 0, 1},
        {0, 1, {}, 1, 0},
        {1, 0, {}, 0, 0},
    };
    for (const Case &c : cases) {
        Document().environment.EnableDuplicateFunctionName = c.allowedBefore;
        Document().indexView.LexIsDispReuseID = c.reuseIdBefore;
        // The cases share one document without a new SetUp, so the settings, messages and answers
        // are all set again for each case.
        services.messages.clear();
        services.answers = c.answers;
        CSelectConditionPage page(Document());
        Tick(Shown(page), CSelectConditionPage::NamesMayRepeat, true);
        EXPECT_TRUE(page.OnOK());
        EXPECT_EQ(Document().environment.EnableDuplicateFunctionName, 1);
        EXPECT_EQ(Document().indexView.LexIsDispReuseID, c.reuseIdAfter)
            << int(c.allowedBefore) << c.reuseIdBefore;
        // This has to stop the test on a mismatch, because messages[0] is read next.
        ASSERT_EQ(services.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::YesNo);
        }
    }
}

TEST_F(EnvironmentPagesTest, SynchronousModeAsksBeforeDeletingFnLinesWithoutCallee)
{
    Document().environment.SynchronizeFn = CSelectConditionPage::kSemiSynchronous;
    CZupFunction *child = AddChild(Root(), "child");
    // One line without a callee goes into the child and one into the root. The question must
    // therefore name 2, a count over both functions.
    stLogicLine empty;
    empty.ConstNo = LineKind::Fn;
    AppendLine(child, empty);
    AppendLine(Root(), empty);
    // The root may hold other lines already, so the count is compared relative to this one: after
    // the deletion exactly one line is gone.
    const qsizetype rootLines = Root()->Lines.size();
    CSelectConditionPage page(Document());
    Tick(Shown(page), CSelectConditionPage::Synchronous, true);
    // Cancel has to stop everything: OnOK returns false, the lines stay and the mode is still
    // semi-synchronous.
    services.answers = {CCoreServices::Answer::Cancel};
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains("2")) << services.messages[0].text.toStdString();
    EXPECT_EQ(Root()->Lines.size(), rootLines);
    EXPECT_EQ(Document().environment.SynchronizeFn, CSelectConditionPage::kSemiSynchronous);

    // The same page is used again, still ticked, so OnOK repeats the question. Agreeing deletes
    // both lines and stores the mode, which counts as one modification together.
    services.answers = {CCoreServices::Answer::Ok};
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Root()->Lines.size(), rootLines - 1);
    EXPECT_TRUE(child->Lines.isEmpty());
    EXPECT_EQ(Document().environment.SynchronizeFn, CSelectConditionPage::kSynchronous);
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(EnvironmentPagesTest, TemplatePageWritesTheProgramSettings)
{
    // These settings live in the registry and not in the document, so they are given known values
    // first. With this start the path field offers the default template path and is disabled.
    SetRegistryDword("UseTemplate", 0);
    SetRegistryString("TemplateFilename", QString());
    CTemplatePage page(nullptr);
    Shown(page);
    EXPECT_FALSE(Control<QCheckBox>(page, CTemplatePage::UseTemplate)->isChecked());
    EXPECT_FALSE(Control<QLineEdit>(page, CTemplatePage::Path)->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(page, CTemplatePage::Path)->text(), CTemplatePage::GetDefaultTemplatePath());
    EXPECT_TRUE(CTemplatePage::GetDefaultTemplatePath().endsWith("/template.zup"));

    Type(page, CTemplatePage::Path, "");
    EXPECT_FALSE(page.OnOK());
    EXPECT_EQ(Control<QLineEdit>(page, CTemplatePage::Path)->text(), CTemplatePage::GetDefaultTemplatePath());
    // The refusal restores the default path in the field but must not write it to the registry.
    // The fallback "unset" would show up if the value were missing.
    EXPECT_EQ(GetRegistryString("TemplateFilename", "unset"), "");

    services.documentPath = "/tmp/current.zup";
    // The button supplies the current document's path, and after OnOK UseTemplate is stored as 1
    // although the test never ticks the box.
    Control<QPushButton>(page, CTemplatePage::UseCurrent)->click();
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(GetRegistryDword("UseTemplate", 0), 1);
    EXPECT_EQ(GetRegistryString("TemplateFilename", QString()), "/tmp/current.zup");
}

TEST_F(EnvironmentPagesTest, SettingsFromAFileThatIsNoDocumentChangeNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("notes.zup");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a document");
    // Closing flushes the text to disk, so the page finds it when it opens the same path.
    file.close();
    Document().headerIO.Output = 1;
    int applied = 0;
    CEnvironmentalSettingsInputPage page(Document(), [&applied] { ++applied; });
    Type(Shown(page), CEnvironmentalSettingsInputPage::Path, path);
    EXPECT_FALSE(page.ReadSettings());
    ASSERT_EQ(services.messages.size(), 1);
    const QStringList told = services.messages[0].text.split(u'\n');
    ASSERT_GE(told.size(), 2) << "the failure, then the reason";
    EXPECT_EQ(told[0], GetMessageCatalog().LoadEnvironmentalSettingsFailed());
    EXPECT_FALSE(told[1].isEmpty());
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
    EXPECT_EQ(Document().environment.ImportEnvironmentalSettings, path) << "the path typed is remembered";
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(EnvironmentPagesTest, SettingsFromAnotherDocumentReLayOutTheWindows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("other.zup");
    // The file is written while Output is 0, and the open document is then set to 1. Without that
    // difference, reading the settings back would prove nothing and cause no new column layout.
    Document().headerIO.Output = 0;
    ASSERT_TRUE(CXmlSerializer(Document()).WriteDocument(path));
    Document().headerIO.Output = 1;
    int applied = 0;
    CEnvironmentalSettingsInputPage page(Document(), [&applied] { ++applied; });
    // The path is typed inside quotation marks, which the page has to remove before it opens the
    // file.
    Type(Shown(page), CEnvironmentalSettingsInputPage::Path, QStringLiteral("\"") + path + u'"');
    // Read after the page is shown, so the expected increase of one comes from ReadSettings alone.
    const int refreshes = services.refreshCount;
    EXPECT_TRUE(page.ReadSettings());
    EXPECT_EQ(Document().headerIO.Output, 0);
    EXPECT_EQ(services.columnLayouts, (QList<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(services.modifiedCount, 1);
    EXPECT_EQ(services.refreshCount, refreshes + 1);
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().EnvironmentalSettingsLoaded());
}

TEST_F(EnvironmentPagesTest, VersionSettingsMarkTheDocumentOnlyOnChange)
{
    // Major and Minor are both checked for these values, so the two radio buttons cannot exclude
    // each other. The dialog is read without being shown: unlike the pages, it is already filled
    // once constructed.
    Document().versionControl = {0, 1, 1};
    {
        CVersionControlDlg dialog(Document());
        EXPECT_TRUE(Control<QRadioButton>(dialog, CVersionControlDlg::Major)->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, CVersionControlDlg::Minor)->isChecked());
        dialog.accept();
    }
    EXPECT_EQ(Document().versionControl, (stVersionControlSettings{0, 1, 1}));
    EXPECT_EQ(services.modifiedCount, 0);
    CVersionControlDlg dialog(Document());
    Control<QRadioButton>(dialog, CVersionControlDlg::Remain)->click();
    Tick(dialog, CVersionControlDlg::UseVersions, true);
    dialog.accept();
    // All three values change in one accept(), which marks the document once; the accept() before
    // it, with nothing edited, did not.
    EXPECT_EQ(Document().versionControl, (stVersionControlSettings{1, 0, 0}));
    EXPECT_EQ(services.modifiedCount, 1);
}

namespace {

// Stands in for the windows and notes each update by name, so a test can check which updates ran,
// how often and in what order. HasIndexViews is answered with true and not recorded, as it is a
// question and not an update.
class RefreshSpy : public CEnvironmentRefreshTargets
{
  public:
    void ApplyIndexSettings() override { calls.append("index settings"); }
    bool HasIndexViews() const override { return true; }
    void UpdateIndexViews() override { calls.append("index views"); }
    void UpdateAllPanes() override { calls.append("all panes"); }
    void UpdateAllDocuments() override { calls.append("documents"); }
    void RedrawStateTable() override { calls.append("state table"); }
    QStringList calls;
};

} // namespace

TEST_F(EnvironmentPagesTest, IndexAndDocumentBitsTogetherUpdateEveryPaneOnce)
{
    COutlineNumberOrderdIndexSettingsPage outline(Document());
    CDlgHeader header(Document());
    Tick(Shown(outline), COutlineNumberOrderdIndexSettingsPage::ShowPrefix, false);
    Choose(Shown(header), CDlgHeader::StateColor, 2);
    ASSERT_TRUE(outline.OnOK());
    ASSERT_TRUE(header.OnOK());
    RefreshSpy spy;
    // One mask carries index bits and the other the Documents bit. Together they give the index
    // settings first and then a single update of all panes, in place of separate calls for the
    // index views and the documents.
    RefreshAfterEnvironmentChange(outline.ChangeMask() | header.ChangeMask(), spy);
    EXPECT_EQ(spy.calls, QStringList({"index settings", "all panes"}));
    EXPECT_EQ(Document().headerIO.Color2, 0x008000u);
}
