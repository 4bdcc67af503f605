#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct stLogicLine;

// The records of the state-transition model. Every record is copied by value.
// Fields named Value1, Value2, ... are integers of the ZIPC cell records that
// the model keeps and exchanges by their position in a cell line; the comment
// of each record gives those positions (1-based). Parse reads the decimal
// numbers of a cell line, separated by white space, into the fields at their
// positions; a line with fewer numbers leaves the remaining fields unchanged.

// The fixed words of the notation that the tables understand.
namespace SttWords {
inline constexpr char16_t Event[] = u"イベント";
inline constexpr char16_t State[] = u"ステート";
inline constexpr char16_t Action[] = u"アクション";
inline constexpr char16_t Condition[] = u"Cond";
inline constexpr char16_t ActionSwitchSuffix[] = u"@AcSw";
inline constexpr char16_t Otherwise[] = u"その他";
inline constexpr char16_t Negation[] = u"￢";
} // namespace SttWords

// The activity names, each the first text of an Attribute line.
enum class SttActivity {
    EventStart,
    EventEnd,
    StateStart,
    StateEnd,
    StateMode,
    StateMessageStart,
    StateMessageEnd,
    StateInMailStart,
    StateInMailEnd,
    StateFlagStart,
    StateFlagEnd,
    Count
};
const QString &ActivityName(SttActivity activity);
// The activity the text names, or Count.
SttActivity FindActivity(const QString &text);
bool IsEventActivity(SttActivity activity);
bool IsStateActivity(SttActivity activity);

// The kind suffixes by code.
const QStringList &EventKindTexts();   // 0 to 9
const QStringList &StateKindTexts();   // 0 to 3
const QStringList &CellKindTexts();    // 0 to 2
const QStringList &ContentKindTexts(); // 0 to 2
const QStringList &LoopKindTexts();    // 0 to 7

// The suffix of a text: from its last "@" to the end; empty without "@".
QString KindSuffix(const QString &text);

// A line of the ZIPC header section.
struct stZipcHeader
{
    int64_t Index = 0;
    QString Text;
};

// What events and event groups share. Texts: [0] the member (written inside
// "<" ">"), [1] the text between ">" and "{", [2] the event's name (inside
// "{" "}"), [3] the text after "}", [4] spare.
struct stAbstractEvent
{
    virtual ~stAbstractEvent() = default;

    int64_t Index = 0;
    int32_t Kind = 1;
    int64_t StartActivity = -1; // position in EventStartActivities
    int64_t EndActivity = -1;   // position in EventEndActivities
    QString Qualifier;          // "default" for the default event
    std::array<QString, 5> Texts;

    // "<member>particle{name}rest" when the member names one, else the name alone.
    QString GetDisplayText() const;
    QString GetKindText() const;
    // The name, "@" and the qualifier when there is one, then the kind text.
    QString GetQualifiedState() const;
    // Stores the text as the name and takes its kind suffixes off.
    void SplitKind(const QString &text);
};

// An event, one table row. Cell line: 1 Kind, 2 Value1, 3 GroupId,
// 4 StartActivity, 5 EndActivity, 6 to 15 Value2 to Value11.
struct stEventMember : stAbstractEvent
{
    int64_t DisplayIndex = 0;
    int64_t Value1 = 0;
    int64_t GroupId = -1; // the top-level event group the event belongs to
    int64_t Value2 = 0;
    int64_t Value3 = -1;
    int64_t Value4 = 0;
    std::array<int64_t, 7> Value5to11 = {-1, -1, -1, -1, -1, -1, -1};

    void Parse(const QString &line);
};

// An entry of the pre-order event group list: a group when ChildCount > 0,
// else a leaf that stands for EventMembers[MemberIndex]. Cell line:
// 1 MemberIndex, 2 Value1, 3 Kind, 4 Value2, 5 StartActivity, 6 EndActivity,
// 7 to 15 Value3 to Value11; ChildCount has a line of its own.
struct stEventGroup : stAbstractEvent
{
    int64_t GroupId = -1;
    int64_t Value1 = -1;
    int64_t Value2 = 0;
    int64_t Value3 = 0;
    int64_t Value4 = 0;
    std::array<int64_t, 7> Value5to11 = {-1, -1, -1, -1, -1, -1, -1};
    int64_t ChildCount = 0;
    int64_t MemberIndex = -1;

