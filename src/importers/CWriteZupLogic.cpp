/*
 * Turns a text of headings, logic lines and source-text blocks into unit functions, in two stages.
 * BuildPlan only reads the document: a first pass over the text gathers headings into m_outline,
 * their labels become target numbers in m_labelNodes, and a second pass assigns lines and blocks
 * to those targets. ApplyPlan then makes the functions, resolves callee names, appends the lines
 * and places the calls, in that order, because each step needs the objects of the one before. GoOn
 * lets a hook stop either stage, and m_buildStopped tells such a stop from a refusal.
 */
#include "importers/CWriteZupLogic.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/ContentLineEnds.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"
#include "model/FunctionNameRules.h"
#include "model/TextUtilities.h"
#include "model/TreeLimits.h"
#include "nlp/specconv/SpecTextFile.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <tuple>

const QString CWriteZupLogic::kOpenMessage = QStringLiteral("Zup論理記述ファイルのオープンに失敗しました。");
const QString CWriteZupLogic::kNoLogicMessage =
    QStringLiteral("Zup論理記述ファイルにZup論理記述がありません。");
const QString CWriteZupLogic::kWriteFailedMessage = QStringLiteral("Zup論理記述の書き込みに失敗しました。");
const QString CWriteZupLogic::kBlockOpen = QStringLiteral("/+原文+/");
const QString CWriteZupLogic::kBlockClose = QStringLiteral("/-原文-/");

