/*
 * Drives the header form of a function window through CZUPView and checks the effect on the model,
 * on the form's own controls and on the recorded services. A test creates functions, links them
 * with Call, and opens one with Open, which refreshes the holder before it returns the view. Leave
 * then puts text into a field and runs its focus-loss handler directly, so those edits need no
 * real focus change. Messages and document changes are read from one recording object that lives
 * as long as the test. Further fixtures add a numbered tree for the move tests and a fake logic
 * column for the edit commands, which do depend on real keyboard focus.
 */
#include "app/CChildFrame.h"
#include "app/CFunctionWindowSizes.h"
#include "app/CHeaderOutlinePosition.h"
#include "app/CZUPView.h"
#include "app/CZup2RtfSplitter.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CLogicColumnEdit.h"
#include "model/CAbstractIndexItem.h"
#include "platform/ui/WidgetIds.h"
#include "support/CRecordingServices.h"
#include "support/FunctionWindowFixture.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

namespace Cmd = MainCommand;
namespace Id = HeaderForm;

// A logic column that answers from its fields and records the operations it is asked for.
class CFakeLogicColumn : public CLogicColumnEdit
{
  public:
    // A real widget stands behind the fake, because the edit commands pick their target by
    // keyboard focus and a test must be able to focus the column.
    QWidget *EditWidget() override { return &widget; }
    qsizetype CaretLine() const override { return caretLine; }
    bool SelectionSpansLines() const override { return spansLines; }
    qsizetype SelectionStart() const override { return start; }
    qsizetype SelectionEnd() const override { return end; }
    // This answer and the one of CanUndoEdit are fixed, so the tests steer the column through
    // canCut, canPaste, the selection range and spansLines only.
    bool IsTextEmpty() const override { return false; }
    bool CanUndoEdit() const override { return true; }
    QString SelectedText() const override { return selected; }
    bool CanCutText() const override { return canCut; }
    bool CanPasteText() const override { return canPaste; }
    void CopyLines() override { calls.append(QStringLiteral("copy")); }
    void CutText() override { calls.append(QStringLiteral("cut")); }
    void PasteText() override { calls.append(QStringLiteral("paste")); }
    void DeleteText() override { calls.append(QStringLiteral("delete")); }
    void UndoEdit() override { calls.append(QStringLiteral("undo")); }
    void RedoEdit() override { calls.append(QStringLiteral("redo")); }
    void SelectAllText() override { calls.append(QStringLiteral("select all")); }
    void Render() override {}
    void GoToLine(int line) override { calls.append(QStringLiteral("line %1").arg(line)); }

    // Held by value, so no Qt parent may ever delete it. A test that gives it a parent has to take
    // it away again before that parent is destroyed.
    QLineEdit widget;
    qsizetype caretLine = 0;
    bool spansLines = false;
    qsizetype start = 0;
    qsizetype end = 0;
    QString selected;
    bool canCut = false;
    bool canPaste = false;
    // Operations in the order they arrived, so a test can check the sequence as well as which ones
    // were called.
    QStringList calls;
};

// Base of the form tests: it needs an active main window, because several tests check which widget
// has focus, and Qt gives focus only inside an active window.
class HeaderFormTest : public FunctionWindowFixture
{
  protected:
    void SetUp() override
    {
        FunctionWindowFixture::SetUp();
        frame.activateWindow();
        // A fatal failure in SetUp makes googletest skip the test body, so a desktop that never
        // activates the window fails here and not later in some unrelated focus check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    CZUPView *Open(CZupFunction &function)
    {
        // Calls added just before opening change the outline, so the holder is refreshed first. A
        // test may therefore link functions and open one at once without calling Update itself.
        Holder().Update();
        return FunctionWindowFixture::Open(function)->GetZupView();
    }

    // The default type serves checks on geometry, tooltips or enabled state, where the concrete
    // control class does not matter.
    template <class T = QWidget> static T *Field(CZUPView *view, int id) { return FindControl<T>(view, id); }

    // Sets the text as a program would and then runs the handler that normally follows the loss of
    // focus. QLineEdit::setText resets the modified flag, so a test that depends on that flag has
    // to paste or type instead.
    static void Leave(CZUPView *view, int id, void (CZUPView::*handler)(), const QString &text)
    {
        Field<QLineEdit>(view, id)->setText(text);
        (view->*handler)();
    }

    // Constructing the object is enough for it to receive messages and change notices. It is a
    // fixture member, so the counts add up over a whole test unless the test clears them.
    CRecordingServices services;
};

// ---- Fields ------------------------------------------------------------------------

TEST_F(HeaderFormTest, AUsedNameIsRefusedByWhereItIsUsedAndTheFieldReturns)
{
    // With duplicates disallowed the name handler has to refuse. The two messages differ by
    // whether the other function is called somewhere: Placed is called from the root, Unplaced
    // exists only in the function list.
    Data().environment.EnableDuplicateFunctionName = 0;
    CZupFunction &placed = Create(QStringLiteral("Placed"));
    Create(QStringLiteral("Unplaced"));
    CZupFunction &edited = Create(QStringLiteral("Edited"));
    Call(Root(), placed);
    Call(Root(), edited);
    CZUPView *view = Open(edited);
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The last two entries pad the name with a trailing space and a leading full-width space. The
    // expected messages quote the name without its padding, so the comparison uses the trimmed
    // name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Placed"), catalog.FunctionNameAlreadyUsed(QStringLiteral("Placed"))},
        {QStringLiteral("Unplaced"), catalog.FunctionNameUsedInFunctionList(QStringLiteral("Unplaced"))},
        // A padded copy is the name it pads.
        {QStringLiteral("Placed "), catalog.FunctionNameAlreadyUsed(QStringLiteral("Placed"))},
        {QStringLiteral("　Unplaced"), catalog.FunctionNameUsedInFunctionList(QStringLiteral("Unplaced"))},
    };
    for (const auto &[name, message] : cases) {
        // Starting from an empty list lets the check below demand exactly one message for each
        // case.
        services.messages.clear();
        Leave(view, Id::Name, &CZUPView::OnEnKillfocusEditName, name);
        ASSERT_EQ(services.messages.size(), 1) << name.toStdString();
        EXPECT_EQ(services.messages[0].text, message);
        EXPECT_EQ(Field<QLineEdit>(view, Id::Name)->text(), QStringLiteral("Edited"));
        EXPECT_EQ(edited.Name, QStringLiteral("Edited"));
    }
    // A refused name must leave the document unmarked, though the field was changed and then
    // restored.
    EXPECT_EQ(services.modifiedCount, 0);
    // Its own name is no duplicate.
    Leave(view, Id::Name, &CZUPView::OnEnKillfocusEditName, QStringLiteral("Edited"));
    // The one message is still that of the last refused case, because the list is not cleared
    // after the loop. A second entry would mean the function's own name was taken for a duplicate.
    EXPECT_EQ(services.messages.size(), 1);
}

