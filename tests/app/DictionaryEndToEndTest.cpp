// The translation dictionary and the signal selection as a user reaches them
// through the optional-features launcher of the real program: registering the
// sample's names, translating them to English through a real ODBC data source,
// marking signals, then saving and reopening.

#include "app/COptionalFeaturesDlg.h"
#include "catalogue/CMessageCatalog.h"
#include "importers/widgets/CSmdlDbmeanDlg.h"
#include "importers/widgets/CSmdlDbregDlg.h"
#include "importers/widgets/CSmdlTransDlg.h"
#include "importers/widgets/CSmdlVerificationDlg.h"
#include "importers/widgets/DictionaryIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/DictionaryDataSource.h"
#include "support/ModalScript.h"
#include "support/OwnProcess.h"
#include "support/ShellSession.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

namespace Ids = DictionaryIds;
namespace LauncherIds = OptionalFeaturesIds;

// Each test gets a fresh fixture, and with it its own `source`. Tests drive the program by queuing
// answers for modal windows through Launch, and then read the results from three places: the
// document by way of Function, the dictionary's tables by way of `source`, and, after Close and a
// second Start, the saved file.
class DictionaryEndToEndTest : public ShellSessionTest
{
  protected:
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        // The tables are created here, before any test calls Start(), so the program already finds
        // them when a test opens a dictionary dialog.
        source.CreateTables();
    }

    // Looks the function up afresh on every call, so a test that closes and reopens the document
    // reads the new one rather than a stale pointer. Callers dereference the result unchecked, so
    // the id has to exist in the sample.
    static CZupFunction *Function(uint64_t id) { return GetDocumentData().functionHolder.FindById(id); }
    // Looks the control up as QAbstractButton, so radio buttons and push buttons both work. Qt
    // ignores click() on a disabled button, so such a click shows up only in the checks that
    // follow it.
    static void Click(QWidget *dialog, int id) { FindControl<QAbstractButton>(dialog, id)->click(); }

    // Opens the launcher, presses the button, lets `dialog` answer what it
    // opens (when it opens anything), then closes the launcher.
    void Launch(int button, const ModalScript::Handler &dialog = {})
    {
        // The steps are queued before the launcher runs, in the order the windows appear: the
        // button press first, then the answer to the window it opens. An empty handler adds no
        // second step.
        ModalScript script;
        PressInLauncher(script, button);
        if (dialog)
            script.Then(dialog);
        ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
        // Delivers what was still queued when the launcher closed, so the checks after Launch see
        // the settled state.
        QApplication::processEvents();
    }

    DictionaryDataSource source;
};