namespace {

// BuildFunctionTree trims its stack of open headings, root entry included, to this size before it
// adds a node, so a new node stands at level TreeLimits::Depth at most, with the root as level 1.
constexpr std::size_t kMaxTreeLevels = std::size_t(TreeLimits::Depth) - 1;

// True when every position is found and each lies after the one before.
bool Increasing(std::initializer_list<qsizetype> positions)
{
    // Starting at -1 lets one comparison reject both a character that was not found, which indexOf
    // gives as -1, and one out of order: {2, 5, -1} fails at its third position.
    qsizetype last = -1;
    for (qsizetype position : positions) {
        if (position <= last)
            return false;
        last = position;
    }
    return true;
}

// Leaves out both delimiters: for "a<bc>" with open 1 and close 4 it takes two characters from
// position 2, "bc". Adjacent brackets give an empty text.
QString Between(QStringView line, qsizetype open, qsizetype close)
{
    return line.mid(open + 1, close - open - 1).toString();
}

struct stBracketTexts
{
    QString member;
    QString state;
    // 0 for no signal tag, 1 for input, 2 for output.
    uint8_t signal = 0;
};

// Member, state and signal tag of an if, Do or while line whose brackets are in order.
stBracketTexts MemberAndState(QStringView line, bool withSignal)
{
    stBracketTexts texts;
    const qsizetype lt = line.indexOf(u'<');
    const qsizetype gt = line.indexOf(u'>');
    const qsizetype open = line.indexOf(u'{');
    const qsizetype close = line.indexOf(u'}');
    if (Increasing({lt, gt, open, close})) {
        texts.member = Between(line, lt, gt);
        texts.state = Between(line, open, close);
    }
    if (!withSignal || gt < 0)
        return texts;
    // The tag is the next pair of angle brackets after the member's, so the search starts behind
    // the first '>'. The word must match exactly; other text leaves the signal at 0.
    const qsizetype tagOpen = line.indexOf(u'<', gt + 1);
    const qsizetype tagClose = tagOpen < 0 ? -1 : line.indexOf(u'>', tagOpen + 1);
    if (tagClose < 0)
        return texts;
    const QStringView tag = line.mid(tagOpen + 1, tagClose - tagOpen - 1);
    if (tag == u"input")
        texts.signal = 1;
    else if (tag == u"output")
        texts.signal = 2;
    return texts;
}

struct stForPair
{
    qsizetype lt, gt, open, close;
};

// Positions that are not found stay -1, and a search does not stop at the next semicolon;
// MatchFor's order test deals with both.
stForPair FindForPair(QStringView line, qsizetype from)
{
    return {line.indexOf(u'<', from), line.indexOf(u'>', from), line.indexOf(u'{', from),
            line.indexOf(u'}', from)};
}

// The three member and state pairs of a for line, or nothing when the line is none.
std::optional<std::array<stForPair, 3>> MatchFor(QStringView line)
{
    const qsizetype p0 = line.indexOf(u"for");
    if (p0 < 0)
        return std::nullopt;
    const stForPair a = FindForPair(line, 0);
    // The semicolons split the line into three sections, and each section's brackets are searched
    // from just behind the semicolon before it.
    const qsizetype s1 = line.indexOf(u';');
    if (s1 < 0)
        return std::nullopt;
    const stForPair b = FindForPair(line, s1 + 1);
    const qsizetype s2 = line.indexOf(u';', s1 + 1);
    if (s2 < 0)
        return std::nullopt;
    const stForPair c = FindForPair(line, s2 + 1);
    // One test covers all fifteen positions. If the first section lacks its braces, FindForPair
    // finds those of the second, which lie behind s1, and the order fails; a semicolon inside a
    // bracket pair fails in the same way.
    if (!Increasing({p0, a.lt, a.gt, a.open, a.close, s1, b.lt, b.gt, b.open, b.close, s2, c.lt, c.gt, c.open,
                     c.close}))
        return std::nullopt;
    return std::array<stForPair, 3>{a, b, c};
}

// Only the order counts, so indentation or other text may come before the keyword. A bare "endif"
// contains "if" but fails for want of brackets.
bool KeywordThenBrackets(QStringView line, QStringView keyword)
{
    return Increasing({line.indexOf(keyword), line.indexOf(u'<'), line.indexOf(u'>'), line.indexOf(u'{'),
                       line.indexOf(u'}')});
}

stLogicTextLine LogicLine(uint8_t kind)
{
    stLogicTextLine parsed;
    parsed.kind = stLogicTextLine::Kind::Logic;
    parsed.line.ConstNo = kind;
    return parsed;
}

// A text of exactly PartLength is kept whole. The cut flag is only ever set here, never cleared,
// so one shortened part marks the whole line even when later parts fit.
void SetPart(stLogicTextLine &parsed, int part, const QString &text)
{
    if (text.size() > LineLimits::PartLength) {
        parsed.line.Parts[part].Text = CutToField(text, LineLimits::PartLength);
        parsed.cut = true;
        return;
    }
    parsed.line.Parts[part].Text = text;
}

stLogicTextLine MemberStateLine(QStringView line, uint8_t kind, bool withSignal)
{
    stLogicTextLine parsed = LogicLine(kind);
    const stBracketTexts texts = MemberAndState(line, withSignal);
    // The text supplies parts 0 and 2 only; the odd parts between them wait for FillParticles.
    SetPart(parsed, 0, texts.member);
    SetPart(parsed, 2, texts.state);
    parsed.line.SignalKind = texts.signal;
    return parsed;
}

stLogicTextLine ForLine(QStringView line, const std::array<stForPair, 3> &pairs)
{
    stLogicTextLine parsed = LogicLine(LineKind::For);
    for (int i = 0; i < 3; ++i) {
        // The pairs go to parts 0 and 2, 4 and 6, 8 and 10, again leaving the odd parts free for
        // particle words.
        SetPart(parsed, i * 4, Between(line, pairs[i].lt, pairs[i].gt));
        SetPart(parsed, i * 4 + 2, Between(line, pairs[i].open, pairs[i].close));
    }
    return parsed;
}

// Writes the document's particle words into the parts the kind gives them.
void FillParticles(stLogicLine &line, const stParticleSettings &words)
{
    // Called when a plan is applied, not when the text is parsed, so the words come from the
    // document that receives the lines. It writes odd parts only and so overwrites nothing that
    // the parser took from the text.
    switch (line.ConstNo) {
    case LineKind::If:
        line.Parts[1].Text = words.If;
        break;
    case LineKind::Do:
        line.Parts[1].Text = words.DoInfix;
        line.Parts[3].Text = words.DoSuffix;
        break;
    case LineKind::Switch:
        line.Parts[1].Text = words.Switch;
        break;
    case LineKind::While:
        line.Parts[1].Text = words.While;
        break;
    case LineKind::For:
        line.Parts[1].Text = words.ForInfix;
        line.Parts[3].Text = words.ForSuffix;
        line.Parts[5].Text = words.For;
        line.Parts[9].Text = words.ForInfix;
        line.Parts[11].Text = words.ForSuffix;
        break;
    default:
        break;
    }
}

// +1 for a line that opens a block, -1 for one that closes it.
int NestingStep(uint8_t kind)
{
    return OpensBlockKind(kind) ? 1 : ClosesBlockKind(kind) ? -1 : 0;
}

// Counts dots in an outline that still has its closing one: "1." is depth 1 and "1.2." is depth 2.
int Depth(const QString &outline)
{
    return int(outline.count(u'.'));
}

// A name as a logic line's part and a unit function's header hold it: cleaned to one
// line and cut to the part's length; true when it was cut.
bool CutLogicTextName(QString &name)
{
    // Heading names and the callee names of Fn lines both pass through here, so an overlong name
    // is shortened alike on both sides and ApplyPlan can still match them. Cleaning comes first,
    // so the length tested is that of the cleaned name.
    name = CleanFunctionName(name);
    if (name.size() <= LineLimits::PartLength)
        return false;
    name = CutToField(name, LineLimits::PartLength);
    // The cut may end at a blank, which no name ends in.
    name = CleanFunctionName(name);
    return true;
}

// The headings place a callee below one caller only; every unit function that
// gets Fn lines from the text keeps its children in step with them as an edit
// of its logic would, so a function called from several places stands below
// each of its callers. Where that would carry the tree past a limit, no call is
// placed at all: each function keeps the children its heading gave it.
class CallPlacements
{
  public:
    explicit CallPlacements(CDocumentData &document) : m_document(document) {}

