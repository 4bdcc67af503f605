/*
 * Drives the settings, search and line-mark dialogs through child controls looked up by numeric
 * id, then checks what they leave in the document data, in their own results or in a marked line.
 * The settings and search dialogs are built on the fixture's document, while the line-mark dialog
 * is given a line and changes it only through ApplyLineMarkResult. Questions raised on the way are
 * answered from services.answers, so a test sets the answer before the action that asks. The
 * messages and the modified count are read back from the same services object.
 */
#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/CLineMarkDialog.h"
#include "panes/dialogs/CTivraSearchDlg.h"
#include "panes/dialogs/CTivraSettingDlg.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = CCoreServices::Answer;

class LineMarkDialogsTest : public DocumentFixture
{
  protected:
    // The callers use the returned pointer straight away, so the id has to belong to the given
    // dialog and T has to fit the control behind it.
    template <class T> static T *Control(QWidget *dialog, int id) { return FindControl<T>(dialog, id); }
    static void Click(QWidget *dialog, int id) { Control<QPushButton>(dialog, id)->click(); }

    // Rows count from 0 and match the index into tivraNames.attributes. The row has to be chosen
    // before the name editor is filled or a button clicked, because both then act on that row.
    static void SelectAttribute(CTivraSettingDlg &dialog, int index)
    {
        Control<QListWidget>(&dialog, TivraSettingDlg::AttributeList)->setCurrentRow(index);
    }
    static QLineEdit *AttributeName(CTivraSettingDlg &dialog)
    {
        return Control<QLineEdit>(&dialog, TivraSettingDlg::AttributeNameEdit);
    }
    static QLineEdit *GroupName(CTivraSettingDlg &dialog)
    {
        return Control<QLineEdit>(&dialog, TivraSettingDlg::GroupNameEdit);
    }

    // GoogleTest builds a new fixture for each test, so messages and counts start afresh there.
    // Within one test they add up, also across the passes of a loop.
    CRecordingServices services;
};

// ---- Settings ---------------------------------------------------------------

TEST_F(LineMarkDialogsTest, RenameChangesOnlyTheInterfaceLanguageName)
{
    for (const int language : {0, 1}) {
        GetMessageCatalog().SetLanguage(language);
        // The first pass leaves a renamed attribute behind; the reset gives the second language
        // the same starting names.
        Data().ResetToDefaults();
        // A copy, not a reference: accept() changes the array, and the old names are still needed
        // for comparison.
        const stTivraAttribute before = Data().tivraNames.attributes[2];
        CTivraSettingDlg dialog(Data());
        SelectAttribute(dialog, 2);
        AttributeName(dialog)->setText(QStringLiteral("Waiting"));
        // Deciding takes the typed name over before OK, so no edit is left pending in the field
        // when the dialog closes.
        Click(&dialog, TivraSettingDlg::AttributeDecide);
        dialog.accept();
        const stTivraAttribute &after = Data().tivraNames.attributes[2];
        // Each attribute carries two names. With language 0 AttributeE becomes "Waiting" and
        // Attribute keeps its old value; with language 1 it is the other way round.
        EXPECT_EQ(after.AttributeE, language == 0 ? QStringLiteral("Waiting") : before.AttributeE);
        EXPECT_EQ(after.Attribute, language == 1 ? QStringLiteral("Waiting") : before.Attribute);
        EXPECT_EQ(dialog.ChangeFlags(), TivraSettingDlg::TablesChanged);
    }
    // One modification for each accepted dialog, counted over both language passes.
    EXPECT_EQ(services.modifiedCount, 2);
}