TEST_F(DictionaryEndToEndTest, RegisterTranslateToEnglishSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::TranslationRegistration, [](QWidget *modal) {
        auto *dialog = qobject_cast<CSmdlDbregDlg *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        // Registers twice, once with the kind selected when the dialog opens and once for function
        // names; the four rows counted are those listed after the second registration.
        Click(dialog, SmdlDbregDlgIds::Register);
        Click(dialog, Ids::FunctionNames);
        Click(dialog, SmdlDbregDlgIds::Register);
        EXPECT_EQ(FindControl<QTreeWidget>(dialog, Ids::List)->topLevelItemCount(), 4);
        Click(dialog, Ids::Cancel);
    }));
    // 投入金額 is expected in both tables: a name used both as a member and as a state is registered
    // once in each.
    EXPECT_EQ(source.Rows(u"メンバー名テーブル"_qs).size(), 3); // 投入金額, 商品, 表示
    EXPECT_EQ(source.Rows(u"状態名テーブル"_qs).size(), 5); // 硬貨の額, 価格以上, 確定, 取り出し口, 投入金額
    EXPECT_FALSE(m_app->m_bModified) << "registering changes the dictionary, not the document";

    CTranslationDictionary dictionary;
    ASSERT_TRUE(dictionary.Open());
    // Values are bound to the question marks in order, the English text first and then the
    // original. Only two entries receive English, which leaves 商品 untranslated for the check
    // further down.
    ASSERT_TRUE(dictionary.Change(u"update 単位機能名テーブル set 英語=? where 原文=?"_qs,
                                  {u"Update display"_qs, u"表示を更新する"_qs}));
    ASSERT_TRUE(dictionary.Change(u"update メンバー名テーブル set 英語=? where 原文=?"_qs,
                                  {u"Amount"_qs, u"投入金額"_qs}));

    // Builds a handler for one kind of name. `target` is captured by value because the handler
    // runs after this outer lambda has returned.
    const auto translate = [](int target) {
        return [target](QWidget *modal) {
            auto *dialog = qobject_cast<CSmdlTransDlg *>(modal);
            ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
            Click(dialog, SmdlTransDlgIds::English);
            Click(dialog, target);
            Click(dialog, SmdlTransDlgIds::Run);
            Click(dialog, Ids::Cancel);
        };
    };
    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::RunTranslation, translate(Ids::FunctionNames)));
    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::RunTranslation, translate(Ids::MemberAndStateNames)));

    const CZupFunction *display = Function(1005);
    // The new name must reach the function itself and also the lines of 1002 and 1003 that carry
    // its text.
    EXPECT_EQ(display->Name, u"Update display"_qs);
    EXPECT_EQ(Function(1002)->Lines[1].Parts[0].Text, u"Update display"_qs);
    EXPECT_EQ(Function(1003)->Lines[3].Parts[0].Text, u"Update display"_qs);
    EXPECT_EQ(Function(1003)->Lines[0].Parts[0].Text, u"Amount"_qs);
    EXPECT_EQ(Function(1004)->Lines[0].Parts[0].Text, u"商品"_qs) << "no English translation: unchanged";
    EXPECT_EQ(Function(1004)->Name, u"商品を払い出す"_qs);
    const QString entry = IndexView()->EntryAt({1, 1}).data().toString();
    EXPECT_TRUE(entry.contains(u"Update display"_qs)) << entry.toStdString();
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    // The second Start reads the document back, so these values can only come from the saved file.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Function(1005)->Name, u"Update display"_qs);
    EXPECT_EQ(Function(1002)->Lines[0].Parts[0].Text, u"Amount"_qs);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(DictionaryEndToEndTest, TickedUnitFunctionsGiveSignalsWhoseSelectionIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    IndexView()->ToggleCheckMode();
    // The tick has to follow ToggleCheckMode, since entering check mode would show the box
    // unticked again.
    IndexView()->model()->setData(IndexView()->EntryAt({2}), Qt::Checked, Qt::CheckStateRole);
    // Entering check mode shows every box unticked: a mark stored before does not count.
    Function(1004)->FunctionCheckMark = 1;

    const auto cancelAfterSelectingAll = [](QWidget *modal) {
        auto *dialog = qobject_cast<CSmdlVerificationDlg *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        dialog->RunMenuCommand(SmdlVerificationDlgIds::SelectAll, -1);
        Click(dialog, StandardControl::Cancel);
    };
    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::SignalSelection, cancelAfterSelectingAll));
    // The mark set on 1004 is gone although the dialog was cancelled, so the ticks decide and not
    // the stored mark. The selection of all rows, in contrast, is dropped by Cancel.
    EXPECT_EQ(Function(1004)->FunctionCheckMark, 0);
    EXPECT_EQ(Function(1003)->Lines[0].SelectMark, 0);

    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::SignalSelection, [](QWidget *modal) {
        auto *dialog = qobject_cast<CSmdlVerificationDlg *>(modal);
        ASSERT_NE(dialog, nullptr) << modal->metaObject()->className();
        QTreeWidget *list = dialog->List();
        // A fatal check, because the rows are indexed right below.
        ASSERT_EQ(list->topLevelItemCount(), 2); // the if and the Do line of 2.
        EXPECT_EQ(list->topLevelItem(0)->text(3), u"投入金額"_qs);
        EXPECT_EQ(list->topLevelItem(1)->text(1), u"2."_qs);
        list->topLevelItem(1)->setSelected(true);
        Click(dialog, StandardControl::Ok);
    }));
    // Only the second row was selected, so Lines[1] gets the mark and Lines[0] stays at 0.
    EXPECT_EQ(Function(1003)->Lines[0].SelectMark, 0);
    EXPECT_EQ(Function(1003)->Lines[1].SelectMark, 1);
    EXPECT_TRUE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Function(1003)->Lines[1].SelectMark, 1);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(DictionaryEndToEndTest, TheMeaningDialogOpensFromTheLauncher)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Opening and cancelling must leave the document unmodified.
    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::MeaningSettings, [](QWidget *modal) {
        ASSERT_NE(qobject_cast<CSmdlDbmeanDlg *>(modal), nullptr) << modal->metaObject()->className();
        Click(modal, Ids::Cancel);
    }));
    EXPECT_FALSE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The translation settings opened from the launcher while another program holds the
// dictionary: the user is told, by the dictionary's name, that it is in use, within the
// short wait, and the dialog still opens with its list empty.
TEST_F(DictionaryEndToEndTest, ADictionaryHeldByAnotherProgramIsToldByNameAndTheDialogStillOpens)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Kept in a local until the test ends, so the object that took the lock outlives the whole
    // launcher run.
    std::unique_ptr<CTranslationDictionary> holder = source.HoldWriteLock();
    // Launch takes a single handler, but here two windows follow the button, the message and then
    // the dialog, so the script is built by hand.
    ModalScript script;
    PressInLauncher(script, LauncherIds::TranslationSettings);
    QString told;
    script.Then([&told](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        // The text is copied before the click closes the box, and compared once the run is over.
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    script.Then([](QWidget *modal) {
        EXPECT_EQ(FindControl<QTreeWidget>(modal, Ids::List)->topLevelItemCount(), 0);
        Click(modal, Ids::Cancel);
    });
    ASSERT_NO_FATAL_FAILURE(RunOptionalFeatures(script));
    EXPECT_TRUE(told.contains(CTranslationDictionary::DataSourceName())) << told.toStdString();
    // Compares the whole message, built from the same catalogue and wait constant, so a changed
    // wait does not break the test.
    EXPECT_EQ(told, GetMessageCatalog().TranslationDictionaryInUse(
                        CTranslationDictionary::DataSourceName(),
                        QString::number(CTranslationDictionary::kLongestWaitSeconds)));
    ASSERT_NO_FATAL_FAILURE(Close());
}

class DictionaryMissingEndToEndTest : public DictionaryEndToEndTest
{
  protected:
    // Calls the grandparent's SetUp directly, skipping the table creation in
    // DictionaryEndToEndTest.
    void SetUp() override { ShellSessionTest::SetUp(); }

    DictionaryDataSource missing{false};
};

TEST_F(DictionaryMissingEndToEndTest, AMissingDataSourceShowsTheDriverManagersTextAndNoDialog)
{
    // When this returns false the test ends here, and its body is left to the separate process.
    if (!InAProcessOfItsOwn())
        return;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Launch(LauncherIds::TranslationSettings, [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr) << modal->metaObject()->className();
        // Compares only a phrase of the driver manager's text, so the wording around it may vary.
        EXPECT_TRUE(box->text().contains(u"Data source name not found"_qs)) << box->text().toStdString();
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    }));
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
