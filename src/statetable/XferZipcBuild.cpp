/*
 * Turns the event and state works of a converted function into header trees, then into the flat
 * member and group lists of the model. Both axes run the same steps: a recursive walk builds the
 * tree, duplicate siblings are merged, the tree is flattened depth first, and the paths of its
 * leaves renumber the cells of the action and table works. The merge has to come before the last
 * two steps, because the leaves left after it give the members, their numbers and their paths.
 * Activity texts met during the walk are gathered in lists, and the branches keep positions in
 * them.
 */
#include "model/stLogicLine.h"
#include "statetable/CXferZipc.h"

namespace {

// These lines end the branch that is open, so the walk stores its record when it meets one.
bool IsBranchOrClosing(uint8_t kind)
{
    return kind == LineKind::Else || kind == LineKind::EndIf || kind == LineKind::Case ||
           kind == LineKind::Elsw || kind == LineKind::EndSw;
}

// The position of the text in the activity list, appended when it is new.
int64_t ActivityPosition(std::vector<stActivity> &list, const QString &text)
{
    for (const stActivity &activity : list) {
        if (activity.Text == text)
            return activity.Index;
    }
    // The size is read before the item goes in, so Index equals the place in the list: with two
    // texts held, a new one gets 2.
    list.push_back({int64_t(list.size()), text});
    return int64_t(list.size()) - 1;
}

// Event and state walks differ only in their records, header test and activities.
struct stEventSide
{
    using Record = stAbstractEvent;
    using Tree = stEventTree;
    static bool IsHeader(const stLogicLine &line) { return CXferZipc::IsEventHeaderLine(line); }
};

struct stStateSide
{
    using Record = stAbstractState;
    using Tree = stStateTree;
    static bool IsHeader(const stLogicLine &line) { return CXferZipc::IsStateHeaderLine(line); }
};

// A fresh branch record filled from a block header line.
template <typename Record> Record FromHeader(const stLogicLine &line, bool &pending)
{
    Record record;
    record.Texts[0] = line.Parts[0].Text;
    record.Texts[1] = line.Parts[1].Text;
    // An if header names its first value itself, so its record is ready to be stored at the next
    // branch line. A switch has no value until its first case; with pending false, that case does
    // not store an empty branch.
    if (line.ConstNo == LineKind::If) {
        record.Texts[3] = line.Parts[3].Text;
        record.Texts[4] = line.Parts[4].Text;
        record.SplitKind(line.Parts[2].Text);
        pending = true;
    } else {
        pending = false;
    }
    return record;
}

// The next branch after a branch line: the previous texts with a new value.
template <typename Record> Record NextBranch(const Record &previous, const stLogicLine &line)
{
    // Only the texts come from the previous record. The activity positions start afresh, because
    // an activity belongs to the branch whose lines name it.
    Record record;
    record.Texts = previous.Texts;
    QString value;
    if (line.ConstNo == LineKind::Else) {
        // Texts[2] is the value as SplitKind left it. After an if on 1, the else branch gets the
        // negation word followed by 1.
        value = SttWords::Negation + previous.Texts[2];
    } else if (line.ConstNo == LineKind::Case) {
        value = line.Parts[0].Text;
        record.Texts[3] = line.Parts[1].Text;
    } else {
        value = QString::fromUtf16(SttWords::Otherwise);
    }
    record.SplitKind(value);
    return record;
}

void CopyBranch(stAbstractEvent &target, const stAbstractEvent &source)
{
    // Index is copied too, so a caller that numbers its own record must set Index after this call.
    target.Index = source.Index;
    target.Kind = source.Kind;
    target.StartActivity = source.StartActivity;
    target.EndActivity = source.EndActivity;
    target.Qualifier = source.Qualifier;
    target.Texts = source.Texts;
}

void CopyBranch(stAbstractState &target, const stAbstractState &source)
{
    target = source;
}

// Reads one header block into the children of node, starting with p on the header line. A branch
// is stored when the line that ends it is met: for if, else and endif, the value is added at the
// else and its negation at the endif. On return p stands on the closing line, or past the end when
// the works run out.
template <typename Side, typename Works, typename ApplyActivity>
void WalkBlock(const Works &works, size_t &p, typename Side::Tree &node, ApplyActivity applyActivity)
{
    using Record = typename Side::Record;
    bool pending = false;
    Record branch = FromHeader<Record>(*works[p].Line, pending);
    std::vector<size_t> groups;
    ++p;
    bool skipHeaderTest = false;
    while (p < works.size()) {
        const stLogicLine &line = *works[p].Line;
        if (!skipHeaderTest && Side::IsHeader(line)) {
            // A nested header makes the branch a group at once, with a copy of the record as it
            // stands. Attribute lines after the nested block may still change the branch, so the
            // child's position is kept to refresh that copy later.
            groups.push_back(node.Children.size());
            typename Side::Tree &group = node.AddChild(branch);
            WalkBlock<Side>(works, p, group, applyActivity);
            // The nested walk stopped on its closing line; the line after it
            // belongs to this block again.
            ++p;
            // The nested walk has already taken a header block that follows its own into the same
            // group, so the line now reached needs no header test.
            skipHeaderTest = true;
            continue;
        }
        skipHeaderTest = false;
        const uint8_t kind = line.ConstNo;
        if (IsBranchOrClosing(kind)) {
            // A branch with nested groups is in the tree already and only has its record
            // refreshed; one without them becomes a leaf here.
            if (pending) {
                if (groups.empty()) {
                    node.AddChild(branch);
                } else {
                    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
                        CopyBranch(node.Children[*it]->Value, branch);
                    groups.clear();
                }
            }
            pending = true;
        }
        if (kind == LineKind::Else || kind == LineKind::Case || kind == LineKind::Elsw) {
            branch = NextBranch(branch, line);
        } else if (kind == LineKind::EndIf || kind == LineKind::EndSw) {
            // Attribute lines are passed over just to look ahead. When a branch or closing line
            // comes after them, p stays on this closing line, so that an outer walk still reads
            // those attributes and applies them to its own branch.
            size_t next = p + 1;
            while (next < works.size() && works[next].Line->ConstNo == LineKind::Attribute)
                ++next;
            if (next >= works.size() || IsBranchOrClosing(works[next].Line->ConstNo))
                return;
            const uint8_t nextKind = works[next].Line->ConstNo;
            if (nextKind != LineKind::If && nextKind != LineKind::Switch)
                return;
            // Another header is a sibling block: it goes on filling the same node instead of
            // opening a new one.
            p = next;
            branch = FromHeader<Record>(*works[p].Line, pending);
        } else if (kind == LineKind::Attribute) {
            applyActivity(branch, line);
        }
        ++p;
    }
}

// The path of every leaf, in the order of the members flattened from the tree: the
// conditions of its branches from the top down, as the conversion writes its paths.
template <typename Tree> std::vector<QString> LeafPaths(const Tree &root)
{
    // The walk keeps its own stack. Each level holds the length of the path down to its node, so
    // cutting the text back to that length drops the condition of the previous sibling.
    struct stPathLevel
    {
        const Tree *node;
        size_t next;
        qsizetype length;
    };
    std::vector<QString> paths;
    std::vector<stPathLevel> levels{{&root, 0, 1}};
    // The text has to be built the way LocateCurrentCell builds it, since NumberCellsByMembers
    // compares the two by equality and by prefix. A top leaf with member a and value 1 gives
    // ~<a>{1}~.
    QString path = QStringLiteral("~");
    while (!levels.empty()) {
        stPathLevel &level = levels.back();
        if (level.next == level.node->Children.size()) {
            levels.pop_back();
            continue;
        }
        const Tree &child = *level.node->Children[level.next++];
        path.truncate(level.length);
        path += CXferZipc::BranchCondition(child.Value.Texts[0], child.Value.Texts[2]) + u'~';
        if (child.Children.empty())
            paths.push_back(path);
        else
            levels.push_back({&child, 0, path.size()});
    }
    return paths;
}

} // namespace

