/*
 * Drives the member and state vocabulary dialog through its widgets, over a document seeded with
 * three members and services that record messages and supply the answers. Names and definitions
 * are edited through fields, list selections and button clicks, and reach the document's
 * memberNames once CommitList, or accept, passes its checks. Tests therefore change Data() before
 * Open and afterwards compare the lists, the recorded messages, the modified count and the
 * document. Import files are written to a temporary folder in code page 932.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CsvUtilities.h"
#include "model/VocabularyList.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CMemberDlg.h"
#include "settings/VocabularyIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Id = MemberControl;

class MemberDlgTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture has to be set up before its document is filled. Row 0 has one state and
        // rows 1 and 2 have none; 名 occurs in rows 0 and 2 but not in row 1, which the search
        // tests rely on.
        DocumentFixture::SetUp();
        Data().memberNames = {{"名前", "", {{"開", ""}}}, {"色", "", {}}, {"名札", "", {}}};
    }

    void Open() { dialog = std::make_unique<CMemberDlg>(Data()); }
    template <class T = QWidget> T *Control(int id) { return FindControl<T>(dialog.get(), id); }
    void Click(int id) { QTest::mouseClick(Control<QPushButton>(id), Qt::LeftButton); }
    QListWidget *Members() { return Control<QListWidget>(Id::MemberList); }
    QListWidget *States() { return Control<QListWidget>(Id::StateList); }
    void Type(int id, const QString &text)
    {
        // Typed as an input method commits it: the whole text at once.
        Control<QLineEdit>(id)->setText(text);
    }
    // Returns the full path inside the temporary folder. The file object is local, so its content
    // is flushed and the file closed before the caller hands the path to the dialog.
    QString WriteCp932(const QString &name, const QString &text)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CodePage::ToCp932(text).bytes);
        return path;
    }

    CRecordingServices services;
    QTemporaryDir folder;
    // Declared last so that it is destroyed first, while the services and the temporary folder
    // still exist.
    std::unique_ptr<CMemberDlg> dialog;
};

TEST_F(MemberDlgTest, TheStateButtonsFollowTheSelection)
{
    Open();
    EXPECT_FALSE(Control(Id::NewState)->isEnabled()) << "no member selected";
    Members()->setCurrentRow(1);
    EXPECT_TRUE(Control(Id::NewState)->isEnabled()) << "a member is selected, no state yet";
    EXPECT_FALSE(Control(Id::InsertNegation)->isEnabled());
    Members()->setCurrentRow(0);
    States()->setCurrentRow(0);
    ASSERT_TRUE(Control(Id::InsertNegation)->isEnabled());
    // The width choice decides which mark the button inserts, here ￢ in front of 開. The name field
    // and the selected list row must both take the new text at once.
    Control<QRadioButton>(Id::FullWidth)->setChecked(true);
    Click(Id::InsertNegation);
    EXPECT_EQ(Control<QLineEdit>(Id::StateName)->text(), "￢開");
    EXPECT_EQ(States()->item(0)->text(), "￢開");
    EXPECT_FALSE(Control(Id::InsertNegation)->isEnabled()) << "the name begins with a mark now";
}

TEST_F(MemberDlgTest, OkRepairsEmptyDuplicatedAndDoublyNegatedEntriesBeforeItCommits)
{
    Open();
    // The new member stays unnamed, the first of three kinds of bad entry staged here. Each
    // CommitList call repairs one kind, reports it and returns false, so OK has to be given again
    // until a call finds nothing to repair.
    Click(Id::NewMember);
    EXPECT_FALSE(dialog->CommitList());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().ConfirmDeleteEmptyItems("メンバー名"));
    EXPECT_EQ(Members()->count(), 3) << "the empty member was deleted on OK";

    // The rows are now 名前, 色 and 名札. Row 0 gets a second state with two marks and row 2 is renamed
    // to 名前, so two repairs are pending together; the duplicate member is dealt with first and the
    // marks on the next call.
    Members()->setCurrentRow(0);
    Click(Id::NewState);
    Type(Id::StateName, "¬¬閉");
    Members()->setCurrentRow(2);
    Type(Id::MemberName, "名前");
    EXPECT_FALSE(dialog->CommitList());
    EXPECT_EQ(services.messages.back().text,
              GetMessageCatalog().ConfirmDeleteDuplicateItem("メンバー名", "名前"));
    EXPECT_FALSE(dialog->CommitList());
    EXPECT_EQ(services.messages.back().text,
              GetMessageCatalog().MultipleNegationsWillBeDeleted("名前", "¬¬閉"));
    EXPECT_EQ(services.modifiedCount, 0) << "nothing is stored before every check passes";
    // The fourth call stores the list. Of the two members called 名前 the first was kept, as index 0
    // still has the added state, and ¬¬閉 has become 閉 with both marks gone.
    EXPECT_TRUE(dialog->CommitList());
    ASSERT_EQ(Data().memberNames.size(), 2u);
    EXPECT_EQ(Data().memberNames[0].states[1].name, "閉");
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(MemberDlgTest, CancelledRepairsKeepTheDialogOpenAndAnUnchangedOkMarksNothing)
{
    Open();
    Click(Id::NewMember);
    // Cancelling the prompt leaves the unnamed member in place, so the count is 4 and not 3. The
    // result reads Rejected because that is the value a QDialog starts with, which shows that
    // accept did not end the dialog.
    services.answers = {CCoreServices::Answer::Cancel};
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Members()->count(), 4);
    // The new member is still selected, so this removes it and the list equals the seeded one
    // again. With no difference from the document, accept closes the dialog without marking a
    // modification.
    Click(Id::DeleteMember);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(MemberDlgTest, SearchFindsTheNextMatchAndClearsTheSelectionAfterTheLast)
{
    Open();
    // The matches are 名前 in row 0 and 名札 in row 2. The search does not wrap: the step after row 2
    // clears the selection instead of returning to row 0.
    Type(Id::MemberFindName, "名");
    Click(Id::MemberFind);
    EXPECT_EQ(Members()->currentRow(), 0);
    Click(Id::MemberFindNext);
    EXPECT_EQ(Members()->currentRow(), 2);
    Click(Id::MemberFindNext);
    EXPECT_TRUE(Members()->selectedItems().isEmpty());
    // A state search has to move both lists, because the state list shows the states of the
    // selected member only.
    Type(Id::StateFindName, "開");
    Click(Id::StateFind);
    EXPECT_EQ(Members()->currentRow(), 0);
    EXPECT_EQ(States()->currentRow(), 0);
}

// Enter in a search field searches as its find button does; the dialog stays open.
TEST_F(MemberDlgTest, EnterInASearchFieldSearchesInsteadOfEndingTheDialog)
{
    Open();
    dialog->show();
    // QDialog passes an unhandled Return to its default button, so visibility is checked right
    // after each key press to catch one that got past the field.
    const auto enter = [this](int id) {
        auto *field = Control<QLineEdit>(id);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << id;
    };
    Type(Id::MemberFindName, "名");
    enter(Id::MemberFindName);
    EXPECT_EQ(Members()->currentRow(), 0);
    Type(Id::StateFindName, "開");
    enter(Id::StateFindName);
    EXPECT_EQ(Members()->currentRow(), 0);
    EXPECT_EQ(States()->currentRow(), 0);
    // The definition fields are still empty; for them the test asks only that Return leaves the
    // dialog open.
    enter(Id::MemberFindDefinition);
    enter(Id::StateFindDefinition);
    EXPECT_EQ(dialog->result(), QDialog::Rejected) << "nothing ended the dialog";
}

TEST_F(MemberDlgTest, AnImportedStateOfAListedMemberIsShownAndKeptByOk)
{
    Open();
    // 色 is already listed, so its record is merged into row 1 and brings the state 赤 and a
    // definition. 新 is unknown and is appended as row 3, so three members become four and not
    // five.
    const QString path =
        WriteCp932("list.csv", "\"メンバー名\",\"メンバー名の定義\",\"状態名\",\"状態名の定義\",\r\n"
                               "\"色\",\"色の定義\",\"赤\",\"\",\r\n\"新\",\"\",\"\",\"\",\r\n");
    Control<QLineEdit>(Id::SupportListImportPath)->setText(path);
    Click(Id::ImportSupportList);
    ASSERT_EQ(Members()->count(), 4);
    Members()->setCurrentRow(1);
    ASSERT_EQ(States()->count(), 1);
    EXPECT_EQ(States()->item(0)->text(), "赤");
    dialog->accept();
    EXPECT_EQ(Data().memberNames[1].states.size(), 1u);
    EXPECT_EQ(Data().memberNames[1].explanation, "色の定義");
    EXPECT_EQ(Data().memberNames[3].name, "新");
}

TEST_F(MemberDlgTest, FilesOfTheOtherLayoutRaggedOrNoDocumentAreRefusedWithNothingChanged)
{
    Open();
    const auto before = Data().memberNames;
    // This file has the other layout, where the third column is a usage count. The support list
    // keeps its state name there, so reading it as one would give 色 a state called 1.
    const QString logic = WriteCp932("logic.csv", "メンバー名,状態名,使用頻度,登録済み,曖昧語\r\n"
                                                  "\"色\",\"青\",\"1\",\" \",\" \",\r\n");
    Control<QLineEdit>(Id::SupportListImportPath)->setText(logic);
    Click(Id::ImportSupportList);
    EXPECT_TRUE(services.messages.back().text.contains("読み込めません")) << "a usage count is no state name";
    const QString ragged =
        WriteCp932("ragged.csv", "メンバー名,状態名,使用頻度,登録済み,曖昧語\r\n\"色\",\"青\",\r\n");
    Control<QLineEdit>(Id::LogicVocabularyImportPath)->setText(ragged);
    Click(Id::ImportLogicVocabulary);
    EXPECT_TRUE(services.messages.back().text.contains("2 行目"));
    // The path is entered with quotes around it, and the file it names is a CSV and no document,
    // so the read ends in the load failure message.
    Control<QLineEdit>(Id::OtherDocumentPath)->setText("\"" + logic + "\"");
    Click(Id::ReadOtherDocument);
    EXPECT_EQ(services.messages.back().text, GetMessageCatalog().LoadMemberAndStateNamesFailed());
    EXPECT_TRUE(SameVocabulary(Data().memberNames, before));
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(MemberDlgTest, ARaggedRowAfterAQuotedLineBreakIsNamedByItsLineInTheFile)
{
    Open();
    // The state's explanation spans file lines 2 and 3, so the bad row stands on line 4, the third row.
    const QString ragged = WriteCp932("ragged.csv", "メンバー名,状態名,使用頻度,登録済み,曖昧語\r\n"
                                                    "\"色\",\"青\r\n空の色\",\"1\",\" \",\" \",\r\n"
                                                    "\"名前\",\r\n");
    Control<QLineEdit>(Id::LogicVocabularyImportPath)->setText(ragged);
    Click(Id::ImportLogicVocabulary);
    EXPECT_TRUE(services.messages.back().text.contains("4 行目")) << services.messages.back().text.toStdString();
}

TEST_F(MemberDlgTest, ExportAWritesTheListAndImportBReadsTheLogicVocabulary)
{
    Open();
    const QString path = folder.filePath("out.csv");
    Control<QLineEdit>(Id::SupportListExportPath)->setText(path);
    Click(Id::ExportSupportList);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Row 0 is the header, row 1 is 名前 with its state, and rows 2 and 3 are the members without
    // states. The five values of a row are the four columns of the support list and the empty one
    // after the trailing comma.
    const QList<QStringList> rows = ParseCsvText(CodePage::FromCp932(file.readAll()));
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows[2], (QStringList{"色", "", "", "", ""})) << "a member without states has one row";
    EXPECT_EQ(services.messages.back().text, GetMessageCatalog().ExportedToFile(path, "記述支援リスト"));

    // A logic line that uses an unlisted member gives the export something new to carry. Importing
    // the same file then appends 新しい behind the three seeded members, as row 3.
    AppendLine(Root(), LineKind::If, {"新しい", "が", "状態", ""});
    const QString logic = folder.filePath("logic.csv");
    Control<QLineEdit>(Id::LogicVocabularyExportPath)->setText(logic);
    Click(Id::ExportLogicVocabulary);
    Control<QLineEdit>(Id::LogicVocabularyImportPath)->setText(logic);
    Click(Id::ImportLogicVocabulary);
    ASSERT_EQ(Members()->count(), 4);
    EXPECT_EQ(Members()->item(3)->text(), "新しい");
    EXPECT_EQ(services.modifiedCount, 1);
}

// The real mouse path: Qt makes the clicked row current before it selects it.
TEST_F(MemberDlgTest, AClickOnAMemberRowAndOnAStateRowShowsThemForEditing)
{
    Open();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // An item view receives its mouse events on the viewport, and visualItemRect is given in
    // viewport coordinates. The window has to be exposed first so that the rows have their final
    // places.
    const auto clickRow = [](QListWidget *list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    auto *memberName = Control<QLineEdit>(Id::MemberName);
    auto *stateName = Control<QLineEdit>(Id::StateName);
    clickRow(Members(), 1);
    EXPECT_EQ(memberName->text(), "色");
    EXPECT_FALSE(memberName->isReadOnly());
    EXPECT_TRUE(Control(Id::DeleteMember)->isEnabled());
    clickRow(Members(), 0);
    EXPECT_EQ(memberName->text(), "名前");
    ASSERT_EQ(States()->count(), 1);
    clickRow(States(), 0);
    EXPECT_EQ(stateName->text(), "開");
    EXPECT_FALSE(stateName->isReadOnly());
    EXPECT_TRUE(Control(Id::DeleteState)->isEnabled());
    // The last click was in the state list, yet the member field must still edit row 0.
    memberName->setText("名前2");
    EXPECT_EQ(Members()->item(0)->text(), "名前2") << "what is shown is edited";
}

// A definition longer than the edit's limit came from a document: editing the member keeps it
// whole; typing still stops at the limit, and a longer definition never grows.
TEST_F(MemberDlgTest, ALongDefinitionStaysWholeWhenItsMemberIsEditedAndTypingStopsAtTheLimit)
{
    // At 200 characters this is over the limit of 128 seen below. It is stored before Open so that
    // it arrives as document content and not as typing.
    const QString longDefinition = QString(200, u'長');
    Data().memberNames[0].explanation = longDefinition;
    Data().memberNames[0].states[0].explanation = longDefinition;
    Open();
    auto *memberDefinition = Control<QPlainTextEdit>(Id::MemberDefinition);
    Members()->setCurrentRow(0);
    EXPECT_EQ(memberDefinition->toPlainText(), longDefinition);
    // Only the names are changed. Writing an entry back must not cut the definitions that were
    // loaded with it.
    Type(Id::MemberName, "名前2");
    States()->setCurrentRow(0);
    Type(Id::StateName, "閉");
    memberDefinition->moveCursor(QTextCursor::End);
    QTest::keyClicks(memberDefinition, "x");
    EXPECT_EQ(memberDefinition->toPlainText(), longDefinition);

    // Row 1 starts with an empty definition, so 128 of the 130 keys are taken and the last two
    // refused. The letter typed at the start tells refusal from trimming: a trimmed text would be
    // b followed by 127 times a.
    Members()->setCurrentRow(1);
    memberDefinition->moveCursor(QTextCursor::End);
    QTest::keyClicks(memberDefinition, QString(130, u'a'));
    EXPECT_EQ(memberDefinition->toPlainText(), QString(128, u'a'));
    memberDefinition->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memberDefinition, "b");
    EXPECT_EQ(memberDefinition->toPlainText(), QString(128, u'a'))
        << "the typed letter is refused, not the last";

    // Accepting last covers storage as well as display: the definitions of 200 characters and the
    // one of 128 must all reach the document at full length.
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Data().memberNames[0].name, "名前2");
    EXPECT_EQ(Data().memberNames[0].explanation, longDefinition);
    EXPECT_EQ(Data().memberNames[0].states[0].name, "閉");
    EXPECT_EQ(Data().memberNames[0].states[0].explanation, longDefinition);
    EXPECT_EQ(Data().memberNames[1].explanation, QString(128, u'a'));
}

} // namespace