// The names are read from Attribute, the one that language 1 edits, so this test relies on that
// language being current.
TEST_F(LineMarkDialogsTest, DuplicateNameIsRefusedButTheOwnNameIsAccepted)
{
    CTivraSettingDlg dialog(Data());
    auto *list = Control<QListWidget>(&dialog, TivraSettingDlg::AttributeList);
    SelectAttribute(dialog, 2);
    AttributeName(dialog)->setText(Data().tivraNames.attributes[5].Attribute);
    Click(&dialog, TivraSettingDlg::AttributeDecide);
    // Fatal on failure, because the next line indexes the list.
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().AttributeNameInUse());
    // A refusal leaves the row's name and selection as they were, so the user can correct the
    // entry in place.
    EXPECT_EQ(list->item(2)->text(), Data().tivraNames.attributes[2].Attribute);
    EXPECT_EQ(list->currentRow(), 2);

    // The search for duplicates has to skip the row being edited, or an attribute could not get a
    // new group without also being renamed.
    AttributeName(dialog)->setText(Data().tivraNames.attributes[2].Attribute);
    Control<QComboBox>(&dialog, TivraSettingDlg::GroupNumberCombo)->setCurrentIndex(0);
    Click(&dialog, TivraSettingDlg::AttributeDecide);
    EXPECT_EQ(services.messages.size(), 1);
    // An accepted entry ends the edit: the selection goes, the name field empties and the colour
    // box is disabled. After the refusal above the row was still current.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(AttributeName(dialog)->text().isEmpty());
    EXPECT_FALSE(Control<QComboBox>(&dialog, TivraSettingDlg::ColorCombo)->isEnabled());
    dialog.accept();
    EXPECT_EQ(Data().tivraNames.attributes[2].GroupNo, 0);
}

TEST_F(LineMarkDialogsTest, DefaultButtonsFillTheEditorsInBothLanguages)
{
    // The names count from 1 and the rows from 0, so attribute 12 is row 11 and groups 4 and 5 are
    // rows 3 and 4. Group 4 has a default name of its own, while group 5 gets a numbered one.
    struct Case
    {
        int language;
        const char16_t *attribute12;
        const char16_t *group4;
        const char16_t *group5;
    };
    for (const Case &c :
         {Case{0, u"Attribute 12", u"Automatic", u"Group 5"}, Case{1, u"属性12", u"自動", u"グループ5"}}) {
        GetMessageCatalog().SetLanguage(c.language);
        // The seeded values differ from the defaults, so the checks below can pass only if the
        // button really replaced them.
        Data().tivraNames.attributes[11] = {QStringLiteral("x"), QStringLiteral("y"), 5, 2, 3};
        CTivraSettingDlg dialog(Data());
        SelectAttribute(dialog, 11);
        Click(&dialog, TivraSettingDlg::AttributeDefault);
        EXPECT_EQ(AttributeName(dialog)->text(), QString::fromUtf16(c.attribute12));
        EXPECT_EQ(Control<QComboBox>(&dialog, TivraSettingDlg::ColorCombo)->currentIndex(), 0);
        EXPECT_EQ(Control<QComboBox>(&dialog, TivraSettingDlg::ShapeCombo)->currentText(),
                  QStringLiteral("●"));
        EXPECT_EQ(Control<QComboBox>(&dialog, TivraSettingDlg::GroupNumberCombo)->currentIndex(), 0);
        auto *groups = Control<QListWidget>(&dialog, TivraSettingDlg::GroupList);
        for (const auto &[row, expected] : {std::pair{3, c.group4}, std::pair{4, c.group5}}) {
            groups->setCurrentRow(row);
            // Neither Decide nor OK follows, so what is checked is the content of the editor and
            // not the stored name.
            Click(&dialog, TivraSettingDlg::GroupDefault);
            EXPECT_EQ(GroupName(dialog)->text(), QString::fromUtf16(expected));
        }
    }
}

TEST_F(LineMarkDialogsTest, GroupDecideShowsTheEntryWithoutBlank)
{
    CTivraSettingDlg dialog(Data());
    auto *groups = Control<QListWidget>(&dialog, TivraSettingDlg::GroupList);
    EXPECT_EQ(groups->item(1)->text(), QStringLiteral("2: 外部への問い"));
    // No row is selected first, yet the text lands in entry 1: the dialog opens with the first
    // group ready for editing.
    GroupName(dialog)->setText(QStringLiteral("保留"));
    // Return in the name field has to act as the group's Decide button and must not set off OK for
    // the whole dialog.
    QTest::keyClick(GroupName(dialog), Qt::Key_Return);
    EXPECT_EQ(groups->item(0)->text(), QStringLiteral("1:保留"));
    // The dialog is never shown here, so the check rests on result(): accept() would have set it
    // to QDialog::Accepted, which is 1.
    EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0);
    EXPECT_FALSE(Control<QPushButton>(&dialog, TivraSettingDlg::GroupDefault)->isEnabled());
}