    // Call before the function's first Fn line is appended.
    void Watch(CZupFunction &function)
    {
        // ApplyPlan calls this at every Fn line, but only the first call for a function counts:
        // its sync must date from before any call of the text was appended.
        if (m_watched.contains(&function))
            return;
        m_watched.insert(&function);
        m_syncs.push_back({&function, std::make_unique<CFnChildSync>(function, m_document), {}, {}});
        // PlaceCallees hands the refusal back, and ApplyPlan shows it once, together with what
        // became of the calls.
        m_syncs.back().sync->KeepRefusalUntold();
    }

    // False, with the limit's refusal, when the calls were left unplaced. goOn is asked
    // before each placement with the number made so far; false stops there.
    bool PlaceCallees(QString &refusal, const std::function<bool(qsizetype)> &goOn)
    {
        // All snapshots are taken before the first placement, because a refusal at the fifth
        // function must also undo the four already placed.
        for (Watched &watched : m_syncs) {
            watched.headingChildren = watched.function->Children;
            watched.linesRead = watched.function->Lines;
        }
        for (std::size_t i = 0; i < m_syncs.size(); ++i) {
            // A stop is no refusal, so it returns true; ApplyPlan looks at m_buildStopped before
            // it uses the result.
            if (!goOn(qsizetype(i)))
                return true;
            const Watched &watched = m_syncs[i];
            if (watched.sync->Synchronize())
                continue;
            refusal = watched.sync->Refusal();
            // Goes over all watched functions, not just the one refused. LineCount is set along
            // with Lines because the two must agree.
            for (const Watched &placed : m_syncs) {
                placed.function->Children = placed.headingChildren;
                placed.function->Lines = placed.linesRead;
                placed.function->LineCount = placed.linesRead.size();
            }
            return false;
        }
        return true;
    }

  private:
    struct Watched
    {
        CZupFunction *function;
        std::unique_ptr<CFnChildSync> sync;
        QList<CZupFunction *> headingChildren;
        QList<stLogicLine> linesRead;
    };
    CDocumentData &m_document;
    // Holds the same functions as m_syncs for a quick membership test, while m_syncs keeps the
    // order in which their first Fn lines appeared.
    QSet<const CZupFunction *> m_watched;
    std::vector<Watched> m_syncs;
};

// How often the build hook is asked: every so many lines, unit functions or call placements.
constexpr qsizetype kLinesPerHookCall = 1024;
constexpr qsizetype kFunctionsPerHookCall = 64;
constexpr qsizetype kPlacementsPerHookCall = 16;

} // namespace

