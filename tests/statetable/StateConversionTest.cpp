/*
 * Writes small pieces of logic as text lines, converts them to the state table model and checks
 * the rows, columns, members, groups and actions that come out. Event blocks give the rows and
 * state blocks the columns; other conditions do not open any. Convert clears the model, reads the
 * header lines, turns the lines into works and then builds events and states from these, in that
 * order. Several tests go further, to the finished table page, the export model or the header
 * tree, and others check the messages and line changes a conversion leaves behind.
 */
#include "statetable/SttFixture.h"

namespace {

class StateConversionTest : public SttFixture
{
  protected:
    // Returns -1 if the header lines cannot be read, otherwise the result of the conversion.
    // Events and states are built after a success alone, and a side without works is skipped, as
    // in logic with no state block.
    int Convert(bool withChildren = false)
    {
        xfer.ClearModel();
        if (xfer.ReadHeaderLines() < 0)
            return -1;
        // The 0 asks for a silent conversion; with 1, lines that cannot be converted are listed in
        // the results pane.
        const int result = xfer.ConvertLogicToModel(0, withChildren);
        if (result == 0 && !xfer.Model.EventWorks.empty())
            xfer.BuildEvents();
        if (result == 0 && !xfer.Model.StateWorks.empty())
            xfer.BuildStates();
        return result;
    }