TEST_F(LineMarkDialogsTest, OkWithUnsavedGroupNameAsksFirst)
{
    // Yes stores the typed name and closes, No closes with the old name kept, and Cancel stores
    // nothing and leaves the dialog open.
    struct Case
    {
        Answer answer;
        const char16_t *stored;
        bool closed;
    };
    for (const Case &c : {Case{Answer::Yes, u"確認待ち", true}, Case{Answer::No, u"検討途中", true},
                          Case{Answer::Cancel, u"検討途中", false}}) {
        // The Yes pass stores the new name, and the passes after it expect the default one again.
        Data().ResetToDefaults();
        services.messages.clear();
        services.answers = {c.answer};
        CTivraSettingDlg dialog(Data());
        // Shown for real, because isVisible() is what tells a closed dialog from an open one
        // below.
        dialog.show();
        GroupName(dialog)->setText(QStringLiteral("確認待ち"));
        dialog.accept();
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, GetMessageCatalog().SaveChangedSettingsQuestion());
        EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::YesNoCancel);
        EXPECT_EQ(Data().tivraNames.GroupName[0], QString::fromUtf16(c.stored));
        EXPECT_EQ(dialog.isVisible(), !c.closed);
        if (!c.closed) {
            // Cancel must not cost the user the typed text.
            EXPECT_EQ(GroupName(dialog)->text(), QStringLiteral("確認待ち"));
        }
    }
}

TEST_F(LineMarkDialogsTest, OkWithoutChangeLeavesTheDocumentAlone)
{
    CTivraSettingDlg dialog(Data());
    // OK is not a change in itself; compare the rename test, where each accept() sets
    // TablesChanged and counts one modification.
    dialog.accept();
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(dialog.ChangeFlags(), 0);
    EXPECT_EQ(services.modifiedCount, 0);
}

// ---- Search dialog ----------------------------------------------------------

TEST_F(LineMarkDialogsTest, SearchDialogReturnsTheChosenTarget)
{
    CTivraSearchDlg dialog(Data());
    auto *groups = Control<QComboBox>(&dialog, TivraSearchDlg::GroupCombo);
    auto *attributes = Control<QComboBox>(&dialog, TivraSearchDlg::AttributeCombo);
    EXPECT_TRUE(Control<QRadioButton>(&dialog, TivraSearchDlg::AllMarks)->isChecked());
    EXPECT_FALSE(groups->isEnabled());
    EXPECT_EQ(groups->itemText(0), QStringLiteral("1: 検討途中"));
    EXPECT_EQ(attributes->count(), 16);

    Control<QRadioButton>(&dialog, TivraSearchDlg::Group)->click();
    EXPECT_TRUE(groups->isEnabled());
    EXPECT_FALSE(attributes->isEnabled());
    // Labels start at 1 but Index() at 0, so this picks the fourth group and 3 is expected back.
    groups->setCurrentIndex(3);
    dialog.accept();
    EXPECT_EQ(dialog.Mode(), CTivraMarkSearch::Mode::Group);
    EXPECT_EQ(dialog.Index(), 3);

    // The group box still holds 3, so Index() has to follow the chosen mode and read the attribute
    // box to give 7.
    Control<QRadioButton>(&dialog, TivraSearchDlg::Attribute)->click();
    attributes->setCurrentIndex(7);
    dialog.accept();
    EXPECT_EQ(dialog.Mode(), CTivraMarkSearch::Mode::Attribute);
    EXPECT_EQ(dialog.Index(), 7);
}

// ---- Line-mark dialog -------------------------------------------------------

class LineMarkDialogTest : public LineMarkDialogsTest
{
  protected:
    // Fills the mark, the memo and two of the three links, so that clearing them shows. The text
    // in Parts[0] is there to prove that the dialog's results leave the line's own content alone.
    static stLogicLine MarkedLine()
    {
        stLogicLine line;
        line.Mark = 0x5;
        line.Memo = QStringLiteral("ask the vendor");
        line.URL = {QStringLiteral("https://example.org/spec"), QString(), QStringLiteral("/tmp/notes.txt")};
        line.Parts[0].Text = QStringLiteral("keep");
        return line;
    }

    static void Drop(QWidget *edit, const QList<QUrl> &urls)
    {
        // The events only point to this object. sendEvent() delivers before it returns, so a local
        // is enough; a posted event would outlive it.
        QMimeData mime;
        mime.setUrls(urls);
        // A drop reaches only the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &event);
    }
};

