/*
 * Drives the dialogs that edit two kinds of consistency rules, for one member and for relations
 * among several, and checks what reaches the document. A page edits a working copy that rejecting
 * it drops, while an editor dialog works on a list handed to it and adds to that list only when
 * its input is accepted. Messages, questions and modified marks go to recording services, so the
 * tests read them back instead of seeing boxes. Editors opened modally are filled in by a script,
 * which has to be set up before the call that opens them.
 */
#include "analysis/IntraMemberConsistencyRules.h"
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "panes/CJumperToIntraMemberConsistency.h"
#include "panes/dialogs/CInconsistencyDialog.h"
#include "panes/dialogs/CInconsistencyPage.h"
#include "panes/dialogs/CIntelligenceDialog.h"
#include "panes/dialogs/CIntelligencePage.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Both conditions get the same member, as in the rules of this kind; the remaining fields keep
// their defaults.
stNonInconsistency Rule(const QString &member, const QString &first, const QString &second)
{
    stNonInconsistency rule;
    rule.If1Member = rule.If2Member = member;
    rule.If1Status = first;
    rule.If2Status = second;
    return rule;
}

class RuleDialogsTest : public DocumentFixture
{
  protected:
    static void Type(QWidget *dialog, int id, const QString &text)
    {
        auto *edit = FindControl<QLineEdit>(dialog, id);
        edit->clear();
        edit->insert(text); // typed: the dialogs follow textEdited
    }
    // Fills the rule editor and presses OK.
    static void FillRule(QWidget *dialog, const QString &member, const QString &first, const QString &second)
    {
        // The second member is not typed, because the editor copies it from the first and keeps
        // that field read-only.
        Type(dialog, IntelligenceDlg::If1Member, member);
        Type(dialog, IntelligenceDlg::If1Status, first);
        Type(dialog, IntelligenceDlg::If2Status, second);
        qobject_cast<QDialog *>(dialog)->accept();
    }

    // Made anew for each test, so the counts of messages and modified marks begin at zero.
    CRecordingServices services;
    QTemporaryDir dir;
};

// A new rule goes through two refusals before it is taken: first incomplete, then equal to the
// rule already in the list. With the state changed from "b" to "a" it is accepted and sorted ahead
// of the existing one.
TEST_F(RuleDialogsTest, TheEditorFollowsTheFirstMemberRefusesIncompleteAndDuplicateRulesAndSorts)
{
    IntraMemberRules rules{Rule("m", "b", "c")};
    CIntelligenceDialog dialog(rules, -1);
    Type(&dialog, IntelligenceDlg::If1Member, QStringLiteral("m"));
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, IntelligenceDlg::If2Member)->text(), QStringLiteral("m"));
    EXPECT_TRUE(FindControl<QLineEdit>(&dialog, IntelligenceDlg::If2Member)->isReadOnly());
    EXPECT_FALSE(FindControl<QLineEdit>(&dialog, IntelligenceDlg::DoMember)->isEnabled());

    Type(&dialog, IntelligenceDlg::If1Status, QStringLiteral("b"));
    Type(&dialog, IntelligenceDlg::If2Status, QStringLiteral("c"));
    // Ticking this box asks for further entries that are still empty, so the first accept is
    // refused as incomplete. Unticking it leaves m, b, c, which is already registered.
    FindControl<QCheckBox>(&dialog, IntelligenceDlg::UseClearance)->click();
    dialog.accept();
    FindControl<QCheckBox>(&dialog, IntelligenceDlg::UseClearance)->click();
    dialog.accept();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().NotAllItemsEntered());
    EXPECT_EQ(services.messages[1].text, Capitalize(GetMessageCatalog().AlreadyRegistered()));
    // Rejected is also the result a QDialog starts with, so this shows that neither accept has
    // closed the editor.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    Type(&dialog, IntelligenceDlg::If1Status, QStringLiteral("a"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(rules, (IntraMemberRules{Rule("m", "a", "c"), Rule("m", "b", "c")}));

    // OK without a change closes the editor of an existing rule.
    CIntelligenceDialog unchanged(rules, 1);
    unchanged.accept();
    EXPECT_EQ(unchanged.result(), QDialog::Accepted);
    EXPECT_EQ(services.messages.size(), 2);

    // So it does where a document file holds the same rule twice: the second is the one edited.
    IntraMemberRules twins{Rule("m", "a", "c"), Rule("m", "a", "c")};
    CIntelligenceDialog second(twins, 1);
    second.accept();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(services.messages.size(), 2);
}

