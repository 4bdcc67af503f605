/*
 * Drives the dialog that merges unit functions from another Zup file into the open document. Most
 * tests go through Merge(), which loads a source, picks a function, a placement and a node, and
 * presses OK; the outcome is then read from the document, from the dialog's result and from the
 * services recorder. Messages pile up in that recorder during a test, so later checks count on
 * from earlier ones. Merged copies have to get new ids, keep their calls among themselves and
 * either fit the document's limits or leave it untouched.
 */
#include "app/CDlgFileAdd.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/stVersionRecord.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "model/TreeLimits.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/TestPaths.h"
#include "ui/ControlIds.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Ids of 計測 and 変換 in the source file. They serve to show that the copies did not take over the
// ids they had there.
constexpr uint64_t kSourceMeasure = 200;
constexpr uint64_t kSourceConvert = 400;

QString VersionFixture(const char *name)
{
    return ZupTestData("/versions/") + QLatin1String(name);
}

// The opened function window becomes the active one, as in the application.
class CWindowServices : public CRecordingServices
{
  public:
    void ShowFunctionWindow(CZupFunction *function) override
    {
        // The base class keeps the record that openedWindows is checked against, so it has to be
        // called as well.
        CRecordingServices::ShowFunctionWindow(function);
        activeWindow = ActiveWindow{function, false, {}};
    }
};

class CDlgFileAddTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The working document begins as a root with one child, 既存, labelled 1. The placement
        // tests below measure from that child.
        existing = &Create(QStringLiteral("既存"));
        Call(Root(), *existing);
        // The Fn line made by Call() gets the callee's name as its text, so the line and the child
        // agree before anything is merged.
        Root().Lines.last().Parts[0].Text = existing->Name;
        Holder().Update();
        // Built last, because the dialog fills its fields from the document, such as the root's
        // name in NodeName.
        dialog = std::make_unique<CDlgFileAdd>(Data());
    }

    // Loads the source file, chooses a source unit function and a placement, and confirms.
    void Merge(const QString &sourceLabel, int positionId, const QString &nodeLabel,
               const QString &sourcePath = VersionFixture("merge-source.zup"))
    {
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's own
        // checks still run afterwards.
        ASSERT_TRUE(dialog->LoadSource(sourcePath));
        auto *sources = FindControl<QComboBox>(dialog.get(), FileAddDlg::SourceFunctions);
        // findText gives -1 for an unknown label, which clears the choice, so a mistyped label
        // shows up as a failed merge and not as a merge of some other function.
        sources->setCurrentIndex(sources->findText(sourceLabel));
        FindControl<QRadioButton>(dialog.get(), positionId)->click();
        auto *nodes = FindControl<QComboBox>(dialog.get(), FileAddDlg::Nodes);
        nodes->setCurrentIndex(nodes->findText(nodeLabel));
        // OK runs the whole merge before click() returns, so the document and the recorder can be
        // inspected straight away.
        FindControl<QPushButton>(dialog.get(), StandardControl::Ok)->click();
    }

    QList<CZupFunction *> FunctionsNamed(const QString &name)
    {
        QList<CZupFunction *> found;
        for (auto &[id, function] : Holder().Functions()) {
            if (function.Name == name)
                found.append(&function);
        }
        return found;
    }

    CZupFunction &Only(const QString &name)
    {
        const QList<CZupFunction *> found = FunctionsNamed(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        // EXPECT does not stop the test. Falling back to the root keeps the reference valid when
        // nothing was found, so the test fails by its checks instead of crashing.
        return *found.value(0, &Root());
    }

    QStringList ResultTexts() const
    {
        QStringList texts;
        for (const auto &line : services.results)
            texts.append(line.text);
        return texts;
    }

    CWindowServices services;
    CZupFunction *existing = nullptr;
    std::unique_ptr<CDlgFileAdd> dialog;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(CDlgFileAddTest, LoadingListsTheWorkingDocumentsFunctionsByLabel)
{
    auto *sources = FindControl<QComboBox>(dialog.get(), FileAddDlg::SourceFunctions);
    // Before a source is loaded the list holds a prompt in place of functions, and the node list
    // is disabled.
    EXPECT_EQ(sources->itemText(0), QStringLiteral("Zupファイルを選択してください。"));
    EXPECT_FALSE(FindControl<QComboBox>(dialog.get(), FileAddDlg::Nodes)->isEnabled());
    EXPECT_EQ(FindControl<QLineEdit>(dialog.get(), FileAddDlg::NodeName)->text(), Root().Name);

    ASSERT_TRUE(dialog->LoadSource(VersionFixture("merge-source.zup")));
    QStringList labels;
    for (int i = 0; i < sources->count(); ++i)
        labels.append(sources->itemText(i));
    // 計測 calls 変換 twice, yet the list shows 1.1 and no 1.2: a function called several times by one
    // caller is offered once.
    EXPECT_EQ(labels, (QStringList{"0", "1", "1.1", "2"}));
    EXPECT_EQ(FindControl<QLineEdit>(dialog.get(), FileAddDlg::SourceName)->text(),
              QStringLiteral("元ルート"));
    EXPECT_EQ(FindControl<QLineEdit>(dialog.get(), FileAddDlg::FileName)->text(),
              VersionFixture("merge-source.zup"));
}

TEST_F(CDlgFileAddTest, TheEmptyListAsksForAFileInEitherLanguage)
{
    const int before = GetMessageCatalog().GetLanguage();
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    CDlgFileAdd english(Data());
    // The captions are taken while the dialog is built, so the language can be put back before the
    // check. This also keeps the global catalog unchanged for later tests.
    GetMessageCatalog().SetLanguage(before);
    EXPECT_EQ(FindControl<QComboBox>(&english, FileAddDlg::SourceFunctions)->itemText(0),
              QStringLiteral("Select a Zup file."));
}

TEST_F(CDlgFileAddTest, SubtreeIsCopiedWithFreshIdsAndReaimedCallsAsTheLastChild)
{
    Merge(QStringLiteral("1"), FileAddDlg::AddAsChild, QStringLiteral("0"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    CZupFunction &measure = Only(QStringLiteral("計測"));
    CZupFunction &convert = Only(QStringLiteral("変換"));
    // Only the chosen function and what it calls are copied; 表示 is outside that subtree.
    EXPECT_TRUE(FunctionsNamed(QStringLiteral("表示")).isEmpty());
    for (uint64_t id : {measure.InternalID, convert.InternalID}) {
        EXPECT_NE(id, kSourceMeasure);
        EXPECT_NE(id, kSourceConvert);
    }
    // Both calls of the one callee now call its one copy.
    EXPECT_EQ(measure.Children, (QList<CZupFunction *>{&convert, &convert}));
    // The lines are indexed up to 2 below, so a wrong count has to end the test here.
    ASSERT_EQ(measure.Lines.size(), 3);
    EXPECT_EQ(measure.Lines[0].FunctionDescriptor, convert.InternalID);
    EXPECT_EQ(measure.Lines[2].FunctionDescriptor, convert.InternalID);
    EXPECT_EQ(measure.Lines[1].Parts[2].Text, QStringLiteral("読む"));
    // The copy keeps content, effort, requirements, reason and code symbol, not the unique label.
    EXPECT_EQ(measure.Contents, QStringLiteral("計測する"));
    EXPECT_EQ(measure.Requirements, (std::set<QString>{"R-1"}));
    EXPECT_EQ(measure.Reasoning, QStringLiteral("測るため"));
    EXPECT_EQ(measure.CodeSymbol, QStringLiteral("measure"));
    // A unique label may not occur twice in a document, so the copy starts without one.
    EXPECT_TRUE(measure.UniqueLabel.isEmpty());
    EXPECT_FLOAT_EQ(measure.WorkNum.Work, 3.0f);
    // A registered attribute gets its number; an unknown one is reported and removed.
    EXPECT_EQ(measure.WorkNum.Type, QStringLiteral("FS"));
    // The number comes from the attributes registered in the receiving document, where FS has
    // number 1.
    EXPECT_EQ(measure.WorkNum.TypeNo, 1);
    EXPECT_TRUE(convert.WorkNum.Type.isEmpty());

    // Placed as the root's last child; the copy of the chosen one is opened.
    EXPECT_EQ(Root().Children, (QList<CZupFunction *>{existing, &measure}));
    // 既存 keeps label 1, so the last child becomes 2.
    EXPECT_EQ(measure.GetLabel(), QStringLiteral("2"));
    EXPECT_EQ(services.openedWindows, (QList<CZupFunction *>{&measure}));
    EXPECT_GE(services.modifiedCount, 1);

    const QStringList texts = ResultTexts();
    // Two banners, one line for each of the two copies and one for the removed attribute make
    // five. The copies are reported in the order caller, then callee, each with its new id so that
    // the line leads to the function.
    ASSERT_GE(texts.size(), 5);
    EXPECT_EQ(texts.first(), catalog.CombineFunctionsStartBanner());
    EXPECT_EQ(texts.last(), catalog.CombineFunctionsEndBanner());
    EXPECT_EQ(services.results[1].text,
              FillPlaceholders(catalog.AddFunctionNamed(), {QStringLiteral("計測")}));
    EXPECT_EQ(services.results[1].functionId, measure.InternalID);
    EXPECT_EQ(services.results[2].functionId, convert.InternalID);
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "単位機能 [変換] の機能属性 \"XX\" は登録されていません。この機能属性は削除されました。")));
}