    // The row paths of the last conversion, in row order, from the action works.
    QStringList RowPaths() const
    {
        QStringList paths;
        for (const stActionWork &work : xfer.Model.TableWorks) {
            // Works carry their row number, so the list grows to fit; a row without any work is
            // left as an empty string.
            while (paths.size() <= work.Row)
                paths.append(QString());
            paths[work.Row] = work.EventPath;
        }
        return paths;
    }
};

TEST_F(StateConversionTest, CommentsBeforeTheFirstHeaderAreHeaderLines)
{
    Write({"comment 一行目", "comment 二行目", "if イベント=A", "Do アクション=a", "endif", "comment 後"});
    ASSERT_EQ(Convert(), 0);
    // The third comment comes after the block and does not count. Header indexes start at 0.
    ASSERT_EQ(xfer.Model.Headers.size(), 2u);
    EXPECT_EQ(xfer.Model.Headers[1].Index, 1);
    EXPECT_EQ(xfer.Model.Headers[1].Text, "二行目");
}

TEST_F(StateConversionTest, IfAndElseBranchesAreRowsWithNegatedValues)
{
    struct Case
    {
        QString value;
        QStringList paths;
    };
    const Case cases[] = {
        {"A", {"~<イベント>{A}~", "~<イベント>{￢A}~"}},
        {"￢A", {"~<イベント>{￢A}~", "~<イベント>{￢￢A}~"}},
    };
    for (const Case &c : cases) {
        // Write appends to the function, so the lines of the previous case have to go first.
        function->Lines.clear();
        Write({"if イベント=" + c.value, "Do アクション=a", "else", "Do アクション=b", "endif"});
        ASSERT_EQ(Convert(), 0);
        EXPECT_EQ(RowPaths(), c.paths);
        EXPECT_EQ(xfer.RowCount, 2);
        // Without a state block every line falls into the one column "~".
        EXPECT_EQ(xfer.ColumnCount, 1);
        ASSERT_EQ(xfer.Model.EventMembers.size(), 2u);
        EXPECT_EQ(xfer.Model.EventMembers[1].Kind, 1);
    }
}

TEST_F(StateConversionTest, RepeatedCaseValueIsRenamedAsOneUndoStepAndReported)
{
    Write({"switch イベント", "case X", "Do アクション=a", "case X", "Do アクション=b", "case X", "elsw",
           "Do アクション=c", "endsw"});
    ASSERT_EQ(Convert(), 0);

    EXPECT_EQ(function->Lines[3].Parts[0].Text, "X(1)");
    EXPECT_EQ(function->Lines[5].Parts[0].Text, "X(2)");
    // Two lines are rewritten and the document is marked as modified twice, but there is a single
    // undo step for the function.
    EXPECT_EQ(host.undoSteps, (QList<CZupFunction *>{function}));
    EXPECT_EQ(host.rewritten, (QList<qsizetype>{3, 5}));
    EXPECT_EQ(services.modifiedCount, 2);
    ASSERT_EQ(services.results.size(), 2);
    EXPECT_EQ(services.results[0].text, "caseの名称{X}を[X(1)]に変更");
    EXPECT_EQ(EventNames(), (QStringList{"X", "X(1)", "X(2)", "その他"}));
    EXPECT_EQ(RowPaths().last(), "~<イベント>{その他}~");
}

TEST_F(StateConversionTest, SilentConversionKeepsTheResultsPane)
{
    services.results.append({QStringLiteral("inspection finding"), 0, 0});
    Write({"if イベント=A", "Do アクション=a", "endif"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(services.results.size(), 1);
    EXPECT_EQ(services.showResultsCount, 0);
}

TEST_F(StateConversionTest, ReportingListsLinesAfterTheDefaultBranchOfAConditionSwitch)
{
    Write({"if イベント=A", "switch Cond", "case c1", "Do アクション=a", "elsw", "Do アクション=lost",
           "endsw", "endif"});
    xfer.ClearModel();
    services.results.append({QStringLiteral("old"), 0, 0});
    ASSERT_EQ(xfer.ConvertLogicToModel(1, false), 0);
    // The earlier "old" entry is gone: a reporting conversion starts the pane afresh with a
    // heading and one entry. The 6 is the line number counted from 1, for the line at index 5.
    ASSERT_EQ(services.results.size(), 2);
    EXPECT_EQ(services.results[0].text, "── 以下の記述は変換されません ──");
    EXPECT_EQ(services.results[1].text, "6\tDo<アクション>{lost}");
}

TEST_F(StateConversionTest, ActionBeforeANestedBlockIsSpreadIntoItsBranches)
{
    Write({"if イベント=A", "Do アクション=early", "if イベント=B", "Do アクション=b", "else",
           "Do アクション=nb", "endif", "endif"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(xfer.RowCount, 2);
    // Entries read row,column:text. The action "early" stands before the inner block, so it is
    // repeated in both of its branches, ahead of their own actions.
    EXPECT_EQ(ActionPlaces(), (QStringList{"0,0:early", "0,0:b", "1,0:early", "1,0:nb"}));
}

// An action of the event's other branch, outside the state block, belongs to both
// state columns of its row: in the model, on the table page and in the ZIPC export.
TEST_F(StateConversionTest, ActionUnderALessSpecificStateReachesEveryColumnThatRefinesIt)
{
    Write({"if イベント=E1", "if ステート=S1", "Do アクション=a", "else", "Do アクション=b", "endif", "else",
           "Do アクション=c", "endif"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(ActionPlaces(), (QStringList{"0,0:a", "0,1:b", "1,0:c", "1,1:c"}));

    xfer.UpdateStateTransitionTable(1, false);
    ASSERT_EQ(xfer.Cells().size(), 2u);
    EXPECT_EQ(xfer.Cells()[1][0], xfer.Cells()[1][1]);
    EXPECT_TRUE(xfer.Cells()[1][1].contains(QStringLiteral("{c}"))) << xfer.Cells()[1][1].toStdString();

    xfer.ClearModel();
    ASSERT_EQ(xfer.BuildExportModel(), 0);
    QStringList slots;
    // The slots point into the cell texts by index, so reading them through TargetIndex shows that
    // "c" fills both columns of the second row.
    for (const stActionControl &slot : xfer.Model.ActionControls)
        slots << xfer.Model.ActionCells[size_t(slot.TargetIndex)].Text;
    EXPECT_EQ(slots, (QStringList{"a", "b", "c", "c"}));
}

TEST_F(StateConversionTest, LinesInsideATransparentIfBelongToTheBranchCell)
{
    Write({"if イベント=A", "if 温度=高", "Do アクション=a", "endif", "endif"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(ActionPlaces(), (QStringList{"0,0:a"}));
    // The condition on 温度 is neither event nor state, so it opens no row; its if line, the action
    // and its endif are kept as three works of the one cell.
    ASSERT_EQ(xfer.Model.TableWorks.size(), 3u);
    EXPECT_EQ(xfer.Model.TableWorks[0].Line->Parts[0].Text, "温度");
}

TEST_F(StateConversionTest, OnlyTheFirstBlockIsConverted)
{
    Write({"Do アクション=before", "if イベント=A", "endif", "if イベント=B", "Do アクション=b", "endif"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(xfer.RowCount, 1);
    EXPECT_TRUE(xfer.Model.ActionWorks.empty());
}

TEST_F(StateConversionTest, CalledFunctionsTakePartOnlyWithChildren)
{
    CZupFunction &callee = Create(QStringLiteral("G"));
    Write(callee, {"Do アクション=inner"});
    Write({"if イベント=A"});
    AppendFnLine(*function, callee.InternalID);
    Write({"endif"});

    ASSERT_EQ(Convert(false), 0);
    EXPECT_TRUE(xfer.Model.ActionWorks.empty());
    // Without children the call line itself is the one work in the table; with them the action
    // inside G lands in the cell of the calling branch.
    EXPECT_EQ(xfer.Model.TableWorks.size(), 1u);
    ASSERT_EQ(Convert(true), 0);
    EXPECT_EQ(ActionPlaces(), (QStringList{"0,0:inner"}));
}

TEST_F(StateConversionTest, LogicWithoutHeadersGivesAnEmptyTable)
{
    Write({"Do アクション=a"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(xfer.RowCount, 0);
    EXPECT_EQ(xfer.ColumnCount, 0);
}

TEST_F(StateConversionTest, MissingClosingLineFailsAndWritesNoTable)
{
    // The outer if has no endif of its own; the one at the end closes the inner block.
    Write({"if ステート=S", "if イベント=A", "Do アクション=a", "else", "endif"});
    ASSERT_EQ(Convert(), -1);
    xfer.UpdateStateTransitionTable(1, false);
    EXPECT_FALSE(QFile::exists(host.TablePath()));
    EXPECT_EQ(host.shown, 0);
}

TEST_F(StateConversionTest, EventBranchWithANestedBlockBecomesAGroup)
{
    Write({"if ステート=S", "if イベント=A", "if イベント=B", "Do アクション=b", "else", "endif", "else",
           "Do アクション=na", "endif", "endif"});
    ASSERT_EQ(Convert(), 0);
    const auto &groups = xfer.Model.EventGroups;
    ASSERT_EQ(groups.size(), 3u);
    // Event A contains another event block and so becomes a group with two children, B and ￢B. Its
    // else branch ￢A has no inner block and stays outside any group, shown by the GroupId -1.
    EXPECT_EQ(groups[0].ChildCount, 2);
    EXPECT_EQ(groups[0].GroupId, 0);
    EXPECT_EQ(groups[0].Texts[2], "A");
    EXPECT_EQ(groups[1].MemberIndex, 0);
    EXPECT_EQ(groups[2].MemberIndex, 1);
    EXPECT_EQ(EventNames(), (QStringList{"B", "￢B", "￢A"}));
    EXPECT_EQ(xfer.Model.EventMembers[0].GroupId, 0);
    EXPECT_EQ(xfer.Model.EventMembers[2].GroupId, -1);
}

TEST_F(StateConversionTest, SameEventsUnderTwoStatesAreMergedAndActivitiesShared)
{
    Write({"switch ステート", "case S1", "if イベント=A", "Attr イベントスタートアクティビティ=X",
           "Do アクション=a1", "else", "endif", "case S2", "if イベント=A",
           "Attr イベントスタートアクティビティ=X", "Attr ステートモードアクティビティ=M", "Do アクション=a2",
           "else", "endif", "endsw"});
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(EventNames(), (QStringList{"A", "￢A"}));
    // Both states name the activity X, which is stored once and referred to by its index 0; -1
    // stands for no activity.
    ASSERT_EQ(xfer.Model.EventStartActivities.size(), 1u);
    EXPECT_EQ(xfer.Model.EventStartActivities[0].Text, "X");
    EXPECT_EQ(xfer.Model.EventMembers[0].StartActivity, 0);
    EXPECT_EQ(xfer.Model.EventMembers[1].StartActivity, -1);
    // The state activity inside the event block is read by the state walk.
    ASSERT_EQ(xfer.Model.StateMembers.size(), 2u);
    EXPECT_EQ(xfer.Model.StateMembers[1].ModeActivity, 0);
    EXPECT_EQ(ActionPlaces(), (QStringList{"0,0:a1", "0,1:a2"}));
}

TEST_F(StateConversionTest, UnclosedBlockLosesItsLastBranch)
{
    Write({"if ステート=S", "switch イベント", "case A", "case B", "case C"});
    EXPECT_EQ(Convert(), -1);
    // Convert stops before building events when it fails, so they are built here by hand. A and B
    // are ended by the case that follows them, while C has nothing after it and is left out.
    xfer.BuildEvents();
    EXPECT_EQ(EventNames(), (QStringList{"A", "B"}));
}

TEST_F(StateConversionTest, MemberNamingNoGroupStandsUngrouped)
{
    // The model holds no groups at all, so 7 refers to nothing; the member must then hang directly
    // under the root of the tree and not disappear.
    xfer.Model.EventMembers.emplace_back().GroupId = 7;
    xfer.Model.EventMembers[0].Texts[2] = QStringLiteral("lost");
    stWorkTree tree;
    xfer.BuildHeaderTree(tree, true);
    ASSERT_EQ(tree.Children.size(), 1u);
    EXPECT_EQ(tree.Children[0]->Name, "lost");
    EXPECT_TRUE(tree.Children[0]->Children.empty());
}

} // namespace