    void Parse(const QString &line);
};

struct stActivity
{
    int64_t Index = 0;
    QString Text;
};

// What states and state groups share; Texts as for events, [2] the state's name.
struct stAbstractState
{
    virtual ~stAbstractState() = default;

    int64_t Index = 0;
    int64_t StartActivity = -1;
    int64_t EndActivity = -1;
    int64_t ModeActivity = -1;
    int64_t MessageStartActivity = -1; // in StateStartActivities
    int64_t MessageEndActivity = -1;   // in StateEndActivities
    int64_t InMailStartActivity = -1;
    int64_t InMailEndActivity = -1;
    int64_t FlagStartActivity = -1;
    int64_t FlagEndActivity = -1;
    int32_t Kind = 0;
    std::array<QString, 5> Texts;

    QString GetDisplayText() const;
    QString GetKindText() const;
    QString GetTextWithKind() const;
    void SplitKind(const QString &text);
    // The nine activity fields in their cell-line order.
    std::array<int64_t *, 9> Activities();
};

// A state, one table column. Cell line: 1 GroupId, 2 to 10 the nine
// activities, 11 Value1, 12 Kind, 13 Value2, 14 Value3, 15 Value4.
struct stStateMember : stAbstractState
{
    int64_t DisplayIndex = 0;
    int64_t GroupId = -1;
    int64_t Value1 = 0;
    int64_t Value2 = -1;
    int64_t Value3 = 0;
    int64_t Value4 = 0;

    void Parse(const QString &line);
};

// An entry of the pre-order state group list. Cell line: 1 MemberIndex,
// 2 Value1, 3 StartActivity, 4 EndActivity, 5 ModeActivity, 6 to 12 Value2
// to Value8, 13 Kind, 14 Value9, 15 Value10, 16 Value11.
struct stStateGroup : stAbstractState
{
    int64_t GroupId = 0;
    int64_t MemberIndex = -1;
    std::array<int64_t, 7> Value1to7 = {-1, -1, -1, -1, -1, -1, -1};
    int64_t Value8 = 0;
    int64_t Value9 = -1;
    int64_t Value10 = 0;
    int64_t Value11 = 0;
    int64_t ChildCount = 0;

    void Parse(const QString &line);
};

// One table cell: Index is the cell number (row * ColumnCount + column).
// Type 0 empty, 4 ActionCells, 5 ActionTransParents, 6 ActionParents.
struct stActionControl
{
    int64_t Index = 0;
    int64_t Type = 0;
    int64_t TargetIndex = 0;
};

// A plain cell. Cell line: 1 Value1, 2 CellKind, 3 ContentKind; Text on its own line.
struct stActionCell
{
    int64_t Index = 0;
    int64_t Value1 = -1;
    int64_t CellKind = 0;    // 0 normal, 1 ignore, 2 impossible, -1 unknown suffix
    int64_t ContentKind = 1; // 0 none, 1 action, 2 state
    QString Text;

    QString GetCellKindText() const;
    QString GetContentKindText() const;
    QString GetTextWithKind() const;
    void SplitKind(const QString &text);
    void Parse(const QString &line);
};

// A parent owns the Columns x Rows entries of ActionChildControls from
// FirstChild to LastChild.
struct stAbstractActionParent
{
    virtual ~stAbstractActionParent() = default;

    int64_t Index = 0;
    int64_t Columns = 0;
    int64_t Rows = 0;
    int64_t Value1 = 0;
    int64_t Value2 = 0;
    int64_t FirstChild = 0;
    int64_t LastChild = 0;

    int64_t GetChildCount() const { return Columns * Rows; }
    void ShiftChildren(int64_t delta);
};

// Cell line: Columns, Rows, Value1, Value2.
struct stActionTransParent : stAbstractActionParent
{
    void Parse(const QString &line);
};

// Cell line: Columns, Rows, Value1, Value2, LoopKind.
struct stActionParent : stAbstractActionParent
{
    int64_t LoopKind = 0;

    QString GetLoopKindText() const;
    void Parse(const QString &line);
};