// Added rules are sorted in at once, imported ones go to the end, and neither reaches the document
// when the page is rejected. The export path is kept all the same, as it is stored when the export
// is made.
TEST_F(RuleDialogsTest, TheListAddsInOrderExportsAndImportsAndCancelKeepsTheDocument)
{
    Data().nonInconsistencies.push_back(std::make_unique<stNonInconsistency>(Rule("z", "1", "2")));
    CIntelligencePage page(Data());
    ModalScript script;
    // Each step serves one editor, in the order the steps were given: the first OnAdd adds "b",
    // the second "a". With "z" from the document the list then reads a, b, z.
    script.Then([](QWidget *editor) {
        FillRule(editor, QStringLiteral("b"), QStringLiteral("1"), QStringLiteral("2"));
    });
    script.Then([](QWidget *editor) {
        FillRule(editor, QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2"));
    });
    page.OnAdd();
    page.OnAdd();
    EXPECT_TRUE(script.Done());
    const auto *list = FindControl<QTreeWidget>(&page, IntelligencePageDlg::List);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("a"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("z"));
    EXPECT_FALSE(FindControl<QPushButton>(&page, IntelligencePageDlg::Delete)->isEnabled());

    const QString path = dir.filePath(QStringLiteral("rules"));
    // The path has no extension here; the export adds ".csv" to both the file and the stored name.
    FindControl<QLineEdit>(&page, IntelligencePageDlg::ExportPath)->setText(path);
    page.OnExport();
    ASSERT_TRUE(QFile::exists(path + QStringLiteral(".csv")));
    EXPECT_EQ(Data().environment.IntellgenceExportFilename, path + QStringLiteral(".csv"));

    // An import of a file with a new rule, twice, then Cancel: the document keeps its one rule.
    const QString importPath = dir.filePath(QStringLiteral("in.csv"));
    QFile in(importPath);
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    // The first line is a heading and yields no rule; the second holds the one new rule. Importing
    // it twice takes the copy from three rules to four, since the second time it is already there.
    in.write(CodePage::ToCp932(QStringLiteral("h\r\n\"n\",\"1\",\"n\",\"2\",\"\",\"\",\"0\",\r\n")).bytes);
    in.close();
    FindControl<QLineEdit>(&page, IntelligencePageDlg::ImportPath)->setText(importPath);
    page.OnImport();
    page.OnImport();
    EXPECT_EQ(page.WorkingCopy().size(), 4u);
    EXPECT_EQ(list->topLevelItem(3)->text(0), QStringLiteral("n")) << "imported rules come last, unsorted";
    page.reject();
    ASSERT_EQ(Data().nonInconsistencies.size(), 1u);
    EXPECT_EQ(*Data().nonInconsistencies[0], Rule("z", "1", "2"));
    EXPECT_EQ(services.modifiedCount, 1) << "only the export's new file name, which the document keeps";
}

// Answering No leaves the old file's bytes alone. Neither of the two attempts writes anything, so
// the stored export name stays empty.
TEST_F(RuleDialogsTest, ExportAsksBeforeOverwritingAndReportsAFailure)
{
    CIntelligencePage page(Data());
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    FindControl<QLineEdit>(&page, IntelligencePageDlg::ExportPath)->setText(path);
    services.answers = {CCoreServices::Answer::No};
    page.OnExport();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    old.close();

    const QString blocked = dir.filePath(QStringLiteral("folder.csv"));
    // Making an inner folder creates "folder.csv" itself as a folder, so the path has the right
    // extension but cannot be written as a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder.csv/inside")));
    FindControl<QLineEdit>(&page, IntelligencePageDlg::ExportPath)->setText(blocked);
    // Cleared so that the count below covers only the second export, without the overwrite
    // question of the first.
    services.messages.clear();
    page.OnExport();
    ASSERT_EQ(services.messages.size(), 1) << "a folder's name is refused without an overwrite question";
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().NameIsAFolder(blocked));
    EXPECT_TRUE(Data().environment.IntellgenceExportFilename.isEmpty());
}