TEST_F(CDlgFileAddTest, SiblingPlacementShiftsTheNodeAndTheRootHasNoSiblings)
{
    // The sibling takes the place of the chosen node, so 既存 moves from label 1 to 2.
    Merge(QStringLiteral("1"), FileAddDlg::AddAsSibling, QStringLiteral("1"));
    CZupFunction &measure = Only(QStringLiteral("計測"));
    EXPECT_EQ(Root().Children, (QList<CZupFunction *>{&measure, existing}));

    // A finished dialog is not used again: the new one reads the document as the first merge left
    // it.
    dialog = std::make_unique<CDlgFileAdd>(Data());
    Merge(QStringLiteral("1.1"), FileAddDlg::AddAsSibling, QStringLiteral("0"));
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages.last().text, catalog.RootFunctionCannotHaveSibling());
    const QList<CZupFunction *> converts = FunctionsNamed(QStringLiteral("変換"));
    // The root refuses a sibling, but the copy has been made by then and stays in the document
    // unplaced. With the 変換 below 計測 from the first merge that makes two.
    ASSERT_EQ(converts.size(), 2);
    // Exactly one of the two must lack an outline position. Comparing the two flags avoids relying
    // on the order in which the holder lists them.
    const bool oneUnplaced = converts[0]->OutlinePositions.empty() != converts[1]->OutlinePositions.empty();
    EXPECT_TRUE(oneUnplaced);
}

TEST_F(CDlgFileAddTest, UnplacedCopiesAppearOnlyInTheFunctionList)
{
    Merge(QStringLiteral("1"), FileAddDlg::NotPlaced, QStringLiteral("0"));
    EXPECT_EQ(Root().Children, (QList<CZupFunction *>{existing}));
    EXPECT_TRUE(Only(QStringLiteral("計測")).GetLabel().startsWith(u'+'));
    // 変換 is still called by the copied 計測, but no path from the root reaches it, so it gets a +
    // label too.
    EXPECT_TRUE(Only(QStringLiteral("変換")).GetLabel().startsWith(u'+'));
}

TEST_F(CDlgFileAddTest, SecondMergeDuplicatesNamesAndAllowsThem)
{
    // With duplicates forbidden, the first merge brings a name that is still free and must leave
    // the setting alone. The second brings the same name again, so the setting is switched to 1
    // and the change is reported.
    Data().environment.EnableDuplicateFunctionName = 0;
    Merge(QStringLiteral("1.1"), FileAddDlg::NotPlaced, QStringLiteral("0"));
    EXPECT_EQ(Data().environment.EnableDuplicateFunctionName, 0);

    dialog = std::make_unique<CDlgFileAdd>(Data());
    Merge(QStringLiteral("1.1"), FileAddDlg::NotPlaced, QStringLiteral("0"));
    const QList<CZupFunction *> converts = FunctionsNamed(QStringLiteral("変換"));
    ASSERT_EQ(converts.size(), 2);
    EXPECT_NE(converts[0]->InternalID, converts[1]->InternalID);
    EXPECT_EQ(Data().environment.EnableDuplicateFunctionName, 1);
    EXPECT_TRUE(ResultTexts().contains(catalog.SettingOffDuplicateFunctionNames(QStringLiteral("変換"))));
}

