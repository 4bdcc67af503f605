/*
 * Walks the parsed model from the top down and turns it into logic lines at the writer's caret.
 * States lead to events, and an event leads to the action slot found from CurrentRow and
 * CurrentColumn, which the walk sets on its way down. The methods share the caret, the
 * AttributeStack and WorkText, so the order of calls is the order of the lines. A Switch passed by
 * reference tells whether the next case must first create its switch block, and CloseSwitch has to
 * follow the last case before anything is written behind the block.
 */
#include "statetable/ZipcLogicImport.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CLogicWriter.h"
#include "statetable/CXferZipc.h"

namespace {

// Bounds the recursion through groups and action parents: depths 0 to 200 are written, 201 is
// refused.
constexpr int kMaxDepth = 200;
constexpr qsizetype kCommentWidth = 128;
constexpr qsizetype kLongText = 256;
// One below kLongText, because an ellipsis is added after the cut: 300 characters become 255 + 1 =
// 256, which passes the length test.
constexpr qsizetype kShortenedLength = 255;
const QString kIgnored = QStringLiteral("@無視");
// Holds "AcSw", which WriteSwitchCase looks for to drop the attribute of such a switch. The two
// must change together.
const QString kSubjectMark = QStringLiteral("@AcSw");

bool JapaneseInterface()
{
    return CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
}

QString Word(const char16_t *word)
{
    return QString::fromUtf16(word);
}

// Where each display position first appears among the members.
template <typename Member> std::vector<int64_t> FirstByDisplayIndex(const std::vector<Member> &members)
{
    // Members with DisplayIndex 1, 0, 1 and Index 0, 1, 2 give {1, 0}: the third finds position 1
    // taken. Positions nobody claims stay at -1. What is kept is the member's Index, which the
    // callers use as its place in the member list.
    std::vector<int64_t> first;
    for (const Member &member : members) {
        // A display position beyond the number of members is skipped, which also keeps the resize
        // below within the size of the member list.
        if (member.DisplayIndex < 0 || member.DisplayIndex >= int64_t(members.size()))
            continue;
        if (first.size() <= size_t(member.DisplayIndex))
            first.resize(size_t(member.DisplayIndex) + 1, -1);
        if (first[size_t(member.DisplayIndex)] < 0)
            first[size_t(member.DisplayIndex)] = member.Index;
    }
    return first;
}

int64_t At(const std::vector<int64_t> &first, int64_t i)
{
    // The -1 for a position past the end or without a member is what ends the loops in WriteStates
    // and WriteEvents.
    return i >= 0 && i < int64_t(first.size()) ? first[size_t(i)] : -1;
}

// The position behind the group entry's whole subtree in the pre-order list.
template <typename Group> size_t SubtreeEnd(const std::vector<Group> &groups, size_t position)
{
    // Counts entries still owed: each one read settles itself and adds its children. Child counts
    // 2, 1, 0, 0 from position 0 take open through 2, 2, 1, 0 and give 4. A negative count is
    // treated as a leaf, and a list that ends too early stops at its size.
    int64_t open = 1;
    while (open > 0 && position < groups.size()) {
        open += std::max<int64_t>(groups[position].ChildCount, 0) - 1;
        ++position;
    }
    return position;
}

bool InsideBrackets(const QString &text, QString &member, QString &status)
{
    const qsizetype lt = text.indexOf(u'<');
    const qsizetype gt = text.indexOf(u'>');
    const qsizetype lb = text.indexOf(u'{');
    const qsizetype rb = text.indexOf(u'}');
    // Each bracket is compared with one already known to be present, so a missing one (-1) fails
    // the same test as one out of order. "<Mode>{Idle}" has them at 0, 5, 6 and 11 and gives
    // "Mode" and "Idle".
    if (lt < 0 || gt < lt || lb < gt || rb < lb)
        return false;
    member = text.mid(lt + 1, gt - lt - 1);
    status = text.mid(lb + 1, rb - lb - 1);
    return true;
}

} // namespace

// m_forms reads the document's logic here, before Write adds lines, so imported text does not
// count as a form the document uses.
CZipcLogicImport::CZipcLogicImport(CXferZipc &xfer, CLogicWriter &writer)
    : m_xfer(xfer), m_writer(writer), m_forms(xfer.DocumentData->functionHolder)
{
}

