/*
 * Sorts the logic lines of the active function into event, state and action works and gives each
 * action work a row and a column. One recursive walk starts at the first event or state header and
 * keeps, for each axis, a depth and the conditions of the open branches. Joined, these form a
 * path, and the most specific paths met become the rows and columns. After the walk, works under a
 * broader path are copied to the cells that refine it. NumberCellsByMembers runs later, once per
 * axis, to replace these provisional numbers with those of the header tree.
 */
#include "analysis/NestingLimit.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/stLogicLine.h"
#include "statetable/CSttHost.h"
#include "statetable/CXferZipc.h"

#include <QHash>

#include <algorithm>

namespace {

// The value as the header tree holds it, without the kind suffixes of its axis, so that
// a path names the branch the table shows.
QString BranchValue(bool event, const QString &value)
{
    if (event) {
        // A throwaway record is split so that the value is stripped just as FromHeader and
        // NextBranch strip it. Otherwise the paths built here would not match those of LeafPaths.
        stAbstractEvent branch;
        branch.SplitKind(value);
        return branch.Texts[2];
    }
    stAbstractState branch;
    branch.SplitKind(value);
    return branch.Texts[2];
}

bool IsHeaderLine(const stLogicLine &line, uint8_t attribute, const char16_t *word)
{
    if (line.ConstNo != LineKind::If && line.ConstNo != LineKind::Switch)
        return false;
    // An attribute that is set decides alone: a line marked for the other axis is no header here,
    // even if its text is the word. The text counts only while the attribute is 0.
    return line.SttAttribute == attribute ||
           (line.SttAttribute == 0 && line.Parts[0].Text == QStringView(word));
}

} // namespace

bool CXferZipc::IsEventHeaderLine(const stLogicLine &line)
{
    return IsHeaderLine(line, SttAttributeKind::Event, SttWords::Event);
}

bool CXferZipc::IsStateHeaderLine(const stLogicLine &line)
{
    return IsHeaderLine(line, SttAttributeKind::State, SttWords::State);
}

QString CXferZipc::BranchCondition(const QString &member, const QString &value)
{
    // Member key and value 1 give <key>{1}. LeafPaths builds its conditions here too, so both
    // sides of the later comparison keep one format.
    return u'<' + member + QStringLiteral(">{") + value + u'}';
}

bool CXferZipc::IsListed(const QStringList &list, const QString &text)
{
    // Values that differ only in case count as different, so a and A can stand in one switch
    // without a rename.
    return list.contains(text, Qt::CaseSensitive);
}

const stLogicLine &CXferZipc::LineAt(int64_t position) const
{
    // The position counts in the collected Lines, not within one function, and has to be in range.
    // The reference leads into the function's own line list and does not follow it when that list
    // is detached.
    const stLineRef &ref = Lines[size_t(position)];
    return ref.function->Lines.at(ref.index);
}

CZupFunction *CXferZipc::ActiveFunction() const
{
    // The function is looked up anew on each call and may be null each time, so callers have to
    // test it.
    const CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return nullptr;
    const std::optional<CCoreServices::ActiveWindow> window = services->ActiveFunctionWindow();
    return window ? window->function : nullptr;
}

// ---- Header lines --------------------------------------------------------------

const stLogicLine *CXferZipc::GetNextLine()
{
    const CZupFunction *function = ActiveFunction();
    // Past the end the counter stays where it is and null is returned.
    if (!function || LineCounter < 0 || LineCounter >= function->Lines.size())
        return nullptr;
    return &function->Lines.at(LineCounter++);
}

int CXferZipc::ReadHeaderLines()
{
    LineCounter = 0;
    const CZupFunction *function = ActiveFunction();
    if (!function)
        return -1;
    const qsizetype count = function->Lines.size();
    // Collects the comments above the first header. Reaching the end without a header still counts
    // as success; the result is -1 only when the function or a line cannot be had.
    for (qsizetype i = 0; i < count; ++i) {
        const stLogicLine *line = GetNextLine();
        if (!line)
            return -1;
        if (IsEventHeaderLine(*line) || IsStateHeaderLine(*line))
            return 0;
        if (line->ConstNo == LineKind::Comment)
            Model.Headers.push_back({int64_t(Model.Headers.size()), line->Parts[0].Text});
    }
    return 0;
}

