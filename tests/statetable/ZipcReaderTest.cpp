/*
 * Builds ZIPC texts as lists of lines, feeds them to ReadZipcText and checks either the model it
 * fills or the reason it leaves in ReadError. Event and State give the lines of one member, Zipc
 * sets them into a complete file, and OneSlot narrows that to one event, one state and one action
 * block, so a case spells out just the part it is about. The reader returns 0 on success and -1 on
 * refusal. Tests that read more than once call ClearModel before each read, because xfer keeps its
 * model between them.
 */
#include "platform/core/CodePage.h"
#include "statetable/SttFixture.h"
#include "support/TestPaths.h"

#include <functional>

namespace {

QStringList Event(const QString &name, const QString &numbers = QStringLiteral("1 0 -1"),
                  const QString &qualifier = QString())
{
    // A member takes four lines: marker, numbers, name and qualifier. The third number is the
    // group, with -1 for none, as the display position cases below use it.
    return {"%StmCellEv%", numbers, name, qualifier};
}

QStringList State(const QString &name)
{
    return {"%StmCellSt%", "-1", name, ""};
}

// A whole file around its event, state and action sections.
QStringList Zipc(const QStringList &events, const QStringList &states, const QStringList &actions)
{
    // Each of the three lists passed in has to begin with its own count line, because only the
    // marker is added here. The remaining sections get a count of 0 and no entries.
    return QStringList{"%ZIPC STM TEXT FORMAT Ver1.01%", "%Header%", "見出し", "%Event%"} + events +
           QStringList{"%Event Group%", "0", "%State%"} + states +
           QStringList{"%State Group%", "0", "%Action%"} + actions +
           QStringList{"%Event Start Activity%", "0", "%Event End Activity%", "0",
                       "%State Start Activity%", "0", "%State End Activity%", "0",
                       "%State Mode Activity%",  "0"};
}

// One event and one state whose only slot holds the block.
QStringList OneSlot(const QStringList &block)
{
    return Zipc(QStringList{"1"} + Event("E"), QStringList{"1"} + State("S"), QStringList{"1", "0"} + block);
}

QStringList ChildTypes(const CXferZipcStruct &model)
{
    QStringList types;
    // Follows the order of the slots and not that of the stored texts. A slot of type 0 points to
    // a child text; another type, such as 6 for a nested parent, shows as its number.
    for (const stActionChildControl &slot : model.ActionChildControls) {
        QString text = QString::number(slot.Type);
        if (slot.Type == 0)
            text = model.ActionChildren[size_t(slot.TargetIndex)].Text;
        types << text;
    }
    return types;
}

QList<int64_t> DisplayIndexes(const CXferZipcStruct &model)
{
    QList<int64_t> indexes;
    for (const stEventMember &member : model.EventMembers)
        indexes << member.DisplayIndex;
    return indexes;
}

class ZipcReaderTest : public SttFixture
{
};

TEST_F(ZipcReaderTest, ReadsWhatTheFileHoldsWithItsTolerances)
{
    struct Case
    {
        const char *name;
        QStringList lines;
        // An ASSERT that fails inside a check returns from that lambda only, so the loop still
        // goes on to the next case.
        std::function<void(const CXferZipc &)> check;
    };
    // The outer parent announces two children, "a" and a nested parent, which in turn holds "b".
    const QStringList twoChildren = {"%StmAcParent%", "2 1 -1 0 0", "2", "%StmAcChild%", "-1 0", "a",
                                     "%StmAcParent%", "1 1 -1 0 0", "1", "%StmAcChild%", "-1 0", "b"};
    // The nested parent stands between "a" and "c". The outer parent's own three slots stay
    // together at 0 to 2, so "b" is moved behind them to slot 3, and the inner range runs from 3
    // to 3.
    const QStringList threeChildren = {"%StmAcParent%", "3 1 -1 0 0", "3", "%StmAcChild%", "-1 0", "a",
                                       "%StmAcParent%", "1 1 -1 0 0", "1", "%StmAcChild%", "-1 0", "b",
                                       "%StmAcChild%",  "-1 0",       "c"};
    const Case cases[] = {
        {"leading junk", QStringList{"ゴミ", "%Event%"} + OneSlot({"%StmCellAc%", "-1 1 1", ""}),
         [](const CXferZipc &x) {
             ASSERT_EQ(x.Model.Headers.size(), 1u);
             EXPECT_EQ(x.Model.Headers[0].Text, "見出し");
         }},
        {"kind suffixes",
         Zipc(QStringList{"1"} + Event("E@default@メッセージ型", "1 0 -1", "default"),
              QStringList{"1"} + State("S@default@並列"), {"1", "0", "%StmCellAc%", "-1 1 1", ""}),
         [](const CXferZipc &x) {
             // The kind suffix is cut off the name and kept as a number. "@default" leaves the
             // event's name as well but stays in the state's, which becomes "S@default".
             const stEventMember &e = x.Model.EventMembers[0];
             EXPECT_EQ(e.Texts[2], "E");
             EXPECT_EQ(e.Kind, 1);
             EXPECT_EQ(e.Qualifier, "default");
             const stStateMember &s = x.Model.StateMembers[0];
             EXPECT_EQ(s.Texts[2], "S@default");
             EXPECT_EQ(s.Kind, 2);
         }},
        {"the qualifier line decides",
         Zipc(QStringList{"1"} + Event("E@default"), QStringList{"1"} + State("S"),
              {"1", "0", "%StmCellAc%", "-1 1 1", ""}),
         [](const CXferZipc &x) { EXPECT_EQ(x.Model.EventMembers[0].Qualifier, ""); }},
        {"a short numbers line keeps the defaults", OneSlot({"%StmCellAc%", "-1 1 1", ""}),
         [](const CXferZipc &x) {
             const stEventMember &e = x.Model.EventMembers[0];
             EXPECT_EQ(e.Kind, 1);
             EXPECT_EQ(e.StartActivity, -1);
             EXPECT_EQ(e.Value3, -1);
         }},
        {"nested parent at the end", OneSlot(twoChildren),
         [](const CXferZipc &x) {
             EXPECT_EQ(ChildTypes(x.Model), (QStringList{"a", "6", "b"}));
         }},
        {"nested parent in the middle", OneSlot(threeChildren),
         [](const CXferZipc &x) {
             EXPECT_EQ(ChildTypes(x.Model), (QStringList{"a", "6", "c", "b"}));
             const stActionParent &inner = x.Model.ActionParents[1];
             EXPECT_EQ(inner.FirstChild, 3);
             EXPECT_EQ(inner.LastChild, 3);
         }},
        {"a child count of 0", OneSlot({"%StmAcParent%", "2 1 -1 0 0", "0", "%StmCellAc%", "-1 1 1", ""}),
         [](const CXferZipc &x) {
             // The announced count decides how many slots are made, here none, while GetChildCount
             // takes its 2 from the numbers line "2 1 -1 0 0".
             EXPECT_TRUE(x.Model.ActionChildControls.empty());
             EXPECT_EQ(x.Model.ActionParents[0].GetChildCount(), 2);
             // The cell after it is a slot of its own.
             ASSERT_EQ(x.Model.ActionControls.size(), 2u);
             EXPECT_EQ(x.Model.ActionControls[1].Type, 4);
         }},
        {"the line-break token of action texts loses its angle brackets, the texts keep their own",
         OneSlot({"%StmTrParent%", "3 1 -1 0", "3", "%StmAcChild%", "-1 0", "a<$%ZIPC_RET%$>b<c>",
                  "%StmAcChild%", "-1 0", "温度>80", "%StmTrChild%", "-1 0", "<t>"}),
         [](const CXferZipc &x) {
             EXPECT_EQ(x.Model.ActionChildren[0].Text, "a$%ZIPC_RET%$b<c>");
             EXPECT_EQ(x.Model.ActionChildren[1].Text, "温度>80");
             EXPECT_EQ(x.Model.ActionTransChildren[0].Text, "<t>");
         }},
        {"grouped events share a display position",
         Zipc(QStringList{"3"} + Event("A", "1 0 -1") + Event("B", "1 0 0") + Event("C", "1 0 0"),
              QStringList{"1"} + State("S"), {"3"}),
         [](const CXferZipc &x) {
             // A has no group and takes position 0, B opens group 0 at position 1, and C follows
             // in the same group and shares it.
             EXPECT_EQ(DisplayIndexes(x.Model), (QList<int64_t>{0, 1, 1}));
         }},
        {"an ungrouped event between",
         Zipc(QStringList{"3"} + Event("A", "1 0 0") + Event("B", "1 0 -1") + Event("C", "1 0 0"),
              QStringList{"1"} + State("S"), {"3"}),
         [](const CXferZipc &x) {
             // A and C have the same group, but B stands between them, so C gets a new position: a
             // position is shared only with a direct neighbour.
             EXPECT_EQ(DisplayIndexes(x.Model), (QList<int64_t>{0, 1, 2}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        xfer.ClearModel();
        ASSERT_EQ(xfer.ReadZipcText(c.lines), 0) << xfer.ReadError.toStdString();
        c.check(xfer);
    }
}

TEST_F(ZipcReaderTest, RefusesWhatItCannotReadWithAReason)
{
    // Three events by two states need six action slots. The case below announces five, and the
    // last read of this test announces six.
    const QStringList threeByTwo = QStringList{"3"} + Event("A") + Event("B") + Event("C");
    const QStringList twoStates = QStringList{"2"} + State("S") + State("T");
    const QStringList whole = OneSlot({"%StmCellAc%", "-1 1 1", ""});
    // Every action is a child of the one parent; all fit in the lines, not in the cap.
    QStringList crowded = {"%StmAcParent%", "1 1 -1 0 0", QString::number(CXferZipc::kMaxActions)};
    for (int64_t i = 0; i < CXferZipc::kMaxActions; ++i)
        crowded << "%StmAcChild%"
                << "-1 0"
                << "x";
    // The cases keep bare pointers to their error texts, so this array needs a name and has to
    // outlive them; a temporary would leave the pointer dangling.
    const QByteArray tooManyActions =
        "上限の" + QByteArray::number(CXferZipc::kMaxActions) + "を超えています";
    struct Case
    {
        const char *name;
        QStringList lines;
        const char *error;
    };
    // The truncated file ends on the "%State End Activity%" marker, so its count is missing. The
    // child count of 2147483647 is measured against the lines that remain, so it is refused before
    // room is made for it.
    const Case cases[] = {
        {"no header", {"%ZIPC STM TEXT FORMAT Ver1.01%", "%Event%"}, "ZIPC状態遷移表テキストではありません"},
        {"truncated", whole.mid(0, whole.size() - 3), "ファイルが"},
        {"five slots for three by two", Zipc(threeByTwo, twoStates, {"5"}),
         "アクションの数5がイベント数3×ステート数2と合いません"},
        {"children beyond the file", OneSlot({"%StmAcParent%", "1 1 -1 0 0", "2147483647"}),
         "残りの行数に収まりません"},
        {"more actions than the cap", OneSlot(crowded), tooManyActions.constData()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        xfer.ClearModel();
        EXPECT_EQ(xfer.ReadZipcText(c.lines), -1);
        EXPECT_TRUE(xfer.ReadError.contains(QString::fromUtf8(c.error))) << xfer.ReadError.toStdString();
    }
    xfer.ClearModel();
    // The same members with a count of six are accepted even without action blocks, which shows
    // that the count alone caused the refusal of five.
    EXPECT_EQ(xfer.ReadZipcText(Zipc(threeByTwo, twoStates, {"6"})), 0);
}

TEST_F(ZipcReaderTest, ParentsNestedPastTheCapAreRefused)
{
    QStringList block;
    // Each parent announces one child, which is the next parent, and the innermost holds a plain
    // action. Counts and lines agree throughout, so depth is the only ground for refusal.
    for (int i = 0; i < 300; ++i)
        block << "%StmAcParent%"
              << "1 1 -1 0 0"
              << "1";
    block << "%StmAcChild%"
          << "-1 0"
          << "x";
    EXPECT_EQ(xfer.ReadZipcText(OneSlot(block)), -1);
    EXPECT_TRUE(xfer.ReadError.contains("入れ子が深すぎます"));
}

// Files whose counts and ranges contradict each other: the reader must stay
// within the slots the file holds, neither reading before a slot it fills
// nor making room for more slots than the file has.
TEST_F(ZipcReaderTest, BrokenRangesStayWithinTheSlotsOfTheFile)
{
    for (const char *name : {"pull-from-before-1.txt", "pull-from-before-2.txt", "range-past-the-file.txt"}) {
        SCOPED_TRACE(name);
        QFile file(ZupTestData(QByteArray("/zipc/broken/").append(name).constData()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Their bytes are no text of any encoding; the reader takes them as CP932 would.
        const QStringList lines = CXferZipc::SplitZipcText(CodePage::FromCp932(file.readAll()));
        xfer.ClearModel();
        // The return value is left unchecked, since a broken file may be refused or read in part;
        // what counts is that the slots stay bounded by the number of lines.
        xfer.ReadZipcText(lines);
        EXPECT_LE(xfer.Model.ActionChildControls.size(), size_t(2 * lines.size()));
    }
}

TEST_F(ZipcReaderTest, LinesEndWithOrWithoutCarriageReturns)
{
    // The line end after "c" closes the third line and does not open an empty fourth one.
    EXPECT_EQ(CXferZipc::SplitZipcLines("a\r\nb\nc\r\n"), (QStringList{"a", "b", "c"}));
    // SplitZipcLines takes raw bytes and decodes them as CP932, two bytes to a character here,
    // whereas SplitZipcText above is given text already decoded.
    EXPECT_EQ(CXferZipc::SplitZipcLines("\x83\x58\x83\x65\x81\x5B\x83\x67"), QStringList{"ステート"});
}

} // namespace
