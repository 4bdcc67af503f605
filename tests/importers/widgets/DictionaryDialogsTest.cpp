/*
 * Runs the four translation dictionary dialogs (meaning, settings, registration and run) against a
 * test data source, and checks both the widgets and the table rows behind them. The fixture
 * creates the tables before each test, while the recording services collect messages and result
 * lines instead of showing them. Names travel from script lines through registration into the
 * tables, receive a translation there, and are written back into the document by the run dialog.
 * Failures such as a missing source, a duplicate or a held lock must each give the expected
 * messages and leave the data unchanged.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CNameTables.h"
#include "importers/widgets/CSmdlDbmeanDlg.h"
#include "importers/widgets/CSmdlDbregDlg.h"
#include "importers/widgets/CSmdlDbsetDlg.h"
#include "importers/widgets/CSmdlTransDlg.h"
#include "importers/widgets/DictionaryIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DictionaryDataSource.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"
#include "support/OwnProcess.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

namespace Ids = DictionaryIds;

class DictionaryDialogsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        source.CreateTables();
    }
    // The language is set on a shared catalogue, so it is put back for tests that compare Japanese
    // texts.
    void TearDown() override { GetMessageCatalog().SetLanguage(kLanguageJapanese); }

    static QLineEdit *Edit(QWidget *dialog, int id) { return FindControl<QLineEdit>(dialog, id); }
    // Looks for the common button base class, so the same helper can press push buttons and radio
    // buttons. As with a user's click, a disabled button does not react.
    static void Click(QWidget *dialog, int id) { FindControl<QAbstractButton>(dialog, id)->click(); }
    static QTreeWidget *List(QWidget *dialog) { return FindControl<QTreeWidget>(dialog, Ids::List); }
    // Clears first, so that exactly one row is selected whatever the previous action left behind;
    // the dialogs fill their edit fields from that row.
    static void SelectRow(QWidget *dialog, int row)
    {
        List(dialog)->clearSelection();
        List(dialog)->topLevelItem(row)->setSelected(true);
    }
    static QStringList Column(QWidget *dialog, int column)
    {
        QStringList texts;
        for (int row = 0; row < List(dialog)->topLevelItemCount(); ++row)
            texts.append(List(dialog)->topLevelItem(row)->text(column));
        return texts;
    }
    // Qt promises no order for selectedItems, which does not matter here because each expected
    // list holds a single row.
    static QList<int> SelectedRows(QWidget *dialog)
    {
        QList<int> rows;
        for (QTreeWidgetItem *item : List(dialog)->selectedItems())
            rows.append(List(dialog)->indexOfTopLevelItem(item));
        return rows;
    }

    DictionaryDataSource source;
    CRecordingServices services;
};

TEST_F(DictionaryDialogsTest, TheDialogsCarryTheirIdsAndTextsInBothLanguages)
{
    struct Texts
    {
        int language;
        QString meaningTitle, functionEnLabel, settingsTitle, kindGroup, kindLegend, registerTitle,
            registerButton, runTitle, runButton, allFunctions, cancel;
    };
    // The values are matched to the fields by position, so a text added to Texts needs its value
    // at the same place in both languages.
    for (const Texts &texts :
         {Texts{kLanguageJapanese, "意味設定", "機能(英)", "対訳設定", "種別",
                "(1:メンバー名、2:状態名、3:単位機能名)", "対訳登録", "登録", "対訳実行",
                "変換", "すべての単位機能", "キャンセル"},
          Texts{kLanguageEnglish, "Set meaning", "Function(EN)", "Set parallel translation", "Kind",
                "(1:member name, 2:state name, 3:function name)",
                "Register parallel translation", "Register", "Execute parallel translation", "Convert",
                "All unit functions", "Cancel"}}) {
        // Has to come before the dialogs are built, since their titles and labels are checked
        // straight after construction.
        GetMessageCatalog().SetLanguage(texts.language);
        CSmdlDbmeanDlg meaning(Data());
        EXPECT_EQ(meaning.property(DialogIdProperty).toInt(), SmdlDbmeanDlgIds::Dialog);
        EXPECT_EQ(meaning.windowTitle(), texts.meaningTitle);
        EXPECT_EQ(FindControl<QLabel>(&meaning, SmdlDbmeanDlgIds::FunctionEnLabel)->text(),
                  texts.functionEnLabel);
        EXPECT_EQ(FindControl<QPushButton>(&meaning, Ids::Cancel)->text(), texts.cancel);
        CSmdlDbsetDlg settings(Data());
        EXPECT_EQ(settings.property(DialogIdProperty).toInt(), SmdlDbsetDlgIds::Dialog);
        EXPECT_EQ(settings.windowTitle(), texts.settingsTitle);
        EXPECT_EQ(FindControl<QGroupBox>(&settings, Ids::TargetGroup)->title(), texts.kindGroup);
        // Every kind the dialog takes is named.
        EXPECT_EQ(FindControl<QLabel>(&settings, SmdlDbsetDlgIds::Legend)->text(), texts.kindLegend);
        EXPECT_TRUE(FindControl<QRadioButton>(&settings, Ids::MemberAndStateNames)->isChecked());
        CSmdlDbregDlg registration(Data());
        EXPECT_EQ(registration.property(DialogIdProperty).toInt(), SmdlDbregDlgIds::Dialog);
        EXPECT_EQ(registration.windowTitle(), texts.registerTitle);
        EXPECT_EQ(FindControl<QPushButton>(&registration, SmdlDbregDlgIds::Register)->text(),
                  texts.registerButton);
        EXPECT_EQ(FindControl<QRadioButton>(&registration, Ids::AllFunctions)->text(), texts.allFunctions);
        EXPECT_TRUE(FindControl<QRadioButton>(&registration, Ids::AllFunctions)->isChecked());
        CSmdlTransDlg run(Data());
        EXPECT_EQ(run.property(DialogIdProperty).toInt(), SmdlTransDlgIds::Dialog);
        EXPECT_EQ(run.windowTitle(), texts.runTitle);
        EXPECT_EQ(FindControl<QPushButton>(&run, SmdlTransDlgIds::Run)->text(), texts.runButton);
        EXPECT_TRUE(FindControl<QRadioButton>(&run, SmdlTransDlgIds::Japanese)->isChecked());
    }
    // Building all four dialogs in both languages must not raise a message, so each of them could
    // use the data source.
    EXPECT_TRUE(services.messages.isEmpty());
}

// Uses no fixture, because the fixture would create the tables. The checks run only where
// InAProcessOfItsOwn returns true; otherwise the test ends early without checking anything.
TEST(DictionaryDialogsOpenTest, AMissingDataSourceShowsTheDriverManagersTextAndTheDialogCloses)
{
    DictionaryDataSource source(false);
    if (!InAProcessOfItsOwn())
        return;
    CRecordingServices services;
    CDocumentData &document = GetDocumentData();
    CSmdlDbmeanDlg meaning(document);
    CSmdlDbsetDlg settings(document);
    CSmdlDbregDlg registration(document);
    CSmdlTransDlg run(document);
    // The messages come from the constructors, one for each dialog, before any of them is
    // executed.
    ASSERT_EQ(services.messages.size(), 4);
    for (const CRecordingServices::Message &message : services.messages) {
        EXPECT_TRUE(message.text.contains(u"Data source name not found"_qs)) << message.text.toStdString();
        EXPECT_EQ(message.icon, CCoreServices::Icon::Warning);
    }
    // No one is there to close a dialog, so exec must return by itself; a dialog that stayed open
    // would block the test here.
    for (QDialog *dialog : std::initializer_list<QDialog *>{&meaning, &settings, &registration, &run})
        EXPECT_EQ(dialog->exec(), QDialog::Rejected);
}

TEST_F(DictionaryDialogsTest, TheMeaningDialogAddsFindsReplacesAndDeletesGlossaryRows)
{
    CSmdlDbmeanDlg dialog(Data());
    // 600 characters, with a different letter for each part, so that a part stored in the wrong
    // column shows up: 255 a, 255 b and 90 c.
    const QString longText = QString(255, u'a') + QString(255, u'b') + QString(90, u'c');
    Edit(&dialog, Ids::Source)->setText(longText);
    Edit(&dialog, SmdlDbmeanDlgIds::MeaningJa)->setText(u"意味"_qs);
    Click(&dialog, Ids::Add);
    // The apostrophe checks that a quote inside the text reaches the table as plain data.
    Edit(&dialog, Ids::Source)->setText(u"it's"_qs);
    Edit(&dialog, SmdlDbmeanDlgIds::MeaningJa)->setText(u"それ"_qs);
    Click(&dialog, Ids::Add);
    ASSERT_EQ(Column(&dialog, 0), QStringList({u"00001"_qs, u"00002"_qs}));
    const QList<QVariantList> rows = source.Rows(u"抽象化テーブル"_qs);
    // One source text is spread over three columns: the first 255 characters in column 0, the next
    // 255 in column 5 and the last 90 in column 6.
    EXPECT_EQ(rows.at(0).at(0), QString(255, u'a'));
    EXPECT_EQ(rows.at(0).at(5), QString(255, u'b'));
    EXPECT_EQ(rows.at(0).at(6), QString(90, u'c'));
    EXPECT_EQ(rows.at(1).at(0), u"it's"_qs);

    // Selecting the row must join the three parts again in the right order, without loss at
    // positions 255 and 510.
    SelectRow(&dialog, 0);
    EXPECT_EQ(Edit(&dialog, Ids::Source)->text(), longText);
    EXPECT_EQ(Edit(&dialog, SmdlDbmeanDlgIds::MeaningJa)->text(), u"意味"_qs);

    // A second add of an existing source text is refused with the dialog's own text.
    Edit(&dialog, Ids::Source)->setText(u"it's"_qs);
    Click(&dialog, Ids::Add);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, u"原文が既に存在します。置換してください。"_qs);
    EXPECT_EQ(source.Rows(u"抽象化テーブル"_qs).size(), 2);

    // Selecting the row loads its stored values first, so the replace changes the function text
    // and keeps the source "it's".
    SelectRow(&dialog, 1);
    Edit(&dialog, SmdlDbmeanDlgIds::FunctionEn)->setText(u"pronoun"_qs);
    Click(&dialog, Ids::Replace);
    EXPECT_EQ(source.Rows(u"抽象化テーブル"_qs).at(1).at(4), u"pronoun"_qs);

    SelectRow(&dialog, 0);
    Click(&dialog, Ids::Delete);
    EXPECT_EQ(Column(&dialog, 1), QStringList{u"it's"_qs});
    // Still the one message from the refused add: replace and delete succeed silently.
    EXPECT_EQ(services.messages.size(), 1);
}

TEST_F(DictionaryDialogsTest, ReplaceAndDeleteWithoutASelectedRowDoNothing)
{
    CSmdlDbmeanDlg meaning(Data());
    Edit(&meaning, Ids::Source)->setText(u"x"_qs);
    Click(&meaning, Ids::Add);
    // Makes sure that no row is selected after the add, since replace and delete act on the
    // selected row.
    meaning.findChild<QTreeWidget *>()->clearSelection();
    Edit(&meaning, Ids::Source)->setText(u"y"_qs);
    Click(&meaning, Ids::Replace);
    Click(&meaning, Ids::Delete);
    // One check covers both buttons: a replace would have turned "x" into "y", and a delete would
    // have left no row to read.
    EXPECT_EQ(source.Rows(u"抽象化テーブル"_qs).at(0).at(0), u"x"_qs);
}

TEST_F(DictionaryDialogsTest, TheSettingsDialogsKindChoosesTheTable)
{
    CSmdlDbsetDlg dialog(Data());
    // Clears the selection before filling the fields, so values loaded from a selected row cannot
    // overwrite or mix with the new entry.
    const auto enter = [&dialog](const QString &name, const QString &kind) {
        dialog.findChild<QTreeWidget *>()->clearSelection();
        Edit(&dialog, Ids::Source)->setText(name);
        Edit(&dialog, SmdlDbsetDlgIds::Japanese)->setText(QString());
        Edit(&dialog, SmdlDbsetDlgIds::Kind)->setText(kind);
        Click(&dialog, Ids::Add);
    };
    enter(u"speed"_qs, u"1"_qs);
    // The same name may exist once per table: kind 1 puts it into the member names and kind 2 into
    // the state names, so this is no duplicate.
    enter(u"speed"_qs, u"2"_qs);
    enter(u"f"_qs, u"3"_qs);
    // Kind 4 belongs to no table, so the add is dropped without a message. The list shows neither
    // this name nor "f", because it covers member and state names only.
    enter(u"ignored"_qs, u"4"_qs);
    EXPECT_EQ(Column(&dialog, 1), QStringList({u"speed"_qs, u"speed"_qs}));
    EXPECT_EQ(Column(&dialog, 4), QStringList({u"1"_qs, u"2"_qs}));

    // The member-name row is selected; the kind says the change goes to the state names.
    SelectRow(&dialog, 0);
    EXPECT_EQ(Edit(&dialog, SmdlDbsetDlgIds::Kind)->text(), u"1"_qs);
    Edit(&dialog, SmdlDbsetDlgIds::Kind)->setText(u"2"_qs);
    Edit(&dialog, SmdlDbsetDlgIds::English)->setText(u"velocity"_qs);
    // The kind field wins over the table the selected row came from: "velocity" lands in the state
    // names, while the English column of the selected member row stays empty.
    Click(&dialog, Ids::Replace);
    EXPECT_EQ(source.Rows(u"メンバー名テーブル"_qs).at(0).at(2), u""_qs);
    EXPECT_EQ(source.Rows(u"状態名テーブル"_qs).at(0).at(2), u"velocity"_qs);

    SelectRow(&dialog, 0);
    // An unknown kind also stops a delete: with 7 entered the selected member row survives.
    Edit(&dialog, SmdlDbsetDlgIds::Kind)->setText(u"7"_qs);
    Click(&dialog, Ids::Delete);
    EXPECT_EQ(source.Rows(u"メンバー名テーブル"_qs).size(), 1);

    FindControl<QRadioButton>(&dialog, Ids::FunctionNames)->click();
    EXPECT_EQ(Column(&dialog, 1), QStringList{u"f"_qs});
    SelectRow(&dialog, 0);
    Click(&dialog, Ids::Delete);
    EXPECT_TRUE(source.Rows(u"単位機能名テーブル"_qs).isEmpty());
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(DictionaryDialogsTest, ADuplicateSourceShowsTheDataSourcesTextAndChangesNothing)
{
    CSmdlDbsetDlg dialog(Data());
    Edit(&dialog, Ids::Source)->setText(u"speed"_qs);
    Edit(&dialog, SmdlDbsetDlgIds::Kind)->setText(u"1"_qs);
    Click(&dialog, Ids::Add);
    // The second add differs in its Japanese text, so an add that overwrote the old row would show
    // up in the final comparison.
    Edit(&dialog, SmdlDbsetDlgIds::Japanese)->setText(u"速度"_qs);
    Click(&dialog, Ids::Add);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    // Here the text comes from the database's unique constraint, unlike the meaning dialog, which
    // refuses a duplicate in its own words. Only the word UNIQUE is compared, in any case.
    EXPECT_TRUE(services.messages[0].text.contains(u"UNIQUE"_qs, Qt::CaseInsensitive))
        << services.messages[0].text.toStdString();
    EXPECT_EQ(source.Rows(u"メンバー名テーブル"_qs),
              QList<QVariantList>{QVariantList({u"speed"_qs, u""_qs, u""_qs, qint64(1)})});
}

// A dictionary another program holds is said to be in use, by its name, once for each
// action, and nothing is changed; the dialogs work again once it is free.
TEST_F(DictionaryDialogsTest, ADictionaryHeldByAnotherProgramIsToldOncePerActionAndChangesNothing)
{
    CZupFunction &child = Create(u"child"_qs);
    Call(Root(), child);
    AppendScript(child, {u"if 速度=高い"_qs});
    Holder().Update();
    // Registration and run need an active function window to have any work; without one, their
    // clicks could not meet the lock.
    services.activeWindow = CCoreServices::ActiveWindow{&child, false, {}};
    const QString inUse = GetMessageCatalog().TranslationDictionaryInUse(
        CTranslationDictionary::DataSourceName(),
        QString::number(CTranslationDictionary::kLongestWaitSeconds));
    // Guards the comparisons below: they use this same text, so they alone would not notice if the
    // dictionary's name were missing from it.
    ASSERT_TRUE(inUse.contains(u"Zup対訳"_qs));

    // The lock is taken before the dialogs are built, so that loading their lists meets it as well
    // as the button clicks do.
    std::unique_ptr<CTranslationDictionary> holder = source.HoldWriteLock();
    CSmdlDbsetDlg settings(Data());
    Edit(&settings, Ids::Source)->setText(u"speed"_qs);
    Edit(&settings, SmdlDbsetDlgIds::Kind)->setText(u"1"_qs);
    Click(&settings, Ids::Add);
    CSmdlDbregDlg registration(Data());
    Click(&registration, SmdlDbregDlgIds::Register);
    Click(&registration, SmdlDbregDlgIds::DeleteAll);
    CSmdlTransDlg run(Data());
    Click(&run, SmdlTransDlgIds::Run);
    // The settings dialog's list and its add, the registration's list, its register and
    // its delete-all, and the run.
    ASSERT_EQ(services.messages.size(), 6);
    for (const CRecordingServices::Message &message : services.messages) {
        EXPECT_EQ(message.text, inUse);
        EXPECT_EQ(message.icon, CCoreServices::Icon::Warning);
    }
    EXPECT_EQ(services.modifiedCount, 0);
    // The run must leave the script alone when it cannot read the dictionary, so the member name
    // is still the Japanese one.
    EXPECT_EQ(child.Lines[0].Parts[0].Text, u"速度"_qs);

    // Releases the lock. The fields still hold "speed" and kind 1, so the add can simply be
    // repeated; its success also shows that the first try left no row, which would now be a
    // duplicate.
    holder.reset();
    Click(&settings, Ids::Add);
    EXPECT_EQ(Column(&settings, 1), QStringList{u"speed"_qs});
    EXPECT_EQ(services.messages.size(), 6);
}

// A text longer than a column is told where it is cut, and a logic name longer than a
// column is registered not at all, with a results line that names it.
TEST_F(DictionaryDialogsTest, TextsLongerThanAColumnAreToldNotStoredCut)
{
    CSmdlDbsetDlg settings(Data());
    Edit(&settings, SmdlDbsetDlgIds::English)->setText(QString(300, u'e'));
    // Lets pending events run, so that a message posted by the text change has arrived before it
    // is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(Edit(&settings, SmdlDbsetDlgIds::English)->text().size(), CNameTables::kColumnLength);
    ASSERT_EQ(services.messages.size(), 1);
    // The second number is how much was cut: of 300 characters 45 are lost, which leaves 255.
    EXPECT_EQ(services.messages[0].text,
              GetMessageCatalog().TextCutToFieldLimit(CNameTables::kColumnLength, 45));

    CZupFunction &child = Create(u"child"_qs);
    Call(Root(), child);
    // The member name has 256 characters, one more than fits, while its state "on" is short. Only
    // the long name is skipped; the state in the same line is still registered.
    AppendScript(child, {u"Do "_qs + QString(256, u'm') + u"=on"_qs});
    Holder().Update();
    services.activeWindow = CCoreServices::ActiveWindow{&child, false, {}};
    CSmdlDbregDlg registration(Data());
    Click(&registration, SmdlDbregDlgIds::Register);
    EXPECT_EQ(Column(&registration, 1), QStringList{u"on"_qs});
    ASSERT_EQ(services.results.size(), 1);
    EXPECT_EQ(services.results[0].text,
              GetMessageCatalog().TranslationNameTooLong(QString(256, u'm'), CNameTables::kColumnLength));
    // The result line carries the id of the function that holds the name, not just the name
    // itself.
    EXPECT_EQ(services.results[0].functionId, child.InternalID);
}

TEST_F(DictionaryDialogsTest, SearchFindsTheNextRowAndStartsOverAfterTheLast)
{
    CTranslationDictionary dictionary;
    ASSERT_TRUE(dictionary.Open());
    // The rows are added before the dialog is built, so its list already holds them: matches at
    // rows 0 and 2, with a row between them that does not match.
    for (const QString &name : {u"a-key"_qs, u"b"_qs, u"c-key"_qs})
        ASSERT_TRUE(CNameTables(dictionary).Add(NameKind::Member, name, QString(), QString()));
    CSmdlDbsetDlg dialog(Data());
    Edit(&dialog, Ids::SearchText)->setText(u"key"_qs);
    // The third search finds nothing below row 2 and leaves the selection there; the fourth starts
    // again from the top and finds row 0.
    for (const QList<int> &expected : {QList<int>{0}, QList<int>{2}, QList<int>{2}, QList<int>{0}}) {
        Click(&dialog, Ids::Search);
        EXPECT_EQ(SelectedRows(&dialog), expected);
    }
    Edit(&dialog, Ids::SearchText)->setText(u"none"_qs);
    Click(&dialog, Ids::Search);
    // A search without a match keeps the previous selection.
    EXPECT_EQ(SelectedRows(&dialog), QList<int>{0});
}

TEST_F(DictionaryDialogsTest, RegistrationAndTranslationWorkOnTheActiveUnitFunction)
{
    CZupFunction &child = Create(u"child"_qs);
    Call(Root(), child);
    // Gives the calling line the function's name as text, so that the rename further down can be
    // checked in the caller too.
    Root().Lines.back().Parts[0].Text = u"child"_qs;
    AppendScript(child, {u"if 速度=高い"_qs});
    Holder().Update();

    CSmdlDbregDlg registration(Data());
    Click(&registration, SmdlDbregDlgIds::Register);
    EXPECT_TRUE(source.Rows(u"メンバー名テーブル"_qs).isEmpty()) << "no function window, nothing registered";

    // The window shows the root, yet the names come from child: with all functions chosen,
    // registration also covers the functions called below.
    services.activeWindow = CCoreServices::ActiveWindow{&Root(), false, {}};
    Click(&registration, SmdlDbregDlgIds::Register);
    EXPECT_EQ(Column(&registration, 1), QStringList({u"速度"_qs, u"高い"_qs}));
    FindControl<QRadioButton>(&registration, Ids::FunctionNames)->click();
    Click(&registration, SmdlDbregDlgIds::Register);
    // Only the called function is listed; the root, whose window is active, is not registered by
    // name.
    EXPECT_EQ(Column(&registration, 1), QStringList{u"child"_qs});
    EXPECT_TRUE(FindControl<QPushButton>(&registration, SmdlDbregDlgIds::Register)->isEnabled());

    CTranslationDictionary dictionary;
    ASSERT_TRUE(dictionary.Open());
    // Neither update has a where clause, which is fine because each table holds a single row at
    // this point. The state names get no English text.
    ASSERT_TRUE(dictionary.Change(u"update 単位機能名テーブル set 英語=?"_qs, {u"Child"_qs}));
    ASSERT_TRUE(dictionary.Change(u"update メンバー名テーブル set 英語=?"_qs, {u"speed"_qs}));

    CSmdlTransDlg run(Data());
    FindControl<QRadioButton>(&run, SmdlTransDlgIds::English)->click();
    Click(&run, SmdlTransDlgIds::Run);
    EXPECT_EQ(child.Lines[0].Parts[0].Text, u"speed"_qs);
    // The first run covers member and state names only, so the function keeps its name until that
    // kind is chosen and the run is repeated.
    EXPECT_EQ(child.Name, u"child"_qs);
    FindControl<QRadioButton>(&run, Ids::FunctionNames)->click();
    Click(&run, SmdlTransDlgIds::Run);
    EXPECT_EQ(child.Name, u"Child"_qs);
    // A renamed function must also change in the lines that call it, or the root would still show
    // the old name.
    EXPECT_EQ(Root().Lines[0].Parts[0].Text, u"Child"_qs);

    // The dialog still has the function names chosen, but delete-all empties all three tables, not
    // just the one in its list.
    Click(&registration, SmdlDbregDlgIds::DeleteAll);
    EXPECT_EQ(List(&registration)->topLevelItemCount(), 0);
    for (const char *table : {"メンバー名テーブル", "状態名テーブル", "単位機能名テーブル"})
        EXPECT_TRUE(source.Rows(QString::fromUtf8(table)).isEmpty()) << table;
    EXPECT_TRUE(services.messages.isEmpty());
}

} // namespace