// ---- The conversion -------------------------------------------------------------

int CXferZipc::ConvertLogicToModel(int reportUnconverted, bool withChildren)
{
    CZupFunction *function = ActiveFunction();
    Lines.clear();
    if (withChildren) {
        Lines = CollectActiveLines();
    } else if (function) {
        // A reference is a function and an index rather than a pointer to the line, so it stays
        // usable when a rename detaches the line list.
        for (qsizetype i = 0; i < function->Lines.size(); ++i)
            Lines.push_back({function, i});
    }

    // ConvertBlock calls itself for nested blocks, so the depth is limited before the walk begins.
    // The return below leaves the earlier paths and counts as they were.
    NestedTooDeep = LogicNestingDepth(Lines, [](const stLineRef &ref) {
                        return int(ref.function->Lines[ref.index].ConstNo);
                    }) > MaxLogicNesting;
    if (NestedTooDeep)
        return -1;
    EventConditions.clear();
    StateConditions.clear();
    EventPaths.clear();
    StatePaths.clear();
    EventDepth = -1;
    StateDepth = -1;
    RowCount = 0;
    ColumnCount = 0;
    CurrentRow = -1;
    CurrentColumn = -1;
    LineCounter = 0;
    // Emptied so that the host is told again, once per function, about changes made by this
    // conversion.
    m_changedFunctions.clear();
    // A silent update keeps what the results pane shows, inspection results included.
    if (reportUnconverted == 1) {
        if (CCoreServices *services = CCoreServices::Instance()) {
            services->ClearResults();
            services->ShowResults();
        }
    }

    int64_t header = 0;
    const auto size = int64_t(Lines.size());
    while (header < size && !IsEventHeaderLine(LineAt(header)) && !IsStateHeaderLine(LineAt(header)))
        ++header;
    // A function without headers is not an error: nothing is added to the works and both counts
    // are 0.
    if (header == size)
        return 0;

    OpenHeader(header);
    const int mode = IsEventHeaderLine(LineAt(header)) ? EventMode : StateMode;
    AddWork(mode, header);
    int64_t cursor = header + 1;
    int reportState = reportUnconverted;
    // The walk ends at the line that closes this first block, so lines after it are not converted.
    const int result = ConvertBlock(mode, cursor, header, reportState);

    // Spreading needs the finished path lists, and the lines are resolved afterwards so that the
    // copies are covered too. These steps also run when the walk has failed; its result is passed
    // on unchanged.
    SpreadAndOrder(Model.ActionWorks);
    SpreadAndOrder(Model.TableWorks);
    ResolveWorkLines();
    // The paths are kept after the conversion, because NumberCellsByMembers still looks up the
    // provisional row and column numbers in them.
    RowCount = EventPaths.size();
    ColumnCount = StatePaths.size();
    EventConditions.clear();
    StateConditions.clear();
    return result;
}

// An event or state header raises its depth; an if header also sets its
// level's condition and locates the row or column.
void CXferZipc::OpenHeader(int64_t position)
{
    const stLogicLine &line = LineAt(position);
    const bool event = IsEventHeaderLine(line);
    int32_t &depth = event ? EventDepth : StateDepth;
    ++depth;
    // A switch header has no value yet, so its condition waits for the first case.
    if (line.ConstNo == LineKind::If)
        SetBranchCondition(event ? EventMode : StateMode, line.Parts[0].Text, line.Parts[2].Text);
}

