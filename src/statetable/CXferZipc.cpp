/*
 * Turns the logic of the active function into a state-transition table and hands it to the pane.
 * An update empties the earlier results, converts the logic into Model, numbers the events and
 * states, and builds one header tree for the rows and one for the columns. It then writes the text
 * of each placed line into m_cells and saves the page through the host. The order matters, because
 * the trees are read by display number and the cells must have their size before they are filled.
 * Line collection, which expands calls to other functions, stands apart from this as a recursive
 * walk.
 */
#include "statetable/CXferZipc.h"

#include "analysis/NestingLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/stLogicLine.h"
#include "statetable/CSttHost.h"
#include "statetable/SttPageText.h"

#include <QFile>

namespace {

// Lines that close one nesting step of a cell's text, and those that open
// one. A case or elsw closes the step of the branch before it and opens its
// own, so the endsw closes one step only and the lines after the switch stand
// where the switch stood.
int DepthBefore(uint8_t kind)
{
    // The branch lines are listed here and in OpensStep, so they step out and in again. A switch
    // at depth 0 raises it to 1, its case goes back to 0 for its own text and then to 1 for its
    // body, and the endsw returns to 0.
    switch (kind) {
    case LineKind::Case:
    case LineKind::Else:
    case LineKind::EndIf:
    case LineKind::Elsw:
    case LineKind::EndSw:
    case LineKind::EndLp:
    case LineKind::EndWhile:
    case LineKind::EndFor:
        return -1;
    default:
        return 0;
    }
}

// Asked after the line's own text is made, so that the opening line stands at the outer depth and
// only the lines after it move in.
bool OpensStep(uint8_t kind)
{
    return kind == LineKind::If || kind == LineKind::Else || kind == LineKind::Switch ||
           kind == LineKind::Case || kind == LineKind::Elsw || kind == LineKind::Loop ||
           kind == LineKind::While || kind == LineKind::For;
}

// FillCells compares a cell with this whole string, line end included, to know whether anything
// has been written there.
const QString kUntouchedCell = QStringLiteral("-\n");

// OpenBlock is also the answer for a failed header reading or conversion that didn't set
// NestedTooDeep.
enum class NoTable { OpenBlock, NoEventsOrStates, NestedTooDeep };

// An update that makes no table says why, so that the blank pane is not left to explain itself.
void SayWhyNoTable(const CZupFunction &function, NoTable reason)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    if (reason == NoTable::NestedTooDeep) {
        services->MessageBox(GetMessageCatalog().StateTableNestedTooDeep(function.Name, MaxLogicNesting),
                             CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
        return;
    }
    // The nesting message comes ready from the catalogue; the other two are worded here and need
    // the language asked for. The English text keeps the Japanese member names, since those are
    // the words the logic must contain.
    const bool japanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    QString text;
    if (reason == NoTable::OpenBlock)
        text = japanese
                   ? QStringLiteral("「%1」の論理記述で、イベントまたはステートのブロックが閉じていないため、"
                                    "状態遷移表を作りませんでした。")
                   : QStringLiteral("No state-transition table was made: an event or state block in the "
                                    "logic of \"%1\" is not closed.");
    else
        text = japanese
                   ? QStringLiteral("「%1」の論理記述には、イベントの行 (<イベント> の if か switch) と"
                                    "ステートの行 (<ステート> の if か switch) がそろっていないため、"
                                    "状態遷移表を作りませんでした。")
                   : QStringLiteral("No state-transition table was made: the logic of \"%1\" needs both "
                                    "event lines (an if or switch on <イベント>) and state lines (an if or "
                                    "switch on <ステート>).");
    services->MessageBox(text.arg(function.Name), CCoreServices::Icon::Information,
                         CCoreServices::Buttons::Ok);
}

} // namespace

// Both pointers are borrowed, so the document and the host must outlive this object. The host may
// be null, which makes an update stop after the cells are filled.
CXferZipc::CXferZipc(CDocumentData &documentData, CSttHost *host) : DocumentData(&documentData), m_host(host)
{
}

void CXferZipc::ClearModel()
{
    Model.Clear();
}

// ---- Collecting lines --------------------------------------------------------------