// "<1.>" is the shortest heading. The digit is required here but not by BodyLabel, so "<a.>" adds
// nothing to the outline and yet counts as a label in the body pass.
bool CWriteZupLogic::IsOutlineHeading(QStringView line)
{
    return line.size() >= 4 && line[0] == u'<' && line[1] >= u'0' && line[1] <= u'9' &&
           line.indexOf(u".>", 2) >= 2;
}

// The label is the text before the final dot: "<1.2.>Main" gives "1.2" and "<0.>" gives "0". Keys
// of m_labelNodes must have this same form without the last dot.
std::optional<QString> CWriteZupLogic::BodyLabel(QStringView line)
{
    if (!line.startsWith(u'<'))
        return std::nullopt;
    const qsizetype end = line.indexOf(u".>", 1);
    if (end < 1)
        return std::nullopt;
    return line.mid(1, end - 1).toString();
}

QStringList CWriteZupLogic::SplitLines(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // A text that ends in a line feed splits into one empty piece too many, which would become a
    // blank logic line. Only that one is dropped: "a\n\n" still yields "a" and one blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

// The first test that matches decides, and keywords are found anywhere in the line, so the order
// of the tests is part of the format. Names and texts inside brackets may contain keywords
// themselves; moving a test can change the kind a line gets.
stLogicTextLine CWriteZupLogic::ParseBodyLine(QStringView line)
{
    if (line.isEmpty())
        return LogicLine(LineKind::Blank);
    // Comes before every keyword test, since a comment may hold anything: "(: if <a> {b}" must
    // stay a comment.
    if (const qsizetype comment = line.indexOf(u"(:"); comment >= 0) {
        stLogicTextLine parsed = LogicLine(LineKind::Comment);
        SetPart(parsed, 0, line.mid(comment + 2).toString());
        return parsed;
    }
    if (std::optional<QString> label = BodyLabel(line)) {
        stLogicTextLine parsed;
        parsed.kind = stLogicTextLine::Kind::Target;
        parsed.label = *label;
        return parsed;
    }
    // Has to precede the plain search for "else", or an if line with a member named "elsewhere"
    // would be taken for an else line.
    if (KeywordThenBrackets(line, u"if"))
        return MemberStateLine(line, LineKind::If, true);
    if (line.contains(u"else"))
        return LogicLine(LineKind::Else);
    if (line.contains(u"endif"))
        return LogicLine(LineKind::EndIf);
    if (KeywordThenBrackets(line, u"Do"))
        return MemberStateLine(line, LineKind::Do, true);
    if (line.contains(u"Do nothing"))
        return LogicLine(LineKind::DoNothing);
    if (Increasing({line.indexOf(u"switch"), line.indexOf(u'<'), line.indexOf(u'>')})) {
        stLogicTextLine parsed = LogicLine(LineKind::Switch);
        SetPart(parsed, 0, Between(line, line.indexOf(u'<'), line.indexOf(u'>')));
        return parsed;
    }
    if (Increasing({line.indexOf(u"case"), line.indexOf(u'{'), line.indexOf(u'}')})) {
        stLogicTextLine parsed = LogicLine(LineKind::Case);
        SetPart(parsed, 0, Between(line, line.indexOf(u'{'), line.indexOf(u'}')));
        return parsed;
    }
    if (line.contains(u"elsw"))
        return LogicLine(LineKind::Elsw);
    if (line.contains(u"endsw"))
        return LogicLine(LineKind::EndSw);
    if (Increasing({line.indexOf(u"Fn"), line.indexOf(u'['), line.indexOf(u']')})) {
        stLogicTextLine parsed = LogicLine(LineKind::Fn);
        // Only the name is kept, because the function it means may not exist until ApplyPlan has
        // made the headings' functions.
        parsed.calleeName = Between(line, line.indexOf(u'['), line.indexOf(u']'));
        parsed.cut = CutLogicTextName(parsed.calleeName);
        return parsed;
    }
    if (line.contains(u"loop"))
        return LogicLine(LineKind::Loop);
    if (line.contains(u"endlp"))
        return LogicLine(LineKind::EndLp);
    if (line.contains(u"exitlp"))
        return LogicLine(LineKind::ExitLp);
    // The signal tag is not read for this kind, so SignalKind stays 0. A bare "endwhile" has no
    // brackets and passes on to the next test.
    if (KeywordThenBrackets(line, u"while"))
        return MemberStateLine(line, LineKind::While, false);
    if (line.contains(u"endwhile"))
        return LogicLine(LineKind::EndWhile);
    if (const auto pairs = MatchFor(line))
        return ForLine(line, *pairs);
    if (line.contains(u"endfor"))
        return LogicLine(LineKind::EndFor);
    return {};
}

std::optional<QString> CWriteZupLogic::ReadLogicTextFile(const QString &path)
{
    QString text;
    QString reason;
    if (SpecTextFile::ReadText(path, text, reason, kMaxLogicTextBytes))
        return text;
    // The user is told here, so callers take an empty result as a failure already reported.
    ShowWarningBox(kOpenMessage + u'\n' + reason);
    return std::nullopt;
}

bool CWriteZupLogic::ImportLogicText(const QString &path)
{
    const std::optional<QString> text = ReadLogicTextFile(path);
    return text && ImportText(*text);
}

bool CWriteZupLogic::ImportText(const QString &text)
{
    // The document is touched only once the whole text has become a plan. A false result does not
    // always mean an unchanged document: ApplyPlan also returns it when the lines went in but the
    // calls could not be placed.
    const std::optional<stLogicTextPlan> plan = BuildPlan(text);
    return plan && ApplyPlan(*plan);
}

bool CWriteZupLogic::GoOn(qsizetype count, qsizetype every)
{
    // With every at 1024 the hook is asked at counts 0, 1024, 2048 and so on. Without a hook the
    // build always goes on; a hook that returns false stops it.
    if (count % every != 0 || !m_buildHook || m_buildHook())
        return true;
    m_buildStopped = true;
    return false;
}

std::optional<stLogicTextPlan> CWriteZupLogic::BuildPlan(const QString &text)
{
    // Clears what an earlier run left, so that one object can build several plans.
    m_buildStopped = false;
    m_outline.clear();
    m_labelNodes.clear();
    const QStringList lines = SplitLines(text);
    qsizetype firstHeadingLine = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsOutlineHeading(lines[i]))
            continue;
        if (m_outline.empty())
            firstHeadingLine = i;
        // LineNumber counts from 1 for messages, while firstHeadingLine is an index from 0 to
        // compare with the loop in ParseLogicLines.
        m_outline.push_back({QString(), QString(), lines[i], false, int(i + 1)});
    }
    if (m_outline.empty()) {
        ShowWarningBox(kNoLogicMessage);
        return std::nullopt;
    }
    if (m_outline.size() > std::size_t(kMaxHeadings)) {
        ShowWarningBox(
            QStringLiteral("Zup論理記述ファイルの見出しが%1を超えるため読み込めません。").arg(kMaxHeadings));
        return std::nullopt;
    }
    // Needs at least one heading, as it reads the front of m_outline; the check for an empty
    // outline above ensures that.
    SplitOutlineHeadings();
    stLogicTextPlan plan;
    plan.hasRootName = m_rootOutline == u"0.";
    // Without a root heading this is -1, which equals no line index.
    m_rootHeadingLine = plan.hasRootName ? firstHeadingLine : -1;
    plan.rootName = m_rootName;
    plan.rootNameCutAtLine = plan.hasRootName && m_rootNameCut ? m_rootHeadingLineNumber : 0;
    // Either branch fills m_labelNodes, which ParseLogicLines needs to find its targets. When the
    // existing tree is filled, the headings make no functions and their labels lead to those
    // already in the document.
    if (FillExistingTree)
        MapExistingTree(plan);
    else
        BuildFunctionTree(plan);
    // Fails on a stop by the hook or on a passed limit. Answering No to an unknown label is not a
    // failure: the plan is returned with what was read up to there.
    if (!ParseLogicLines(lines, plan))
        return std::nullopt;
    return plan;
}

