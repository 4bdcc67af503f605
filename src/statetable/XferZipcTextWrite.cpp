/*
 * Turns the state-table model into line-based ZIPC text. WriteZipcText gathers lines in a fixed
 * block order (header, events, event groups, states, state groups, actions, activity lists) and
 * then joins them into the caller's string. The action block goes through a helper class that
 * starts at the slots and follows target indexes down through parents and their child ranges,
 * depth first, checking an index before it reads the record. One bad index there makes the whole
 * write fail. DroppedHeaderLines tells which header lines of the model the text does not carry.
 */
#include "statetable/CXferZipc.h"

#include <QStringList>

namespace {

// Equals the length of the substitute header in WriteZipcText: 2 filled lines and 18 blank ones.
// WriteZipcText and DroppedHeaderLines both test against it, so the lines reported as dropped stay
// in step with those written.
constexpr qsizetype kOwnHeaderMinimum = 20;

// Each number shows the low 32 bits as a signed decimal, as the tool reads them.
QString Numbers(std::initializer_list<int64_t> values)
{
    QStringList words;
    // Larger values wrap: 4294967295 comes out as -1.
    for (const int64_t value : values)
        words.append(QString::number(int32_t(value)));
    return words.join(u' ');
}

QString Count(int64_t value)
{
    return QString::number(int32_t(value));
}

// Takes the index signed, so -1 is refused here before a caller casts it to size_t, where it would
// become a huge position.
template <typename Record> bool InRange(const std::vector<Record> &list, int64_t index)
{
    return index >= 0 && index < int64_t(list.size());
}

// Keeps a reference to the model, which must outlive the writer. The methods append to the
// caller's list as they go, so after a -1 the list holds part of a block and must not be used.
class CZipcTextWriter
{
  public:
    explicit CZipcTextWriter(const CXferZipcStruct &model) : m_model(model) {}

    int WriteActions(QStringList &out)
    {
        out.append(QStringLiteral("%Action%"));
        out.append(Count(int64_t(m_model.ActionControls.size())));
        for (const stActionControl &slot : m_model.ActionControls) {
            // Written even for a slot without content, so an empty slot still gives one line.
            out.append(Count(slot.Index));
            if (WriteSlot(slot, out) < 0)
                return -1;
        }
        return 0;
    }

  private:
    int WriteSlot(const stActionControl &slot, QStringList &out)
    {
        switch (slot.Type) {
        case 4: {
            if (!InRange(m_model.ActionCells, slot.TargetIndex))
                return -1;
            const stActionCell &cell = m_model.ActionCells[size_t(slot.TargetIndex)];
            out << QStringLiteral("%StmCellAc%") << Numbers({cell.Value1, cell.CellKind, cell.ContentKind})
                << cell.Text;
            return 0;
        }
        case 5:
            return WriteTransParent(slot.TargetIndex, out);
        case 6:
            return WriteActionParent(slot.TargetIndex, out);
        // Type 0 marks an empty cell, so a type without a record here is no error and adds no
        // lines. WriteChild, in contrast, fails on a type it does not know.
        default:
            return 0;
        }
    }

    // The children may be parents again, so WriteChildren and WriteChild lead back here. The
    // recursion ends because CZipcActionCells points a child only at a parent created after its
    // own; records that formed a cycle would never finish.
    int WriteTransParent(int64_t index, QStringList &out)
    {
        if (!InRange(m_model.ActionTransParents, index))
            return -1;
        const stActionTransParent &parent = m_model.ActionTransParents[size_t(index)];
        out << QStringLiteral("%StmTrParent%")
            << Numbers({parent.Columns, parent.Rows, parent.Value1, parent.Value2});
        return WriteChildren(parent, out);
    }

    int WriteActionParent(int64_t index, QStringList &out)
    {
        if (!InRange(m_model.ActionParents, index))
            return -1;
        const stActionParent &parent = m_model.ActionParents[size_t(index)];
        // An action parent has a fifth number, its loop kind, which a transition parent lacks.
        out << QStringLiteral("%StmAcParent%")
            << Numbers({parent.Columns, parent.Rows, parent.Value1, parent.Value2, parent.LoopKind});
        return WriteChildren(parent, out);
    }

    int WriteChildren(const stAbstractActionParent &parent, QStringList &out)
    {
        out.append(Count(parent.GetChildCount()));
        // LastChild belongs to the range. An empty range has it one below FirstChild: with 7 and 6
        // the loop writes nothing.
        for (int64_t at = parent.FirstChild; at <= parent.LastChild; ++at) {
            if (!InRange(m_model.ActionChildControls, at) ||
                WriteChild(m_model.ActionChildControls[size_t(at)], out) < 0)
                return -1;
        }
        return 0;
    }

    template <typename Child>
    int WriteChildRecord(const std::vector<Child> &list, int64_t index, const QString &tag, QStringList &out)
    {
        if (!InRange(list, index))
            return -1;
        const Child &child = list[size_t(index)];
        // The text must stay the last line added, since WriteChild edits the back of the list for
        // actions.
        out << tag << Numbers({child.Value1, child.Value2}) << child.Text;
        return 0;
    }