TEST_F(HeaderFormTest, ARenameReachesEveryCallingFnLineAndTheTabTitle)
{
    CZupFunction &callee = Create(QStringLiteral("Old"));
    CZupFunction &other = Create(QStringLiteral("Other"));
    Call(Root(), other);
    Call(other, callee);
    Call(Root(), callee);
    CZUPView *view = Open(callee);
    Leave(view, Id::Name, &CZUPView::OnEnKillfocusEditName, QStringLiteral("New"));
    EXPECT_EQ(callee.Name, QStringLiteral("New"));
    EXPECT_EQ(Root().Lines[1].Parts[0].Text, QStringLiteral("New"));
    EXPECT_EQ(other.Lines[0].Parts[0].Text, QStringLiteral("New"));
    EXPECT_GT(services.modifiedCount, 0);
    EXPECT_EQ(view->GetParentFrame()->windowTitle(), QStringLiteral("2 New"));
}

// A name copied with its line end from another program, pasted into the field,
// keeps no break: the field cleans what comes in, and the name and the Fn lines
// that call it hold one line.
TEST_F(HeaderFormTest, APastedNameKeepsNoLineBreakOrTab)
{
    CZupFunction &callee = Create(QStringLiteral("Old"));
    Call(Root(), callee);
    CZUPView *view = Open(callee);
    auto *name = Field<QLineEdit>(view, Id::Name);
    // With everything selected the paste replaces the old name instead of adding to it.
    name->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("A\nB\tC\r\n"));
    name->paste();
    // The inner line feed and the tab each become one space, and the carriage return and line feed
    // at the end leave nothing behind.
    EXPECT_EQ(name->text(), QStringLiteral("A B C"));
    // A paste counts as a user's edit and sets the modified flag. This is why the test goes
    // through the clipboard and not through Leave, whose setText would reset the flag.
    EXPECT_TRUE(name->isModified());
    view->OnEnKillfocusEditName();
    EXPECT_EQ(callee.Name, QStringLiteral("A B C"));
    EXPECT_EQ(Root().Lines[0].Parts[0].Text, QStringLiteral("A B C"));
}

TEST_F(HeaderFormTest, OwnEffortIsStoredInHoursAndShownInTheChosenUnit)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    function.WorkNum.Unit = 1;
    // Unit 1 is the unit that this factor converts to hours, here at 8 hours each.
    Data().workTable.UnitDayToHour = 8.0f;
    CZUPView *view = Open(function);
    Leave(view, Id::OwnEffort, &CZUPView::OnEnKillfocusEditOwnEffort, QStringLiteral("1.234"));
    // The typed figure is cut to two decimals before it is converted: 1.234 becomes 1.23, and 1.23
    // * 8 = 9.84. Converting first would give 9.872, and the stored hours would no longer match
    // the figure shown.
    EXPECT_FLOAT_EQ(function.WorkNum.Work, 9.84f);
    EXPECT_EQ(Field<QLineEdit>(view, Id::OwnEffort)->text(), QStringLiteral("1.23"));
    EXPECT_GT(services.modifiedCount, 0);

    // With no unit chosen the typed figure cannot be read as hours: the effort stays.
    Field<QComboBox>(view, Id::OwnEffortUnit)->setCurrentIndex(-1);
    Leave(view, Id::OwnEffort, &CZUPView::OnEnKillfocusEditOwnEffort, QStringLiteral("3"));
    EXPECT_FLOAT_EQ(function.WorkNum.Work, 9.84f);
}

// Undo keeps a single earlier value and exchanges it with the current one. After 2 is replaced by
// 5, the first undo gives 2 and remembers 5, and the second brings 5 back.
TEST_F(HeaderFormTest, OwnEffortUndoSwapsBetweenTheLastTwoValues)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    function.WorkNum.Unit = 0;
    function.WorkNum.Work = 2.0f;
    CZUPView *view = Open(function);
    // Opening the form fills the field, which must not count as an edit that can be undone.
    EXPECT_FALSE(view->CanUndoOwnEffort());
    Leave(view, Id::OwnEffort, &CZUPView::OnEnKillfocusEditOwnEffort, QStringLiteral("5"));
    ASSERT_TRUE(view->CanUndoOwnEffort());
    view->UndoOwnEffort();
    EXPECT_FLOAT_EQ(function.WorkNum.Work, 2.0f);
    view->UndoOwnEffort();
    EXPECT_FLOAT_EQ(function.WorkNum.Work, 5.0f);
}