void CWriteZupLogic::SplitOutlineHeadings()
{
    m_rootOutline.clear();
    m_rootName.clear();
    for (stZupHeader &header : m_outline) {
        // "<1.2.>Main" becomes outline "1.2." and name "Main".
        const qsizetype gt = header.Line.indexOf(u'>');
        header.Outline = header.Line.mid(1, gt - 1);
        header.Name = header.Line.mid(gt + 1);
        header.Cut = CutLogicTextName(header.Name);
        header.Repeated = false;
    }
    m_rootNameCut = false;
    // Only the first heading can name the root. It is taken out of m_outline so that
    // BuildFunctionTree makes no node for it.
    if (m_outline.front().Outline == u"0.") {
        m_rootOutline = m_outline.front().Outline;
        m_rootName = m_outline.front().Name;
        m_rootNameCut = m_outline.front().Cut;
        m_rootHeadingLineNumber = m_outline.front().LineNumber;
        m_outline.erase(m_outline.begin());
    }
    // The last heading of an outline number wins: of three headings "<1.>", the first two are
    // marked as repeated and get no node.
    QHash<QString, qsizetype> lastWithOutline;
    for (qsizetype i = 0; i < qsizetype(m_outline.size()); ++i) {
        auto found = lastWithOutline.find(m_outline[i].Outline);
        if (found != lastWithOutline.end())
            m_outline[*found].Repeated = true;
        lastWithOutline.insert(m_outline[i].Outline, i);
    }
}