void CXferZipc::SetBranchCondition(int mode, const QString &member, const QString &value)
{
    // ConvertBlock calls this for the branches of all its blocks. Those of plain, condition and
    // action switch blocks lie inside a cell and must not move the row or column.
    if (mode != EventMode && mode != StateMode)
        return;
    const QString condition = BranchCondition(member, BranchValue(mode == EventMode, value));
    QStringList &conditions = mode == EventMode ? EventConditions : StateConditions;
    const int32_t depth = mode == EventMode ? EventDepth : StateDepth;
    if (depth < 0)
        return;
    // An outer level still without a condition gets an empty one, so that the place in the list
    // stays equal to the depth.
    while (conditions.size() <= depth)
        conditions.append(QString());
    conditions[depth] = condition;
    // Locating the cell at once registers the row or column, even if no work ever lands in it.
    LocateCurrentCell(mode == EventMode ? Rows : Columns);
}

int CXferZipc::ConvertBlock(int mode, int64_t &cursor, int64_t header, int &reportState)
{
    // Handles the lines of one block and returns 0 at its closing line, or -1 when the lines run
    // out first. The cursor is shared with the nested calls, so this block goes on right after the
    // one they closed. Plain blocks pass header on, so it stays the nearest enclosing event or
    // state header.
    QStringList caseValues;
    bool defaultBranch = false;
    const auto size = int64_t(Lines.size());
    while (true) {
        if (cursor >= size)
            return -1;
        const int64_t position = cursor++;
        const stLogicLine &line = LineAt(position);
        if (IsEventHeaderLine(line) || IsStateHeaderLine(line)) {
            const int nested = IsEventHeaderLine(line) ? EventMode : StateMode;
            OpenHeader(position);
            AddWork(nested, position);
            if (ConvertBlock(nested, cursor, position, reportState) < 0)
                return -1;
            continue;
        }
        const QString &member = LineAt(header).Parts[0].Text;
        switch (line.ConstNo) {
        case LineKind::If:
            // A plain if is content of the cell, so it and its branch lines go to the table works
            // and leave the paths alone.
            AddWork(Transparent, position);
            if (ConvertBlock(Transparent, cursor, header, reportState) < 0)
                return -1;
            break;
        case LineKind::Switch: {
            const QString suffix = KindSuffix(line.Parts[0].Text);
            int nested = Transparent;
            // Condition and action switches are recorded in the action works as well as the table
            // works; an ordinary switch goes to the table works alone.
            if (line.Parts[0].Text == QStringView(SttWords::Condition))
                nested = ConditionMode;
            else if (suffix == QStringView(SttWords::ActionSwitchSuffix))
                nested = ActionSwitchMode;
            else if (!suffix.isEmpty())
                break; // its case lines are met as lines of this block
            if (nested == Transparent)
                AddWork(Transparent, position);
            else
                AddActionWork(position, true);
            if (ConvertBlock(nested, cursor, header, reportState) < 0)
                return -1;
            break;
        }
        case LineKind::Else:
            // From here to the end of the block, Do and Transit State lines are reported instead
            // of converted. The flag is local, so a nested block starts without it.
            if (mode == ConditionMode || mode == ActionSwitchMode)
                defaultBranch = true;
            SetBranchCondition(mode, member, SttWords::Negation + LineAt(header).Parts[2].Text);
            AddWork(mode, position);
            break;
        case LineKind::Case:
            MakeCaseValueUnique(caseValues, position);
            // The line is read again because the call above may have renamed its value.
            SetBranchCondition(mode, member, LineAt(position).Parts[0].Text);
            AddWork(mode, position);
            break;
        case LineKind::Elsw:
            if (mode == ConditionMode || mode == ActionSwitchMode)
                defaultBranch = true;
            SetBranchCondition(mode, member, QString::fromUtf16(SttWords::Otherwise));
            AddWork(mode, position);
            break;
        case LineKind::EndIf:
        case LineKind::EndSw:
            AddWork(mode, position);
            // The condition itself stays in the list. Lowering the depth is enough, since a path
            // is built only down to the current depth, and the next header at this level
            // overwrites the entry.
            if (mode == EventMode)
                --EventDepth;
            else if (mode == StateMode)
                --StateDepth;
            return 0;
        case LineKind::Do:
            if (defaultBranch)
                ReportUnconverted(position, reportState);
            else if (line.Parts[0].Text == QStringView(SttWords::Action) ||
                     line.Parts[0].Text == QStringView(SttWords::State))
                AddActionWork(position, true);
            else
                AddWork(Transparent, position);
            break;
        case LineKind::TransitState:
            if (defaultBranch)
                ReportUnconverted(position, reportState);
            else
                AddActionWork(position, true);
            break;
        case LineKind::Attribute: {
            // Event and state activities join the header works, where the tree walk attaches them
            // to a branch. Other attributes stay with the content of the cell.
            const SttActivity activity = FindActivity(line.Parts[0].Text);
            AddWork(IsEventActivity(activity)   ? EventMode
                    : IsStateActivity(activity) ? StateMode
                                                : Transparent,
                    position);
            break;
        }
        // Loops open no nested block here: their opening, inner and closing lines are all met by
        // this same block.
        case LineKind::Fn:
        case LineKind::DoNothing:
        case LineKind::Comment:
        case LineKind::Loop:
        case LineKind::EndLp:
        case LineKind::ExitLp:
        case LineKind::While:
        case LineKind::EndWhile:
        case LineKind::For:
        case LineKind::EndFor:
            AddWork(Transparent, position);
            break;
        default:
            break;
        }
    }
}

