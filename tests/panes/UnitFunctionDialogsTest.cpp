/*
 * Checks the small dialogs used on unit functions: entering a reason, choosing among functions of
 * the same name, isolating a shared function and asking about a replacement. The tests fill
 * controls found by their ids, click a button and then look at the dialog's result, at the
 * document and at the errors the fixture has recorded. Dialogs are not run modally, so a refused
 * entry leaves one open with the result Rejected that it started with, and the same dialog can be
 * tried again.
 */
#include "panes/dialogs/CIsolateFromSharedFunctions2Window.h"
#include "panes/dialogs/CIsolateFromSharedFunctionsWindow.h"
#include "panes/dialogs/CReasoningDlg.h"
#include "panes/dialogs/CReplaceSubDlg.h"
#include "panes/dialogs/CSelectFunctionDialog.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class UnitFunctionDialogs : public CIndexTreeFixture
{
  protected:
    static QPushButton *Button(const QWidget *dialog, int id) { return FindControl<QPushButton>(dialog, id); }
};

} // namespace

TEST_F(UnitFunctionDialogs, ReasonIsStoredWithoutSurroundingLineBreaks)
{
    CZupFunction *function = Holder().CreateFunction("F");
    function->Reasoning = "old";
    CReasoningDlg dialog(*function);
    auto *field = FindControl<QPlainTextEdit>(&dialog, PaneControl::ReasonField);
    EXPECT_EQ(field->toPlainText(), "old");
    EXPECT_EQ(dialog.windowTitle(), GetMessageCatalog().Reason());
    // One leading and two trailing breaks are dropped, while the break between the two lines
    // stays.
    field->setPlainText("\nfirst\nsecond\n\n");
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(function->Reasoning, "first\nsecond");
    // The dialog changes the function but does not report the document as modified, so that is
    // left to its caller.
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(UnitFunctionDialogs, SelectFunctionBindsTheLineToTheChosenOrANewFunction)
{
    CZupFunction *caller = AddChild(Root(), "Caller");
    CZupFunction *first = AddChild(caller, "Same");
    // Nothing calls this second function, yet it has to be offered: the list goes by name and not
    // by place in the outline.
    CZupFunction *second = Holder().CreateFunction("Same");
    Holder().Update();

    CSelectFunctionDialog dialog(Document(), "Same", *caller, 0);
    auto *list = FindControl<QTreeWidget>(&dialog, PaneControl::SameNameList);
    auto *create = FindControl<QCheckBox>(&dialog, PaneControl::CreateSameNameFunction);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(create->text(), GetMessageCatalog().CreateSameNameFunction());
    // No row is selected, so OK reports an error and the dialog stays unaccepted.
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().NoFunctionSelected()}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // Rows are ordered by id, so the second function is in row 1 if its id is the higher one and
    // otherwise in row 0.
    const int secondRow = first->InternalID < second->InternalID ? 1 : 0;
    list->setCurrentItem(list->topLevelItem(secondRow));
    Button(&dialog, StandardControl::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(caller->Lines[0].FunctionDescriptor, second->InternalID);
    // Binding the line also rebuilds the children of the caller: the first function has dropped
    // out, as no line calls it any more.
    EXPECT_EQ(caller->Children, QList<CZupFunction *>({second}));

    CSelectFunctionDialog fresh(Document(), "Same", *caller, 0);
    FindControl<QTreeWidget>(&fresh, PaneControl::SameNameList)->setCurrentItem(nullptr);
    // Ticking the box takes the place of a choice in the list. The list is disabled, and OK
    // creates a third function named "Same" without the error about a missing selection.
    FindControl<QCheckBox>(&fresh, PaneControl::CreateSameNameFunction)->setChecked(true);
    EXPECT_FALSE(FindControl<QTreeWidget>(&fresh, PaneControl::SameNameList)->isEnabled());
    Button(&fresh, StandardControl::Ok)->click();
    const CZupFunction *created = Holder().FindById(caller->Lines[0].FunctionDescriptor);
    ASSERT_TRUE(created);
    EXPECT_NE(created, first);
    EXPECT_NE(created, second);
    EXPECT_EQ(created->Name, "Same");
    EXPECT_EQ(caller->Children.first(), created);
}

TEST_F(UnitFunctionDialogs, TheSameNameListShowsBothColumnsWholeInEitherLanguage)
{
    CZupFunction *caller = AddChild(Root(), "Caller");
    AddChild(caller, "Same");
    Holder().CreateFunction("Same");
    Holder().Update();
    for (const int language : {kLanguageJapanese, kLanguageEnglish}) {
        GetMessageCatalog().SetLanguage(language);
        // The dialog is built after the language is set, so that its column titles and their
        // widths are those of that language.
        CSelectFunctionDialog dialog(Document(), "Same", *caller, 0);
        dialog.show();
        // Widths are final only once the window has been laid out and shown, so the comparison has
        // to wait for that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const auto *list = FindControl<QTreeWidget>(&dialog, PaneControl::SameNameList);
        const QHeaderView *header = list->header();
        EXPECT_GE(list->viewport()->width(), header->sectionSize(0) + header->sectionSize(1)) << language;
    }
    // The message catalogue is shared by all tests, so the language must be put back.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
}

TEST_F(UnitFunctionDialogs, IsolationScopeDefaultsToTheSelectedFunction)
{
    CIsolateFromSharedFunctions2Window dialog;
    EXPECT_EQ(dialog.windowTitle(), GetMessageCatalog().IsolateFromSharedFunction());
    EXPECT_EQ(dialog.Scope(), IsolationScope::SelectedOnly);
    FindControl<QRadioButton>(&dialog, PaneControl::SelectedFunctionAndDescendants)->setChecked(true);
    EXPECT_EQ(dialog.Scope(), IsolationScope::WithDescendants);
    EXPECT_EQ(FindControl<QRadioButton>(&dialog, PaneControl::SelectedFunctionOnly)->text(),
              GetMessageCatalog().SelectedFunction());
}

TEST_F(UnitFunctionDialogs, IsolationNameNeedsATextNotInUse)
{
    // With duplicates turned off, a name already in use has to be refused.
    Document().environment.EnableDuplicateFunctionName = 0;
    AddChild(Root(), "Shared");
    CIsolateFromSharedFunctionsWindow dialog(Document(), "Shared");
    auto *field = FindControl<QLineEdit>(&dialog, PaneControl::IsolateNameField);
    QPushButton *ok = Button(&dialog, StandardControl::Ok);
    EXPECT_EQ(FindControl<QLabel>(&dialog, PaneControl::IsolateNamePrompt)->text(),
              GetMessageCatalog().EnterNewFunctionName());
    // The field starts out with the name in use. OK is enabled for any name that is not blank, and
    // the clash is found only on the click.
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().FunctionNameAlreadyUsed("Shared")}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // A padded copy of a name in use is that name.
    field->setText(QStringLiteral("  Shared　"));
    ok->click();
    // Recorded errors pile up, so the second refusal makes two equal messages.
    EXPECT_EQ(ErrorTexts(), QStringList(2, GetMessageCatalog().FunctionNameAlreadyUsed("Shared")));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    field->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(field, "   ");
    EXPECT_FALSE(ok->isEnabled()) << "blanks are no name";
    // Clicking a disabled button does nothing, so the dialog must still be unaccepted.
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    field->clear();
    QTest::keyClicks(field, " Own ");
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The name is handed out without the blanks typed around it.
    EXPECT_EQ(dialog.Name(), "Own");
}

TEST_F(UnitFunctionDialogs, ReplaceQuestionEndsWithTheButtonsId)
{
    for (const int id : {PaneControl::ReplaceOne, PaneControl::ReplaceAll, PaneControl::FindNext}) {
        CReplaceSubDlg dialog;
        Button(&dialog, id)->click();
        // The result is the id of the button itself and not Accepted, which lets the caller tell
        // the three answers apart.
        EXPECT_EQ(dialog.result(), id);
    }
    CReplaceSubDlg escaped;
    escaped.show();
    // Escape clicks no button and ends with Rejected, so it cannot be mistaken for one of the
    // three answers above.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    CReplaceSubDlg english;
    EXPECT_EQ(Button(&english, StandardControl::Cancel)->text(), "Cancel");
    EXPECT_EQ(Button(&english, PaneControl::ReplaceOne)->text(), GetMessageCatalog().Replace());
}