int CZipcLogicImport::Write()
{
    m_xfer.CurrentRow = 0;
    m_xfer.CurrentColumn = 0;
    m_xfer.AttributeStack.clear();
    m_firstStateAt = FirstByDisplayIndex(m_xfer.Model.StateMembers);
    m_firstEventAt = FirstByDisplayIndex(m_xfer.Model.EventMembers);
    // Changes the model's texts in place, so it has to come before the first line is written from
    // them.
    TakeDocumentForms();
    for (const stZipcHeader &header : m_xfer.Model.Headers) {
        if (TooLarge())
            return -1;
        WriteCommentText(header.Text);
    }
    WriteStates();
    // Asked again because the loops below merely stop when the limit is passed and do not report
    // it themselves. Lines written up to then are not taken back here.
    return TooLarge() ? -1 : 0;
}

bool CZipcLogicImport::TooLarge() const
{
    // Tested between items, so the count can pass kMaxLines by what one item writes before the
    // loops stop.
    return m_writer.LineCount() > kMaxLines;
}

// ---- Lines -------------------------------------------------------------------------------

void CZipcLogicImport::WriteCommentText(const QString &text)
{
    // The keyword's length is taken off the line width, with at least 1 left so that the loop
    // below advances. A keyword of 6 characters leaves 122, and a text of 300 is split into 122,
    // 122 and 56.
    const qsizetype keyword = m_xfer.DocumentData->constructionTable.GetKeyword(LineKind::Switch).size();
    const qsizetype width = std::max<qsizetype>(kCommentWidth - keyword, 1);
    QString rest = text;
    // Runs at least once, so an empty text still gives one empty comment line.
    do {
        const QString piece = rest.left(width);
        rest.remove(0, piece.size());
        // Asked for each piece anew, since writing the first piece can change the answer.
        if (m_writer.IsEmptyLogic())
            m_writer.WriteCommentLine(piece);
        else
            m_writer.AddCommentLine(piece);
    } while (!rest.isEmpty());
}

void CZipcLogicImport::Report(const QString &message)
{
    // Without the services the message is dropped and the import goes on. The number is the
    // caret's line counted from 1 at the time of the call, and the callers that clean a text do so
    // before they open its line.
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(QStringLiteral("%1 :%2").arg(m_writer.CaretLine() + 1, 4).arg(message), 0, 0);
}

void CZipcLogicImport::TakeDocumentForm(QString &text)
{
    QStringList others;
    // The text is replaced before the message is built, so the message shows what will be written.
    // An empty list means the form was the only candidate.
    text = m_forms.DocumentForm(text, others);
    if (others.isEmpty())
        return;
    // Both texts go into a single arg call, so a "%2" inside the first is not filled in by the
    // second.
    Report(JapaneseInterface() ? QStringLiteral("「%1」は「%2」とも読めるため、読んだとおりに書きました。")
                                     .arg(text, others.join(QStringLiteral("」「")))
                               : QStringLiteral("\"%1\" may also stand for \"%2\"; it is written as read.")
                                     .arg(text, others.join(QStringLiteral("\", \""))));
}

void CZipcLogicImport::TakeDocumentForms()
{
    CXferZipcStruct &model = m_xfer.Model;
    // Generic lambdas, as the record types differ and share just the name of the field: one Text,
    // or several Texts.
    const auto texts = [this](auto &records) {
        for (auto &record : records)
            TakeDocumentForm(record.Text);
    };
    const auto names = [this](auto &records) {
        for (auto &record : records) {
            for (QString &text : record.Texts)
                TakeDocumentForm(text);
        }
    };
    texts(model.Headers);
    names(model.EventMembers);
    names(model.EventGroups);
    names(model.StateMembers);
    names(model.StateGroups);
    texts(model.ActionCells);
    texts(model.ActionChildren);
    texts(model.ActionTransChildren);
    texts(model.ActionCondChildren);
    texts(model.ActionSwitchChildren);
    for (auto *activities :
         {&model.EventStartActivities, &model.EventEndActivities, &model.StateStartActivities,
          &model.StateEndActivities, &model.StateModeActivities})
        texts(*activities);
}