// The jump opens the rule editor already filled in, with the one member in both conditions.
// Accepting it unchanged puts the rule into the document, ahead of "z", and marks the document
// modified once.
TEST_F(RuleDialogsTest, TheJumpTargetProposesTheRuleAndOkAddsItSorted)
{
    Data().nonInconsistencies.push_back(std::make_unique<stNonInconsistency>(Rule("z", "1", "2")));
    CJumperToIntraMemberConsistency jumper(QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("¬b"));
    QStringList shown;
    {
        ModalScript script;
        script.Then([&shown](QWidget *editor) {
            for (int id : {IntelligenceDlg::If1Member, IntelligenceDlg::If1Status, IntelligenceDlg::If2Member,
                           IntelligenceDlg::If2Status})
                shown.append(FindControl<QLineEdit>(editor, id)->text());
            qobject_cast<QDialog *>(editor)->accept();
        });
        jumper.Jump();
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(shown, (QStringList{"x", "a", "x", "¬b"}));
    ASSERT_EQ(Data().nonInconsistencies.size(), 2u);
    EXPECT_EQ(*Data().nonInconsistencies[0], Rule("x", "a", "¬b"));
    EXPECT_EQ(services.modifiedCount, 1);

    // Closing the editor without OK must leave the number of rules at two.
    ModalScript cancel;
    cancel.CloseDialog(QDialog::Rejected);
    CJumperToIntraMemberConsistency(QStringLiteral("y"), QStringLiteral("a"), QStringLiteral("b")).Jump();
    EXPECT_EQ(Data().nonInconsistencies.size(), 2u);
}

// A pair has to be created before member and state can be typed, and a relation without a message
// is refused while the editor stays open. Filling in the message is then enough for the relation
// to be stored.
TEST_F(RuleDialogsTest, ARelationTakesOneToTenPairsAndAMessage)
{
    SemanticRelations relations;
    CInconsistencyDialog dialog(relations, -1);
    EXPECT_TRUE(FindControl<QLineEdit>(&dialog, InconsistencyDlg::Member)->isReadOnly())
        << "no pair selected";
    dialog.OnNew();
    Type(&dialog, InconsistencyDlg::Member, QStringLiteral("m"));
    Type(&dialog, InconsistencyDlg::State, QStringLiteral("￢s"));
    EXPECT_EQ(dialog.Pairs(), (std::vector<stRelationPair>{{"m", "￢s"}}));
    dialog.accept();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().FillMessage());
    Type(&dialog, InconsistencyDlg::Message, QStringLiteral("never both"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations[0].ConditionCount, 1);
    EXPECT_EQ(relations[0].conditions[0].Status, QStringLiteral("￢s"));

    // The relation already has one pair, so nine calls bring it to the limit of ten and the tenth
    // is refused with a message.
    CInconsistencyDialog full(relations, 0);
    for (int i = 0; i < 10; ++i)
        full.OnNew();
    EXPECT_EQ(full.Pairs().size(), 10u);
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().NoMorePropositions());
}

// Three pairs are entered: a with 1, an empty one, and b without a state. The first accept takes
// out the empty pair and leaves the editor open. The second is refused because of the half-filled
// pair, so no relation is added.
TEST_F(RuleDialogsTest, EmptyPairsAreAskedAboutHalfPairsRefused)
{
    SemanticRelations relations;
    CInconsistencyDialog dialog(relations, -1);
    dialog.OnNew();
    Type(&dialog, InconsistencyDlg::Member, QStringLiteral("a"));
    Type(&dialog, InconsistencyDlg::State, QStringLiteral("1"));
    dialog.OnNew();
    dialog.OnNew();
    Type(&dialog, InconsistencyDlg::Member, QStringLiteral("b"));
    Type(&dialog, InconsistencyDlg::Message, QStringLiteral("rule"));
    dialog.accept();
    ASSERT_EQ(dialog.Pairs().size(), 2u) << "the empty pair went, the others kept their order";
    EXPECT_EQ(dialog.Pairs()[1].member, QStringLiteral("b"));
    dialog.accept();
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().ItemsWithEmptyMemberOrStateName());
    EXPECT_TRUE(relations.empty());
}

// With 1000 relations a further one is refused before any editor opens. Deleting one makes room,
// and the new relation then takes the last place, index 999.
TEST_F(RuleDialogsTest, TheRelationListStopsAtItsLimitAndCancelKeepsTheDocument)
{
    for (int i = 0; i < 1000; ++i)
        Data().inconsistencies.push_back(
            std::make_unique<stInconsistency>(MakeRelation({{"m", "s"}}, QStringLiteral("r%1").arg(i))));
    CInconsistencyPage page(Data());
    page.OnAdd();
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().NoMoreSemanticRelations());

    auto *names = FindControl<QListWidget>(&page, InconsistencyPageDlg::NameList);
    names->setCurrentRow(0);
    EXPECT_EQ(FindControl<QTreeWidget>(&page, InconsistencyPageDlg::PairList)->topLevelItemCount(), 1);
    page.OnDelete();
    EXPECT_EQ(page.WorkingCopy().size(), 999u);
    ModalScript script;
    script.Then([](QWidget *editor) {
        auto *dialog = qobject_cast<CInconsistencyDialog *>(editor);
        dialog->OnNew();
        Type(dialog, InconsistencyDlg::Member, QStringLiteral("a"));
        Type(dialog, InconsistencyDlg::State, QStringLiteral("b"));
        Type(dialog, InconsistencyDlg::Message, QStringLiteral("new"));
        dialog->accept();
    });
    page.OnAdd();
    EXPECT_EQ(names->item(999)->text(), QStringLiteral("new"));
    // The copy again has 1000 entries, as at the start, so a change cannot be told from the number
    // alone.
    EXPECT_TRUE(page.Changed());
    page.reject();
    EXPECT_EQ(Data().inconsistencies.size(), 1000u);
    // The deleted "r0" is still in the document, because both the deletion and the addition
    // touched only the working copy.
    EXPECT_EQ(Data().inconsistencies[0]->Message, QStringLiteral("r0"));
    EXPECT_EQ(services.modifiedCount, 0);
}

} // namespace