TEST_F(HeaderFormTest, AReasonOfSeveralLinesShowsItsFirstLineReadOnly)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    function.Reasoning = QStringLiteral("a\nb");
    CZUPView *view = Open(function);
    auto *reason = Field<QLineEdit>(view, Id::Reason);
    EXPECT_EQ(reason->text(), QStringLiteral("a..."));
    EXPECT_TRUE(reason->isReadOnly());
    // The shortened text is for display only. Writing it back would lose the second line, so
    // filling the field must neither store anything nor mark the document.
    EXPECT_EQ(function.Reasoning, QStringLiteral("a\nb"));
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(HeaderFormTest, TypedReasonsAndCodeSymbolsAreStoredAndMarkTheDocument)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    CZUPView *view = Open(function);
    // The dots inside this reason are the user's own text. Only a reason of several lines is shown
    // shortened, so this one stays editable and is stored as typed.
    const std::pair<int, QString> edits[] = {{Id::Reason, QStringLiteral("wait... then go")},
                                             {Id::CodeSymbol, QStringLiteral("vend_item")}};
    for (const auto &[id, text] : edits) {
        const int before = services.modifiedCount;
        // No handler is called here: these two fields store on each change of their text and do
        // not wait for the focus to leave.
        Field<QLineEdit>(view, id)->setText(text);
        EXPECT_GT(services.modifiedCount, before) << id;
    }
    EXPECT_EQ(function.Reasoning, QStringLiteral("wait... then go"));
    EXPECT_EQ(function.CodeSymbol, QStringLiteral("vend_item"));
    // Showing the stored values again is no change.
    const int shown = services.modifiedCount;
    // Refreshing fills the same fields that store on change, so the form has to tell its own
    // filling from an edit. Otherwise every refresh would mark the document as modified.
    view->OnUpdate();
    EXPECT_EQ(services.modifiedCount, shown);
}

TEST_F(HeaderFormTest, EmptyingTheReasonOffersTheOmitFlag)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    function.Reasoning = QStringLiteral("because");
    CZUPView *view = Open(function);
    auto *omit = Field<QCheckBox>(view, Id::OmitReason);
    EXPECT_FALSE(omit->isEnabled());
    Field<QLineEdit>(view, Id::Reason)->clear();
    EXPECT_TRUE(omit->isEnabled());
    // Emptying the reason sets the flag in the model at once and enables the box, but the tick
    // appears only with the next OnUpdate. From then on the reason field and its detail button are
    // disabled.
    EXPECT_FALSE(omit->isChecked());
    EXPECT_EQ(function.UnNecessaryReasoning, 1);
    view->OnUpdate();
    EXPECT_TRUE(omit->isChecked());
    EXPECT_FALSE(Field(view, Id::Reason)->isEnabled());
    EXPECT_FALSE(Field(view, Id::ReasonDetail)->isEnabled());
}

TEST_F(HeaderFormTest, AttributeChoiceStoresItsIdAndTheEmptyEntryClearsIt)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    CZUPView *view = Open(function);
    auto *combo = Field<QComboBox>(view, Id::Attribute);
    // The empty entry comes first, followed by two attributes. Index 0 therefore means no
    // attribute and is stored as number 0 with an empty name.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QString());
    combo->setCurrentIndex(combo->findText(QStringLiteral("SE")));
    // The handler reads the entry currently chosen in the box, so the index has to be set before
    // the call.
    view->OnCbnSelchangeAttribute();
    EXPECT_EQ(function.WorkNum.TypeNo, 2);
    EXPECT_EQ(function.WorkNum.Type, QStringLiteral("SE"));
    combo->setCurrentIndex(0);
    view->OnCbnSelchangeAttribute();
    EXPECT_EQ(function.WorkNum.TypeNo, 0);
    EXPECT_EQ(function.WorkNum.Type, QString());
}

// The function is placed at two outline numbers, 1.1 under First and 2 under the root. The form
// starts on the primary one and stays on another once that is pinned.
TEST_F(HeaderFormTest, OutlineNumberFollowsThePinnedPositionAndTheTabTitleOption)
{
    CZupFunction &shared = Create(QStringLiteral("A name of thirty characters..."));
    CZupFunction &first = Create(QStringLiteral("First"));
    Call(Root(), first);
    Call(first, shared);
    Call(Root(), shared);
    Data().environment.DistinguishPrimaryOutlineNumber = 1;
    CZUPView *view = Open(shared);
    ASSERT_EQ(shared.OutlinePositions.size(), 2u);
    const OutlinePath primary = shared.PrimaryOutlinePosition;
    // Takes whichever of the two positions is not the primary one, so the test does not depend on
    // which placement the model prefers.
    const OutlinePath other = *shared.OutlinePositions.begin() == primary ? *shared.OutlinePositions.rbegin()
                                                                          : *shared.OutlinePositions.begin();
    auto *number = Field<QLineEdit>(view, Id::OutlineNumber);
    EXPECT_EQ(number->text(), FormatOutlineNumber(primary));
    view->PinOutlinePosition(other);
    EXPECT_EQ(number->text(), FormatOutlineNumber(other));
    // With the number in front, the title keeps the first 16 characters of the name. Further down,
    // with the number switched off, it keeps 24.
    EXPECT_EQ(view->GetParentFrame()->windowTitle(),
              FormatOutlineNumber(other) + QStringLiteral(" A name of thirty"));

    // The pinned placement is gone: the form falls back to the remaining position.
    CZupFunction &caller = other.size() == 1 ? Root() : first;
    // A call is held twice, as an entry in the caller's Children and as an Fn line, so both have
    // to go for the placement to disappear.
    caller.Children.removeAll(&shared);
    caller.Lines.removeIf(
        [&shared](const stLogicLine &line) { return line.FunctionDescriptor == shared.InternalID; });
    // Update recomputes the outline positions. Only after that can OnUpdate find that the pinned
    // one no longer exists and drop the pin.
    Holder().Update();
    Data().environment.ShowOutlineNumberInTabTitle = 0;
    view->OnUpdate();
    EXPECT_FALSE(view->IsOutlinePinned());
    EXPECT_EQ(number->text(), FormatOutlineNumber(shared.PrimaryOutlinePosition));
    EXPECT_EQ(view->GetParentFrame()->windowTitle(), QStringLiteral("A name of thirty charact"));

    // A function that nobody calls has no outline position, and the field shows a number with a
    // plus sign instead.
    CZUPView *unplaced = Open(Create(QStringLiteral("Loose")));
    EXPECT_EQ(Field<QLineEdit>(unplaced, Id::OutlineNumber)->text(), QStringLiteral("+1"));
}