void CZipcLogicImport::ReportCleaned(const QString &before, const QString &after)
{
    if (before != after)
        Report(JapaneseInterface() ? QStringLiteral("「%1」→「%2」").arg(before, after)
                                   : QStringLiteral("\"%1\" → \"%2\"").arg(before, after));
}

// Shortens first and cleans second, changing both texts in place. It may write comment lines, so
// it has to run before the caller opens the line for the text, which puts the full original above
// its shortened form.
void CZipcLogicImport::CheckAndClean(QString &member, QString &status, bool switchCase)
{
    if (member.size() > kLongText) {
        Report(switchCase ? QStringLiteral("Sentence is too long. Shortend Switch is used")
                          : QStringLiteral("Sentence is too long. Shortend member is used"));
        WriteCommentText(
            (switchCase ? QStringLiteral("Original Switch:") : QStringLiteral("Original Member:")) + member);
        member = member.left(kShortenedLength) + u'…';
    }
    if (status.size() > kLongText) {
        Report(QStringLiteral("Sentence is too long. Shortend status is used"));
        WriteCommentText(QStringLiteral("Original Status:") + status);
        status = status.left(kShortenedLength) + u'…';
    }
    // Taken after the shortening, so the results line shows what the replacement of brackets
    // changed and not the cut.
    const QString memberBefore = member;
    const QString statusBefore = status;
    bool replaced = false;
    for (QString *text : {&member, &status}) {
        for (QChar &c : *text) {
            // These characters delimit member and status in the notation, as InsideBrackets reads
            // them. One space for one bracket keeps the length: "a<b>" becomes "a b ".
            if (c == u'[' || c == u']' || c == u'{' || c == u'}' || c == u'<' || c == u'>') {
                c = u' ';
                replaced = true;
            }
        }
    }
    if (!replaced)
        return;
    Report(JapaneseInterface()
               ? QStringLiteral("記号（<, >, {, }, [, ]）をスペースに置き換えました。")
               : QStringLiteral("Special characters <, >, {, }, [, ] are replaced to space."));
    ReportCleaned(memberBefore, member);
    ReportCleaned(statusBefore, status);
}

void CZipcLogicImport::WriteSwitchCase(QString member, QString caseText, Switch &state, bool isDefault)
{
    // The attribute comes from the innermost level being written, State or Event, and is 0 outside
    // both.
    uint8_t attribute = m_xfer.AttributeStack.empty() ? 0 : uint8_t(m_xfer.AttributeStack.back());
    QString inner, innerStatus;
    // Has to come before CheckAndClean, which would turn the brackets into spaces. A case text
    // that brings its own member replaces the one passed in and keeps the attribute.
    if (InsideBrackets(caseText, inner, innerStatus)) {
        member = inner;
        caseText = innerStatus;
    } else if (member.contains(QStringLiteral("AcSw")) || member.contains(QStringLiteral("Cond"))) {
        attribute = 0;
    }
    CheckAndClean(member, caseText, true);
    if (state.open) {
        if (isDefault) {
            // The caret stands on the last line of the previous case, just above elsw.
            m_writer.MoveToNextLine();
            return;
        }
        // A further case uses caseText alone. The member matters just for the case that opens the
        // block, so WriteConditionTable can pass an empty one afterwards.
        m_writer.OpenLineBelow();
        m_writer.MakeCaseLine(caseText, attribute);
        return;
    }
    m_writer.OpenLineBelow();
    m_writer.InsertSwitchBlock(member, caseText, attribute);
    m_writer.MoveToNextLine();
    state.open = true;
}

void CZipcLogicImport::CloseSwitch(Switch &state, bool hasDefault)
{
    // A switch that never got a case has no block in the logic, so there is nothing to step out
    // of.
    if (!state.open)
        return;
    // With no default case the caret is still above elsw, so it steps there and fills the branch
    // with kIgnored. After a default case it is already inside that branch, and the last step is
    // enough.
    if (!hasDefault) {
        m_writer.MoveToNextLine();
        m_writer.AddDoLine(Word(SttWords::Action), kIgnored);
    }
    m_writer.MoveToNextLine();
}