TEST_F(CDlgFileAddTest, ChildrenThatDisagreeWithFnLinesStopSynchronisation)
{
    Data().environment.SynchronizeFn = 2;
    // Function 2 of the source has children that do not match its Fn lines. Synchronising would
    // alter one to suit the other, so the merge sets the mode from 2 to 0 and says so.
    Merge(QStringLiteral("2"), FileAddDlg::NotPlaced, QStringLiteral("0"));
    EXPECT_EQ(Data().environment.SynchronizeFn, 0);
    EXPECT_TRUE(ResultTexts().contains(catalog.SettingBecomesNeverSynchronize()));
}

TEST_F(CDlgFileAddTest, UnreadableSourcesAreRefused)
{
    EXPECT_FALSE(dialog->LoadSource(VersionFixture("missing.zup")));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, catalog.FileCannotBeRead());
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);

    EXPECT_FALSE(dialog->LoadSource(VersionFixture("older-format.zup")));
    // One message from the missing file plus two from this one: first the specific reason, then
    // the general refusal.
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[1].text, catalog.CannotCombineOldFormat());
    EXPECT_EQ(services.messages[1].icon, CCoreServices::Icon::Error);
    EXPECT_EQ(services.messages[2].text, catalog.FileCannotBeRead());
    // A refused file must not be remembered as the source, or a later OK would act on it.
    EXPECT_TRUE(dialog->SourcePath().isEmpty());
}

// Right after a new version was stored the file holds no working document: it opens
// as its newest stored version, and a merge reads it alike.
TEST_F(CDlgFileAddTest, AFileLastSavedAsANewVersionIsMergedFromThatVersion)
{
    EXPECT_TRUE(dialog->LoadSource(VersionFixture("only-versions.zup")));
    auto *sources = FindControl<QComboBox>(dialog.get(), FileAddDlg::SourceFunctions);
    EXPECT_EQ(FindControl<QLineEdit>(dialog.get(), FileAddDlg::SourceName)->text(), QStringLiteral("版"));

    QTemporaryDir dir;
    const QString path = dir.filePath("stored.zup");
    CDocumentData other;
    other.ResetToDefaults();
    // The usual source is read and written again as a stored version, so that this merge can be
    // held against the same labels and functions as a direct one.
    ASSERT_EQ(CXmlSerializer(other).ReadDocument(VersionFixture("merge-source.zup"), 0),
              CXmlSerializer::Read);
    const stVersionRecord record{1, 0, QStringLiteral("2026/01/05 09:00:00"), QStringLiteral("高橋"),
                                 QStringLiteral("初版")};
    ASSERT_TRUE(CXmlSerializer(other).WriteDocumentAsNewVersion(path, record));
    CDocumentData opened;
    opened.ResetToDefaults();
    // Reads the new file without the dialog first, so a fault in storing or reading shows up here
    // and not as a merge error.
    ASSERT_EQ(CXmlSerializer(opened).ReadDocument(path, 0), CXmlSerializer::Read);
    EXPECT_EQ(opened.functionHolder.GetRoot()->Name, QStringLiteral("元ルート"));

    dialog = std::make_unique<CDlgFileAdd>(Data());
    Merge(QStringLiteral("1"), FileAddDlg::AddAsChild, QStringLiteral("0"), path);
    sources = FindControl<QComboBox>(dialog.get(), FileAddDlg::SourceFunctions);
    QStringList labels;
    for (int i = 0; i < sources->count(); ++i)
        labels.append(sources->itemText(i));
    EXPECT_EQ(labels, (QStringList{"0", "1", "1.1", "2"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SourcePath(), path);
    CZupFunction &measure = Only(QStringLiteral("計測"));
    EXPECT_EQ(Root().Children, (QList<CZupFunction *>{existing, &measure}));
    ASSERT_EQ(measure.Lines.size(), 3);
    // Calls are aimed at the copies in the same way when the source came from a stored version.
    EXPECT_EQ(measure.Lines[0].FunctionDescriptor, Only(QStringLiteral("変換")).InternalID);
}

// A FIFO would block the dialog for ever; a source whose unit functions share
// an id would be merged into one. Both are refused with their own message.
TEST_F(CDlgFileAddTest, FifosAndDamagedSourcesAreRefusedWithTheirReason)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.zup");
    // Opening a FIFO for reading waits until something opens it for writing, and nothing here
    // does. If the file type were not checked first, this test would hang rather than fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(dialog->LoadSource(fifo));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, catalog.NotRegularFile(fifo));

    const QString damaged = dir.filePath("damaged.zup");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both functions carry id 3, which is also the root's, so it would be unclear which of them
    // the root or a call means.
    file.write("<Zup Version=\"0.4.0\"><Document><Functions/><FunctionHolder Root=\"3\">"
               "<Function InternalID=\"3\"/><Function InternalID=\"3\"/></FunctionHolder></Document></Zup>");
    // Closing writes out the buffered text; until then the dialog could read an empty or partial
    // file.
    file.close();
    EXPECT_FALSE(dialog->LoadSource(damaged));
    // The FIFO gave one message and this file adds two, the duplicate id and then the general
    // refusal.
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[1].text, catalog.DuplicateFunctionId("3"));
    EXPECT_EQ(services.messages[2].text, catalog.FileCannotBeRead());
    EXPECT_TRUE(dialog->SourcePath().isEmpty());
}