// The child has four ids of its own and inherits one from its caller, because inheritance
// downwards is switched on. The field has to list all five in full, without shortening the list.
TEST_F(HeaderFormTest, RequirementFieldShowsEveryEffectiveIdWhole)
{
    Data().environment.InheritRequirementsDown = 1;
    CZupFunction &parent = Create(QStringLiteral("Parent"));
    CZupFunction &child = Create(QStringLiteral("Child"));
    Call(Root(), parent);
    Call(parent, child);
    parent.Requirements = {QStringLiteral("SYS-PARENT-0001")};
    child.Requirements = {QStringLiteral("REQ-0001"), QStringLiteral("REQ-0002"), QStringLiteral("REQ-0003"),
                          QStringLiteral("REQ-0004")};
    CZUPView *view = Open(child);
    EXPECT_EQ(Field<QLineEdit>(view, Id::Requirement)->text(),
              QStringLiteral("REQ-0001, REQ-0002, REQ-0003, REQ-0004, SYS-PARENT-0001"));
}

TEST_F(HeaderFormTest, TextsFollowTheLanguage)
{
    GetMessageCatalog().SetLanguage(0);
    CZUPView *view = Open(Root());
    EXPECT_EQ(Field<QPushButton>(view, Id::UpdateRequirement)->text(), QStringLiteral("Update"));
    EXPECT_EQ(Field<QPushButton>(view, Id::ReasonDetail)->text(), QStringLiteral("Detail"));
    EXPECT_EQ(Field(view, Id::MoveChild)->toolTip(), GetMessageCatalog().MoveFunctionUnderYoungerSibling());
}

// ---- Moving ------------------------------------------------------------------------

TEST(HeaderMoveTargetTest, TargetsAreBuiltFromTheShownOutlineNumber)
{
    // The last level names the slot to insert before, counted while the function still holds its
    // own. Moving up from 1 gives 0, and moving down gives 3, because 2 would put it just before
    // its next sibling, where it already is.
    EXPECT_EQ(CHeaderOutlinePosition::MakeSwapTarget(QStringLiteral("1.2.1"), true), QStringLiteral("1.2.0"));
    EXPECT_EQ(CHeaderOutlinePosition::MakeSwapTarget(QStringLiteral("1.2.1"), false),
              QStringLiteral("1.2.3"));
    // The child move aims at the first slot under the next sibling, so 1.3 gives 1.4.1. The parent
    // move drops the last level, so 1.2.3 gives 1.2, the slot of its present parent.
    EXPECT_EQ(CHeaderOutlinePosition::MakeMoveChildTarget(QStringLiteral("1.3")), QStringLiteral("1.4.1"));
    EXPECT_EQ(CHeaderOutlinePosition::MakeMoveParentTarget(QStringLiteral("1.2.3")), QStringLiteral("1.2"));
    CRecordingServices services;
    // A top-level number has no parent to move to, a number with a plus sign has no placement, and
    // a level of 0 names no slot. Each of them returns an empty target and reports one message.
    for (const char *refused : {"2", "+3", "1.0.4"}) {
        EXPECT_EQ(CHeaderOutlinePosition::MakeMoveParentTarget(QString::fromUtf8(refused)), QString())
            << refused;
    }
    EXPECT_EQ(services.messages.size(), 3);
}

// Gives the move tests a fixed tree in which a function is found by its name and checked by its
// outline number.
class HeaderMoveTest : public HeaderFormTest
{
  protected:
    // 1 Top, 1.1 A, 1.2 B with 1.2.1 B1 and 1.2.2 B2, 1.3 C, 1.4 D, 2 Second.
    void SetUp() override
    {
        HeaderFormTest::SetUp();
        CZupFunction &top = Make(QStringLiteral("Top"), Root());
        Make(QStringLiteral("A"), top);
        CZupFunction &b = Make(QStringLiteral("B"), top);
        Make(QStringLiteral("B1"), b);
        Make(QStringLiteral("B2"), b);
        Make(QStringLiteral("C"), top);
        Make(QStringLiteral("D"), top);
        Make(QStringLiteral("Second"), Root());
        Holder().Update();
    }

    // Creates a function, calls it from the parent and keeps it under its name. The order of the
    // calls decides the numbers, and the names must differ, because a second function of the same
    // name would replace the first in the map.
    CZupFunction &Make(const QString &name, CZupFunction &parent)
    {
        CZupFunction &function = Create(name);
        Call(parent, function);
        functions[name] = &function;
        return function;
    }

    // The name must be one that Make has registered. The map's index operator adds a null entry
    // for an unknown name, and that would be dereferenced here.
    QString Number(const char *name)
    {
        return FormatOutlineNumber(functions[QString::fromUtf8(name)]->PrimaryOutlinePosition);
    }

    // Pointers to functions that belong to the model. The map only looks them up.
    std::map<QString, CZupFunction *> functions;
};