    int WriteChild(const stActionChildControl &control, QStringList &out)
    {
        switch (control.Type) {
        case 0: {
            if (WriteChildRecord(m_model.ActionChildren, control.TargetIndex, QStringLiteral("%StmAcChild%"),
                                 out) < 0)
                return -1;
            // Only the action texts carry the tool's line-break token.
            out.back().replace(CXferZipc::kReturnToken, u'<' + CXferZipc::kReturnToken + u'>');
            return 0;
        }
        case 1:
            return WriteChildRecord(m_model.ActionTransChildren, control.TargetIndex,
                                    QStringLiteral("%StmTrChild%"), out);
        // Conditions carry a third number, so they cannot go through WriteChildRecord.
        case 2: {
            if (!InRange(m_model.ActionCondChildren, control.TargetIndex))
                return -1;
            const stActionCondChild &child = m_model.ActionCondChildren[size_t(control.TargetIndex)];
            out << QStringLiteral("%StmCondChild%")
                << Numbers({child.Value1, child.Value2, child.ActionSwitchFlag}) << child.Text;
            return 0;
        }
        case 3:
            return WriteChildRecord(m_model.ActionSwitchChildren, control.TargetIndex,
                                    QStringLiteral("%StmAcSwChild%"), out);
        case 5:
            return WriteTransParent(control.TargetIndex, out);
        case 6:
            return WriteActionParent(control.TargetIndex, out);
        default:
            return -1;
        }
    }

    const CXferZipcStruct &m_model;
};

void WriteActivities(const QString &tag, const std::vector<stActivity> &list, QStringList &out)
{
    out << tag << Count(int64_t(list.size()));
    for (const stActivity &activity : list)
        out.append(activity.Text);
}

} // namespace

const QString CXferZipc::kReturnToken = QStringLiteral("$%ZIPC_RET%$");

// Uses the same test as WriteZipcText: a model with 5 header lines gets all 5 back here, one with
// 20 or more gets an empty list because its lines are written.
QStringList CXferZipc::DroppedHeaderLines() const
{
    QStringList dropped;
    if (Model.Headers.size() >= size_t(kOwnHeaderMinimum))
        return dropped;
    for (const stZipcHeader &header : Model.Headers)
        dropped.append(header.Text);
    return dropped;
}

int CXferZipc::WriteZipcText(QString &text) const
{
    QStringList out;
    out << QStringLiteral("%ZIPC STM TEXT FORMAT Ver1.01%") << QStringLiteral("%Header%");
    if (Model.Headers.size() >= size_t(kOwnHeaderMinimum)) {
        for (const stZipcHeader &header : Model.Headers)
            out.append(header.Text);
    } else {
        // The tool expects a header block; fewer lines than this are not one.
        out << QStringLiteral("0 0 0 0 0 0 0 1 5 5") << QStringLiteral("E型通常");
        for (int i = 0; i < 18; ++i)
            out.append(QString());
    }

    out << QStringLiteral("%Event%") << Count(int64_t(Model.EventMembers.size()));
    for (const stEventMember &e : Model.EventMembers) {
        // The order of the 15 numbers is part of the format and differs between records: Kind
        // comes first here, but third for a group.
        const auto &v = e.Value5to11;
        out << QStringLiteral("%StmCellEv%")
            << Numbers({e.Kind, e.Value1, e.GroupId, e.StartActivity, e.EndActivity, e.Value2, e.Value3,
                        e.Value4, v[0], v[1], v[2], v[3], v[4], v[5], v[6]})
            << e.GetDisplayText() << e.Qualifier;
    }
    // This number comes from NextEventGroupId and not from the size of the list that follows, so a
    // change to how groups are numbered also changes this line.
    out << QStringLiteral("%Event Group%") << Count(Model.NextEventGroupId());
    for (const stEventGroup &g : Model.EventGroups) {
        const auto &v = g.Value5to11;
        out << QStringLiteral("%StmGrpEv%")
            << Numbers({g.MemberIndex, g.Value1, g.Kind, g.Value2, g.StartActivity, g.EndActivity, g.Value3,
                        g.Value4, v[0], v[1], v[2], v[3], v[4], v[5], v[6]})
            << g.GetDisplayText() << g.Qualifier << Count(g.ChildCount);
    }

    out << QStringLiteral("%State%") << Count(int64_t(Model.StateMembers.size()));
    // The blank line after the display text stands where an event has its Qualifier, so both kinds
    // of member take four lines.
    for (const stStateMember &s : Model.StateMembers) {
        out << QStringLiteral("%StmCellSt%")
            << Numbers({s.GroupId, s.StartActivity, s.EndActivity, s.ModeActivity, s.MessageStartActivity,
                        s.MessageEndActivity, s.InMailStartActivity, s.InMailEndActivity, s.FlagStartActivity,
                        s.FlagEndActivity, s.Value1, s.Kind, s.Value2, s.Value3, s.Value4})
            << s.GetDisplayText() << QString();
    }
    out << QStringLiteral("%State Group%") << Count(Model.NextStateGroupId());
    for (const stStateGroup &g : Model.StateGroups) {
        const auto &v = g.Value1to7;
        out << QStringLiteral("%StmGrpSt%")
            << Numbers({g.MemberIndex, v[0], g.StartActivity, g.EndActivity, g.ModeActivity, v[1], v[2], v[3],
                        v[4], v[5], v[6], g.Value8, g.Kind, g.Value9, g.Value10, g.Value11})
            << g.GetDisplayText() << QString() << Count(g.ChildCount);
    }

    // Runs before text is assigned, so a failure leaves the caller's string as it was.
    if (CZipcTextWriter(Model).WriteActions(out) < 0)
        return -1;

    WriteActivities(QStringLiteral("%Event Start Activity%"), Model.EventStartActivities, out);
    WriteActivities(QStringLiteral("%Event End Activity%"), Model.EventEndActivities, out);
    WriteActivities(QStringLiteral("%State Start Activity%"), Model.StateStartActivities, out);
    WriteActivities(QStringLiteral("%State End Activity%"), Model.StateEndActivities, out);
    WriteActivities(QStringLiteral("%State Mode Activity%"), Model.StateModeActivities, out);
    // join puts line ends only between lines, so the last one gets its own here.
    text = out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return 0;
}