int CXferZipc::BuildEvents()
{
    stEventTree root;
    size_t position = 0;
    BuildEventTree(position, root);
    root.MergeDuplicateSiblings();
    // Flattening and LeafPaths visit the children in the same order, so with EventMembers empty at
    // the start, leaf m is both the member with Index m and row m after the renumbering.
    FlattenEventTree(root);
    NumberCellsByMembers(Rows, LeafPaths(root));
    return 0;
}

int CXferZipc::BuildStates()
{
    stStateTree root;
    size_t position = 0;
    BuildStateTree(position, root);
    root.MergeDuplicateSiblings();
    FlattenStateTree(root);
    NumberCellsByMembers(Columns, LeafPaths(root));
    return 0;
}

void CXferZipc::BuildEventTree(size_t &position, stEventTree &node)
{
    // The walk reads its first line without a test, so empty works have to be turned away here.
    if (position >= Model.EventWorks.size())
        return;
    WalkBlock<stEventSide>(
        Model.EventWorks, position, node, [this](stAbstractEvent &branch, const stLogicLine &line) {
            const SttActivity activity = FindActivity(line.Parts[0].Text);
            if (activity == SttActivity::EventStart)
                branch.StartActivity = ActivityPosition(Model.EventStartActivities, line.Parts[2].Text);
            else if (activity == SttActivity::EventEnd)
                branch.EndActivity = ActivityPosition(Model.EventEndActivities, line.Parts[2].Text);
        });
}