void CZipcLogicImport::WriteLine(uint8_t kind, QString member, QString status)
{
    // The texts are passed by value so that they can be cleaned here without touching the model.
    CheckAndClean(member, status, false);
    m_writer.OpenLineBelow();
    if (kind == LineKind::TransitState)
        m_writer.WriteTransitStateLine(member, status);
    else if (kind == LineKind::Attribute)
        m_writer.WriteAttributeLine(member, status);
    else
        m_writer.WriteDoLine(member, status);
}

void CZipcLogicImport::WriteActivity(int64_t position, const std::vector<stActivity> &list,
                                     const QString &name)
{
    // A position of -1 or past the list means there is no such activity, and no line is written.
    if (position >= 0 && position < int64_t(list.size()))
        WriteLine(LineKind::Attribute, name, list[size_t(position)].Text);
}

// ---- States and events ---------------------------------------------------------------------

void CZipcLogicImport::WriteStates()
{
    const CXferZipcStruct &model = m_xfer.Model;
    // One Switch for the whole loop: the first case creates the block, later ones join it. For A,
    // B and a final Otherwise, A inserts the block, B adds a case, and Otherwise goes to the elsw
    // branch.
    Switch state;
    // True just when the last display position holds a single member whose third text is
    // Otherwise. An earlier Otherwise stays an ordinary case, because more cases have to follow it
    // above elsw.
    bool lastDefault = false;
    for (int64_t i = 0; At(m_firstStateAt, i) >= 0 && !TooLarge(); ++i) {
        const stStateMember &member = model.StateMembers[size_t(At(m_firstStateAt, i))];
        // Gives the cases below their attribute. WriteEvents pushes its own value on top and pops
        // it again, so State is back for the next state.
        m_xfer.AttributeStack.push_back(SttAttributeKind::State);
        const int64_t group = member.GroupId == -1 ? -1 : model.FindStateGroupById(member.GroupId);
        if (group >= 0) {
            // One display position writes the entire group, with its members reached through the
            // group list and not through this loop.
            WriteStateGroup(size_t(group), state, 0);
            lastDefault = false;
        } else {
            // A member whose group is not in the file stands on its own.
            lastDefault =
                At(m_firstStateAt, i + 1) < 0 && member.Texts[2] == QStringView(SttWords::Otherwise);
            WriteStateMember(member, state, lastDefault);
        }
        m_xfer.AttributeStack.pop_back();
    }
    CloseSwitch(state, lastDefault);
}

void CZipcLogicImport::WriteStateMember(const stStateMember &member, Switch &state, bool isDefault)
{
    const CXferZipcStruct &model = m_xfer.Model;
    WriteSwitchCase(Word(SttWords::State), member.GetTextWithKind(), state, isDefault);
    WriteActivity(member.StartActivity, model.StateStartActivities, ActivityName(SttActivity::StateStart));
    WriteActivity(member.MessageStartActivity, model.StateStartActivities,
                  ActivityName(SttActivity::StateMessageStart));
    WriteActivity(member.InMailStartActivity, model.StateStartActivities,
                  ActivityName(SttActivity::StateInMailStart));
    WriteActivity(member.FlagStartActivity, model.StateStartActivities,
                  ActivityName(SttActivity::StateFlagStart));
    WriteActivity(member.ModeActivity, model.StateModeActivities, ActivityName(SttActivity::StateMode));
    // Selects the column for the action slots, so it has to be set before WriteEvents. The
    // activities around that call frame the event switch: start and mode above it, end below.
    m_xfer.CurrentColumn = member.Index;
    WriteEvents();
    WriteActivity(member.EndActivity, model.StateEndActivities, ActivityName(SttActivity::StateEnd));
    WriteActivity(member.MessageEndActivity, model.StateEndActivities,
                  ActivityName(SttActivity::StateMessageEnd));
    WriteActivity(member.InMailEndActivity, model.StateEndActivities,
                  ActivityName(SttActivity::StateInMailEnd));
    WriteActivity(member.FlagEndActivity, model.StateEndActivities, ActivityName(SttActivity::StateFlagEnd));
}