void CWriteZupLogic::BuildFunctionTree(stLogicTextPlan &plan)
{
    struct Level
    {
        int depth;
        int node;
    };
    // An explicit stack: a file may nest headings as deep as it likes.
    std::vector<Level> open{{0, stLogicTextPlan::kRoot}};
    for (const stZupHeader &header : m_outline) {
        if (header.Repeated)
            continue;
        const int depth = Depth(header.Outline);
        // Leaves the nearest shallower heading on top as the parent. For 1., 1.1. and 2. the
        // depths are 1, 2 and 1: the second goes below the first, and the third pops both and goes
        // below the root. The root entry is never popped, so back() stays valid.
        while (open.size() > 1 && open.back().depth >= depth)
            open.pop_back();
        // Headings nested deeper than a document may hold become children of the deepest level.
        while (open.size() > kMaxTreeLevels)
            open.pop_back();
        // A heading no deeper than the root belongs to nothing: the rest of the outline is left out.
        if (depth <= 0)
            break;
        // The number is the node's index in plan.nodes, and a parent's is always lower than its
        // child's. ApplyPlan relies on this when it looks up made[node.parent].
        const int node = int(plan.nodes.size());
        plan.nodes.push_back({header.Name, open.back().node, header.Cut ? header.LineNumber : 0});
        open.push_back({depth, node});
        if (std::optional<QString> label = BodyLabel(header.Line))
            m_labelNodes.insert(*label, node);
    }
}

void CWriteZupLogic::MapExistingTree(stLogicTextPlan &plan)
{
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    for (const auto &[id, function] : holder.Functions()) {
        // The root is reached through label "0" instead, and a function without a position has no
        // label to be found by.
        if (&function == holder.GetRoot() || function.OutlinePositions.empty())
            continue;
        // Targets from plan.nodes.size() upwards mean entries of plan.existing, and targetOf in
        // ApplyPlan reverses this sum; the number must be taken before the id is appended.
        const int target = int(plan.nodes.size() + plan.existing.size());
        plan.existing.push_back(id);
        // A shared unit function answers to every place it stands at.
        for (const OutlinePath &position : function.OutlinePositions)
            m_labelNodes.insert(JoinOutlinePosition(position), target);
    }
}

std::optional<int> CWriteZupLogic::SelectTargetFunction(const QString &label) const
{
    // A "0." heading after the first makes a unit function of its own and takes its lines.
    if (auto found = m_labelNodes.find(label); found != m_labelNodes.end())
        return *found;
    if (label == u"0")
        return stLogicTextPlan::kRoot;
    return std::nullopt;
}

// A block counts as one however long it is. Called after each addition, so exactly kMaxLogicLines
// entries pass and the next one is refused.
bool CWriteZupLogic::WithinLineLimit(const stLogicTextPlan &plan)
{
    if (qsizetype(plan.lines.size() + plan.contents.size()) <= kMaxLogicLines)
        return true;
    ShowWarningBox(QStringLiteral("Zup論理記述ファイルの論理記述が%1行を超えるため読み込めません。")
                       .arg(kMaxLogicLines));
    return false;
}