void CXferZipc::BuildStateTree(size_t &position, stStateTree &node)
{
    if (position >= Model.StateWorks.size())
        return;
    WalkBlock<stStateSide>(
        Model.StateWorks, position, node, [this](stAbstractState &branch, const stLogicLine &line) {
            const QString &text = line.Parts[2].Text;
            switch (FindActivity(line.Parts[0].Text)) {
            case SttActivity::StateStart:
                branch.StartActivity = ActivityPosition(Model.StateStartActivities, text);
                break;
            case SttActivity::StateEnd:
                branch.EndActivity = ActivityPosition(Model.StateEndActivities, text);
                break;
            case SttActivity::StateMode:
                branch.ModeActivity = ActivityPosition(Model.StateModeActivities, text);
                break;
            // Message, in-mail and flag activities go into the same start and end lists as the
            // state's own, so one text used for a state start and a flag start gets a single
            // position.
            case SttActivity::StateMessageStart:
                branch.MessageStartActivity = ActivityPosition(Model.StateStartActivities, text);
                break;
            case SttActivity::StateMessageEnd:
                branch.MessageEndActivity = ActivityPosition(Model.StateEndActivities, text);
                break;
            case SttActivity::StateInMailStart:
                branch.InMailStartActivity = ActivityPosition(Model.StateStartActivities, text);
                break;
            case SttActivity::StateInMailEnd:
                branch.InMailEndActivity = ActivityPosition(Model.StateEndActivities, text);
                break;
            case SttActivity::StateFlagStart:
                branch.FlagStartActivity = ActivityPosition(Model.StateStartActivities, text);
                break;
            case SttActivity::StateFlagEnd:
                branch.FlagEndActivity = ActivityPosition(Model.StateEndActivities, text);
                break;
            default:
                break;
            }
        });
}

void CXferZipc::FlattenEventTree(const stEventTree &node)
{
    for (const auto &child : node.Children) {
        const stAbstractEvent &value = child->Value;
        // A leaf becomes a member, and below the root it also gets a group record that leads to it
        // through MemberIndex. A leaf directly under the root gets no group record, and its
        // GroupId keeps the initial value.
        if (child->Children.empty()) {
            stEventMember member;
            CopyBranch(member, value);
            member.Index = int64_t(Model.EventMembers.size());
            if (node.Parent)
                member.GroupId = child->GetTopGroupPosition();
            Model.EventMembers.push_back(member);
            if (node.Parent) {
                stEventGroup leaf;
                leaf.Index = int64_t(Model.EventGroups.size()) - 1;
                leaf.MemberIndex = member.Index;
                Model.EventGroups.push_back(leaf);
            }
            continue;
        }
        stEventGroup group;
        CopyBranch(group, value);
        group.Index = int64_t(Model.EventGroups.size());
        group.GroupId = child->GetTopGroupPosition();
        // Direct children only are counted. The group is stored before the recursion, so it stands
        // in the list ahead of its content.
        group.ChildCount = int64_t(child->Children.size());
        Model.EventGroups.push_back(group);
        FlattenEventTree(*child);
    }
}

void CXferZipc::FlattenStateTree(const stStateTree &node)
{
    for (const auto &child : node.Children) {
        const stAbstractState &value = child->Value;
        if (child->Children.empty()) {
            stStateMember member;
            // The assignment goes through the base type, so it overwrites the branch part of the
            // member and nothing else.
            static_cast<stAbstractState &>(member) = value;
            member.Index = int64_t(Model.StateMembers.size());
            if (node.Parent)
                member.GroupId = child->GetTopGroupPosition();
            Model.StateMembers.push_back(member);
            if (node.Parent) {
                stStateGroup leaf;
                leaf.Index = int64_t(Model.StateGroups.size()) - 1;
                leaf.MemberIndex = member.Index;
                Model.StateGroups.push_back(leaf);
            }
            continue;
        }
        stStateGroup group;
        static_cast<stAbstractState &>(group) = value;
        group.Index = int64_t(Model.StateGroups.size());
        group.GroupId = child->GetTopGroupPosition();
        group.ChildCount = int64_t(child->Children.size());
        Model.StateGroups.push_back(group);
        FlattenStateTree(*child);
    }
}