void CZipcLogicImport::WriteStateGroup(size_t position, Switch &state, int depth)
{
    const CXferZipcStruct &model = m_xfer.Model;
    const stStateGroup &group = model.StateGroups[position];
    // Returns before the case is written, so a refused group leaves no half-built block behind.
    if (depth > kMaxDepth || TooLarge())
        return;
    WriteSwitchCase(Word(SttWords::State), group.GetTextWithKind(), state, false);
    WriteActivity(group.StartActivity, model.StateStartActivities, ActivityName(SttActivity::StateStart));
    WriteActivity(group.ModeActivity, model.StateModeActivities, ActivityName(SttActivity::StateMode));
    // The children get a switch of their own inside this group's case, while state belongs to the
    // level above.
    Switch inner;
    bool lastDefault = false;
    size_t at = position + 1;
    for (int64_t k = 0; k < group.ChildCount && at < model.StateGroups.size() && !TooLarge(); ++k) {
        const stStateGroup &child = model.StateGroups[at];
        // Reset on each round, so a last child that is a group or is skipped leaves it false, and
        // CloseSwitch fills the elsw branch.
        lastDefault = false;
        if (child.ChildCount > 0) {
            WriteStateGroup(at, inner, depth + 1);
            // Children follow their group directly, so a nested group's descendants must be jumped
            // over. With child counts 2, 1, 0, 0 the first child is at 1, its subtree ends at 3,
            // and the second child is read there.
            at = SubtreeEnd(model.StateGroups, at);
            continue;
        }
        ++at;
        if (child.MemberIndex < 0 || child.MemberIndex >= int64_t(model.StateMembers.size()))
            continue;
        const stStateMember &member = model.StateMembers[size_t(child.MemberIndex)];
        lastDefault = k == group.ChildCount - 1 && member.Texts[2] == QStringView(SttWords::Otherwise);
        WriteStateMember(member, inner, lastDefault);
    }
    // Must precede the end activity, which would otherwise be written inside the last branch of
    // the inner switch.
    CloseSwitch(inner, lastDefault);
    WriteActivity(group.EndActivity, model.StateEndActivities, ActivityName(SttActivity::StateEnd));
}

// Runs once for each state member written, with CurrentColumn already set to that state. Display
// order, groups and the default case are handled as in WriteStates.
void CZipcLogicImport::WriteEvents()
{
    const CXferZipcStruct &model = m_xfer.Model;
    Switch state;
    bool lastDefault = false;
    for (int64_t i = 0; At(m_firstEventAt, i) >= 0 && !TooLarge(); ++i) {
        const stEventMember &member = model.EventMembers[size_t(At(m_firstEventAt, i))];
        m_xfer.AttributeStack.push_back(SttAttributeKind::Event);
        const int64_t group = member.GroupId == -1 ? -1 : model.FindEventGroupById(member.GroupId);
        if (group >= 0) {
            WriteEventGroup(size_t(group), state, 0);
            lastDefault = false;
        } else {
            lastDefault =
                At(m_firstEventAt, i + 1) < 0 && member.Texts[2] == QStringView(SttWords::Otherwise);
            WriteEventMember(member, state, lastDefault);
        }
        m_xfer.AttributeStack.pop_back();
    }
    CloseSwitch(state, lastDefault);
}

void CZipcLogicImport::WriteEventMember(const stEventMember &member, Switch &state, bool isDefault)
{
    const CXferZipcStruct &model = m_xfer.Model;
    WriteSwitchCase(Word(SttWords::Event), member.GetQualifiedState(), state, isDefault);
    WriteActivity(member.StartActivity, model.EventStartActivities, ActivityName(SttActivity::EventStart));
    m_xfer.CurrentRow = member.Index;
    // Slots are stored row by row: row 2, column 3 of 4 columns is 2 * 4 + 3 = 11. If the slot
    // gives no complete action, the case and start activity stay and the end activity is left out.
    if (!WriteSlotAction(m_xfer.CurrentRow * m_xfer.ColumnCount + m_xfer.CurrentColumn))
        return;
    WriteActivity(member.EndActivity, model.EventEndActivities, ActivityName(SttActivity::EventEnd));
}