void CXferZipc::AddWork(int mode, int64_t position)
{
    // Event and state works carry no cell, since they describe the headers themselves. The
    // remaining modes take the current cell and differ in whether ActionWorks receives the item
    // too.
    if (mode == EventMode) {
        stEventWork work;
        work.Index = int64_t(Model.EventWorks.size());
        work.LinePosition = position;
        work.Line = &LineAt(position);
        Model.EventWorks.push_back(work);
    } else if (mode == StateMode) {
        stStateWork work;
        work.Index = int64_t(Model.StateWorks.size());
        work.LinePosition = position;
        work.Line = &LineAt(position);
        Model.StateWorks.push_back(work);
    } else if (mode == Transparent || mode == 2 || mode == ConditionMode || mode == ActionSwitchMode) {
        AddActionWork(position, mode != Transparent);
    }
}

void CXferZipc::AddActionWork(int64_t position, bool toActionWorks)
{
    // These calls also set CurrentRow and CurrentColumn, so they have to come before the cell is
    // read below. The paths are stored beside the cell because the cell's own path may be refined
    // later, while SpreadAndOrder needs the one that held at this line.
    const QString eventPath = LocateCurrentCell(Rows);
    const QString statePath = LocateCurrentCell(Columns);
    stActionWork work;
    work.Index = int64_t(Model.ActionWorks.size());
    work.LinePosition = position;
    work.Line = &LineAt(position);
    work.Row = CurrentRow;
    work.Column = CurrentColumn;
    work.EventPath = eventPath;
    work.StatePath = statePath;
    if (toActionWorks)
        Model.ActionWorks.push_back(work);
    Model.TableWorks.push_back(work);
}

QString CXferZipc::LocateCurrentCell(int axis)
{
    const QStringList &conditions = axis == Rows ? EventConditions : StateConditions;
    const int32_t depth = axis == Rows ? EventDepth : StateDepth;
    QStringList &paths = axis == Rows ? EventPaths : StatePaths;
    int64_t &current = axis == Rows ? CurrentRow : CurrentColumn;

    // Conditions <a>{1} and <b>{2} give ~<a>{1}~<b>{2}~. A bare ~ means no condition on this axis;
    // it is a prefix of every path, so such a work later reaches every row or column.
    QString path = QStringLiteral("~");
    for (int32_t level = 0; level <= depth && level < conditions.size(); ++level)
        path += conditions[level] + u'~';
    for (qsizetype p = 0; p < paths.size(); ++p) {
        // A path broader than one already met takes the first cell that refines it; SpreadAndOrder
        // supplies the others.
        if (paths[p] == path || paths[p].startsWith(path)) {
            current = p;
            return path;
        }
        // A narrower path takes over the entry in place. Its number does not change, so works
        // already stored with it stay right: ~<a>{1}~ in row 0 becomes ~<a>{1}~<b>{1}~ and is
        // still row 0.
        if (path.startsWith(paths[p])) {
            paths[p] = path;
            current = p;
            return path;
        }
    }
    paths.append(path);
    current = paths.size() - 1;
    return path;
}

