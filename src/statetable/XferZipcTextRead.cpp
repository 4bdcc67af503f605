/*
 * Turns the lines of a ZIPC state-table text into the lists of a CXferZipc's model. One cursor
 * walks the lines once, and the section readers share it, each leaving it just behind the tag that
 * closes its section, so they must run in file order. Actions are first stored depth first as the
 * file lists them, then the child slots are moved so that a parent's direct children lie side by
 * side, and last the child lists are put in slot order. A failing step returns -1 up the chain
 * with its message kept for ReadError, and what was read until then stays in the model.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "platform/core/TextEncoding.h"
#include "statetable/CXferZipc.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// Deeper nesting than logic can express comes only from a crafted file.
constexpr int kMaxParentDepth = 200;
// A child block is at least its tag, its numbers and its text.
constexpr int64_t kLinesPerChild = 3;
// Serves as a slot type, so it must stay apart from the types in use: 0 to 3 for children, 5 and 6
// for parents.
constexpr int64_t kPlaceholder = -1;

// Picks the language at the moment of the call, so a message keeps the language it was made in.
// Both strings must carry the same %1, %2 markers, since callers fill them with arg() without
// knowing which was chosen.
QString Text(const char *english, const char *japanese)
{
    return QString::fromUtf8(CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()) ? japanese
                                                                                            : english);
}

// Holds a number from the file within 32 bits before it goes into range arithmetic; 5000000000
// becomes 2147483647.
int64_t ClampTo32(int64_t value)
{
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
}

bool IsParentTag(const QString &line)
{
    return line == u"%StmTrParent%" || line == u"%StmAcParent%";
}

// The result doubles as the slot type that AddChild stores and Renumber looks for, so the numbers
// must agree in all three places. -1 means the line is no child tag.
int ChildTagType(const QString &line)
{
    if (line == u"%StmAcChild%")
        return 0;
    if (line == u"%StmTrChild%")
        return 1;
    if (line == u"%StmCondChild%")
        return 2;
    if (line == u"%StmAcSwChild%")
        return 3;
    return -1;
}

// Reads the lines of a ZIPC state-table text into an emptied model.
class CZipcTextReader
{
  public:
    // Keeps references, so the lines and the CXferZipc must outlive the reader. List positions
    // serve as indices and nothing here clears the lists, so the model must come in empty.
    CZipcTextReader(CXferZipc &xfer, const QStringList &lines)
        : m_xfer(xfer), m_model(xfer.Model), m_lines(lines)
    {
    }

    int Read()
    {
        // The || stops at the first section that fails. ReadActions also relies on the row and
        // column counts that ReadEvents and ReadStates have stored by then.
        if (ReadHeader() < 0 || ReadEvents() < 0 || ReadEventGroups() < 0 || ReadStates() < 0 ||
            ReadStateGroups() < 0 || ReadActions() < 0 || ReadActivities() < 0)
            return -1;
        return 0;
    }

    QString Error() const { return m_error; }

  private:
    // Hands out the next line and moves on; at the end it returns false and leaves the line
    // untouched. The moved cursor equals the one-based number of the line just read, which is why
    // messages can print m_at as it is.
    bool Next(QString &line)
    {
        if (m_at >= m_lines.size()) {
            // An error that is already set is the more exact one and is kept.
            if (m_error.isEmpty())
                m_error = Text("The file ends early, at line %1.", "ファイルが%1行目で途中で終わっています。")
                              .arg(m_lines.size() + 1);
            return false;
        }
        line = m_lines[m_at++];
        return true;
    }

    bool NextCount(int64_t &count)
    {
        QString line;
        if (!Next(line))
            return false;
        count = ParseLenientInt(line);
        return true;
    }

    // Returns -1 so that a caller can record the message and leave in one statement. Unlike Next,
    // it replaces an earlier message.
    int Fail(const QString &error)
    {
        m_error = error;
        return -1;
    }

    int ReadHeader()
    {
        QString line;
        // Lines ahead of the header tag are skipped. The end is tested here rather than through
        // Next so that a text of another kind gets its own message instead of "ends early".
        do {
            if (m_at >= m_lines.size())
                return Fail(Text("This is no ZIPC state-table text: it has no \"%Header%\" line.",
                                 "ZIPC状態遷移表テキストではありません（\"%Header%\"の行がありません）。"));
            line = m_lines[m_at++];
        } while (line != u"%Header%");
        // Everything up to the event tag is kept as a header line, blank lines included.
        while (Next(line)) {
            if (line == u"%Event%")
                return 0;
            m_model.Headers.push_back({int64_t(m_model.Headers.size()), line});
        }
        return -1;
    }

    int ReadEvents()
    {
        QString line;
        // The count becomes the row count but does not steer the loop below, which runs until the
        // next section's tag.
        if (!NextCount(m_xfer.RowCount) || !Next(line))
            return -1;
        while (line != u"%Event Group%") {
            if (line == u"%StmCellEv%") {
                stEventMember member;
                // An event block is four lines: tag, numbers, name, qualifier. All are taken
                // before anything is stored, so a block cut off by the end of the file leaves no
                // half-filled member.
                QString numbers, name, qualifier;
                if (!Next(numbers) || !Next(name) || !Next(qualifier))
                    return -1;
                member.Parse(numbers);
                member.SplitKind(name);
                member.Qualifier = qualifier;
                member.Index = int64_t(m_model.EventMembers.size());
                m_model.EventMembers.push_back(member);
            }
            if (!Next(line))
                return -1;
        }
        m_model.NumberEventMembers();
        return 0;
    }

    int ReadEventGroups()
    {
        QString line;
        // The group count is read just to step over its line; the closing tag decides where the
        // list ends.
        int64_t unused = 0;
        if (!NextCount(unused) || !Next(line))
            return -1;
        while (line != u"%State%") {
            if (line == u"%StmGrpEv%") {
                stEventGroup group;
                QString numbers, name, qualifier;
                // A group has one line more than a plain event, its child count.
                if (!Next(numbers) || !Next(name) || !Next(qualifier) || !NextCount(group.ChildCount))
                    return -1;
                group.Parse(numbers);
                group.SplitKind(name);
                group.Qualifier = qualifier;
                group.Index = int64_t(m_model.EventGroups.size());
                m_model.EventGroups.push_back(group);
            }
            if (!Next(line))
                return -1;
        }
        m_model.NumberEventGroups();
        return 0;
    }

    int ReadStates()
    {
        QString line;
        if (!NextCount(m_xfer.ColumnCount) || !Next(line))
            return -1;
        while (line != u"%State Group%") {
            if (line == u"%StmCellSt%") {
                stStateMember member;
                // The third line after the tag has to be there to keep the cursor in step, but its
                // content is not kept.
                QString numbers, name, dropped;
                if (!Next(numbers) || !Next(name) || !Next(dropped))
                    return -1;
                member.Parse(numbers);
                member.SplitKind(name);
                member.Index = int64_t(m_model.StateMembers.size());
                m_model.StateMembers.push_back(member);
            }
            if (!Next(line))
                return -1;
        }
        m_model.NumberStateMembers();
        return 0;
    }

    int ReadStateGroups()
    {
        QString line;
        int64_t unused = 0;
        if (!NextCount(unused) || !Next(line))
            return -1;
        while (line != u"%Action%") {
            if (line == u"%StmGrpSt%") {
                stStateGroup group;
                QString numbers, name, dropped;
                if (!Next(numbers) || !Next(name) || !Next(dropped) || !NextCount(group.ChildCount))
                    return -1;
                group.Parse(numbers);
                group.SplitKind(name);
                group.Index = int64_t(m_model.StateGroups.size());
                m_model.StateGroups.push_back(group);
            }
            if (!Next(line))
                return -1;
        }
        m_model.NumberStateGroups();
        return 0;
    }

    int ReadActions()
    {
        int64_t slots = 0;
        if (!NextCount(slots))
            return -1;
        // The action count must equal rows times columns: 3 events and 4 states need 12. This is
        // checked before any block is read, so a mismatch leaves the action lists empty.
        if (slots != m_xfer.RowCount * m_xfer.ColumnCount)
            return Fail(Text("Line %1: %2 actions do not fill %3 events × %4 states.",
                             "%1行目: アクションの数%2がイベント数%3×ステート数%4と合いません。")
                            .arg(m_at)
                            .arg(slots)
                            .arg(m_xfer.RowCount)
                            .arg(m_xfer.ColumnCount));
        QString line;
        if (!Next(line))
            return -1;
        // Blocks met here are at top level, depth 0. Each reads its own lines, nested blocks
        // included, so the next line taken is again a tag or a line to pass over.
        while (line != u"%Event Start Activity%") {
            if (ReadBlock(line, false, 0) < 0 || !Next(line))
                return -1;
        }
        // The order matters: Renumber sorts the child lists by slot order, which is final only
        // after the rearranging.
        RearrangeChildSlots();
        RenumberChildren();
        return 0;
    }

    // A block that the line starts; any other line is passed over.
    int ReadBlock(const QString &tag, bool nested, int depth)
    {
        // Cells return before the counter below, so they do not use up the limit for parents and
        // children.
        if (tag == u"%StmCellAc%")
            return ReadCell();
        // Putting the actions in order takes time in the square of their number.
        if ((IsParentTag(tag) || ChildTagType(tag) >= 0) && ++m_actions > CXferZipc::kMaxActions)
            return Fail(Text("Line %1: the table holds more than %2 actions.",
                             "%1行目: アクションの数が上限の%2を超えています。")
                            .arg(m_at)
                            .arg(CXferZipc::kMaxActions));
        // 5 and 6 name the list the parent goes to; ParentAt makes the same choice when it looks
        // the parent up again.
        if (IsParentTag(tag))
            return ReadParent(tag == u"%StmTrParent%" ? 5 : 6, nested, depth);
        if (const int type = ChildTagType(tag); type >= 0)
            return ReadChild(type);
        return 0;
    }

    int ReadCell()
    {
        stActionCell cell;
        QString numbers;
        if (!Next(numbers) || !Next(cell.Text))
            return -1;
        cell.Parse(numbers);
        cell.Index = int64_t(m_model.ActionCells.size());
        m_model.ActionCells.push_back(cell);
        // Top-level controls carry the type in second place and the target in third, 4 meaning a
        // cell.
        m_model.ActionControls.push_back({int64_t(m_model.ActionControls.size()), 4, cell.Index});
        return 0;
    }

    // Sets the parent's slot range before its children are read, from the size given in its
    // numbers line. It must run before the parent's own slot is added, since the start is worked
    // out from the current slot count.
    template <typename Parent> int64_t AddParent(std::vector<Parent> &list, Parent parent, bool nested)
    {
        parent.Columns = ClampTo32(parent.Columns);
        parent.Rows = ClampTo32(parent.Rows);
        // A nested parent will take the next slot itself, so its children begin one further on.
        // With 5 slots present, a nested parent gets slot 5 and starts at 6, while a top-level one
        // starts at 5.
        parent.FirstChild = int64_t(m_model.ActionChildControls.size()) + (nested ? 1 : 0);
        // The end is inclusive: start 6 with 3 children gives 6 to 8. With no children it lies one
        // below the start, which the range tests treat as empty.
        parent.LastChild = parent.FirstChild + parent.GetChildCount() - 1;
        parent.Index = int64_t(list.size());
        list.push_back(parent);
        return parent.Index;
    }

    int ReadParent(int64_t type, bool nested, int depth)
    {
        // Top level is depth 0, so 200 levels pass and the next is refused. This bounds the
        // recursion between ReadBlock and ReadParent.
        if (depth >= kMaxParentDepth)
            return Fail(Text("Line %1: the actions are nested too deeply.",
                             "%1行目: アクションの入れ子が深すぎます。")
                            .arg(m_at));
        QString numbers;
        if (!Next(numbers))
            return -1;
        int64_t index = 0;
        if (type == 5) {
            stActionTransParent parent;
            parent.Parse(numbers);
            index = AddParent(m_model.ActionTransParents, parent, nested);
        } else {
            stActionParent parent;
            parent.Parse(numbers);
            index = AddParent(m_model.ActionParents, parent, nested);
        }
        // Registered before its children are read, so a parent comes ahead of all its descendants.
        // ShiftParentsAfter and PullSlotForward count on that order.
        m_registered.push_back({type, index});
        // The two lists take their fields in different order: child slots hold target then type,
        // top-level controls type then target.
        if (nested)
            m_model.ActionChildControls.push_back({int64_t(m_model.ActionChildControls.size()), index, type});
        else
            m_model.ActionControls.push_back({int64_t(m_model.ActionControls.size()), type, index});

        int64_t count = 0;
        if (!NextCount(count))
            return -1;
        // Refuses a count the rest of the file cannot hold: with 10 lines left, at most 3 children
        // fit.
        if (count > (m_lines.size() - m_at) / kLinesPerChild)
            return Fail(Text("Line %1: %2 children do not fit in the lines left.",
                             "%1行目: 子の数%2が残りの行数に収まりません。")
                            .arg(m_at)
                            .arg(count));
        QString line;
        // Only recognised blocks count as children; other lines are passed over without using up
        // the count. A zero or negative count reads nothing.
        for (int64_t read = 0; read < count;) {
            if (!Next(line))
                return -1;
            if (!IsParentTag(line) && line != u"%StmCellAc%" && ChildTagType(line) < 0)
                continue;
            if (ReadBlock(line, true, depth + 1) < 0)
                return -1;
            ++read;
        }
        return 0;
    }

    // Stores the child in its typed list and adds a slot pointing at it. The slot's position is
    // still the file's depth-first one, and both position and target may change later.
    template <typename Child> int AddChild(std::vector<Child> &list, int64_t type)
    {
        Child child;
        QString numbers;
        if (!Next(numbers) || !Next(child.Text))
            return -1;
        child.Parse(numbers);
        // The writer marks the tool's line-break token in action texts; the text's own
        // angle brackets are the user's.
        if (type == 0)
            child.Text.replace(u'<' + CXferZipc::kReturnToken + u'>', CXferZipc::kReturnToken);
        child.Index = int64_t(list.size());
        list.push_back(child);
        m_model.ActionChildControls.push_back(
            {int64_t(m_model.ActionChildControls.size()), child.Index, type});
        return 0;
    }

    int ReadChild(int type)
    {
        switch (type) {
        case 0:
            return AddChild(m_model.ActionChildren, 0);
        case 1:
            return AddChild(m_model.ActionTransChildren, 1);
        case 2:
            return AddChild(m_model.ActionCondChildren, 2);
        default:
            return AddChild(m_model.ActionSwitchChildren, 3);
        }
    }

    // ---- Rearranging the child slots ---------------------------------------------

    struct Registered
    {
        int64_t type;
        int64_t index;
    };

    // The reference stays valid only until the parent list grows, which no longer happens once the
    // rearranging has begun.
    stAbstractActionParent &ParentAt(const Registered &entry)
    {
        if (entry.type == 5)
            return m_model.ActionTransParents[size_t(entry.index)];
        return m_model.ActionParents[size_t(entry.index)];
    }

    // The parent whose range starts last at or before the slot, a transition
    // parent on a tie; its position in registration order, or -1.
    int64_t EnclosingParent(int64_t slot)
    {
        int64_t best = -1;
        for (size_t r = 0; r < m_registered.size(); ++r) {
            const int64_t first = ParentAt(m_registered[r]).FirstChild;
            if (first > slot)
                continue;
            if (best < 0) {
                best = int64_t(r);
                continue;
            }
            const Registered &current = m_registered[size_t(best)];
            const int64_t bestFirst = ParentAt(current).FirstChild;
            if (first > bestFirst || (first == bestFirst && m_registered[r].type == 5 && current.type != 5))
                best = int64_t(r);
        }
        return best;
    }

    // Moves the ranges of everything registered behind the given parent, descendants included. The
    // parent's own range stays, as the inserted slots lie inside it.
    void ShiftParentsAfter(int64_t registered, int64_t delta)
    {
        for (size_t r = size_t(registered) + 1; r < m_registered.size(); ++r)
            ParentAt(m_registered[r]).ShiftChildren(delta);
    }

    // The file lists the actions depth first; afterwards each parent's range
    // holds exactly its direct children.
    void RearrangeChildSlots()
    {
        // Take a parent with children A, Q and B, where Q holds x and y. The file gives A Q x y B,
        // with ranges 0 to 2 and 2 to 3. At Q one placeholder goes in, A Q _ x y B, and Q's range
        // moves to 3 to 4. The placeholder then pulls B forward, giving A Q B x y, where both
        // ranges fit their children.
        std::vector<stActionChildControl> &slots = m_model.ActionChildControls;
        // Each placeholder is to take one of the file's slots: ranges that ask
        // for more than the file holds are broken, and would only make room.
        int64_t placeholdersLeft = int64_t(slots.size());
        // The size is read anew on each pass because slots are inserted and erased on the way. The
        // index is rewritten for the same reason.
        for (int64_t i = 0; i < int64_t(slots.size()); ++i) {
            slots[size_t(i)].Index = i;
            const int64_t type = slots[size_t(i)].Type;
            if (type == 5 || type == 6) {
                const int64_t enclosing = EnclosingParent(i);
                if (enclosing < 0)
                    continue;
                const stAbstractActionParent &parent = ParentAt(m_registered[size_t(enclosing)]);
                // A parent that is the last child needs no room behind it, and neither does one
                // beyond the end of the range found.
                if (i < parent.FirstChild || i >= parent.LastChild)
                    continue;
                // The first nested parent reserves room for all its later siblings at once. A
                // sibling parent pulled into such a place is therefore not handled again as a
                // parent.
                const int64_t after = parent.LastChild - i;
                if (after > placeholdersLeft)
                    return;
                placeholdersLeft -= after;
                slots.insert(slots.begin() + i + 1, size_t(after), stActionChildControl{0, 0, kPlaceholder});
                ShiftParentsAfter(enclosing, after);
            } else if (type == kPlaceholder) {
                if (!PullSlotForward(i))
                    return;
            }
        }
    }

    // Fills one placeholder with the enclosing parent's next direct child, which lies behind the
    // subtrees of the children already placed. Returns false when there is no such slot, which
    // ends the rearranging.
    bool PullSlotForward(int64_t placeholder)
    {
        std::vector<stActionChildControl> &slots = m_model.ActionChildControls;
        const int64_t enclosing = EnclosingParent(placeholder);
        if (enclosing < 0)
            return false;
        // The search begins right behind the enclosing range. In A Q _ x y B that is slot 3; Q's
        // range there counts 2, so the position moves to 5, where B is.
        int64_t position = ParentAt(m_registered[size_t(enclosing)]).LastChild + 1;
        const int64_t start = position;
        // Ranges of later parents that lie behind the enclosing one are passed
        // over in the order of their starts; each is passed once.
        std::vector<std::pair<int64_t, int64_t>> ranges;
        for (size_t r = size_t(enclosing) + 1; r < m_registered.size(); ++r) {
            const stAbstractActionParent &parent = ParentAt(m_registered[r]);
            // A negative child count is taken as 0 so that it cannot move the position backwards.
            if (parent.FirstChild >= start)
                ranges.push_back({parent.FirstChild, std::max<int64_t>(parent.GetChildCount(), 0)});
        }
        std::sort(ranges.begin(), ranges.end());
        for (const auto &[first, count] : ranges) {
            // A gap before the next range means the slot at this position belongs to no later
            // parent, so it is the child looked for.
            if (first > position)
                break;
            position += count;
        }
        // Only a later slot can be pulled forward; counts from a broken file can point anywhere.
        if (position <= placeholder || position >= int64_t(slots.size()))
            return false;
        slots[size_t(placeholder)] = slots[size_t(position)];
        // The copy brought along the index of its old place.
        slots[size_t(placeholder)].Index = placeholder;
        // Erasing after the copy is fine for the placeholder, as it lies ahead of the position.
        // Ranges starting at or behind the position then move back by one, including that of a
        // parent which was itself pulled forward.
        slots.erase(slots.begin() + position);
        for (const Registered &entry : m_registered) {
            stAbstractActionParent &parent = ParentAt(entry);
            if (parent.FirstChild >= position)
                parent.ShiftChildren(-1);
        }
        return true;
    }

    // Rebuilds one child list in slot order and points the slots at the new places. With slots A Q
    // B x y and a list A x y B, the list becomes A B x y and B's target goes from 3 to 1. Leftover
    // placeholders match no child type and are skipped, and a child that no slot points at is
    // dropped.
    template <typename Child> void Renumber(std::vector<Child> &list, int64_t type)
    {
        std::vector<Child> ordered;
        for (stActionChildControl &slot : m_model.ActionChildControls) {
            if (slot.Type != type || slot.TargetIndex < 0 || slot.TargetIndex >= int64_t(list.size()))
                continue;
            Child child = list[size_t(slot.TargetIndex)];
            child.Index = int64_t(ordered.size());
            slot.TargetIndex = child.Index;
            ordered.push_back(child);
        }
        list = std::move(ordered);
    }

    // Parent lists need no such pass, because their entries have not moved and the slots' targets
    // still hold.
    void RenumberChildren()
    {
        Renumber(m_model.ActionChildren, 0);
        Renumber(m_model.ActionTransChildren, 1);
        Renumber(m_model.ActionCondChildren, 2);
        Renumber(m_model.ActionSwitchChildren, 3);
    }

    // ---- Activities ------------------------------------------------------------------

    int ReadActivityList(std::vector<stActivity> &list, const char16_t *endTag)
    {
        QString line;
        int64_t unused = 0;
        if (!NextCount(unused) || !Next(line))
            return -1;
        while (line != QStringView(endTag)) {
            list.push_back({int64_t(list.size()), line});
            if (!Next(line))
                return -1;
        }
        return 0;
    }

    int ReadActivities()
    {
        // Each call gets the tag that opens the following section; its own opening tag was
        // consumed by the reader before it.
        if (ReadActivityList(m_model.EventStartActivities, u"%Event End Activity%") < 0 ||
            ReadActivityList(m_model.EventEndActivities, u"%State Start Activity%") < 0 ||
            ReadActivityList(m_model.StateStartActivities, u"%State End Activity%") < 0 ||
            ReadActivityList(m_model.StateEndActivities, u"%State Mode Activity%") < 0)
            return -1;
        int64_t unused = 0;
        if (!NextCount(unused))
            return -1;
        // The last section has no closing tag and runs to the end of the lines, so it may also be
        // empty.
        while (m_at < m_lines.size())
            m_model.StateModeActivities.push_back(
                {int64_t(m_model.StateModeActivities.size()), m_lines[m_at++]});
        return 0;
    }

    CXferZipc &m_xfer;
    CXferZipcStruct &m_model;
    const QStringList &m_lines;
    // Zero-based index of the next line to read.
    qsizetype m_at = 0;
    QString m_error;
    // Parents in the order they were read, held by type and index because the parent lists may
    // reallocate while they grow.
    std::vector<Registered> m_registered;
    // Parents and children of all kinds together, checked against kMaxActions.
    int64_t m_actions = 0;
};

} // namespace

// Decodes the bytes with code page 932 given as the home encoding, then splits the result as
// SplitZipcText does.
QStringList CXferZipc::SplitZipcLines(const QByteArray &bytes)
{
    return SplitZipcText(TextEncoding::Decide(bytes, TextEncoding::Home::Cp932).text);
}

// Accepts LF and CR LF, even mixed: "a\r\nb\n" gives "a" and "b". An empty text still gives one
// empty line. Dropping the piece behind the last break also keeps it from turning into an extra
// activity at the end of the table.
QStringList CXferZipc::SplitZipcText(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // A last line break ends the last line rather than starting another.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

// Returns 0 or -1 and sets ReadError either way, so a success clears the message of an earlier
// failure. The caller empties the model beforehand and must not use it as a whole table after -1.
int CXferZipc::ReadZipcText(const QStringList &lines)
{
    CZipcTextReader reader(*this, lines);
    const int result = reader.Read();
    ReadError = result < 0 ? reader.Error() : QString();
    return result;
}
