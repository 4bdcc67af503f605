/*
 * Walks the functions of the chosen range, starting at the current one, and replaces text in their
 * names, explanations and logic lines. Run prepares the options, may test the lengths beforehand,
 * passes each function to ScanFunction and ends in Finish. The shared replace point carries the
 * mode and, after a Cancel, the occurrence at which the next run takes up again; the starting
 * function is then visited twice, first from that place on and at the end up to it. Old texts go
 * into a journal before they change, so that a stopped pass can put the document back.
 */
#include "panes/CReplacePass.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/FunctionNameRules.h"
#include "model/TextUtilities.h"
#include "model/stLogicLine.h"
#include "model/stReplacePoint.h"
#include "panes/CJumperToAnywhere.h"
#include "panes/CJumperToExplanation.h"
#include "panes/CJumperToFunction.h"
#include "panes/CJumperToLineInLogic.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using Answer = CReplaceHost::Answer;

} // namespace

bool CReplacePass::stLogicPosition::operator<(const stLogicPosition &other) const
{
    return std::tie(line, part, offset) < std::tie(other.line, other.part, other.offset);
}

CReplacePass::CReplacePass(CDocumentData &data, CReplaceHost &host) : m_data(data), m_host(host) {}

// Returns the indexes of the text parts that the options open to the search for a line of this
// kind. They come in ascending order, which LogicPositionOfPoint and ScanLogic need when they
// compare positions. An unlisted kind gives an empty list, so its lines are passed over.
std::vector<int> CReplacePass::SearchedParts(int kind, const stReplaceOptions &options)
{
    std::vector<int> parts;
    const auto add = [&parts](bool on, std::initializer_list<int> which) {
        if (on)
            parts.insert(parts.end(), which);
    };
    switch (kind) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        add(options.memberNames, {0});
        add(options.particles, {1});
        add(options.stateNames, {2});
        add(options.particles, {3});
        break;
    case LineKind::Switch:
        add(options.memberNames, {0});
        add(options.particles, {1});
        break;
    case LineKind::Case:
        add(options.stateNames, {0});
        add(options.particles, {1});
        break;
    case LineKind::Comment:
        add(options.comments, {0});
        break;
    case LineKind::For:
        for (int part = 0; part < 12; ++part) {
            // The twelve parts are three groups of four: part 6 has role 2 and is a state, part 9
            // has role 1 and is a particle.
            const int role = part % 4; // member, particle, state, particle
            add(role == 0 ? options.memberNames : role == 2 ? options.stateNames : options.particles, {part});
        }
        break;
    default:
        break;
    }
    return parts;
}

QString CReplacePass::ApplyReplacement(const QString &text, const QString &find, const QString &replacement)
{
    // With nothing to find, only an empty text is filled with the replacement; any other text
    // stays as it is.
    if (find.isEmpty())
        return text.isEmpty() ? replacement : text;
    QString result = text;
    return result.replace(find, replacement, Qt::CaseSensitive);
}

bool CReplacePass::RefuseBadCharacters() const
{
    const QString &replacement = m_options.replaceText;
    // Each test applies only when a kind of text it concerns is searched, so a bracket in the
    // replacement is no obstacle when just the comments are.
    const bool brackets = (m_options.names || m_options.memberNames || m_options.stateNames) &&
                          ContainsNotationBracket(replacement);
    const bool symbols = m_options.particles && ContainsNotationSymbol(replacement);
    if (!brackets && !symbols)
        return false;
    m_host.ShowMessage(GetMessageCatalog().CannotReplaceWithBadChars(), true);
    return true;
}