int CXferZipc::MakeCaseValueUnique(QStringList &caseValues, int64_t position)
{
    // Copied rather than referenced, because the line's text is overwritten below and the old
    // value is still needed for the report.
    const QString value = LineAt(position).Parts[0].Text;
    if (!IsListed(caseValues, value)) {
        caseValues.append(value);
        return 0;
    }
    QString renamed;
    // A second A becomes A(1), and a third becomes A(2) because A(1) is listed by then.
    for (int n = 1;; ++n) {
        renamed = value + QStringLiteral("(%1)").arg(n);
        if (!IsListed(caseValues, renamed))
            break;
    }
    caseValues.append(renamed);

    const stLineRef &ref = Lines[size_t(position)];
    CZupFunction &function = *ref.function;
    // The host has to hear of the function before the line is written. The insertion succeeds only
    // the first time, so further renames in the same function do not announce it again.
    if (m_host && m_changedFunctions.insert(&function).second)
        m_host->BeforeLogicChange(function);
    // This changes the logic itself and not just the model, which is why the document is marked as
    // modified below.
    function.Lines[ref.index].Parts[0].Text = renamed;
    if (m_host)
        m_host->LogicLineChanged(function, ref.index);
    if (CCoreServices *services = CCoreServices::Instance()) {
        const QString keyword = DocumentData->constructionTable.GetKeyword(LineKind::Case);
        services->AddResultLine(QStringLiteral("%1の名称{%2}を[%3]に変更").arg(keyword, value, renamed), 0,
                                0);
        services->SetDocumentModified();
    }
    DocumentData->functionHolder.UpdateViews();
    return 0;
}

void CXferZipc::ReportUnconverted(int64_t position, int &reportState)
{
    // The state is 0 for silence, 1 while the heading is still due and 2 once it is written. It is
    // passed by reference through the nested blocks, so the heading appears once per conversion.
    if (reportState == 0)
        return;
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    if (reportState == 1) {
        services->AddResultLine(QStringLiteral("── 以下の記述は変換されません ──"), 0, 0);
        reportState = 2;
    }
    const stLogicLine &line = LineAt(position);
    const QString keyword =
        line.ConstNo == LineKind::Do ? QStringLiteral("Do") : QStringLiteral("Transit State");
    services->AddResultLine(
        QStringLiteral("%1\t%2<%3>%4{%5}%6")
            .arg(position + 1)
            .arg(keyword, line.Parts[0].Text, line.Parts[1].Text, line.Parts[2].Text, line.Parts[3].Text),
        0, 0);
}

