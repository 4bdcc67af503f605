/*
 * Drives the dialogs that name, rename and move a function by typing into a field and clicking OK,
 * without calling exec(). The fixture builds a small outline tree first; the tests then read
 * refusals through ErrorTexts() and the outcome through result(). A QDialog's result is Rejected
 * until it is accepted, so after a refusal the same object can be confirmed again with other text.
 * Terms and language live in a catalogue that outlasts a test, so they are put back afterwards.
 */
#include "panes/dialogs/CFunctionMoveWindow.h"
#include "panes/dialogs/CFunctionNameChangeDlg.h"
#include "panes/dialogs/CFunctionNameprompt.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Root with X (children A, B) and Y; Y calls A twice and X once.
class FunctionDialogs : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        // The outline numbers used in the tests follow from this order: X is 1, with A at 1.1 and
        // B at 1.2, and Y is 2, with A at 2.1 and again at 2.2.
        x = AddChild(Root(), "X");
        y = AddChild(Root(), "Y");
        a = AddChild(x, "A");
        b = AddChild(x, "B");
        CIndexTreeFixture::Place(y, a);
        CIndexTreeFixture::Place(y, a);
        // Created but not called from a line, so it has no place in the tree; the name prompt
        // words its refusal differently for such a function.
        Holder().CreateFunction("Unplaced");
        Holder().Update();
    }
    void TearDown() override
    {
        GetMessageCatalog().GetTerms() = CMessageSettings();
        GetMessageCatalog().SetLanguage(kLanguageEnglish);
    }

    static QLineEdit *Field(const QWidget *dialog, int id) { return FindControl<QLineEdit>(dialog, id); }
    static QPushButton *Ok(const QWidget *dialog)
    {
        return FindControl<QPushButton>(dialog, StandardControl::Ok);
    }

    // Types the text into the field, replacing what it held, and presses OK.
    static void Confirm(QDialog &dialog, int field, const QString &text)
    {
        // keyClicks() types at the cursor and keeps what is there: without the clearing, "Alpha"
        // typed after the preset "A" would read "AAlpha". An empty text sends no keys and leaves
        // the field blank.
        Field(&dialog, field)->clear();
        QTest::keyClicks(Field(&dialog, field), text);
        Ok(&dialog)->click();
    }

    CZupFunction *x = nullptr;
    CZupFunction *y = nullptr;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
};

} // namespace

TEST_F(FunctionDialogs, NamePromptRefusesNamesInUseOnlyWhileDuplicatesAreOff)
{
    Document().environment.EnableDuplicateFunctionName = 0;
    const CMessageCatalog &catalog = GetMessageCatalog();
    CFunctionNameprompt prompt(Document());
    EXPECT_EQ(prompt.windowTitle(), catalog.CreateFunction());
    EXPECT_EQ(FindControl<QLabel>(&prompt, PaneControl::NamePrompt)->text(), catalog.EnterFunctionName());
    // setText() cuts the text to the field's maximum length, so 300 characters leave 256.
    Field(&prompt, PaneControl::NameField)->setText(QString(300, u'x'));
    EXPECT_EQ(Field(&prompt, PaneControl::NameField)->text().size(), 256);
    EXPECT_TRUE(Ok(&prompt)->isEnabled());

    Confirm(prompt, PaneControl::NameField, "A");
    Confirm(prompt, PaneControl::NameField, "Unplaced");
    EXPECT_EQ(ErrorTexts(), QStringList({catalog.FunctionNameAlreadyUsed("A"),
                                         catalog.FunctionNameUsedInFunctionList("Unplaced")}));
    EXPECT_EQ(prompt.result(), QDialog::Rejected) << "the prompt stays open";

    // A blank name passes even while duplicates are refused.
    Confirm(prompt, PaneControl::NameField, "");
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.Name(), "");

    Document().environment.EnableDuplicateFunctionName = 1;
    CFunctionNameprompt duplicates(Document());
    Confirm(duplicates, PaneControl::NameField, "A");
    EXPECT_EQ(duplicates.result(), QDialog::Accepted);
    EXPECT_EQ(duplicates.Name(), "A");
}