void CXferZipc::CollectLines(CZupFunction *function, std::vector<stLineRef> &out, QList<uint64_t> &path) const
{
    if (!function)
        return;
    for (qsizetype i = 0; i < function->Lines.size(); ++i) {
        const stLogicLine &line = function->Lines.at(i);
        if (line.ConstNo != LineKind::Fn) {
            out.push_back({function, i});
            continue;
        }
        // The path holds the callees being expanded, not the function the walk began with. If A
        // calls B and B calls A, A is expanded once more inside B, and the Fn line to B in that
        // second A is kept as a line, which ends the recursion.
        if (path.contains(line.FunctionDescriptor)) {
            out.push_back({function, i});
            continue;
        }
        CZupFunction *callee = DocumentData->functionHolder.FindById(line.FunctionDescriptor);
        if (!callee)
            continue;
        path.append(line.FunctionDescriptor);
        CollectLines(callee, out, path);
        // Taking the callee off again lets a later call to it, outside this expansion, be expanded
        // in full too.
        path.removeLast();
    }
}

std::vector<CXferZipc::stLineRef> CXferZipc::CollectLinesOf(CZupFunction *function) const
{
    std::vector<stLineRef> out;
    QList<uint64_t> path;
    CollectLines(function, out, path);
    return out;
}

std::vector<CXferZipc::stLineRef> CXferZipc::CollectActiveLines() const
{
    // Without an active function the result is an empty list, because the walk returns at once on
    // null.
    return CollectLinesOf(ActiveFunction());
}

// ---- The update ------------------------------------------------------------------

void CXferZipc::UpdateStateTransitionTable(int, bool withChildren)
{
    CZupFunction *function = ActiveFunction();
    if (!function)
        return;
    // The reset comes after the check for a function, so an update without an active one leaves
    // the last model and cells as they were.
    RowCount = 0;
    ColumnCount = 0;
    WorkText.clear();
    ClearModel();
    m_cells.clear();

    // The conversion is skipped when the header lines fail. The 0 keeps unconverted lines out of
    // the results pane.
    if (ReadHeaderLines() < 0 || ConvertLogicToModel(0, withChildren) < 0) {
        SayWhyNoTable(*function, NestedTooDeep ? NoTable::NestedTooDeep : NoTable::OpenBlock);
        return;
    }
    if (!Model.EventWorks.empty())
        BuildEvents();
    if (!Model.StateWorks.empty())
        BuildStates();
    if (Model.EventWorks.empty() || Model.StateWorks.empty()) {
        SayWhyNoTable(*function, NoTable::NoEventsOrStates);
        return;
    }

    // Has to precede BuildHeaderTree, which finds members by the display numbers given here.
    Model.NumberEventMembers();
    Model.NumberStateMembers();
    m_cells.assign(size_t(RowCount), QStringList(qsizetype(ColumnCount), kUntouchedCell));
    stWorkTree events;
    stWorkTree states;
    BuildHeaderTree(events, true);
    BuildHeaderTree(states, false);
    FillCells();

    if (!m_host)
        return;
    const QString tablePath = m_host->TablePath();
    // The page is written only when each header tree spans as many rows or columns as the cell
    // grid has, so that no cell stands beside a missing header.
    if (!tablePath.isEmpty() && RowCount != 0 && ColumnCount != 0 && RowCount == events.GetSpan() &&
        ColumnCount == states.GetSpan()) {
        const QString page = SttPageText::TablePage(m_host->CssFileName(), events, states, m_cells);
        // A table that cannot be written (told) is not shown as its earlier page.
        if (!WriteWholeFile(tablePath, SttPageText::ToFileBytes(page)))
            QFile::remove(tablePath);
    }
    m_host->ShowTable();
}

namespace {

// Adds the direct children of the group entry at position g below the node;
// returns the position after the group's last descendant.
template <typename Group, typename Member>
size_t FillGroup(stWorkTree &node, const std::vector<Group> &groups, const std::vector<Member> &members,
                 size_t g)
{
    // The list is in pre-order and ChildCount counts direct children only. For G with 2 children,
    // a, H with 2 children, b, c, the walk from 0 adds a, lets H consume positions 2 to 4, and
    // returns 5.
    size_t position = g + 1;
    for (int64_t k = 0; k < groups[g].ChildCount && position < groups.size(); ++k) {
        const Group &entry = groups[position];
        if (entry.ChildCount > 0) {
            position = FillGroup(node.AddChild(entry.GetDisplayText()), groups, members, position);
            continue;
        }
        // An index outside the members still gives a node, with empty text, so the group keeps its
        // number of children.
        const bool known = entry.MemberIndex >= 0 && size_t(entry.MemberIndex) < members.size();
        node.AddChild(known ? members[size_t(entry.MemberIndex)].GetDisplayText() : QString());
        ++position;
    }
    return position;
}

template <typename Group, typename Member>
void FillTree(stWorkTree &root, const std::vector<Group> &groups, const std::vector<Member> &members,
              int64_t (CXferZipcStruct::*findMember)(int64_t) const,
              int64_t (CXferZipcStruct::*findGroup)(int64_t) const, const CXferZipcStruct &model)
{
    // There is no upper bound but the first display number that no member has, so the numbers must
    // start at 0 and have no gaps. Members of one group that follow each other share a number,
    // which is why their group is added once.
    for (int64_t n = 0;; ++n) {
        const int64_t index = (model.*findMember)(n);
        if (index < 0 || size_t(index) >= members.size())
            return;
        const Member &member = members[size_t(index)];
        const int64_t group = member.GroupId == -1 ? -1 : (model.*findGroup)(member.GroupId);
        if (group < 0 || size_t(group) >= groups.size()) {
            root.AddChild(member.GetDisplayText());
            continue;
        }
        FillGroup(root.AddChild(groups[size_t(group)].GetDisplayText()), groups, members, size_t(group));
    }
}

} // namespace