TEST_F(HeaderMoveTest, ArrowsMoveTheUnitFunctionAndShowWhereItWent)
{
    CZUPView *view = Open(*functions[QStringLiteral("B1")]);
    view->OnBnClickedMoveDown();
    // B1 and B2 change places, and the open form has to show the new number without being opened
    // again.
    EXPECT_EQ(Number("B1"), QStringLiteral("1.2.2"));
    EXPECT_EQ(Field<QLineEdit>(view, Id::OutlineNumber)->text(), QStringLiteral("1.2.2"));

    view = Open(*functions[QStringLiteral("C")]);
    view->OnBnClickedMoveChild();
    // C goes under its younger sibling D. Once C has left 1.3, D closes the gap and becomes 1.3,
    // so its new first child is 1.3.1 although the target was 1.4.1.
    EXPECT_EQ(Number("C"), QStringLiteral("1.3.1"));
    EXPECT_EQ(Number("D"), QStringLiteral("1.3"));
}

TEST_F(HeaderMoveTest, RefusedArrowsChangeNothing)
{
    CZUPView *first = Open(*functions[QStringLiteral("A")]);
    // A is the first child, so there is no sibling above it to change places with.
    first->OnBnClickedMoveUp();
    EXPECT_EQ(Number("A"), QStringLiteral("1.1"));
    EXPECT_EQ(services.messages.size(), 1);

    // The second message is compared with a literal text, so the language is fixed before the
    // message is made.
    GetMessageCatalog().SetLanguage(0);
    CZUPView *top = Open(*functions[QStringLiteral("Second")]);
    top->OnBnClickedMoveParent();
    EXPECT_EQ(Number("Second"), QStringLiteral("2"));
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].text, QStringLiteral("Cannot move to this destination."));
}

TEST_F(HeaderMoveTest, TypingAnOutlineNumberMovesThereAndAnEmptyFieldOnlyRestores)
{
    CZUPView *view = Open(*functions[QStringLiteral("D")]);
    // An empty field is no request to move: the handler puts the current number back.
    Leave(view, Id::OutlineNumber, &CZUPView::OnEnKillfocusEditId, QString());
    EXPECT_EQ(Field<QLineEdit>(view, Id::OutlineNumber)->text(), QStringLiteral("1.4"));
    // Typing the number the function already has is no move either, so the document must still be
    // unmarked after both steps.
    Leave(view, Id::OutlineNumber, &CZUPView::OnEnKillfocusEditId, QStringLiteral("1.4"));
    EXPECT_EQ(services.modifiedCount, 0);
    // Second has no children yet, so 2.1 is its first free slot and D becomes its only child.
    Leave(view, Id::OutlineNumber, &CZUPView::OnEnKillfocusEditId, QStringLiteral("2.1"));
    EXPECT_EQ(Number("D"), QStringLiteral("2.1"));
    EXPECT_EQ(Field<QLineEdit>(view, Id::OutlineNumber)->text(), QStringLiteral("2.1"));
}

// Neither the field nor an arrow makes a unit function its own descendant: the
// target is refused with a message and the document keeps its unit functions.
TEST_F(HeaderMoveTest, MovesIntoItselfAreRefusedWithAMessage)
{
    CZupFunction &d = *functions[QStringLiteral("D")];
    Call(*functions[QStringLiteral("Top")], d); // D at 1.4 and 1.5
    Holder().Update();
    const size_t count = Holder().Functions().size();
    CZUPView *b = Open(*functions[QStringLiteral("B")]);
    // Both targets lie inside B itself. 1.2.1 is the place of its first child, and 1.2.3 is the
    // free slot after its last child B2.
    for (const char *target : {"1.2.1", "1.2.3"}) {
        services.messages.clear();
        Leave(b, Id::OutlineNumber, &CZUPView::OnEnKillfocusEditId, QString::fromUtf8(target));
        EXPECT_EQ(Number("B"), QStringLiteral("1.2")) << target;
        EXPECT_EQ(Field<QLineEdit>(b, Id::OutlineNumber)->text(), QStringLiteral("1.2")) << target;
        ASSERT_EQ(services.messages.size(), 1) << target;
        EXPECT_EQ(services.messages[0].text, GetMessageCatalog().CannotMoveToThisDestination());
    }
    services.messages.clear();
    CZUPView *view = Open(d);
    ASSERT_EQ(Field<QLineEdit>(view, Id::OutlineNumber)->text(), QStringLiteral("1.4"));
    // D stands at 1.4 and again at 1.5, so the child move aims at 1.5.1. The next sibling is D
    // itself, and the move would make D its own child.
    view->OnBnClickedMoveChild();
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(Holder().Functions().size(), count);
    // The five children are A, B, C and D twice.
    EXPECT_EQ(functions[QStringLiteral("Top")]->Children.size(), 5);
    EXPECT_EQ(services.modifiedCount, 0);
}

// ---- Height, layout and columns ------------------------------------------------------

TEST_F(HeaderFormTest, OpenCloseTogglesBetweenTheFullAndTheMinimumHeight)
{
    // The minimum height grows with the screen resolution: 34 pixels at 96 dpi become 34 * 1.5 =
    // 51 at 144 dpi.
    EXPECT_EQ(CFunctionWindowSizes::MinimumHeaderHeight(96), 34);
    EXPECT_EQ(CFunctionWindowSizes::MinimumHeaderHeight(144), 51);
    CZUPView *view = Open(Root());
    // The height of this group box is the full height of the form, so fixing it at 150 gives the
    // checks below a known value.
    Field<QGroupBox>(view, Id::FullHeader)->resize(400, 150);
    auto *button = Field<QPushButton>(view, Id::OpenClose);
    view->ExpandHeader();
    // The new height takes effect through the event loop, so pending events are handled before
    // each measurement.
    QApplication::processEvents();
    ASSERT_EQ(view->height(), 150);
    EXPECT_EQ(button->text(), QStringLiteral("▲"));

    button->click();
    QApplication::processEvents();
    EXPECT_EQ(view->height(), 34);
    // The chosen height is also kept in the document data, which has to follow each toggle.
    EXPECT_EQ(Data().FuncHeaderFormHeight, 34);
    EXPECT_EQ(button->text(), QStringLiteral("▼"));

    button->click();
    QApplication::processEvents();
    EXPECT_EQ(view->height(), 150);
    EXPECT_EQ(Data().FuncHeaderFormHeight, 150);
    EXPECT_EQ(button->text(), QStringLiteral("▲"));
}