// Same walk as WriteStateGroup, over the event groups and without a mode activity. An event whose
// action fails does not stop its siblings, as WriteEventMember returns nothing.
void CZipcLogicImport::WriteEventGroup(size_t position, Switch &state, int depth)
{
    const CXferZipcStruct &model = m_xfer.Model;
    const stEventGroup &group = model.EventGroups[position];
    if (depth > kMaxDepth || TooLarge())
        return;
    WriteSwitchCase(Word(SttWords::Event), group.GetQualifiedState(), state, false);
    WriteActivity(group.StartActivity, model.EventStartActivities, ActivityName(SttActivity::EventStart));
    Switch inner;
    bool lastDefault = false;
    size_t at = position + 1;
    for (int64_t k = 0; k < group.ChildCount && at < model.EventGroups.size() && !TooLarge(); ++k) {
        const stEventGroup &child = model.EventGroups[at];
        lastDefault = false;
        if (child.ChildCount > 0) {
            WriteEventGroup(at, inner, depth + 1);
            at = SubtreeEnd(model.EventGroups, at);
            continue;
        }
        ++at;
        if (child.MemberIndex < 0 || child.MemberIndex >= int64_t(model.EventMembers.size()))
            continue;
        const stEventMember &member = model.EventMembers[size_t(child.MemberIndex)];
        lastDefault = k == group.ChildCount - 1 && member.Texts[2] == QStringView(SttWords::Otherwise);
        WriteEventMember(member, inner, lastDefault);
    }
    CloseSwitch(inner, lastDefault);
    WriteActivity(group.EndActivity, model.EventEndActivities, ActivityName(SttActivity::EventEnd));
}

// ---- Actions -------------------------------------------------------------------------------

bool CZipcLogicImport::WriteSlotAction(int64_t slot)
{
    const CXferZipcStruct &model = m_xfer.Model;
    if (slot < 0 || slot >= int64_t(model.ActionControls.size()))
        return false;
    const stActionControl &control = model.ActionControls[size_t(slot)];
    // Type 4 leads to a single cell, written as one do line. Types 5 and 6 lead to a parent with a
    // range of child slots, and other types write nothing and count as no action.
    if (control.Type == 4) {
        if (control.TargetIndex < 0 || control.TargetIndex >= int64_t(model.ActionCells.size()))
            return false;
        const stActionCell &cell = model.ActionCells[size_t(control.TargetIndex)];
        WriteLine(LineKind::Do, cell.GetContentKindText(), cell.GetTextWithKind());
        return true;
    }
    if (control.Type == 5 || control.Type == 6)
        return WriteParent(control.Type, control.TargetIndex, 0);
    return false;
}

bool CZipcLogicImport::WriteParent(int64_t type, int64_t index, int depth)
{
    const CXferZipcStruct &model = m_xfer.Model;
    // A range that leads back to a parent above it comes only from a crafted file.
    if (depth > kMaxDepth || index < 0)
        return false;
    // Stays 0 for type 5, so just the parents of type 6 can put a loop mark on a child.
    int64_t loopKind = 0;
    const stAbstractActionParent *parent = nullptr;
    if (type == 5 && index < int64_t(model.ActionTransParents.size())) {
        parent = &model.ActionTransParents[size_t(index)];
    } else if (type == 6 && index < int64_t(model.ActionParents.size())) {
        parent = &model.ActionParents[size_t(index)];
        loopKind = model.ActionParents[size_t(index)].LoopKind;
    }
    if (!parent)
        return false;
    // LastChild is included, and a range with LastChild below FirstChild writes nothing and still
    // succeeds. The first slot that fails ends the parent, with earlier lines left in place.
    for (int64_t slot = parent->FirstChild; slot <= parent->LastChild && !TooLarge(); ++slot) {
        bool conditionTable = false;
        if (!WriteChildSlot(*parent, loopKind, slot, depth, conditionTable))
            return false;
        // A condition slot makes the whole range a table of Rows by Columns. WriteConditionTable
        // starts again from FirstChild, so this loop must not go on.
        if (conditionTable)
            return WriteConditionTable(*parent, depth);
    }
    return true;
}

