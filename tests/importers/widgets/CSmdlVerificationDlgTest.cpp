/*
 * Drives the signal selection dialog through its widgets and menu commands, against a small
 * document whose root leads to three unit functions. The fixture ticks two of them, marks one line
 * as selected and sets the active window and document path in the recording services. The dialog
 * takes its rows and default file name from this state, so a test that needs another state sets it
 * before building the dialog. The tests compare the selected rows with the marks stored in the
 * script lines, and the last one follows a selection through to the written CSV.
 */
#include "importers/widgets/CSmdlVerificationDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/widgets/DictionaryIds.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"
#include "support/ModalScript.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

namespace Ids = SmdlVerificationDlgIds;

// root -> Mitigation_Timer (1.) -> q (1.1.); t (2.) unticked
class CSmdlVerificationDlgTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        timer = &Create(u"Mitigation_Timer"_qs);
        q = &Create(u"q"_qs);
        t = &Create(u"t"_qs);
        Call(Root(), *timer);
        Call(*timer, *q);
        Call(Root(), *t);
        AppendScript(*timer, {u"if Gate=on"_qs, u"Do EV1=on"_qs, u"endif"_qs});
        // Line 0 is the call of q.
        timer->Lines[1].SignalKind = 1;
        // The list shows kind 1 as 入力 and kind 2 as 出力. No kind is set for q's line, so its last
        // cell is expected to be empty.
        timer->Lines[2].SignalKind = 2;
        AppendScript(*q, {u"Do qOut=1"_qs});
        // Because of this mark the dialog opens with its third row selected, the "001" that
        // several tests start from.
        q->Lines[0].SelectMark = 1;
        AppendScript(*t, {u"Do tOut=1"_qs});
        // t stays unticked, so its tOut must not appear even when all functions are in scope.
        timer->FunctionCheckMark = q->FunctionCheckMark = 1;
        Holder().Update();
        services.activeWindow = CCoreServices::ActiveWindow{timer, false, {}};
        services.documentPath = dir.filePath(u"doc.zup"_qs);
    }
    // The catalogue's language outlives a single test, so one that switches to English must not
    // leave it set for the next.
    void TearDown() override { GetMessageCatalog().SetLanguage(kLanguageJapanese); }

    static QStringList Row(const CSmdlVerificationDlg &dialog, int row)
    {
        QStringList cells;
        for (int column = 0; column < 5; ++column)
            cells.append(dialog.List()->topLevelItem(row)->text(column));
        return cells;
    }
    // Gives one character per row in list order: "101" means that the first and third rows are
    // selected.
    static QString Selection(const CSmdlVerificationDlg &dialog)
    {
        QString marks;
        for (int row = 0; row < dialog.List()->topLevelItemCount(); ++row)
            marks.append(dialog.List()->topLevelItem(row)->isSelected() ? u'1' : u'0');
        return marks;
    }
    // Reads the marks in the order of the list's three rows (Gate, EV1, qOut), so the result lines
    // up with a Selection string.
    QString Marks() const
    {
        return QString::number(timer->Lines[1].SelectMark) + QString::number(timer->Lines[2].SelectMark) +
               QString::number(q->Lines[0].SelectMark);
    }

    CRecordingServices services;
    QTemporaryDir dir;
    CZupFunction *timer = nullptr;
    CZupFunction *q = nullptr;
    CZupFunction *t = nullptr;
};

TEST_F(CSmdlVerificationDlgTest, ListsTheSignalsOfTheTickedUnitFunctions)
{
    CSmdlVerificationDlg dialog(Data());
    EXPECT_EQ(dialog.property(DialogIdProperty).toInt(), Ids::Dialog);
    EXPECT_EQ(dialog.windowTitle(), u"信号名選択と検査式生成"_qs);
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, DictionaryIds::AllFunctions)->isChecked());
    ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
    EXPECT_EQ(Row(dialog, 0),
              QStringList({u"00001"_qs, u"1."_qs, u"Mitigation_Timer"_qs, u"Gate"_qs, u"入力"_qs}));
    EXPECT_EQ(Row(dialog, 1),
              QStringList({u"00002"_qs, u"1."_qs, u"Mitigation_Timer"_qs, u"EV1"_qs, u"出力"_qs}));
    EXPECT_EQ(Row(dialog, 2), QStringList({u"00003"_qs, u"1.1."_qs, u"q"_qs, u"qOut"_qs, u""_qs}));
    EXPECT_EQ(Selection(dialog), u"001"_qs);
    EXPECT_EQ(dialog.List()->columnWidth(3), 300);
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, Ids::FileName)->text(), dir.filePath(u"doc 検査式生成.csv"_qs));

    // The active window belongs to timer, so Gate and EV1 remain and qOut of q drops out.
    FindControl<QRadioButton>(&dialog, DictionaryIds::CurrentFunction)->click();
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 2);

    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    CSmdlVerificationDlg english(Data());
    EXPECT_EQ(english.windowTitle(), u"Signal selection and inspection expression"_qs);
    EXPECT_EQ(english.List()->headerItem()->text(3), u"Signal name"_qs);
    EXPECT_EQ(FindControl<QPushButton>(&english, StandardControl::Cancel)->text(), u"Cancel"_qs);
    EXPECT_TRUE(
        FindControl<QLineEdit>(&english, Ids::FileName)->text().endsWith(u" Generate inspection expressions.csv"_qs));
}