// Collects the functions of the range and sorts them in outline order, since the set holds them by
// address. With a current function the list is turned so that it comes first: A B C D with C
// current becomes C D A B. Run counts on this when it applies the replace point to the front of
// the list.
std::vector<CZupFunction *> CReplacePass::OrderedRange(CZupFunction *current) const
{
    std::set<CZupFunction *> range;
    CFunctionHolder &holder = m_data.functionHolder;
    switch (m_options.range) {
    case stReplaceOptions::AllFunctions:
        holder.CollectAllFunctions(range);
        break;
    case stReplaceOptions::CurrentAndDescendants:
        if (current)
            CollectReachableFunctions(current, range, &holder);
        break;
    default:
        if (current)
            range.insert(current);
        break;
    }
    std::vector<CZupFunction *> order(range.begin(), range.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    if (!current)
        return order;
    // The order starts at the current unit function; those before it come last.
    const auto first = std::find_if(order.begin(), order.end(), [current](const CZupFunction *f) {
        // Neither precedes the other, which means the same place in the outline. When there is no
        // such function the search gives the end, and the rotation changes nothing.
        return !f->PrecedesInOutline(*current) && !current->PrecedesInOutline(*f);
    });
    std::rotate(order.begin(), first, order.end());
    return order;
}

// The name is passed separately because ScanName reports under the old name after the function
// already bears the new one.
QString CReplacePass::ReportPrefix(const CZupFunction &function, const QString &name) const
{
    return function.GetLabel() + QStringLiteral(" [") + name + QStringLiteral("] ");
}

// Works out each replaced text without storing it and lists those longer than kTextLimit; a text
// of exactly that length passes. One hit is enough to refuse the pass, yet the check runs on to
// the end so that the user sees them all. Logic lines come before names, each with its own total.
CReplacePass::PreCheck CReplacePass::PreCheckOverLength(const std::vector<CZupFunction *> &order)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const qsizetype total = qsizetype(order.size());
    qsizetype logicCount = 0;
    qsizetype nameCount = 0;
    for (qsizetype k = 0; k < total; ++k) {
        if (!m_host.ContinuePass(k, total))
            return PreCheck::Stopped;
        if (!m_options.logic)
            continue;
        const CZupFunction *function = order[size_t(k)];
        for (qsizetype i = 0; i < function->Lines.size(); ++i) {
            const stLogicLine &line = function->Lines[i];
            for (const int part : SearchedParts(line.ConstNo, m_options)) {
                const QString &text = line.Parts[size_t(part)].Text;
                if (ApplyReplacement(text, m_options.findText, m_options.replaceText).size() <= kTextLimit)
                    continue;
                m_host.AddResult(ReportPrefix(*function, function->Name) +
                                     catalog.CannotReplaceInLogicLine(text, int(i + 1)),
                                 std::make_unique<CJumperToLineInLogic>(int64_t(function->InternalID), i),
                                 false);
                ++logicCount;
            }
        }
    }
    if (logicCount > 0)
        m_host.AddResult(catalog.CannotReplaceLogicStrings(logicCount), std::make_unique<CJumperToAnywhere>(),
                         false);
    if (m_options.names) {
        for (qsizetype k = 0; k < total; ++k) {
            if (!m_host.ContinuePass(k, total))
                return PreCheck::Stopped;
            const CZupFunction *function = order[size_t(k)];
            const QString name = ApplyReplacement(function->Name, m_options.findText, m_options.replaceText);
            // Measured after cleaning, as ScanName measures it: blanks at the ends do not count.
            if (CleanFunctionName(name).size() <= kTextLimit)
                continue;
            m_host.AddResult(ReportPrefix(*function, function->Name) +
                                 catalog.CannotReplaceFunctionNameLength(),
                             std::make_unique<CJumperToFunction>(int64_t(function->InternalID)), false);
            ++nameCount;
        }
        if (nameCount > 0)
            m_host.AddResult(catalog.CannotReplaceFunctionNames(nameCount),
                             std::make_unique<CJumperToAnywhere>(), false);
    }
    return logicCount == 0 && nameCount == 0 ? PreCheck::Clear : PreCheck::Refused;
}

// The logic position the point's line and column stand for in the function's records.
CReplacePass::stLogicPosition CReplacePass::LogicPositionOfPoint(const CZupFunction &function) const
{
    const stReplacePoint &point = GetReplacePoint();
    stLogicPosition position;
    // The stored line may lie past the end if the function has become shorter; the position then
    // stands after the last line and nothing is left to scan from there.
    position.line = std::clamp<qsizetype>(point.Line, 0, function.Lines.size());
    if (position.line >= function.Lines.size())
        return position;
    const stLogicLine &line = function.Lines[position.line];
    for (const int part : SearchedParts(line.ConstNo, m_options)) {
        const int64_t start = line.PartStart(part);
        const int64_t end = start + line.Parts[size_t(part)].Text.size();
        // Takes the first searched part that ends at or after the column. With searched parts at
        // columns 0 to 5 and 7 to 11, column 5 gives offset 5 in the first, column 6 lies between
        // them and gives offset 0 in the second, and column 9 gives offset 2 there.
        if (point.Column <= end) {
            position.part = part;
            position.offset = int(std::max<int64_t>(0, point.Column - start));
            return position;
        }
    }
    // After the last searched part: the next line.
    position.line += 1;
    return position;
}