bool CWriteZupLogic::ParseLogicLines(const QStringList &lines, stLogicTextPlan &plan)
{
    int target = stLogicTextPlan::kRoot;
    bool blockOpen = false;
    QString block;
    // Kept per target because a function's lines may resume after another label has come between.
    QHash<int, int> nesting; // by target
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!GoOn(i, kLinesPerHookCall))
            return false;
        const QString &line = lines[i];
        if (line.contains(kBlockOpen)) {
            block.clear();
            blockOpen = true;
            continue;
        }
        if (line.contains(kBlockClose)) {
            plan.contents.push_back({target, block});
            blockOpen = false;
            if (!WithinLineLimit(plan))
                return false;
            continue;
        }
        if (blockOpen) {
            // Lines are joined with plain line feeds; ApplyPlan adapts the line ends when it
            // stores the text.
            block += line + u'\n';
            continue;
        }
        stLogicTextLine parsed = ParseBodyLine(line);
        if (parsed.kind == stLogicTextLine::Kind::Skip)
            continue;
        if (parsed.kind == stLogicTextLine::Kind::Logic) {
            int &depth = nesting[target];
            // Surplus closing lines stop at 0 and earn no credit: an endif followed by an if gives
            // depth 1, not 0.
            depth = std::max(0, depth + NestingStep(parsed.line.ConstNo));
            if (depth > kMaxNesting) {
                ShowWarningBox(
                    QStringLiteral("Zup論理記述ファイルの%1行目で入れ子が%2段を超えるため読み込めません。")
                        .arg(i + 1)
                        .arg(kMaxNesting));
                return false;
            }
            plan.lines.push_back({target, std::move(parsed), int(i + 1)});
            if (!WithinLineLimit(plan))
                return false;
            continue;
        }
        // Recognised by its index and not by its label, because a later "<0.>" heading owns the
        // label "0" in m_labelNodes.
        if (i == m_rootHeadingLine) {
            target = stLogicTextPlan::kRoot;
            continue;
        }
        if (std::optional<int> selected = SelectTargetFunction(parsed.label)) {
            target = *selected;
            continue;
        }
        const QString question =
            QStringLiteral("[%1]が目次に登録されていません。続行しますか？").arg(parsed.label);
        CCoreServices *services = CCoreServices::Instance();
        // No ends the reading but keeps the lines so far, so the true result lets them be applied.
        // Yes, or having no services to ask, sends the lines that follow to the root.
        if (services && services->MessageBox(question, CCoreServices::Icon::Question,
                                             CCoreServices::Buttons::YesNo) == CCoreServices::Answer::No) {
            plan.stopped = true;
            return true;
        }
        target = stLogicTextPlan::kRoot;
    }
    return true;
}

