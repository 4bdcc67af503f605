#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CXferZipc;
struct stActionWork;

// What a cell element is: the Kind of a temporary control or child.
namespace ActionElementKind {
inline constexpr int Action = 1;
inline constexpr int Transition = 2;
inline constexpr int ConditionSwitch = 4;
inline constexpr int ActionSwitch = 8;
} // namespace ActionElementKind

// Loop marks of an element, and the flag of a switch that holds a transition.
namespace ActionLoopMark {
inline constexpr int While = 0x200;
inline constexpr int DoWhile = 0x400;
inline constexpr int SwitchWithTransition = 0x1000;
} // namespace ActionLoopMark

// An action, transition or switch of a cell: at the top of the cell (a
// control) or inside a condition body (a child, linked to its siblings).
struct stActionTempElement
{
    int Kind = 0;
    int LoopKind = 0;
    int64_t LoopCount = 0;
    int64_t LoopText = -1;
    int64_t TargetIndex = 0;
    int64_t PrevSibling = -1;
    int64_t NextSibling = -1;
};

struct stActionTempSwitch
{
    int32_t Kind = 0;
    QString Text;
    // -1 until the switch has a condition.
    int64_t FirstCondition = -1;
};

struct stActionTempCond
{
    QString Text;
    // -1 while nothing stands under the condition.
    int64_t FirstChild = -1;
    int64_t PrevCondition = -1;
    int64_t NextCondition = -1;
};

// Turns the action works of every cell into the ZIPC action records of the
// model: plain cells, and parents whose child tables hold actions,
// transitions, conditions, switch subjects and further parents. Parents
// refer to their children by position ranges, so the order in which records
// are created is part of the result.
class CZipcActionCells
{
  public:
    explicit CZipcActionCells(CXferZipc &xfer) : m_xfer(xfer) {}

    // 0, or -1 after an invalid loop count or an unbalanced switch was reported.
    int Build();

  private:
    struct ChainEntry
    {
        int Kind = 0;
        int LoopKind = 0;
        int64_t LoopCount = 0;
        int64_t LoopText = -1;
        int64_t TargetIndex = 0;
        int64_t Next = -1;
        int64_t BodyStart = -1;
        int64_t Source = 0;
    };
    using Chain = std::vector<ChainEntry>;
    // A child control that waits for its parent: the chain element it stands
    // for, or the whole chain when wrapper is set.
    struct NestedEntry
    {
        bool wrapper = false;
        int64_t element = 0;
        int64_t control = 0;
    };
    using NestedList = std::vector<NestedEntry>;

    int Collect(const stActionWork &work);
    int PlaceElement(stActionTempElement element);
    int AddAction(const stActionWork &work);
    int AddSwitch(int kind, const QString &member);
    void AddCondition(const QString &text);
    int FlushCell();
    void ClearCell();

    Chain LoadControls() const;
    Chain LoadSiblings(int64_t first) const;
    int FoldLoops(Chain &chain);
    int64_t MeasureChain(const Chain &chain, int64_t start, int &flags) const;
    bool SwitchHoldsTransition(int64_t switchIndex) const;
    int GetSwitchParentType(int64_t switchIndex) const;

    int64_t AddChildControl(int64_t type, int64_t target);
    void AddEntryControl(const Chain &chain, int64_t position, NestedList &nested);
    void AddChildControls(const Chain &chain, NestedList &nested, bool wrapper);
    int BuildNestedParent(const Chain &chain, const NestedEntry &entry);
    void BuildSwitchParent(int64_t switchIndex, std::vector<int64_t> &firstChildren);
    int BuildBodies(const std::vector<int64_t> &firstChildren, bool wrapper);
    void AddParent(int64_t type, int64_t columns, int64_t rows, int64_t loopKind);

    int ReportLoopError(const QString &lineText);
    int ReportSwitchError(const stActionWork &work);
    static int64_t ReadLoopCount(const QString &value, const QString &mark);
    QString WorkLineText(const stActionWork &work) const;

    CXferZipc &m_xfer;
    std::vector<stActionTempElement> m_controls;
    std::vector<stActionTempElement> m_children;
    QStringList m_functions;
    QStringList m_transitions;
    std::vector<stActionTempSwitch> m_switches;
    std::vector<stActionTempCond> m_conditions;
    // Per switch level: the open switch and the work of its switch line.
    std::vector<int64_t> m_openSwitches;
    std::vector<const stActionWork *> m_openSwitchWorks;
};