// An item placed under a less specific condition goes to every cell that
// refines it; then the items are put in row-major cell order. Copies are made
// per matching cell only, so the cost grows with the cells an item reaches.
void CXferZipc::SpreadAndOrder(std::vector<stActionWork> &works) const
{
    std::vector<stActionWork> spread;
    spread.reserve(works.size());
    for (const stActionWork &work : works) {
        // The original keeps its place and the copies leave out its cell, so no cell gets the item
        // twice. With rows ~<a>{1}~<b>{1}~ and ~<a>{1}~<b>{2}~, a work under ~<a>{1}~ sits in row
        // 0 and is copied to row 1.
        spread.push_back(work);
        std::vector<int64_t> rows;
        std::vector<int64_t> columns;
        for (qsizetype r = 0; r < EventPaths.size(); ++r) {
            if (EventPaths[r].startsWith(work.EventPath))
                rows.push_back(r);
        }
        for (qsizetype c = 0; c < StatePaths.size(); ++c) {
            if (StatePaths[c].startsWith(work.StatePath))
                columns.push_back(c);
        }
        for (const int64_t r : rows) {
            for (const int64_t c : columns) {
                if (r == work.Row && c == work.Column)
                    continue;
                stActionWork copy = work;
                copy.Row = r;
                copy.Column = c;
                copy.EventPath = EventPaths[r];
                copy.StatePath = StatePaths[c];
                copy.Index = int64_t(spread.size()) - 1;
                spread.push_back(std::move(copy));
            }
        }
    }
    // The sort has to be stable: works arrive in line order, and within a cell that order must
    // survive.
    std::stable_sort(spread.begin(), spread.end(), [](const stActionWork &a, const stActionWork &b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
    works = std::move(spread);
}

// The rows (columns) are the members of the header tree the table shows, in their order.
// A row the conversion met goes to the members whose paths refine it, or else to the one
// member it refines; its works follow it, each cell's works in line order.
void CXferZipc::NumberCellsByMembers(int axis, const std::vector<QString> &memberPaths)
{
    const QStringList &paths = axis == Rows ? EventPaths : StatePaths;
    QHash<QString, int64_t> exact;
    for (size_t m = 0; m < memberPaths.size(); ++m) {
        // When two members have the same path, the first one's number stands.
        if (!exact.contains(memberPaths[m]))
            exact.insert(memberPaths[m], int64_t(m));
    }
    std::vector<std::vector<int64_t>> targets(size_t(paths.size()));
    // Finds the new numbers for each old one. If the old path is ~<a>{1}~ and members 0 and 1 are
    // ~<a>{1}~<b>{1}~ and ~<a>{1}~<b>{2}~, there is no exact match and the target is both 0 and 1.
    for (qsizetype p = 0; p < paths.size(); ++p) {
        std::vector<int64_t> &target = targets[size_t(p)];
        if (const auto found = exact.constFind(paths[p]); found != exact.cend()) {
            target.push_back(*found);
            continue;
        }
        // Of the members this path refines, the one with the longest path is the nearest.
        int64_t refined = -1;
        for (size_t m = 0; m < memberPaths.size(); ++m) {
            if (memberPaths[m].startsWith(paths[p]))
                target.push_back(int64_t(m));
            else if (paths[p].startsWith(memberPaths[m]) &&
                     (refined < 0 || memberPaths[m].size() > memberPaths[size_t(refined)].size()))
                refined = int64_t(m);
        }
        // A path that matches in neither direction keeps an empty target, and its works are left
        // out of the renumbered lists.
        if (target.empty() && refined >= 0)
            target.push_back(refined);
    }
    const auto renumber = [axis, &targets](std::vector<stActionWork> &works) {
        std::vector<stActionWork> placed;
        placed.reserve(works.size());
        for (const stActionWork &work : works) {
            const int64_t old = axis == Rows ? work.Row : work.Column;
            if (old < 0 || size_t(old) >= targets.size())
                continue;
            for (const int64_t target : targets[size_t(old)]) {
                placed.push_back(work);
                (axis == Rows ? placed.back().Row : placed.back().Column) = target;
            }
        }
        // Two old rows can end on the same member, which leaves their works one after the other,
        // so the line position is compared as well.
        std::stable_sort(placed.begin(), placed.end(), [](const stActionWork &a, const stActionWork &b) {
            if (a.Row != b.Row)
                return a.Row < b.Row;
            return a.Column != b.Column ? a.Column < b.Column : a.LinePosition < b.LinePosition;
        });
        works = std::move(placed);
    };
    // Both lists still carry the old numbers here. The paths are not rewritten, so a second call
    // for the same axis would take new numbers for old ones.
    renumber(Model.ActionWorks);
    renumber(Model.TableWorks);
    (axis == Rows ? RowCount : ColumnCount) = int64_t(memberPaths.size());
}

// A rename detaches a function's lines from the undo snapshot, so the work
// items take their lines again from where the lines now are.
void CXferZipc::ResolveWorkLines()
{
    // LinePosition still holds, because a rename changes the text of a line but not the number or
    // order of the lines.
    const auto resolve = [this](auto &works) {
        for (auto &work : works)
            work.Line = &LineAt(work.LinePosition);
    };
    resolve(Model.EventWorks);
    resolve(Model.StateWorks);
    resolve(Model.ActionWorks);
    resolve(Model.TableWorks);
}