void CXferZipc::BuildHeaderTree(stWorkTree &root, bool events) const
{
    if (events)
        FillTree(root, Model.EventGroups, Model.EventMembers, &CXferZipcStruct::FindEventMemberByDisplayIndex,
                 &CXferZipcStruct::FindEventGroupById, Model);
    else
        FillTree(root, Model.StateGroups, Model.StateMembers, &CXferZipcStruct::FindStateMemberByDisplayIndex,
                 &CXferZipcStruct::FindStateGroupById, Model);
}

QString CXferZipc::CellLineText(const stLogicLine &line, int64_t linePosition) const
{
    const QString keyword = DocumentData->constructionTable.GetKeyword(line.ConstNo);
    const auto part = [&line](int i) -> const QString & { return line.Parts[size_t(i)].Text; };
    // Takes four parts in a row: A, B, C and D give "<A>B{C}D".
    const auto condition = [&](int first) -> QString {
        return u'<' + part(first) + u'>' + part(first + 1) + u'{' + part(first + 2) + u'}' + part(first + 3);
    };
    switch (line.ConstNo) {
    case LineKind::Fn: {
        // The brackets depend on the Fn line itself, so they are asked of the
        // function that holds the line, at the line's own index.
        const CZupFunction *callee = DocumentData->functionHolder.FindById(line.FunctionDescriptor);
        // The position must be one in the present Lines, as it is used without a range check.
        const stLineRef &ref = Lines[size_t(linePosition)];
        if (callee && ref.function)
            return callee->FormatFnOpening(*ref.function, ref.index, &DocumentData->functionHolder) +
                   part(0) + callee->FormatFnClosing(*ref.function, ref.index);
        return FormatFnLineOpening() + part(0) + FormatFnLineClosing();
    }
    case LineKind::If:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
    case LineKind::Do:
        return keyword + condition(0);
    case LineKind::Switch:
    case LineKind::Case:
        return keyword + u'<' + part(0) + u'>' + part(1);
    case LineKind::Comment:
        return keyword + part(0);
    case LineKind::For:
        // A for line holds three conditions of four parts each, starting at parts 0, 4 and 8.
        return keyword + condition(0) + QStringLiteral("; ") + condition(4) + QStringLiteral("; ") +
               condition(8);
    default:
        return keyword;
    }
}

void CXferZipc::FillCells()
{
    // One depth runs through all the works and isn't reset for a new cell, so the blocks of a cell
    // must be balanced for the next one to start at the margin.
    int64_t depth = 0;
    for (const stActionWork &work : Model.TableWorks) {
        if (work.Row < 0 || work.Row >= RowCount || work.Column < 0 || work.Column >= ColumnCount ||
            !work.Line)
            continue;
        const stLogicLine &line = *work.Line;
        // These two action values add no text, so a cell with nothing else keeps its "-".
        if (line.ConstNo == LineKind::Do && line.Parts[0].Text == QStringView(SttWords::Action) &&
            (line.Parts[2].Text == u"@無視" || line.Parts[2].Text == u"@不可"))
            continue;
        depth += DepthBefore(line.ConstNo);
        // Two spaces a step, so depth 2 gives four. A closing line without its opener can take the
        // depth below 0, which is treated as 0 here.
        const QString text = QString(qsizetype(std::max<int64_t>(depth, 0) * 2), u' ') +
                             CellLineText(line, work.LinePosition) + u'\n';
        QString &cell = m_cells[size_t(work.Row)][qsizetype(work.Column)];
        // The first line replaces the placeholder and later ones are appended, in the order of the
        // works.
        if (cell == kUntouchedCell)
            cell = text;
        else
            cell += text;
        if (OpensStep(line.ConstNo))
            ++depth;
    }
}