bool CWriteZupLogic::ApplyPlan(const stLogicTextPlan &plan)
{
    CDocumentData &data = GetDocumentData();
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction *root = holder.GetRoot();
    if (plan.hasRootName)
        root->Name = plan.rootName;
    m_buildStopped = false;
    std::vector<CZupFunction *> made;
    made.reserve(plan.nodes.size());
    for (const stLogicTextPlan::Node &node : plan.nodes) {
        if (!GoOn(qsizetype(made.size()), kFunctionsPerHookCall))
            return false;
        // The parent has already been made, since nodes come in heading order.
        CZupFunction *parent = node.parent == stLogicTextPlan::kRoot ? root : made[node.parent];
        CZupFunction *function = holder.CreateFunction(node.name);
        parent->Children.append(function);
        if (!function->PrimaryParent)
            function->PrimaryParent = parent;
        made.push_back(function);
    }
    // A Fn line names a heading of this file before any older unit function of that name,
    // so that importing again does not call the functions of the previous import.
    QHash<QString, CZupFunction *> madeByName;
    for (CZupFunction *function : made) {
        // Among headings of the same name the first one is the callee.
        if (!madeByName.contains(function->Name))
            madeByName.insert(function->Name, function);
    }
    // The root can be called by its new name only if no heading has that name.
    if (plan.hasRootName && !madeByName.contains(root->Name))
        madeByName.insert(root->Name, root);
    // Undoes the target numbering of the plan. FindById may find nothing, so both loops below test
    // the result and pass over the entry.
    auto targetOf = [&](int target) {
        if (target == stLogicTextPlan::kRoot)
            return root;
        if (std::size_t(target) < made.size())
            return made[target];
        return holder.FindById(plan.existing[target - made.size()]);
    };
    CCoreServices *services = CCoreServices::Instance();
    CallPlacements placements(data);
    // Told once the building can no longer be stopped: (line number, unit function, line).
    std::vector<std::tuple<int, uint64_t, qsizetype>> cutLines;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        if (!GoOn(qsizetype(i), kLinesPerHookCall))
            return false;
        const stLogicTextPlan::Line &planned = plan.lines[i];
        CZupFunction *target = targetOf(planned.target);
        if (!target)
            continue;
        stLogicLine line = planned.text.line;
        FillParticles(line, data.particles);
        if (line.ConstNo == LineKind::Fn) {
            // Must come before the append below, so that the sync is made while none of this
            // text's calls are in the function.
            placements.Watch(*target);
            // Functions made from this text come first, then any in the document. If neither has
            // the name, the line keeps it as text in part 0 and has no callee id set.
            if (CZupFunction *callee = madeByName.value(planned.text.calleeName, nullptr);
                callee || (callee = holder.FindByName(planned.text.calleeName)))
                line.FunctionDescriptor = callee->InternalID;
            else
                line.Parts[0].Text = planned.text.calleeName;
        }
        target->Lines.append(line);
        target->LineCount = target->Lines.size();
        if (planned.text.cut)
            cutLines.emplace_back(planned.lineNumber, target->InternalID, target->Lines.size() - 1);
    }
    QString refusal;
    const bool placed = placements.PlaceCallees(
        refusal, [this](qsizetype placements) { return GoOn(placements, kPlacementsPerHookCall); });
    // PlaceCallees returns true on a stop as well, so the flag has to be checked here, before any
    // message is given.
    if (m_buildStopped)
        return false;
    for (const auto &[lineNumber, function, index] : cutLines) {
        if (services)
            services->AddResultLine(GetMessageCatalog().LogicTextCut(lineNumber, LineLimits::PartLength),
                                    function, index);
    }
    TellCutNames(plan, made, root);
    if (!placed)
        ShowErrorBox(refusal + u'\n' + GetMessageCatalog().CallsLeftWhereTheirHeadingsStand());
    for (const stLogicTextPlan::Content &content : plan.contents) {
        CZupFunction *target = targetOf(content.target);
        if (!target)
            continue;
        // When the services report that they replaced the text in an open selection, nothing is
        // stored here.
        if (services && services->ReplaceOpenContentSelection(*target, content.text))
            continue;
        target->Contents = WithContentLineEnds(content.text);
        // The compressed form and its size belong to the replaced text and must not outlive it.
        target->CompressedContents.clear();
        target->OriginalSize = 0;
    }
    // The lines read name their callees by id and stand at the margin.
    RefreshLineState(holder, data.constructionTable, data.quantifiers);
    holder.Update();
    holder.UpdateViews();
    MarkDocumentModified();
    if (services)
        services->UpdateAllPanes();
    // False here means only that the calls were refused: the functions, lines and blocks are in
    // the document, which is marked modified.
    return placed;
}

void CWriteZupLogic::TellCutNames(const stLogicTextPlan &plan, const std::vector<CZupFunction *> &made,
                                  const CZupFunction *root)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (plan.rootNameCutAtLine > 0)
        services->AddHeaderJumpLine(catalog.LogicTextCut(plan.rootNameCutAtLine, LineLimits::PartLength),
                                    root->InternalID);
    // made runs parallel to plan.nodes, so this may be called only after every node has its
    // function. A cutAtLine of 0 means the name was kept whole.
    for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
        if (plan.nodes[i].cutAtLine > 0)
            services->AddHeaderJumpLine(catalog.LogicTextCut(plan.nodes[i].cutAtLine, LineLimits::PartLength),
                                        made[i]->InternalID);
    }
}