TEST_F(LineMarkDialogTest, DropTakesTheFirstPathCutWithoutSplittingAPair)
{
    CLineMarkDialog dialog(MarkedLine());
    auto *link = Control<QLineEdit>(&dialog, LineMarkDialog::LinkEdit2);
    EXPECT_TRUE(link->acceptDrops());
    EXPECT_FALSE(Control<QLineEdit>(&dialog, LineMarkDialog::MemoEdit)->acceptDrops());
    Drop(link, {QUrl::fromLocalFile(QStringLiteral("/data/first.txt")),
                QUrl::fromLocalFile(QStringLiteral("/data/second.txt"))});
    EXPECT_EQ(link->text(), QStringLiteral("/data/first.txt"));

    // 254 units, then a pair that would straddle the limit.
    const QString longPath = u'/' + QString(253, u'a') + QStringLiteral("😀");
    Drop(link, {QUrl::fromLocalFile(longPath)});
    // The slash and 253 letters make 254 units and the emoji takes two more, 256 in all. A cut at
    // 255 would leave half a surrogate pair, so the whole pair is dropped and 254 units remain.
    EXPECT_EQ(link->text(), longPath.left(254));
}

TEST_F(LineMarkDialogTest, OpenAsksBeforeALocalFileAndNeverRunsAProgram)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("minutes.txt"));
    const QString program = folder.filePath(QStringLiteral("tool.desktop"));
    for (const QString &path : {document, program}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CLineMarkDialog dialog(MarkedLine());
    auto *link = Control<QLineEdit>(&dialog, LineMarkDialog::LinkEdit1);
    // MarkedLine() puts a web address here. Once the field is empty, Open does nothing and raises
    // no message.
    link->clear();
    Click(&dialog, LineMarkDialog::Open1);
    EXPECT_TRUE(services.messages.isEmpty());

    // Answering No keeps the test from starting an outside viewer.
    services.answers = {Answer::No};
    link->setText(document);
    Click(&dialog, LineMarkDialog::Open1);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Question);
    EXPECT_TRUE(services.messages[0].text.contains(document));

    // This is a local file too, but its kind turns the question into a warning.
    link->setText(program);
    Click(&dialog, LineMarkDialog::Open1);
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].icon, CCoreServices::Icon::Warning);
    EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0);
}

TEST_F(LineMarkDialogTest, ResultsApplyToTheLine)
{
    stLogicLine deleted = MarkedLine();
    {
        CLineMarkDialog dialog(deleted);
        Click(&dialog, LineMarkDialog::Delete);
        EXPECT_EQ(dialog.result(), CLineMarkDialog::Deleted);
        // The dialog leaves the line alone until this call, which returns true when the result was
        // applied and false after Cancel.
        EXPECT_TRUE(ApplyLineMarkResult(dialog.result(), dialog, deleted));
    }
    EXPECT_EQ(deleted.Mark, 0);
    EXPECT_TRUE(deleted.Memo.isEmpty());
    EXPECT_EQ(deleted.URL, (std::array<QString, 3>{}));
    EXPECT_EQ(deleted.Parts[0].Text, QStringLiteral("keep"));

    stLogicLine emptied = MarkedLine();
    {
        CLineMarkDialog dialog(emptied);
        // The second link is already empty in MarkedLine(), so clearing these three leaves every
        // field blank.
        for (int id : {LineMarkDialog::MemoEdit, LineMarkDialog::LinkEdit1, LineMarkDialog::LinkEdit3})
            Control<QLineEdit>(&dialog, id)->clear();
        Click(&dialog, StandardControl::Ok);
        EXPECT_TRUE(ApplyLineMarkResult(dialog.result(), dialog, emptied));
    }
    // Unlike Delete, OK with blank fields keeps the mark bits.
    EXPECT_EQ(emptied.Mark, 0x5);
    EXPECT_TRUE(emptied.Memo.isEmpty());
    EXPECT_EQ(emptied.URL, (std::array<QString, 3>{}));

    stLogicLine cancelled = MarkedLine();
    CLineMarkDialog dialog(cancelled);
    Control<QLineEdit>(&dialog, LineMarkDialog::MemoEdit)->setText(QStringLiteral("changed"));
    Click(&dialog, StandardControl::Cancel);
    EXPECT_FALSE(ApplyLineMarkResult(dialog.result(), dialog, cancelled));
    EXPECT_EQ(cancelled.Memo, QStringLiteral("ask the vendor"));
}

} // namespace