TEST_F(FunctionDialogs, NamePromptShowsTheUsersTermInEitherLanguage)
{
    ASSERT_TRUE(
        GetMessageCatalog().GetTerms().SetText({"Function", kLanguageJapanese, ""}, QStringLiteral("機能")));
    // The English term is stored under its singular form, the Japanese one under no form; the
    // titles below show each of them inside its sentence.
    ASSERT_TRUE(GetMessageCatalog().GetTerms().SetText({"Function", kLanguageEnglish, "Singular"}, "unit"));
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    CFunctionNameprompt japanese(Document());
    EXPECT_EQ(japanese.windowTitle(), QStringLiteral("機能の作成"));
    EXPECT_EQ(FindControl<QPushButton>(&japanese, StandardControl::Cancel)->text(),
              QStringLiteral("キャンセル"));

    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    CFunctionNameprompt english(Document());
    EXPECT_EQ(english.windowTitle(), "Create a unit");
    EXPECT_EQ(FindControl<QPushButton>(&english, StandardControl::Cancel)->text(), "Cancel");
}

TEST_F(FunctionDialogs, RenameChangesTheNameInEveryCallingFnLine)
{
    Document().environment.EnableDuplicateFunctionName = 0;
    CFunctionNameChangeDlg rename(Document(), *a);
    EXPECT_EQ(Field(&rename, PaneControl::NameField)->text(), "A");
    Ok(&rename)->click();
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().FunctionNameAlreadyUsed("A")}))
        << "the unchanged name counts as in use";

    Confirm(rename, PaneControl::NameField, "Alpha");
    EXPECT_EQ(rename.result(), QDialog::Accepted);
    EXPECT_EQ(a->Name, "Alpha");
    int renamedLines = 0;
    for (const CZupFunction *caller : {x, y}) {
        for (const stLogicLine &line : caller->Lines)
            renamedLines += line.FunctionDescriptor == a->InternalID && line.Parts[0].Text == "Alpha";
    }
    // One line in X and two in Y call A, so 1 + 2; each match adds 1 as a bool.
    EXPECT_EQ(renamedLines, 3);
    EXPECT_EQ(b->Lines.size(), 0);
    // Only the accepted rename counts as a change; the refused attempt before it left no mark.
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(FunctionDialogs, MoveWindowEnablesOkForDottedNumbersOnly)
{
    CFunctionMoveWindow move(Document(), Node("1.2"));
    QLineEdit *field = Field(&move, PaneControl::OutlineNumberField);
    EXPECT_EQ(field->text(), "1.2");
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_FALSE(Ok(&move)->isEnabled()) << "disabled although the field holds the current number";
    EXPECT_EQ(move.windowTitle(), "Move");

    for (const char *text : {"2..1", ".2", "2.", "2.a", ""}) {
        field->setText(QString::fromUtf8(text));
        EXPECT_FALSE(Ok(&move)->isEnabled()) << text;
    }
    field->setText("2.1");
    EXPECT_TRUE(Ok(&move)->isEnabled());
}

TEST_F(FunctionDialogs, MoveWindowClosesOnlyAfterAMove)
{
    CFunctionMoveWindow move(Document(), Node("1.2"));
    // Well formed, so OK can be clicked, but the root has only two children and there is no 3 to
    // move under.
    Confirm(move, PaneControl::OutlineNumberField, "3.1");
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().CannotMoveToThisDestination()}));
    EXPECT_EQ(move.result(), QDialog::Rejected);

    Confirm(move, PaneControl::OutlineNumberField, "2.1");
    EXPECT_EQ(move.result(), QDialog::Accepted);
    // B arrives at the first place under Y, ahead of the two calls of A.
    EXPECT_EQ(ChildNames(y), QStringList({"B", "A", "A"}));
    EXPECT_EQ(ChildNames(x), QStringList({"A"}));
}