TEST_F(CDlgFileAddTest, NothingIsMergedWithoutASourceOrAgreement)
{
    // OK without a source gives a message and writes no result lines, not even the start banner.
    // The same dialog can then be used for the next part.
    FindControl<QPushButton>(dialog.get(), StandardControl::Ok)->click();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, catalog.InvalidSource());
    EXPECT_TRUE(services.results.isEmpty());

    const size_t before = Holder().Functions().size();
    // Answers the question that the merge cannot be undone. The other tests leave answers unset
    // and still get their merge.
    services.answers = {CCoreServices::Answer::No};
    Merge(QStringLiteral("1"), FileAddDlg::AddAsChild, QStringLiteral("0"));
    EXPECT_EQ(services.messages.last().text, catalog.CannotUndoAfterThis());
    // Rejected is also the result of a dialog that has not finished, so the unchanged function
    // count is the stronger proof that nothing was merged.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Holder().Functions().size(), before);
}

// A merge past the unit-function limit would leave a document that no save takes.
TEST_F(CDlgFileAddTest, MergeThatWouldPassTheFunctionLimitIsRefusedWhole)
{
    // Fills the document to one below the limit. The raw functions have no name and no place in
    // the outline, so the root's children stay as they were.
    while (Holder().Functions().size() < TreeLimits::UnitFunctions - 1)
        Holder().CreateRawFunction(QString());
    const size_t before = Holder().Functions().size();
    Merge(QStringLiteral("1"), FileAddDlg::AddAsChild, QStringLiteral("0")); // 計測 calls 変換: two copies
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_EQ(services.messages.last().text, TreeLimitMessage(TreeLimit::UnitFunctions));
    EXPECT_EQ(services.messages.last().icon, CCoreServices::Icon::Error);
    // Two copies would make the limit plus one. The check has to come before the first copy is
    // created, since taking only the one that fits would leave a call without its callee.
    EXPECT_EQ(Holder().Functions().size(), before);
    EXPECT_EQ(Root().Children, (QList<CZupFunction *>{existing}));
    EXPECT_TRUE(services.results.isEmpty());
    EXPECT_TRUE(services.openedWindows.isEmpty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // The refused dialog is still open and usable. A single copy brings the count exactly to the
    // limit, which is allowed.
    Merge(QStringLiteral("1.1"), FileAddDlg::NotPlaced, QStringLiteral("0")); // one copy reaches the limit
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Holder().Functions().size(), size_t(TreeLimits::UnitFunctions));
}

} // namespace