TEST_F(HeaderFormTest, WideningMovesTheRightHandControlsAndStretchesTheFields)
{
    CZUPView *view = Open(Root());
    // A first layout at a known width gives the base for comparison. All expectations below come
    // from the 100 pixels added by the second layout.
    view->LayoutControls(800);
    std::map<int, QRect> before;
    const int moved[] = {Id::OpenClose,         Id::Attribute,   Id::AttributeLabel,   Id::UpdateRequirement,
                         Id::AssignUniqueLabel, Id::UniqueLabel, Id::UniqueLabelLabel, Id::ReasonDetail};
    const int widened[] = {Id::Requirement, Id::CodeSymbol, Id::Reason};
    for (int id : moved)
        before[id] = Field(view, id)->geometry();
    for (int id : widened)
        before[id] = Field(view, id)->geometry();
    const QRect name = Field(view, Id::Name)->geometry();
    // QRect::right() is the last pixel inside the rectangle, x + width - 1. A margin of 4 pixels
    // at a width of 800 therefore puts it at 795.
    EXPECT_EQ(before[Id::OpenClose].right(), 800 - 4 - 1);
    view->LayoutControls(900);
    for (int id : moved)
        EXPECT_EQ(Field(view, id)->geometry(), before[id].translated(100, 0)) << id;
    for (int id : widened)
        EXPECT_EQ(Field(view, id)->geometry(), before[id].adjusted(0, 0, 100, 0)) << id;
    // The name shares the room with the outline number, taking the larger part.
    const QRect widerName = Field(view, Id::Name)->geometry();
    EXPECT_EQ(widerName.right(), name.right() + 100);
    // Of the 100 extra pixels the name has to receive at least half; the outline number takes the
    // rest.
    EXPECT_GE(widerName.width() - name.width(), 50);
}

// A narrow form takes room from the captions and the move buttons before the name, and
// keeps every control within it; a caption cut short says all of itself in its tooltip.
TEST_F(HeaderFormTest, ANarrowFormKeepsEveryControlWithinIt)
{
    CZUPView *view = Open(Root());
    view->LayoutControls(800);
    const int wideMove = Field(view, Id::MoveUp)->width();
    const int narrow = 450;
    view->LayoutControls(narrow);
    for (QWidget *control : view->findChildren<QWidget *>()) {
        // Only the form's own visible controls count. A widget nested in another one has
        // coordinates relative to that parent, so comparing it with the width of the form would
        // mean nothing.
        if (ControlId(control) <= 0 || control->parentWidget() != view || !control->isVisibleTo(view))
            continue;
        EXPECT_GE(control->x(), 0) << ControlId(control);
        EXPECT_LT(control->geometry().right(), narrow) << ControlId(control);
    }
    EXPECT_LT(Field(view, Id::MoveUp)->width(), wideMove);
    EXPECT_GE(Field(view, Id::Name)->width(), 80);
    auto *caption = Field<QLabel>(view, Id::RequirementLabel);
    // The character is the ellipsis that marks a shortened caption. The full text must then be in
    // the tooltip, which is empty again once the caption fits.
    EXPECT_TRUE(caption->text().endsWith(QChar(0x2026))) << caption->text().toStdString();
    EXPECT_EQ(caption->toolTip(), GetMessageCatalog().RequirementPlural());

    // Wide again, the captions show whole.
    view->LayoutControls(800);
    EXPECT_EQ(caption->text(), GetMessageCatalog().RequirementPlural());
    EXPECT_TRUE(caption->toolTip().isEmpty());
    // The original width has to come back exactly. This shows that each layout starts from the
    // natural sizes and not from the result of the layout before.
    EXPECT_EQ(Field(view, Id::MoveUp)->width(), wideMove);
}

TEST_F(HeaderFormTest, SideColumnsKeepEqualWidths)
{
    Data().headerIO.Input = 1;
    Data().headerIO.Output = 1;
    Data().headerIO.SameInoutSize = 1;
    CZUPView *view = Open(Root());
    CChildFrame *window = view->GetParentFrame();
    // The balancing works on the side views that the form points to, so the test connects them to
    // the input and output columns of its window.
    view->m_pInputView = window->RowView(CChildFrame::ViewKind::Input);
    view->m_pOutputView = window->RowView(CChildFrame::ViewKind::Output);
    CZup2RtfSplitter *columns = window->LogicSplitter();

    // A document that keeps no side width shares the logic row out a quarter, a half, a quarter.
    Data().headerIO.InputWidth = 0;
    // A width is kept both in the document's header settings and in the function itself. Both are
    // cleared so that neither supplies a width and the form has to share the row out.
    Root().InputWidth = 0;
    view->BalanceSideColumns();
    // The sizes run from left to right: input, logic, output. The tolerance of 4 pixels leaves
    // room for the splitter's bars and rounding.
    QList<int> sizes = columns->sizes();
    EXPECT_NEAR(sizes[0], columns->width() / 4, 4);
    EXPECT_NEAR(sizes[2], columns->width() / 4, 4);

    for (int side : {1, 2}) {
        // A width is accepted only for the bar that was pressed last, so the press has to be noted
        // first. The opposite column then takes the same width.
        columns->NotePressedBar(side);
        view->SetSideColumnWidth(side, 200);
        sizes = columns->sizes();
        EXPECT_NEAR(sizes[0], 200, 4) << side;
        EXPECT_EQ(sizes[2], sizes[0]) << side;
    }
    // A bar that was not pressed last changes nothing.
    view->SetSideColumnWidth(1, 120);
    EXPECT_EQ(columns->sizes(), sizes);
}