// True when the occurrence is to be replaced. The answer sets the mode; Cancel ends the pass.
bool CReplacePass::Ask(Answer answer)
{
    stReplacePoint &point = GetReplacePoint();
    switch (answer) {
    case Answer::Replace:
        point.Mode = stReplacePoint::ReplaceOne;
        return true;
    case Answer::ReplaceAll:
        point.Mode = stReplacePoint::ReplaceAll;
        return true;
    case Answer::FindNext:
        point.Mode = stReplacePoint::FindNext;
        return false;
    case Answer::Cancel:
        point.Mode = stReplacePoint::Idle;
        m_cancelled = true;
        return false;
    }
    return false;
}

// Replaces in a working copy and renames once at the end, so the function never bears a
// half-replaced name. A Cancel records the occurrence in the point and leaves the loop, but
// replacements accepted before it are still carried out below. The stop, when not negative, is
// where the first visit began.
void CReplacePass::ScanName(CZupFunction &function, const stScan &scan)
{
    stReplacePoint &point = GetReplacePoint();
    const QString &find = m_options.findText;
    const QString old = function.Name;
    QString text = old;
    int position = scan.nameStart;
    int stop = scan.nameStop;
    while (!text.isEmpty()) {
        const int at = int(text.indexOf(find, position, Qt::CaseSensitive));
        if (at < 0 || (stop >= 0 && at >= stop))
            break;
        point.InProgress = 1;
        if (point.Mode != stReplacePoint::ReplaceAll &&
            !Ask(m_host.AskName(function, text, at, int(find.size())))) {
            if (m_cancelled) {
                point.Target = stReplacePoint::Name;
                point.Start = at;
                point.End = at + int(find.size());
                break;
            }
            position = at + int(find.size());
            continue;
        }
        text.replace(at, find.size(), m_options.replaceText);
        // Going on behind the inserted text keeps the replacement from being searched itself; "a"
        // replaced by "aa" would otherwise never end.
        position = at + int(m_options.replaceText.size());
        // The stop moves with the text before it: with 3 characters replaced by 5, a stop at 10
        // becomes 12.
        if (stop >= 0)
            stop += int(m_options.replaceText.size() - find.size());
    }
    // The name is held without blanks at its ends: what is stored and told is that.
    text = CleanFunctionName(text);
    if (text == old)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (text.size() > kTextLimit) {
        m_host.NameKept(function);
        m_host.AddResult(ReportPrefix(function, old) + catalog.CannotReplaceFunctionNameLength(),
                         std::make_unique<CJumperToFunction>(int64_t(function.InternalID)), false);
        return;
    }
    // Comes after the checks for an unchanged or overlong name, so that a name left alone does not
    // count as the first change.
    if (!BeforeChange())
        return;
    if (!m_renamer)
        m_renamer.emplace(m_data);
    // Kept before the renaming. The lines of calling functions are kept through the callback,
    // which has to run while a line still holds its old text, as KeepLine copies it as it stands.
    m_journal.names.emplace_back(function.InternalID, old);
    m_renamer->Rename(function, text, [this](CZupFunction &caller, qsizetype line) { KeepLine(caller, line); });
    m_host.NameKept(function);
    m_host.AddResult(ReportPrefix(function, old) + catalog.FunctionNameReplaced(text),
                     std::make_unique<CJumperToFunction>(int64_t(function.InternalID)), false);
    ++m_count;
}