TEST_F(CSmdlVerificationDlgTest, WithoutAFunctionWindowTheListStaysEmpty)
{
    services.activeWindow.reset();
    CSmdlVerificationDlg dialog(Data());
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
    FindControl<QRadioButton>(&dialog, DictionaryIds::CurrentFunction)->click();
    EXPECT_EQ(dialog.List()->topLevelItemCount(), 0);
    // Accepting an empty list must not clear marks of lines that it never showed: q keeps its 1.
    dialog.accept();
    EXPECT_EQ(Marks(), u"001"_qs);
}

TEST_F(CSmdlVerificationDlgTest, MenuCommandsSelectByScopeAndKeepOtherRows)
{
    CSmdlVerificationDlg dialog(Data());
    dialog.RunMenuCommand(Ids::DeselectAll, -1);
    EXPECT_EQ(Selection(dialog), u"000"_qs);
    dialog.List()->topLevelItem(0)->setSelected(true);
    // The given row belongs to the range: from row 2 down is just the third row, and row 0 keeps
    // its selection.
    dialog.RunMenuCommand(Ids::SelectBelow, 2);
    EXPECT_EQ(Selection(dialog), u"101"_qs) << "a row chosen in the list before the command stays chosen";
    dialog.RunMenuCommand(Ids::DeselectBelow, 1);
    EXPECT_EQ(Selection(dialog), u"100"_qs);
    // The row argument does not narrow this command; with row 2 given, rows 0 and 1 are selected
    // too.
    dialog.RunMenuCommand(Ids::SelectAll, 2);
    EXPECT_EQ(Selection(dialog), u"111"_qs);
}

TEST_F(CSmdlVerificationDlgTest, OkStoresTheSelectionAndCancelChangesNothing)
{
    {
        CSmdlVerificationDlg dialog(Data());
        dialog.RunMenuCommand(Ids::SelectAll, -1);
        dialog.reject();
    }
    EXPECT_EQ(Marks(), u"001"_qs);
    EXPECT_EQ(services.modifiedCount, 0);

    CSmdlVerificationDlg dialog(Data());
    // Accept has to write both ways: qOut loses the mark it had and EV1 gains one, so "001"
    // becomes "010". Both changes count as one modification of the document.
    dialog.List()->topLevelItem(2)->setSelected(false);
    dialog.List()->topLevelItem(1)->setSelected(true);
    dialog.accept();
    EXPECT_EQ(Marks(), u"010"_qs);
    EXPECT_EQ(services.modifiedCount, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CSmdlVerificationDlgTest, ExecuteWritesTheExpressionsOfTheFirstSelectedBlock)
{
    CSmdlVerificationDlg dialog(Data());
    const QString path = dir.filePath(u"expressions.csv"_qs);
    ModalScript script;
    // The answer is prepared before the click, because the click opens a modal dialog and does not
    // return until that is closed.
    script.ChooseFile(path);
    FindControl<QPushButton>(&dialog, Ids::Choose)->click();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, Ids::FileName)->text(), path);

    // q alone is selected: no expression is known for it.
    FindControl<QPushButton>(&dialog, Ids::Execute)->click();
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(services.messages.size(), 1);

    // This adds EV1 to the selection and leaves qOut selected. The output covers timer alone, the
    // first block with a selected row, and it uses Gate as the condition although Gate's own row
    // is not selected.
    dialog.List()->topLevelItem(1)->setSelected(true);
    FindControl<QPushButton>(&dialog, Ids::Execute)->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(CodePage::FromCp932(file.readAll()),
              u"Mitigation_Timer\r\n\r\n１．Gate：↑ ⇒ EV1 Control：↑\r\n\r\n"
              u"１．ゲート信号がオンになった場合、EV1開閉弁はONとなる。\r\n"_qs);
    EXPECT_EQ(services.messages.size(), 1);
}

} // namespace