TEST_F(HeaderFormTest, TheFirstBalanceGivesBothSidesTheWidthTheDocumentKeeps)
{
    Data().headerIO.Input = 1;
    Data().headerIO.Output = 1;
    Data().headerIO.SameInoutSize = 1;
    Data().headerIO.InputWidth = 120;
    Root().InputWidth = 120;
    CZUPView *view = Open(Root());
    CChildFrame *window = view->GetParentFrame();
    view->m_pInputView = window->RowView(CChildFrame::ViewKind::Input);
    view->m_pOutputView = window->RowView(CChildFrame::ViewKind::Output);

    view->BalanceSideColumns();
    const QList<int> sizes = window->LogicSplitter()->sizes();
    // The kept width is matched exactly on both sides, whereas a row without a kept width is
    // shared out by proportion.
    EXPECT_EQ(sizes[0], 120);
    EXPECT_EQ(sizes[2], 120);
}

// ---- Edit commands, searches and jumps --------------------------------------------------

class HeaderEditTest : public HeaderFormTest
{
  protected:
    // Places the fake column inside the logic row of an open window, so that focus on it counts as
    // focus within that window. The clipboard gets some text so that Paste has something to offer.
    void SetUp() override
    {
        HeaderFormTest::SetUp();
        AppendLine(Root(), LineKind::Else, {});
        AppendLine(Root(), LineKind::Do, {QStringLiteral("x")});
        view = Open(Root());
        view->m_pLogicEdit = &logic;
        logic.widget.setParent(view->GetParentFrame()->RowView(CChildFrame::ViewKind::Logic));
        // Setting a parent hides a widget in Qt, and a hidden widget cannot take the focus.
        logic.widget.show();
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
    }

    // The view points at a fixture member and the window has become the parent of its widget. Both
    // ties are cut before the base closes down, because a parent deletes its children and this one
    // was not allocated on the heap.
    void TearDown() override
    {
        view->m_pLogicEdit = nullptr;
        logic.widget.setParent(nullptr);
        HeaderFormTest::TearDown();
    }