// Type names the array of TargetIndex: 0 ActionChildren, 1 ActionTransChildren,
// 2 ActionCondChildren, 3 ActionSwitchChildren, 5 ActionTransParents, 6 ActionParents.
struct stActionChildControl
{
    int64_t Index = 0;
    int64_t TargetIndex = 0;
    int64_t Type = 0;
};

// Cell line: Value1, Value2; Text on its own line.
struct stAbstractActionChild
{
    virtual ~stAbstractActionChild() = default;

    int64_t Index = 0;
    int64_t Value1 = -1;
    int64_t Value2 = 0;
    QString Text;

    void Parse(const QString &line);
};
struct stActionChild : stAbstractActionChild
{
};
struct stActionTransChild : stAbstractActionChild
{
};
struct stActionSwitchChild : stAbstractActionChild
{
};
// Cell line: Value1, Value2, ActionSwitchFlag (1 for the child of an action switch).
struct stActionCondChild : stAbstractActionChild
{
    int64_t ActionSwitchFlag = 0;

    void Parse(const QString &line);
};

// A logic line in its role for the table. Line points into the logic of a
// unit function and is valid only until that logic is edited.
struct stAbstractWork
{
    virtual ~stAbstractWork() = default;

    int64_t Index = 0;
    int64_t LinePosition = 0; // position in CXferZipc::Lines
    const stLogicLine *Line = nullptr;

    bool IsActivity(SttActivity activity) const;
    bool IsEventStartActivity() const { return IsActivity(SttActivity::EventStart); }
    bool IsEventEndActivity() const { return IsActivity(SttActivity::EventEnd); }
    bool IsStateStartActivity() const { return IsActivity(SttActivity::StateStart); }
    bool IsStateEndActivity() const { return IsActivity(SttActivity::StateEnd); }
    bool IsStateModeActivity() const { return IsActivity(SttActivity::StateMode); }
    bool IsStateMessageStartActivity() const { return IsActivity(SttActivity::StateMessageStart); }
    bool IsStateMessageEndActivity() const { return IsActivity(SttActivity::StateMessageEnd); }
    bool IsStateInMailStartActivity() const { return IsActivity(SttActivity::StateInMailStart); }
    bool IsStateInMailEndActivity() const { return IsActivity(SttActivity::StateInMailEnd); }
    bool IsStateFlagStartActivity() const { return IsActivity(SttActivity::StateFlagStart); }
    bool IsStateFlagEndActivity() const { return IsActivity(SttActivity::StateFlagEnd); }
    bool IsAction() const;
    bool IsTransition() const;
    bool IsCondition() const;
    bool IsActionSwitch() const;
};
struct stEventWork : stAbstractWork
{
};
struct stStateWork : stAbstractWork
{
};
// A line placed in a cell: its row and column and their path keys.
struct stActionWork : stAbstractWork
{
    int64_t Row = 0;
    int64_t Column = 0;
    QString EventPath;
    QString StatePath;
};

// Trees of events and states while their headers are built.
template <typename Record> struct stSttTree
{
    std::vector<std::unique_ptr<stSttTree>> Children;
    stSttTree *Parent = nullptr;
    Record Value;

    stSttTree &AddChild(const Record &record)
    {
        auto node = std::make_unique<stSttTree>();
        node->Value = record;
        node->Parent = this;
        Children.push_back(std::move(node));
        return *Children.back();
    }
    // Siblings that show the same member and name become one node: the later
    // ones hand their children, in order, to the first one.
    void MergeDuplicateSiblings();
    // The position of the node's top-level group among the root's children
    // that have children; -1 for the root or a top-level node without children.
    int64_t GetTopGroupPosition() const;
};
using stEventTree = stSttTree<stAbstractEvent>;
using stStateTree = stSttTree<stAbstractState>;

// A node of a table header: the root (empty name), groups and leaves.
struct stWorkTree
{
    std::vector<std::unique_ptr<stWorkTree>> Children;
    stWorkTree *Parent = nullptr;
    QString Name;

    stWorkTree &AddChild(const QString &name);
    int64_t GetSpan() const;  // number of leaves below, 1 for a leaf
    int64_t GetDepth() const; // 0 for a leaf
    int64_t GetLevel() const; // 0 for the root
};