// Replaces directly in the document the host supplies, one occurrence at a time, and tells the
// host once at the end if anything was inserted. Positions are character positions in that
// document, not in the stored Contents. As in ScanName, the search goes on behind the inserted
// text and the stop moves with each change of length.
void CReplacePass::ScanContent(CZupFunction &function, const stScan &scan)
{
    if (function.Contents.isEmpty() && function.CompressedContents.isEmpty())
        return;
    QTextDocument *document = m_host.ContentDocument(function);
    if (!document)
        return;
    stReplacePoint &point = GetReplacePoint();
    const QString &find = m_options.findText;
    const QString &replacement = m_options.replaceText;
    int position = scan.contentStart;
    int stop = scan.contentStop;
    bool changed = false;
    while (true) {
        QTextCursor found = document->find(find, position);
        if (found.isNull() || (stop >= 0 && found.selectionStart() >= stop))
            break;
        const int start = found.selectionStart();
        const QString foundText = found.selectedText();
        point.InProgress = 1;
        if (point.Mode != stReplacePoint::ReplaceAll) {
            m_host.FlushResults();
            if (!Ask(m_host.AskContent(function, start, int(foundText.size())))) {
                if (m_cancelled) {
                    point.Target = stReplacePoint::Content;
                    point.Start = start;
                    point.End = start + int(foundText.size());
                    break;
                }
                position = found.selectionEnd();
                continue;
            }
            // The host may have read the document anew for showing it.
            document = m_host.ContentDocument(function);
            // The selection is built again from plain numbers, since the earlier cursor belongs to
            // the former document: start 40 and length 3 select 40 to 43.
            found = QTextCursor(document);
            found.setPosition(start);
            found.setPosition(start + int(foundText.size()), QTextCursor::KeepAnchor);
        }
        if (!BeforeChange())
            break;
        // The stored content is copied once per visit, ahead of the first insertion. A second
        // visit adds a second copy, and PutBack ends with the older one.
        if (!changed)
            m_journal.contents.push_back({function.InternalID, function.Contents, function.CompressedContents,
                                          function.OriginalSize, function.ModifiedWhenZoom});
        found.insertText(replacement);
        changed = true;
        position = start + int(replacement.size());
        if (stop >= 0)
            stop += int(replacement.size() - foundText.size());
        // Text replaced by its equal is neither reported nor counted.
        if (foundText == replacement)
            continue;
        m_host.AddResult(ReportPrefix(function, function.Name) +
                             GetMessageCatalog().ReplacedInExplanation(foundText, replacement),
                         std::make_unique<CJumperToExplanation>(int64_t(function.InternalID), start,
                                                                int32_t(replacement.size())),
                         true);
        ++m_count;
    }
    if (changed)
        m_host.ContentChanged(function);
    m_host.FlushResults();
}