    void Focus(QWidget *widget)
    {
        widget->setFocus();
        QApplication::processEvents();
        // A fatal check leaves only this helper, not the test that called it. A test that must
        // stop on failure wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // Treats a command that the view leaves to the frame as disabled. A test that has to tell the
    // two apart calls CommandEnabled directly.
    bool Enabled(int command) const { return view->CommandEnabled(command).value_or(false); }

    CZUPView *view = nullptr;
    CFakeLogicColumn logic;
};

TEST_F(HeaderEditTest, TheLogicColumnDecidesItsTextCommands)
{
    Focus(&logic.widget);
    // A selection exists from the start, yet the commands stay disabled until the column itself
    // allows them. The answer therefore comes from canCut and canPaste and not from the range.
    logic.start = 0;
    logic.end = 5;
    EXPECT_FALSE(Enabled(Cmd::EditCut));
    EXPECT_FALSE(Enabled(Cmd::EditClear));
    EXPECT_FALSE(Enabled(Cmd::EditPaste));
    logic.canCut = true;
    logic.canPaste = true;
    EXPECT_TRUE(Enabled(Cmd::EditCut));
    EXPECT_TRUE(Enabled(Cmd::EditClear));
    EXPECT_TRUE(Enabled(Cmd::EditPaste));
    for (int command : {Cmd::EditCut, Cmd::EditPaste, Cmd::EditClear, Cmd::EditRedo, Cmd::EditCopy})
        EXPECT_TRUE(view->RouteCommand(command)) << command;
    // Clear arrives at the column as a delete, and each command reaches it exactly once.
    EXPECT_EQ(logic.calls,
              (QStringList{QStringLiteral("cut"), QStringLiteral("paste"), QStringLiteral("delete"),
                           QStringLiteral("redo"), QStringLiteral("copy")}));
}

TEST_F(HeaderEditTest, HeaderFieldsServeTheCommandsOfTheirTable)
{
    auto *code = Field<QLineEdit>(view, Id::CodeSymbol);
    code->setText(QStringLiteral("symbol"));
    Focus(code);
    code->selectAll();
    // The field has a selection, but its table offers neither Clear nor Redo. Cut and Paste are
    // served.
    EXPECT_FALSE(Enabled(Cmd::EditClear));
    EXPECT_TRUE(Enabled(Cmd::EditPaste));
    EXPECT_FALSE(Enabled(Cmd::EditRedo));
    view->RouteCommand(Cmd::EditCut);
    EXPECT_EQ(code->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("symbol"));

    auto *total = Field<QLineEdit>(view, Id::Total);
    // The field may be hidden in the current layout, and it has to be visible to take the focus.
    total->show();
    Focus(total);
    total->selectAll();
    EXPECT_TRUE(Enabled(Cmd::EditCopy));
    EXPECT_FALSE(Enabled(Cmd::EditCut));
    EXPECT_FALSE(Enabled(Cmd::EditPaste));

    auto *effort = Field<QLineEdit>(view, Id::OwnEffort);
    effort->show();
    Focus(effort);
    effort->setCursorPosition(0);
    view->RouteCommand(Cmd::EditSelectAll);
    EXPECT_EQ(effort->selectedText(), effort->text());
    // Select all leaves the cursor at the end of the text, wherever it stood before.
    EXPECT_EQ(effort->cursorPosition(), effort->text().size());
}

// The requirement ids and a shortened reason change only through their dialogs:
// in those read-only fields Copy works, and no edit command changes the text.
TEST_F(HeaderEditTest, ReadOnlyFieldsOfferNoCommandThatChangesTheirText)
{
    CZupFunction &function = Create(QStringLiteral("F"));
    function.Requirements = {QStringLiteral("REQ-001")};
    function.EffectiveRequirements = function.Requirements;
    function.Reasoning = QStringLiteral("a\nb");
    CZUPView *form = Open(function);
    const std::pair<int, QString> fields[] = {{Id::Requirement, QStringLiteral("REQ-001")},
                                              {Id::Reason, QStringLiteral("a...")}};
    for (const auto &[id, shown] : fields) {
        auto *field = Field<QLineEdit>(form, id);
        ASSERT_TRUE(field->isReadOnly()) << id;
        ASSERT_EQ(field->text(), shown) << id;
        ASSERT_NO_FATAL_FAILURE(Focus(field)) << id;
        field->selectAll();
        EXPECT_TRUE(form->CommandEnabled(Cmd::EditCopy).value_or(false)) << id;
        for (int command : {Cmd::EditCut, Cmd::EditClear, Cmd::EditPaste, Cmd::EditUndo}) {
            // Set anew for each command, because a cut or copy could replace the clipboard. The
            // text occurs nowhere else, so a paste that got through would show in the field.
            QApplication::clipboard()->setText(QStringLiteral("FAKE-9"));
            EXPECT_FALSE(form->CommandEnabled(command).value_or(false)) << id << " " << command;
            // The command is sent although it is disabled, since a shortcut could reach the view
            // without asking first. The text has to survive that as well.
            form->RouteCommand(command);
            EXPECT_EQ(field->text(), shown) << id << " " << command;
        }
    }
    EXPECT_EQ(function.Requirements, (std::set<QString>{QStringLiteral("REQ-001")}));
    EXPECT_EQ(function.Reasoning, QStringLiteral("a\nb"));
}

TEST_F(HeaderEditTest, CommandsOutsideTheWindowAreLeftToTheFrame)
{
    QLineEdit outside(&frame);
    outside.show();
    Focus(&outside);
    // No value means that the view does not answer for this focus, which differs from a disabled
    // command. The field belongs to the main frame but lies outside the function window.
    EXPECT_EQ(view->CommandEnabled(Cmd::EditCopy), std::nullopt);
    EXPECT_FALSE(view->RouteCommand(Cmd::EditPaste));
}

TEST_F(HeaderEditTest, SelectedTextIsTheFirstLineOfTheFocusedSelection)
{
    auto *name = Field<QLineEdit>(view, Id::Name);
    Focus(name);
    // The name field holds one line whatever is set into it.
    name->setText(QStringLiteral("abc\ndef"));
    name->selectAll();
    QString buffer;
    view->GetSelectedText(buffer);
    EXPECT_EQ(buffer, QStringLiteral("abc def"));

    Focus(&logic.widget);
    logic.selected = QStringLiteral("two\nlines");
    logic.spansLines = true;
    // The buffer still holds the text from the name field, which would hide the empty result
    // expected here.
    buffer.clear();
    view->GetSelectedText(buffer);
    EXPECT_EQ(buffer, QString());
    // With the same selected text, the flag alone decides: a selection across lines gives nothing,
    // and otherwise the text up to the first line break is taken.
    logic.spansLines = false;
    view->GetSelectedText(buffer);
    EXPECT_EQ(buffer, QStringLiteral("two"));

    // The content column of the window.
    QTextEdit content(view->GetParentFrame());
    view->m_pContentView = &content;
    content.setPlainText(QStringLiteral("投入金額を数える"));
    content.show();
    Focus(&content);
    QTextCursor cursor(content.document());
    // The cursor starts at 0 and keeps its anchor there, so the selection covers the first four
    // characters.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    content.setTextCursor(cursor);
    view->GetSelectedText(buffer);
    // The pointer is cleared before the local editor goes out of scope, so the view keeps no
    // reference to it.
    view->m_pContentView = nullptr;
    EXPECT_EQ(buffer, QStringLiteral("投入金額"));
}

TEST_F(HeaderEditTest, JumpsFocusTheLogicLineOrTheHeaderField)
{
    // Pairs of a field code and the control that should get the focus. The code 9 has no field of
    // its own and falls back to the outline number, like 1.
    const std::pair<int, int> fields[] = {
        {1, Id::OutlineNumber}, {2, Id::Name}, {3, Id::Requirement}, {9, Id::OutlineNumber}};
    for (const auto &[code, id] : fields) {
        // Focus goes back to the logic column before each jump, so a jump that did nothing could
        // not pass on the focus left by the previous one.
        logic.widget.setFocus();
        frame.OnJumpToLine(0, code);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Field(view, id)) << code;
    }
    // Code 0 means a line in the logic column: the column is told the line and also receives the
    // focus.
    frame.OnJumpToLine(3, 0);
    EXPECT_EQ(logic.calls, QStringList{QStringLiteral("line 3")});
    EXPECT_EQ(QApplication::focusWidget(), &logic.widget);
}

TEST_F(HeaderFormTest, ATabSwitchSelectsTheActiveWindowsIndexItemButADockTabSwitchDoesNot)
{
    CZupFunction &other = Create(QStringLiteral("Other"));
    Call(Root(), other);
    Open(Root());
    Open(other);
    CAbstractIndexItem &root = Holder().RootIndexItem();
    // The active window is supplied by the recording services, so the test names Other here
    // instead of activating its tab.
    services.activeWindow = CCoreServices::ActiveWindow{&other, false, {}};
    frame.OnActiveTabChanged();
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].selected, 1);

    // Cleared so that a selection made by the next call could not be mistaken for the one made
    // above.
    root.ClearSelection();
    QTabBar dockTabs(&frame);
    dockTabs.addTab(QStringLiteral("pane"));
    // The tab bar can take the focus, which is how the frame tells a switch of dock tabs from one
    // of function windows. The active window is still Other, so only that focus keeps the index
    // item from being selected.
    dockTabs.setFocusPolicy(Qt::StrongFocus);
    dockTabs.show();
    dockTabs.setFocus();
    QApplication::processEvents();
    frame.OnActiveTabChanged();
    EXPECT_EQ(root.children[0].selected, 0);
}

} // namespace