bool CZipcLogicImport::WriteChildSlot(const stAbstractActionParent &parent, int64_t loopKind, int64_t slot,
                                      int depth, bool &conditionTable)
{
    const CXferZipcStruct &model = m_xfer.Model;
    if (slot < 0 || slot >= int64_t(model.ActionChildControls.size()))
        return false;
    const stActionChildControl &control = model.ActionChildControls[size_t(slot)];
    const int64_t target = control.TargetIndex;
    // Looks up the text in the list that belongs to the slot's type, and fails on a target outside
    // it before a line is written.
    const auto text = [target](const auto &list, QString &out) {
        if (target < 0 || target >= int64_t(list.size()))
            return false;
        out = list[size_t(target)].Text;
        return true;
    };
    QString value;
    switch (control.Type) {
    case 0:
        if (!text(model.ActionChildren, value))
            return false;
        // The loop is marked in the text of one child: the first for kind 6, the last for kind 7.
        // With Columns 3, a first child "poll" becomes "poll@while@3".
        if (loopKind == 6 && slot == parent.FirstChild)
            value += QStringLiteral("@while@%1").arg(parent.Columns);
        else if (loopKind == 7 && slot == parent.LastChild)
            value += QStringLiteral("@do while@%1").arg(parent.Columns);
        WriteLine(LineKind::Do, Word(SttWords::Action), value);
        return true;
    case 1:
        if (!text(model.ActionTransChildren, value))
            return false;
        WriteLine(LineKind::TransitState, Word(SttWords::State), value);
        return true;
    case 2:
        // Writes nothing; the flag leaves the choice to the caller, since a condition makes sense
        // just with the rest of its table.
        conditionTable = true;
        return true;
    case 3:
        if (!text(model.ActionSwitchChildren, value))
            return false;
        // Writes no line. The subject waits in WorkText until WriteConditionTable opens its switch
        // with it.
        m_xfer.WorkText = value + kSubjectMark;
        return true;
    case 5:
    case 6:
        return WriteParent(control.Type, target, depth + 1);
    default:
        return false;
    }
}

bool CZipcLogicImport::WriteConditionTable(const stAbstractActionParent &parent, int depth)
{
    const CXferZipcStruct &model = m_xfer.Model;
    const auto slots = int64_t(model.ActionChildControls.size());
    // No subject was left by an earlier slot, so the switch gets the general condition word.
    if (m_xfer.WorkText.isEmpty())
        m_xfer.WorkText = Word(SttWords::Condition);
    Switch state;
    bool ok = true;
    for (int64_t i = 0; ok && i < parent.Rows && parent.FirstChild + i < slots && !TooLarge(); ++i) {
        for (int64_t j = 0; j < parent.Columns; ++j) {
            // The table is stored column by column and read row by row. With FirstChild 10 and
            // Rows 3, row 1 is made of slots 11, 14 and 17.
            const int64_t slot = parent.FirstChild + i + parent.Rows * j;
            // Running past the list ends this row and not the table, unlike a bad target, which
            // clears ok and ends both loops.
            if (slot < 0 || slot >= slots)
                break;
            const stActionChildControl &control = model.ActionChildControls[size_t(slot)];
            if (control.Type == 2) {
                const int64_t target = control.TargetIndex;
                if (target < 0 || target >= int64_t(model.ActionCondChildren.size())) {
                    ok = false;
                    break;
                }
                WriteSwitchCase(m_xfer.WorkText, model.ActionCondChildren[size_t(target)].Text, state, false);
                // Needed once, to open the switch. Clearing it also keeps a table nested in this
                // row from taking over the outer subject.
                m_xfer.WorkText.clear();
                continue;
            }
            bool nestedTable = false;
            // Loop kind 0, so cells of a table get no loop mark. Type 2 was handled above, which
            // leaves nestedTable false here; a nested table is reached through types 5 and 6.
            if (!WriteChildSlot(parent, 0, slot, depth, nestedTable)) {
                ok = false;
                break;
            }
        }
    }
    // Done after a failure too, so that the caret leaves the block before the caller writes on.
    CloseSwitch(state, false);
    return ok;
}