// Goes through the searched parts of each line between start and stop and replaces in a copy of
// the part's text. When asking, the copy is written to the line before each further question;
// otherwise it is written once when the part is done. A part that ends up too long gets its old
// text back and is reported, not counted.
void CReplacePass::ScanLogic(CZupFunction &function, const stScan &scan)
{
    stReplacePoint &point = GetReplacePoint();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString &find = m_options.findText;
    const QString &replacement = m_options.replaceText;
    bool columnTold = false;
    // False when the user stopped the pass before its first change.
    const auto write = [&](qsizetype index, int part, const QString &text) {
        // The order matters: the permission first, then the copy for the journal, then the notice
        // to the host, and only then the new text.
        if (!BeforeChange())
            return false;
        KeepLine(function, index);
        if (!columnTold) {
            m_host.BeforeLogicChange(function);
            columnTold = true;
        }
        function.Lines[index].Parts[size_t(part)].Text = text;
        // The line's quantifier marks follow its text, whether a window shows it or not.
        CZupFunction::ExplainQuantifiers(function.Lines[index], m_data.quantifiers);
        m_host.LogicLineChanged(function, index);
        return true;
    };
    stLogicPosition stop = scan.logicStop;
    bool stopReached = false;
    for (qsizetype i = 0; i < function.Lines.size() && !m_cancelled && !stopReached; ++i) {
        if (i < scan.logicStart.line)
            continue;
        for (const int part : SearchedParts(function.Lines[i].ConstNo, m_options)) {
            const stLogicPosition here{i, part, 0};
            // Compared at offset 0, so the part holding the start is not skipped: with a start at
            // part 2, offset 5, part 2 is scanned and part 1 is not.
            if (here < stLogicPosition{scan.logicStart.line, scan.logicStart.part, 0})
                continue;
            // The queued lines of the parts before the stop are still written below.
            stopReached =
                scan.hasLogicStop && !(here < stop) && !(here.line == stop.line && here.part == stop.part);
            if (stopReached)
                break;
            const QString old = function.Lines[i].Parts[size_t(part)].Text;
            QString text = old;
            int position =
                (i == scan.logicStart.line && part == scan.logicStart.part) ? scan.logicStart.offset : 0;
            while (true) {
                const int at = int(text.indexOf(find, position, Qt::CaseInsensitive));
                if (at < 0)
                    break;
                // Occurrences from the stop onwards were dealt with on the first visit.
                if (scan.hasLogicStop && !(stLogicPosition{i, part, at} < stop))
                    break;
                point.InProgress = 1;
                if (point.Mode != stReplacePoint::ReplaceAll) {
                    m_host.FlushResults();
                    // The column shows the part as replaced so far.
                    if (text != function.Lines[i].Parts[size_t(part)].Text && text.size() <= kTextLimit &&
                        !write(i, part, text))
                        break;
                    if (!Ask(m_host.AskLogic(function, i, part, at, int(find.size())))) {
                        if (m_cancelled) {
                            const stLogicLine &line = function.Lines[i];
                            point.Target = stReplacePoint::Logic;
                            point.Line = int32_t(i);
                            // The point holds a column of the whole line, so the part's start is
                            // added; LogicPositionOfPoint takes it off again at the next run.
                            point.Column = int32_t(line.PartStart(part) + at);
                            point.Start = point.Column;
                            point.End = point.Column + int32_t(find.size());
                            break;
                        }
                        position = at + int(find.size());
                        continue;
                    }
                }
                text.replace(at, find.size(), replacement);
                position = at + int(replacement.size());
                // Only a replacement in the stop's own part shifts it, because offsets count from
                // the start of the part.
                if (scan.hasLogicStop && stop.line == i && stop.part == part)
                    stop.offset += int(replacement.size() - find.size());
            }
            // The first change was refused, so the copy is dropped without being written or
            // reported.
            if (m_stopped)
                break;
            if (text == old) {
                if (function.Lines[i].Parts[size_t(part)].Text != old)
                    write(i, part, old);
                continue;
            }
            if (text.size() > kTextLimit) {
                // An earlier step, still short enough, may already be in the line. Going back to
                // the old text keeps the line from being left half replaced.
                if (function.Lines[i].Parts[size_t(part)].Text != old)
                    write(i, part, old);
                m_host.AddResult(
                    ReportPrefix(function, function.Name) + catalog.CannotReplaceInLogicLine(old, int(i + 1)),
                    std::make_unique<CJumperToLineInLogic>(int64_t(function.InternalID), i), true);
            } else {
                // The line may hold the final text already, written ahead of the last question; it
                // is then only reported.
                if (function.Lines[i].Parts[size_t(part)].Text != text && !write(i, part, text))
                    break;
                m_host.AddResult(ReportPrefix(function, function.Name) +
                                     catalog.ReplacedInLogicLine(old, text, int(i + 1)),
                                 std::make_unique<CJumperToLineInLogic>(int64_t(function.InternalID), i),
                                 true);
                ++m_count;
                m_logicChanged = true;
            }
            if (m_cancelled)
                break;
        }
    }
    m_host.FlushResults();
}

// Stands before each change. The host is asked for leave once per run, at the first change;
// m_changing is set beforehand, so later calls do not ask again. A refusal stops the pass, and
// from then on the answer is false.
bool CReplacePass::BeforeChange()
{
    if (m_stopped)
        return false;
    if (m_changing)
        return true;
    m_changing = true;
    if (m_host.BeforeFirstChange())
        return true;
    StopByUser();
    return false;
}

void CReplacePass::StopByUser()
{
    // Two degrees of ending: m_cancelled alone keeps what was replaced so far, while m_stopped
    // makes Finish put everything back. A stop sets both, as the loops test m_cancelled.
    m_cancelled = m_stopped = true;
    GetReplacePoint().Mode = stReplacePoint::Idle;
}

void CReplacePass::KeepLine(CZupFunction &function, qsizetype index)
{
    m_journal.lines.push_back({function.InternalID, index, function.Lines[index]});
}

// Restores the journal from its newest entry to its oldest. A line or content changed twice has
// two entries, and the one written last must be the oldest. Functions are looked up by id, and an
// entry whose function is no longer found is skipped. With the count back at 0, Finish does not
// mark the document as modified.
void CReplacePass::PutBack()
{
    CFunctionHolder &holder = m_data.functionHolder;
    const qsizetype total =
        qsizetype(m_journal.lines.size() + m_journal.contents.size() + m_journal.names.size());
    // The turn sits in the loop headers, so a skipped entry counts as progress too.
    qsizetype done = 0;
    // The progress turns meanwhile; a second Cancel changes nothing.
    const auto turn = [this, &done, total] { m_host.ContinuePass(done++, total); };
    for (auto line = m_journal.lines.rbegin(); line != m_journal.lines.rend(); ++line, turn()) {
        if (CZupFunction *function = holder.FindById(line->id)) {
            function->Lines[line->index] = line->line;
            m_host.LogicLineChanged(*function, line->index);
        }
    }
    for (auto content = m_journal.contents.rbegin(); content != m_journal.contents.rend(); ++content, turn()) {
        CZupFunction *function = holder.FindById(content->id);
        if (!function)
            continue;
        function->Contents = content->contents;
        function->CompressedContents = content->compressed;
        function->OriginalSize = content->originalSize;
        function->ModifiedWhenZoom = content->modifiedWhenZoom;
        m_host.ContentPutBack(*function);
    }
    for (auto name = m_journal.names.rbegin(); name != m_journal.names.rend(); ++name, turn()) {
        if (CZupFunction *function = holder.FindById(name->first)) {
            function->Name = name->second;
            m_host.NameKept(*function);
        }
    }
    ReleaseJournal();
    m_count = 0;
    m_logicChanged = false;
}

void CReplacePass::ReleaseJournal()
{
    // Freeing some hundred thousand kept lines takes a while of its own.
    const qsizetype total = qsizetype(m_journal.lines.size());
    // Lines are dropped one by one, so that the host gets its turn between them; clearing the
    // vector in one go would give it none.
    while (!m_journal.lines.empty()) {
        m_journal.lines.pop_back();
        m_host.ContinuePass(total - qsizetype(m_journal.lines.size()), total);
    }
    m_journal = stJournal();
    m_renamer.reset();
}

void CReplacePass::ScanFunction(CZupFunction &function, const stScan &scan)
{
    if (m_options.names && !scan.skipName)
        ScanName(function, scan);
    // A Cancel must end the function here, or the next scan would ask on and overwrite the place
    // just kept in the point.
    if (m_cancelled)
        return;
    if (m_options.content && !scan.skipContent)
        ScanContent(function, scan);
    if (m_cancelled)
        return;
    if (m_options.logic && !scan.skipLogic)
        ScanLogic(function, scan);
}

// Returns false when the pass is refused before any scan, for bad characters or overlong results;
// a pass that was cancelled or stopped returns true like a complete one. The pass has three
// stages: the starting function from the replace point on, the other functions in full, then the
// starting function again for what was left out.
bool CReplacePass::Run(const stReplaceOptions &options, int mode)
{
    stReplacePoint &point = GetReplacePoint();
    point.Mode = mode;
    m_options = options;
    // Cleared before the character check, so that kinds of logic text which will not be searched
    // cannot refuse the replacement.
    if (!m_options.logic)
        m_options.memberNames = m_options.stateNames = m_options.particles = m_options.comments = false;
    m_count = 0;
    m_cancelled = false;
    m_stopped = false;
    m_changing = false;
    m_renamer.reset();
    m_journal = stJournal();
    if (RefuseBadCharacters())
        return false;

    CZupFunction *current = m_host.CurrentFunction();
    const std::vector<CZupFunction *> order = OrderedRange(current);
    // A place in a kind of text not searched now, or without a current function, is no use as a
    // start; the pass then begins at the top.
    if ((point.Target == stReplacePoint::Name && !m_options.names) ||
        (point.Target == stReplacePoint::Content && !m_options.content) ||
        (point.Target == stReplacePoint::Logic && !m_options.logic) || !current)
        point.Target = stReplacePoint::None;
    const int startTarget = point.Target;
    const int startPosition = point.Start;

    m_host.ClearResults();
    // Without this check overlong texts do not hold up the pass; the scans for names and logic
    // leave each one unchanged and report it.
    const PreCheck check = m_options.continueOverLength ? PreCheck::Clear : PreCheckOverLength(order);
    if (check == PreCheck::Refused)
        return false;
    if (check == PreCheck::Stopped)
        StopByUser();

    stScan first;
    // Whatever comes before the starting place, in the order name, content, logic, is left for the
    // second visit.
    switch (startTarget) {
    case stReplacePoint::Name:
        first.nameStart = startPosition;
        break;
    case stReplacePoint::Content:
        first.skipName = true;
        first.contentStart = startPosition;
        break;
    case stReplacePoint::Logic:
        first.skipName = first.skipContent = true;
        if (!order.empty())
            first.logicStart = LogicPositionOfPoint(*order.front());
        break;
    default:
        break;
    }
    for (size_t k = 0; k < order.size() && !m_cancelled; ++k) {
        if (!m_host.ContinuePass(qsizetype(k), qsizetype(order.size()))) {
            StopByUser();
            break;
        }
        // Only the front function starts in the middle; the others get a default scan.
        ScanFunction(*order[k], k == 0 ? first : stScan());
    }

    if (!m_cancelled && !order.empty() && startTarget != stReplacePoint::None) {
        // The second visit covers just what the first passed over. After a start in the content at
        // 50, it takes the whole name and the content up to 50 but no logic, which was scanned in
        // full. After a start in the name, only the name up to that place is left.
        stScan wrap;
        wrap.skipContent = startTarget == stReplacePoint::Name;
        wrap.skipLogic = startTarget != stReplacePoint::Logic;
        if (startTarget == stReplacePoint::Name)
            wrap.nameStop = startPosition;
        else if (startTarget == stReplacePoint::Content)
            wrap.contentStop = startPosition;
        else {
            wrap.hasLogicStop = true;
            wrap.logicStop = first.logicStart;
        }
        ScanFunction(*order.front(), wrap);
    }
    Finish(m_options.names);
    return true;
}

void CReplacePass::Finish(bool namesChanged)
{
    stReplacePoint &point = GetReplacePoint();
    const CMessageCatalog &catalog = GetMessageCatalog();
    // After a Cancel the target and positions stay, so the next run offers the same occurrence
    // again; a complete pass starts afresh.
    if (!m_cancelled) {
        point.Target = stReplacePoint::None;
        point.Start = point.End = 0;
    }
    // A stopped pass leaves the document as it was: its lines of what it replaced go too.
    if (m_stopped) {
        PutBack();
        m_host.ClearResults();
    } else {
        // The old texts are needed until this moment, since a stop before any later function would
        // still have put them all back.
        ReleaseJournal();
    }
    m_host.ShowMessage(m_stopped     ? catalog.ReplaceAllStopped()
                       : m_cancelled ? catalog.ReplaceProcessCancelled()
                                     : catalog.ReplaceProcessComplete(),
                       false);
    point.InProgress = 0;
    point.Mode = stReplacePoint::Idle;
    m_host.AddResult(catalog.ReplacedStringsCount(m_count), std::make_unique<CJumperToAnywhere>(), false);
    // Without a replacement there is nothing to refresh, and the document must not be marked as
    // modified.
    if (m_count == 0)
        return;
    m_data.functionHolder.Update();
    m_data.functionHolder.UpdateViews();
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
    // The pass does not refuse names that have become equal. When duplicates are not allowed yet
    // and one is found, the setting is switched to allow them and the user is told which name it
    // was.
    if (!namesChanged || m_data.environment.EnableDuplicateFunctionName)
        return;
    QString name;
    if (!m_data.functionHolder.FindDuplicateName(name))
        return;
    m_data.environment.EnableDuplicateFunctionName = 1;
    m_host.ShowMessage(catalog.SettingOffDuplicateFunctionNames(name), false);
}
